#pragma once
// A new zip archive, written with minizip's own writer. It is written under a
// name of its own in its folder and takes its real name only when it is whole,
// so that no half-written archive ever bears that name.

#include <ctime>
#include <string>
#include <string_view>

class TZipWriter {
 public:
  // The archive begins in the folder (ending with "/"); when it cannot,
  // every Add and Keep fails.
  explicit TZipWriter(const std::u16string& folder);
  // An archive that was not kept is deleted.
  ~TZipWriter();
  TZipWriter(const TZipWriter&) = delete;
  TZipWriter& operator=(const TZipWriter&) = delete;

  // An entry stored without compression (pictures are compressed already),
  // its name in UTF-8 and flagged so; false when it cannot be written.
  bool Add(std::u16string_view name, std::string_view bytes, std::time_t modified);
  // Finishes the archive and gives it the path, in the same folder, which
  // no file may bear yet; false when either fails.
  bool Keep(const std::u16string& path);

 private:
  void* zip_ = nullptr;  // minizip's zipFile
  std::string staged_;   // the name it is written under
};
