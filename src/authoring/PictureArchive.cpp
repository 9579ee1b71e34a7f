/*
 * Builds a game's picture archive from a folder of JPEG and PNG files whose stems match card
 * values, ignoring case. Make folds each value into a lookup of cards, lists the folder's picture
 * files in sorted order, and hands each matching file to Take. Take checks the file's size, reads
 * it, turns it into entry bytes with EntryBytes (a JPEG kept as it is, a PNG re-encoded as JPEG)
 * and adds it to the zip writer. Problems with one file go into the report. A failure to list the
 * folder or write the archive sets error_ and stops the loop. Keep works only after Make has
 * opened the writer.
 */
#include "authoring/PictureArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "authoring/PngPicture.h"
#include "cards/JpegPicture.h"
#include "common/FilePath.h"
#include "common/Text.h"

namespace {

// The eight-byte PNG file signature; EntryBytes compares it against the start of the file.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

std::u16string Quoted(std::u16string_view text) { return u"\"" + std::u16string(text) + u"\""; }

// Cuts at the last dot, so "Two.of.Clubs.png" gives "Two.of.Clubs"; a name with no dot is its own
// stem.
std::u16string StemOf(const std::u16string& fileName) { return fileName.substr(0, fileName.rfind(u'.')); }

bool IsPictureName(const std::u16string& fileName) {
  const std::size_t dot = fileName.rfind(u'.');
  // A dot at position 0 marks a name like ".png", which has no stem and is not taken.
  if (dot == std::u16string::npos || dot == 0) return false;
  const std::u16string_view extension = std::u16string_view(fileName).substr(dot);
  return EqualsIgnoreCase(extension, u".jpg") || EqualsIgnoreCase(extension, u".jpeg") ||
         EqualsIgnoreCase(extension, u".png");
}

// The folder's JPEG and PNG files by name, in code unit order; none when it cannot be listed.
std::optional<std::vector<std::u16string>> ListPictures(const std::u16string& folder) {
  std::vector<std::u16string> names;
  std::error_code error;
  std::filesystem::directory_iterator entry(NativePath(folder), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::u16string name = FromUtf8(entry->path().filename().string());
    std::error_code kindError;
    // A failed check of the entry's type counts as not a regular file, so that entry is skipped
    // instead of ending the listing.
    if (IsPictureName(name) && entry->is_regular_file(kindError)) names.push_back(std::move(name));
  }
  if (error) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

// Larger than the program shows a picture: kept out rather than archived unseen.
std::u16string SideFault(TPictureSize size) {
  return IntToText(size.width) + u" × " + IntToText(size.height) + u" pixels, over " + IntToText(kMaxJpegSide) +
         u" on a side";
}

// The entry's bytes: a JPEG as it is, a PNG made JPEG; empty, with why, for a
// file left out.
std::string EntryBytes(std::string bytes, bool& converted, std::u16string& why) {
  // Files are told apart by their bytes, not their extension, so a PNG named ".jpg" is still
  // converted.
  if (bytes.starts_with(kPngSignature)) {
    const std::optional<TJpegPicture> picture = DecodePng(bytes, kMaxJpegSide, why);
    if (!picture) return {};
    std::string jpeg = EncodeJpeg(*picture, kPictureQuality);
    // The converted JPEG must still fit the size the program reads for an archive entry.
    if (jpeg.empty() || jpeg.size() > kMaxPictureFileBytes) {
      why = jpeg.empty() ? u"cannot be made JPEG" : u"over 64 MiB once made JPEG";
      return {};
    }
    converted = true;
    return jpeg;
  }
  const std::optional<TPictureSize> size = ReadJpegSize(bytes);
  if (!size) {
    why = u"no sound JPEG or PNG picture";
    return {};
  }
  // A JPEG is kept as it is only when neither side exceeds kMaxJpegSide; no resizing is done.
  if (size->width > kMaxJpegSide || size->height > kMaxJpegSide) {
    why = SideFault(*size);
    return {};
  }
  return bytes;
}

}  // namespace

struct TPictureArchive::Card {
  std::u16string value;  // as the first card of the value has it
  std::u16string entry;  // empty until a picture is taken
  std::u16string fileName;
};

TPictureArchive::TPictureArchive(std::u16string pictureFolder, std::u16string archiveFolder)
    : pictureFolder_(std::move(pictureFolder)), archiveFolder_(std::move(archiveFolder)) {}

std::vector<std::u16string> TPictureArchive::Make(const std::vector<std::u16string>& values) {
  std::unordered_map<std::u16string, Card> cards;  // by the value case-folded
  for (const std::u16string& value : values) {
    // try_emplace keeps the first spelling, so for values "Ace" and "ace" the card's value, and
    // its entry "Ace.jpg", come from "Ace".
    if (!value.empty()) cards.try_emplace(FoldedText(value), Card{value, {}, {}});
  }
  const std::optional<std::vector<std::u16string>> fileNames = ListPictures(pictureFolder_);
  if (!fileNames) error_ = u"cannot list the folder " + pictureFolder_;
  // The writer is created even when listing failed, so Keep can find zip_ set. Keep still refuses
  // because error_ is not empty.
  zip_.emplace(archiveFolder_);
  // Once Take sets error_ after a write failure, no further file is tried.
  for (std::size_t i = 0; error_.empty() && fileNames && i < fileNames->size(); ++i) {
    const std::u16string& fileName = (*fileNames)[i];
    const auto card = cards.find(FoldedText(StemOf(fileName)));
    if (card == cards.end()) {
      // Every unmatched file is counted, but only the first kNamedUnmatchedFiles names are kept.
      if (++report_.unmatched <= kNamedUnmatchedFiles) report_.unmatchedNames.push_back(fileName);
    } else if (!card->second.entry.empty()) {
      report_.skipped.push_back(fileName + u": the card " + Quoted(card->second.value) + u" has the picture " +
                                card->second.fileName + u" already");
    } else {
      Take(fileName, card->second);
    }
  }
  std::vector<std::u16string> entries;
  for (const std::u16string& value : values) {
    // Values that fold alike share one Card and get the same entry. Each empty value, and each
    // value left without a picture, adds one to cardsWithout.
    const auto card = value.empty() ? cards.end() : cards.find(FoldedText(value));
    entries.push_back(card == cards.end() ? std::u16string() : card->second.entry);
    if (entries.back().empty()) ++report_.cardsWithout;
  }
  return entries;
}

void TPictureArchive::Take(const std::u16string& fileName, Card& card) {
  const std::u16string path = pictureFolder_ + fileName;
  struct stat info {};
  std::string bytes;
  // A file over the limit is refused before it is read. If stat fails, info stays zeroed and the
  // read below decides instead. The entry's time then becomes 0, which the zip date turns into
  // 1980.
  if (stat(NativePath(path).c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) > kMaxPictureFileBytes) {
    report_.skipped.push_back(fileName + u": over 64 MiB");
    return;
  }
  if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes)) {
    report_.skipped.push_back(fileName + u": cannot be read");
    return;
  }
  bool converted = false;
  std::u16string why;
  const std::string entryBytes = EntryBytes(std::move(bytes), converted, why);
  if (entryBytes.empty()) {
    report_.skipped.push_back(fileName + u": " + why);
    return;
  }
  // The entry is always named with ".jpg", even when the source was a PNG.
  const std::u16string entry = card.value + u".jpg";
  // A write failure ends the whole Make, unlike a faulty picture, which only skips its own file.
  if (!zip_->Add(entry, entryBytes, info.st_mtime)) {
    error_ = u"cannot write the picture archive in " + archiveFolder_;
    return;
  }
  card.entry = entry;
  card.fileName = fileName;
  ++report_.taken;
  if (converted) ++report_.converted;
}

bool TPictureArchive::Keep(const std::u16string& path) { return zip_ && error_.empty() && zip_->Keep(path); }
