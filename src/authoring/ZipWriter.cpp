/*
 * Writes a zip archive under a temporary name made by mkstemp in the target folder, then renames
 * it to its final path in Keep. Add stores each entry uncompressed, with a UTF-8 name and a DOS
 * date. Keep finishes the zip, sets the file mode, flushes the file to disk and renames it only if
 * the target does not exist yet. If Keep never succeeds, the destructor closes the zip and deletes
 * the temporary file.
 */
#include "authoring/ZipWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>

#include "common/FilePath.h"
#include "common/SafeFile.h"
#include "common/Text.h"

namespace {

// The general purpose flag that marks an entry name in UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;

// Zip dates run from 1980.
tm_zip ZipDate(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // Times before 1980 cannot be stored as zip dates, so they become 1 January 1980, 00:00.
  if (local.tm_year < 80) return {0, 0, 0, 1, 0, 1980};
  return {static_cast<uInt>(local.tm_sec),  static_cast<uInt>(local.tm_min), static_cast<uInt>(local.tm_hour),
          static_cast<uInt>(local.tm_mday), static_cast<uInt>(local.tm_mon), static_cast<uInt>(local.tm_year + 1900)};
}

// On the disk before it takes its name, so that a crash leaves no empty archive under it.
bool Flush(const std::string& path) {
  // The file is reopened here because zipClose has already closed minizip's handle.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = fsync(fd) == 0;
  return close(fd) == 0 && flushed;
}

}  // namespace

TZipWriter::TZipWriter(const std::u16string& folder) {
  // Because the folder ends with "/", the temporary file is a hidden file inside that same folder,
  // so the later rename stays on one filesystem.
  std::string staged = NativePath(folder) + ".new-archive-XXXXXX";
  const int fd = mkstemp(staged.data());
  if (fd < 0) return;
  // Only the unique name is needed; zipOpen64 reopens the file by path and creates it afresh.
  close(fd);
  staged_ = staged;
  zip_ = zipOpen64(staged_.c_str(), APPEND_STATUS_CREATE);
}

TZipWriter::~TZipWriter() {
  if (zip_ != nullptr) zipClose(zip_, nullptr);
  if (!staged_.empty()) unlink(staged_.c_str());
}

bool TZipWriter::Add(std::u16string_view name, std::string_view bytes, std::time_t modified) {
  if (zip_ == nullptr) return false;
  zip_fileinfo info{};
  info.tmz_date = ZipDate(modified);
  const std::string entryName = ToUtf8(name);
  // Method 0 and level 0 store the bytes as they are; the UTF-8 flag goes into the general purpose
  // flags, and zip64 is off for the entry.
  const bool opened = zipOpenNewFileInZip4_64(zip_, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                              kUtf8NameFlag, 0) == ZIP_OK;
  const bool written =
      opened && zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  // The entry is closed even after a failed write, so the zip's state stays consistent.
  const bool closed = opened && zipCloseFileInZip(zip_) == ZIP_OK;
  return written && closed;
}

bool TZipWriter::Keep(const std::u16string& path) {
  if (zip_ == nullptr) return false;
  const bool finished = zipClose(zip_, nullptr) == ZIP_OK;
  // zip_ is cleared whatever happens, so the destructor does not close it twice, and any later Add
  // or Keep fails.
  zip_ = nullptr;
  const std::string target = NativePath(path);
  struct stat existing {};
  // lstat failing means nothing bears the path yet. Any failed step leaves staged_ set, so the
  // destructor removes the file.
  const bool named = finished && chmod(staged_.c_str(), static_cast<mode_t>(NewFileMode())) == 0 && Flush(staged_) &&
                     lstat(target.c_str(), &existing) != 0 && rename(staged_.c_str(), target.c_str()) == 0;
  if (named) staged_.clear();
  return named;
}
