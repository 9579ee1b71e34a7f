/*
 * Decides where the game definitions, settings and journals are kept, and prepares the user's
 * folders. A Plugin folder beside the executable selects the portable layout; otherwise the XDG
 * data, configuration and state folders are used, with the bundled definitions located relative to
 * the executable. The XDG bases come from the environment, falling back to folders under $HOME.
 * PrepareUserFolders uses an empty bundled path to tell the portable layout apart.
 */
#include "gamedef/ProgramFolders.h"

#include <cstdlib>
#include <filesystem>

#include "common/FilePath.h"
#include "common/Text.h"

namespace {

// Where the bundled game definitions lie, seen from the executable's folder
// (the installation's bin and share folders); set by the build.
#ifndef VELQORANDIS_BUNDLED_PLUGIN
#define VELQORANDIS_BUNDLED_PLUGIN "../share/velqorandis/Plugin/"
#endif

std::filesystem::path Native(std::u16string_view path) { return NativePath(path); }

std::u16string BaseFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  // Only an absolute value counts; an empty or relative one falls back. With HOME unset as well,
  // the result is the fallback alone, for example "/.config".
  if (value != nullptr && value[0] == '/') return FromUtf8(value);
  const char* home = std::getenv("HOME");
  return FromUtf8(std::string(home != nullptr ? home : "") + fallbackUnderHome);
}

}  // namespace

TProgramFolders PortableFolders(std::u16string_view folder) {
  // The bundled path stays empty, which is what makes PrepareUserFolders do nothing for this
  // layout.
  return {std::u16string(folder) + u"Plugin/", std::u16string(folder) + u"Velqorandis.ini", {}, std::u16string(folder)};
}

TProgramFolders FindProgramFolders(std::u16string_view executableFolder, std::u16string_view dataHome,
                                   std::u16string_view configHome, std::u16string_view stateHome) {
  std::error_code error;
  // With the error_code overload, an unreadable or missing folder means the installed layout
  // instead of an exception.
  if (std::filesystem::is_directory(Native(std::u16string(executableFolder) + u"Plugin"), error)) {
    return PortableFolders(executableFolder);
  }
  // For an executable in "/usr/bin/", the default makes bundled
  // "/usr/bin/../share/velqorandis/Plugin/".
  return {std::u16string(dataHome) + u"/velqorandis/Plugin/", std::u16string(configHome) + u"/velqorandis/Velqorandis.ini",
          std::u16string(executableFolder) + FromUtf8(VELQORANDIS_BUNDLED_PLUGIN),
          std::u16string(stateHome) + u"/velqorandis/"};
}

std::u16string XdgDataHome() { return BaseFolder("XDG_DATA_HOME", "/.local/share"); }

std::u16string XdgConfigHome() { return BaseFolder("XDG_CONFIG_HOME", "/.config"); }

std::u16string XdgStateHome() { return BaseFolder("XDG_STATE_HOME", "/.local/state"); }

bool PrepareUserFolders(const TProgramFolders& folders) {
  if (folders.bundled.empty()) return true;
  std::error_code error;
  // Errors from creating the folders are ignored; the is_directory check below decides the result.
  std::filesystem::create_directories(Native(folders.plugin), error);
  std::filesystem::create_directories(Native(FolderOf(folders.settings)), error);
  if (!std::filesystem::is_directory(Native(folders.plugin), error) ||
      !std::filesystem::is_directory(Native(FolderOf(folders.settings)), error)) {
    return false;
  }
  // Copy failures use their own error code, so one failed file does not end the loop, which stops
  // only on a directory-iteration error.
  std::error_code copyError;
  for (std::filesystem::directory_iterator entry(Native(folders.bundled), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->is_regular_file(copyError)) continue;
    // A game definition that the user already has (and may have changed) stays as it is.
    std::filesystem::copy_file(entry->path(), Native(folders.plugin) / entry->path().filename(),
                               std::filesystem::copy_options::skip_existing, copyError);
  }
  return true;
}
