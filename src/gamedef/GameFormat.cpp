/*
 * Turns a game definition's CardList value, or its own file name when the key is absent, into card
 * data file names. These names are then resolved against the definition's folder, ignoring letter
 * case.
 */
#include "gamedef/GameFormat.h"

#include "common/FilePath.h"
#include "common/Text.h"
#include "gamedef/IniFile.h"

std::vector<std::u16string> CardListNames(TIniFile& file) {
  if (!file.ValueExists(u"System", u"CardList")) return {FileNameOf(file.FileName())};
  return ReadCommaList(FileNameOf(file.ReadString(u"System", u"CardList", u"")));
}

std::vector<std::u16string> CardDataFiles(std::u16string_view definition, const std::vector<std::u16string>& names) {
  const std::u16string folder = FolderOf(definition);
  std::vector<std::u16string> files;
  for (const std::u16string& name : names) files.push_back(ResolveIgnoringCase(folder + name));
  return files;
}
