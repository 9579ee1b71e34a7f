/*
 * Loads a card's picture by extracting an archive entry to a temporary file and decoding it as
 * JPEG. Recent results are kept in a list ordered from most to least recent, under a bound in
 * bytes. Find moves a hit to the front. Store drops an older entry of the same name, then the
 * least recent entries, until the new one fits.
 */
#include "cards/CardPicture.h"

#include <optional>

#include "cards/ImageArchive.h"

std::shared_ptr<const TJpegPicture> LoadCardPicture(const std::vector<std::u16string>& archives,
                                                    std::u16string_view entryName) {
  // An empty name returns none without reading an archive.
  if (entryName.empty()) return nullptr;
  // A temporary file of this call's own: several calls may run at once.
  const TImageTempFile copy;
  if (!ExtractImageEntry(archives, entryName, copy.Path())) return nullptr;
  std::optional<TJpegPicture> decoded = DecodeJpegFile(copy.Path());
  if (!decoded) return nullptr;
  return std::make_shared<const TJpegPicture>(std::move(*decoded));
}

std::size_t TPictureCache::SizeOf(const Entry& entry) {
  // A kept "none" counts only its name's bytes.
  return entry.name.size() * sizeof(char16_t) + (entry.picture ? entry.picture->rgb.size() : 0);
}

std::shared_ptr<const TJpegPicture> TPictureCache::Find(std::u16string_view entryName, bool& known) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->name != entryName) continue;
    // Splicing moves the node to the front without copying the picture.
    entries_.splice(entries_.begin(), entries_, entry);
    known = true;
    return entries_.front().picture;
  }
  known = false;
  return nullptr;
}

void TPictureCache::Store(std::u16string entryName, std::shared_ptr<const TJpegPicture> picture) {
  Entry entry{std::move(entryName), std::move(picture)};
  const std::size_t size = SizeOf(entry);
  // Returning here also leaves any older entry under the same name in place.
  if (size > maxBytes_) return;
  std::erase_if(entries_, [&](const Entry& kept) {
    if (kept.name != entry.name) return false;
    bytes_ -= SizeOf(kept);
    return true;
  });
  // Evicting from the back removes the least recent first.
  while (!entries_.empty() && bytes_ + size > maxBytes_) {
    bytes_ -= SizeOf(entries_.back());
    entries_.pop_back();
  }
  entries_.push_front(std::move(entry));
  bytes_ += size;
}

void TPictureCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}
