#pragma once
// A new game's card pictures, from a folder of JPEG and PNG files named after
// the cards: each file whose name without its extension equals a card's value
// (ignoring letter case) becomes an entry of the game's picture archive, a
// JPEG as it is and a PNG made JPEG, named after the card's value. Files are
// taken in name order, so a card's first sound picture is its picture; a file
// that is too large or damaged is left out, with a line in the report.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "authoring/ZipWriter.h"
#include "cards/ImageArchive.h"

// As large as the program reads an archive entry.
inline constexpr std::size_t kMaxPictureFileBytes = kMaxImageEntryBytes;
inline constexpr int kPictureQuality = 90;
inline constexpr std::size_t kNamedUnmatchedFiles = 5;

struct TPictureReport {
  std::size_t taken = 0;      // the archive's entries
  std::size_t converted = 0;  // of them, PNG files made JPEG
  std::size_t cardsWithout = 0;
  std::size_t unmatched = 0;                   // picture files whose name is no card's value
  std::vector<std::u16string> unmatchedNames;  // the first of them
  std::vector<std::u16string> skipped;         // for each file left out: its name and why
};

class TPictureArchive {
 public:
  // The pictures of one folder for an archive written in another; both end with "/".
  TPictureArchive(std::u16string pictureFolder, std::u16string archiveFolder);

  // Writes the pictures of the cards whose values these are and answers each
  // card's entry name, empty for a card without a picture. When the folder
  // cannot be listed or the archive written, Error says why.
  std::vector<std::u16string> Make(const std::vector<std::u16string>& values);
  // Gives the written archive its path (see TZipWriter::Keep).
  bool Keep(const std::u16string& path);

  const TPictureReport& Report() const { return report_; }
  const std::u16string& Error() const { return error_; }

 private:
  struct Card;  // the cards of one value
  void Take(const std::u16string& fileName, Card& card);

  std::u16string pictureFolder_;
  std::u16string archiveFolder_;
  std::optional<TZipWriter> zip_;
  TPictureReport report_;
  std::u16string error_;
};
