#pragma once
// A card's picture for the picture pane: found in the game's archives and
// decoded in one call that keeps no state, so that it can run off the user
// interface's thread; and the recent pictures, kept within a bound of memory
// so that moving back and forth over the cards does not decode again.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/JpegPicture.h"

// The entry decoded, or none when no archive holds it or it is no sound picture.
std::shared_ptr<const TJpegPicture> LoadCardPicture(const std::vector<std::u16string>& archives,
                                                    std::u16string_view entryName);

class TPictureCache {
 public:
  explicit TPictureCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // The picture kept under the entry name, which becomes the most recent;
  // none when it is not kept. A kept "none" (no picture) is told by `known`.
  std::shared_ptr<const TJpegPicture> Find(std::u16string_view entryName, bool& known);
  // Keeps the picture (or that there is none), forgetting the least recent
  // ones beyond the bound; a picture larger than the bound is not kept.
  void Store(std::u16string entryName, std::shared_ptr<const TJpegPicture> picture);
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::u16string name;
    std::shared_ptr<const TJpegPicture> picture;
  };
  static std::size_t SizeOf(const Entry& entry);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recent first; a few dozen pictures, looked through in turn
};
