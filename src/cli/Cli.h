#pragma once
// What the commands of velqorandis-cli share: the game as the tool holds it,
// loading and saving with their messages, JSON output and the exit statuses.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedef/Plugin.h"
#include "gamedef/ProgramFolders.h"

// Objects keep their members in the order they are written.
using json = nlohmann::ordered_json;

inline constexpr int kLoadFailed = 1;
inline constexpr int kWrongCall = 2;

// The folders that the window would use (image archives lie in its game definition folder).
TProgramFolders WindowFolders();

// The game as the tool holds it: deck load messages, which the window shows
// in a message box, go to standard error.
class CliPlugin : public TPlugin {
 public:
  CliPlugin();

 protected:
  void ReportDeckLoadError(TDeckLoadError error, std::u16string_view fileGame) override;
};

// False, with a message, when the game definition does not load.
bool LoadGame(TPlugin& plugin, const std::string& fileName);
// False when the deck file does not load (its message went to standard
// error); what it could not keep as the file has it goes there too, a line
// per card.
bool LoadDeckFile(TPlugin& plugin, const std::string& fileName);
// 0, or kLoadFailed with a message when the file cannot be written.
int SaveDeck(TPlugin& plugin, const std::string& fileName);
void PrintJson(const json& value);
// The deck as its file holds it.
void PrintDeckFile(const TPlugin& plugin);

// A malformed argument; thrown as CLI11's own error so that it is reported
// like any other wrong call.
[[noreturn]] void WrongArgument(const std::string& option, const std::string& message);
// The argument split at its first separator.
std::pair<std::string, std::string> SplitAt(const std::string& argument, char separator, const std::string& option);
int32_t ToIndex(const std::string& text, const std::string& option);

// A subcommand, and what carries it out once the command line is read.
struct TCliCommand {
  const CLI::App* command;
  std::function<int()> run;
};
// Each group of commands adds its subcommands, one file each: the game
// definitions and cards, the decks, trying a deck (sample hands and draw
// odds), the tools for game definition authors.
void AddGameCommands(CLI::App& app, std::vector<TCliCommand>& commands);
void AddDeckCommands(CLI::App& app, std::vector<TCliCommand>& commands);
void AddTryCommands(CLI::App& app, std::vector<TCliCommand>& commands);
void AddAuthoringCommands(CLI::App& app, std::vector<TCliCommand>& commands);
