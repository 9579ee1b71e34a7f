/*
 * Provides scaffolding for the tests: a scratch folder that is made unique with mkdtemp under the
 * system temp directory and removed recursively when destroyed, with path, write and read helpers
 * relative to it. Two scope guards change process-wide state for as long as they live.
 * HonourFilePermissions clears three capabilities from the effective set through raw capget/capset
 * calls and puts the saved words back. FileSizeLimit lowers the soft RLIMIT_FSIZE and ignores
 * SIGXFSZ, then restores both.
 */
#include "TestFiles.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/Text.h"

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velqorandis-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern then names the created folder; the trailing
  // slash lets NativePath join names by plain concatenation.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
  folder_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only folders made by a test must not stop the cleaning.
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder_, ignored)) {
    // Every error is collected in ignored rather than thrown, so the destructor cannot throw;
    // owner rights are added first so that remove_all can list and unlink inside folders a test
    // made read-only.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(folder_, ignored);
}

std::u16string TempFolder::Path(std::string_view name) const { return FromUtf8(NativePath(name)); }

std::string TempFolder::NativePath(std::string_view name) const { return folder_ + std::string(name); }

std::u16string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path path(NativePath(name));
  // Names with slashes, such as "decks/one.txt", get their subfolders made here, so callers can
  // write nested files without creating them first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return Path(name);
}

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(NativePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::u16string FixturePath(std::string_view name) { return FromUtf8(std::string(FIXTURE_DIR "/") + std::string(name)); }

namespace {

// The version 3 header takes two 32-bit data words; pid 0 in the header means the calling thread,
// and the result only says whether the syscall returned 0.
bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

HonourFilePermissions::HonourFilePermissions() {
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  saved_[0] = data[0].effective;
  saved_[1] = data[1].effective;
  // All three capability numbers are below 32, so only the first word holds them; the permitted
  // set is left as is, which lets the destructor raise them again.
  data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
  Capabilities(data, true);
}

HonourFilePermissions::~HonourFilePermissions() {
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  data[0].effective = saved_[0];
  data[1].effective = saved_[1];
  Capabilities(data, true);
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  saved_ = limit.rlim_cur;
  previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the program
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // The limits are read again so that only the soft limit goes back to its saved value and the
  // current hard limit is passed unchanged.
  limit.rlim_cur = saved_;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous_);
}
