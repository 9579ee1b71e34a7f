/*
 * Helpers that the subcommands share. Malformed arguments are thrown as CLI11 validation errors.
 * The plugin subclass sends deck load errors to standard error, and the load, save and print
 * wrappers turn the plugin's results into messages and exit statuses. LoadDeckFile names layers
 * through the plugin's deck, so a game has to be loaded before a deck file.
 */
#include "cli/Cli.h"

#include <charconv>
#include <iostream>

#include "common/FilePath.h"
#include "common/Text.h"

[[noreturn]] void WrongArgument(const std::string& option, const std::string& message) {
  throw CLI::ValidationError(option, message);
}

// The split happens at the first separator only: "0:A:B" split at ':' gives "0" and "A:B". An
// argument without the separator is a wrong call.
std::pair<std::string, std::string> SplitAt(const std::string& argument, char separator, const std::string& option) {
  const std::size_t at = argument.find(separator);
  if (at == std::string::npos) WrongArgument(option, "'" + argument + "' has no '" + separator + "'");
  return {argument.substr(0, at), argument.substr(at + 1)};
}

// The whole text must be a decimal number that fits int32_t. "-1" passes; "", "+3", "12x" and
// values out of range are wrong calls, because from_chars accepts no '+', and a stop short of the
// end means trailing characters.
int32_t ToIndex(const std::string& text, const std::string& option) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) WrongArgument(option, "'" + text + "' is not a whole number");
  return value;
}

// The folders are found from the executable's folder and the XDG data, config and state homes.
TProgramFolders WindowFolders() { return FindProgramFolders(ExecutableFolder(), XdgDataHome(), XdgConfigHome(), XdgStateHome()); }

CliPlugin::CliPlugin() : TPlugin(WindowFolders().plugin) {}

namespace {

// The deck load errors as the program has always said them.
const char* DeckLoadErrorText(TDeckLoadError error) {
  // A value outside the four cases prints an empty message.
  switch (error) {
    case TDeckLoadError::kCannotOpen:
      return "ファイルを開けませんでした";
    case TDeckLoadError::kSecondGameName:
      return "２つ目のＴＣＧ名設定";
    case TDeckLoadError::kWrongGame:
      return "ＴＣＧが違います";
    case TDeckLoadError::kWrongLayer:
      return "領域名が違う";
  }
  return "";
}

}  // namespace

void CliPlugin::ReportDeckLoadError(TDeckLoadError error, std::u16string_view fileGame) {
  std::cerr << "データロードエラー: " << DeckLoadErrorText(error);
  // The game the file belongs to is added only when the plugin reports one.
  if (!fileGame.empty()) std::cerr << " (the file is a deck of " << ToUtf8(fileGame) << ")";
  std::cerr << '\n';
}

bool LoadGame(TPlugin& plugin, const std::string& fileName) {
  if (plugin.Load(FromUtf8(fileName))) return true;
  std::cerr << "cannot load the game definition " << fileName << '\n';
  return false;
}

bool LoadDeckFile(TPlugin& plugin, const std::string& fileName) {
  // On nullopt the error has already gone to standard error through ReportDeckLoadError. Each note
  // names its layer and card key, says whether the card list knows the key, and gives the copies
  // in the file against the copies kept.
  const std::optional<TDeckLoadReport> notes = plugin.LoadDeck(FromUtf8(fileName));
  if (!notes) return false;
  for (const TDeckLoadNote& note : *notes) {
    std::cerr << "[" << ToUtf8(plugin.Deck().Layer(note.layer).Name()) << "] " << ToUtf8(note.key) << ": "
              << (note.known ? "" : "not in the card list, ") << note.inFile << " in the file, " << note.kept
              << " kept\n";
  }
  return true;
}

int SaveDeck(TPlugin& plugin, const std::string& fileName) {
  if (plugin.SaveDeck(FromUtf8(fileName))) return 0;
  std::cerr << "cannot save the deck to " << fileName << '\n';
  return kLoadFailed;
}

// Two-space indentation, followed by a line feed.
void PrintJson(const json& value) { std::cout << value.dump(2) << '\n'; }

void PrintDeckFile(const TPlugin& plugin) { std::cout << ToUtf8(DeckFileText(plugin.Name(), plugin.Deck())); }
