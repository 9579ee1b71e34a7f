// velqorandis-cli: the decks — deck (with its rules), build, import, stats.
#include <iostream>
#include <map>
#include <memory>

#include "cli/Cli.h"
#include "common/CodePage.h"
#include "common/FilePath.h"
#include "common/Text.h"
#include "deck/DeckStats.h"

namespace {

// ---- deck ----

// What a deck that breaks a rule of its game exits with, as a check that finds errors does.
constexpr int kRulesBroken = 1;

// Each rule that the deck breaks, one a line.
int PrintBrokenRules(const TPlugin& plugin) {
  // A deck that breaks no rule prints nothing and exits 0.
  const std::vector<TDeckRuleBreak> breaks = plugin.BrokenDeckRules();
  for (const TDeckRuleBreak& rule : breaks) std::cout << ToUtf8(plugin.DescribeRuleBreak(rule)) << '\n';
  return breaks.empty() ? 0 : kRulesBroken;
}

// The deck as its file holds it, with line feeds.
int Deck(const std::string& gameFile, const std::string& deckFile, bool clipboard, bool rules) {
  // The game has to load before the deck, since the deck file is read against it. --rules is
  // checked first; CLI11 already refuses --rules together with --clipboard.
  CliPlugin plugin;
  if (!LoadGame(plugin, gameFile) || !LoadDeckFile(plugin, deckFile)) return kLoadFailed;
  if (rules) return PrintBrokenRules(plugin);
  if (clipboard) {
    std::cout << ToUtf8(plugin.DeckClipboardText());
  } else {
    PrintDeckFile(plugin);
  }
  return 0;
}

// ---- build ----

// One deck command of the command line: its echo ("add 0:EV-001") and the
// call that answers it.
struct DeckOperation {
  // The echo is the option name and its argument as typed, printed before the result of apply.
  std::string echo;
  std::function<std::string(TPlugin&)> apply;
};

// The card's row in the card list, or -1 (which the deck refuses).
int32_t RowOf(const TPlugin& plugin, const std::string& cardKey) {
  // Only the message is added here; the -1 still goes on to AddCardToDeck.
  const int32_t row = plugin.RowOfCard(FromUtf8(cardKey));
  if (row < 0) std::cerr << "no card has the key " << cardKey << '\n';
  return row;
}

// Arguments are parsed here, while the operations are read, so a malformed value throws before any
// file is loaded. The card key is everything after the first ':', so keys may hold ':'. Example:
// move with "1:3:5" gives layer 1, then "3:5" gives from 3 and to 5. Any name other than add or
// remove is read as move.
DeckOperation ReadOperation(const std::string& name, const std::string& argument) {
  const std::string option = "--" + name;
  const auto [layerText, rest] = SplitAt(argument, ':', option);
  const int32_t layer = ToIndex(layerText, option);
  const std::string echo = name + " " + argument;
  if (name == "add") {
    return {echo, [layer, cardKey = rest](TPlugin& plugin) {
              return std::to_string(plugin.AddCardToDeck(RowOf(plugin, cardKey), layer));
            }};
  }
  if (name == "remove") {
    const int32_t row = ToIndex(rest, option);
    return {echo, [layer, row](TPlugin& plugin) { return std::to_string(plugin.RemoveDeckEntry(layer, row)); }};
  }
  const auto [fromText, toText] = SplitAt(rest, ':', option);
  const int32_t from = ToIndex(fromText, option);
  const int32_t to = ToIndex(toText, option);
  return {echo, [layer, from, to](TPlugin& plugin) {
            // The move's result is shown as "true" or "false", and the add and remove counts as
            // numbers.
            return std::string(plugin.MoveDeckEntry(layer, from, to) ? "true" : "false");
          }};
}

// The deck commands in the order they stand on the command line.
std::vector<DeckOperation> ReadOperations(const CLI::App& build) {
  // parse_order lists an option once for each time it appears. `seen` counts how many of that
  // option's results are used, so "--add 0:A --move 0:1:2 --add 1:B" yields add 0:A, then the
  // move, then add 1:B.
  std::vector<DeckOperation> operations;
  std::map<const CLI::Option*, std::size_t> seen;
  for (const CLI::Option* option : build.parse_order()) {
    // The name is compared without its dashes ("add"), which is how get_single_name gives a long
    // option here.
    const std::string name = option->get_single_name();
    if (name != "add" && name != "remove" && name != "move") continue;
    operations.push_back(ReadOperation(name, option->results().at(seen[option]++)));
  }
  return operations;
}

// Starts from the deck file or an empty deck.
int Build(const CLI::App& build) {
  // The operations are read before the game loads, so a wrong argument fails without touching any
  // file.
  const std::vector<DeckOperation> operations = ReadOperations(build);
  CliPlugin plugin;
  if (!LoadGame(plugin, build.get_option("GAMEDEF")->as<std::string>())) return kLoadFailed;
  plugin.FillAllCards();
  const CLI::Option* deck = build.get_option("--deck");
  // A --deck that was given but does not load ends the run; without --deck the deck starts empty.
  if (*deck && !LoadDeckFile(plugin, deck->as<std::string>())) return kLoadFailed;
  for (const DeckOperation& operation : operations) {
    // Each line shows the echo followed by what the call returned. A failed add still runs and
    // prints its result.
    std::cout << operation.echo << ' ' << operation.apply(plugin) << '\n';
  }
  PrintDeckFile(plugin);
  const CLI::Option* save = build.get_option("--save");
  // Without --save the exit status is 0 once the deck is printed.
  return *save ? SaveDeck(plugin, save->as<std::string>()) : 0;
}

// 64 << 20 is 67,108,864 bytes, or 64 MiB.
constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

std::string SharedName(int32_t matches) {
  return std::to_string(matches) + " cards have this name, the first in the card list was taken";
}

// Example: added 2, asked 4 and matches 3 gives "over a limit, 2 of 4 copies added; 3 cards have
// this name, the first in the card list was taken". With matches 1 the last part is left out.
std::string Reason(const TImportProblem& problem) {
  switch (problem.reason) {
    case TImportProblem::Reason::kNoCard:
      return "no such card";
    case TImportProblem::Reason::kNoLayer:
      return "no such layer";
    case TImportProblem::Reason::kOverLimit: {
      std::string reason =
          "over a limit, " + std::to_string(problem.added) + " of " + std::to_string(problem.asked) + " copies added";
      if (problem.matches > 1) reason += "; " + SharedName(problem.matches);
      return reason;
    }
    case TImportProblem::Reason::kAmbiguous:
      return SharedName(problem.matches);
  }
  return {};
}

// The list's cards go to the first layer unless headings say otherwise; the
// card list is in the window's order after a load (by the first column).
int Import(const std::string& gameFile, const std::string& textFile, const std::string& saveFile) {
  // The text is taken as UTF-8 or code page 932. Problems go to standard error, one line each, but
  // do not change the exit status; only a failed save does. The deck is printed whether or not it
  // is saved.
  CliPlugin plugin;
  if (!LoadGame(plugin, gameFile)) return kLoadFailed;
  std::string bytes;
  if (!ReadWholeFile(FromUtf8(textFile), bytes, kMaxTextBytes)) {
    std::cerr << "cannot read " << textFile << '\n';
    return kLoadFailed;
  }
  plugin.FillAllCards();
  plugin.SortCardList(0, false);
  const TImportReport report = plugin.ImportDeck(FromUtf8OrCp932(bytes), 0);
  for (const TImportProblem& problem : report.problems) {
    std::cerr << "line " << problem.line << ": " << ToUtf8(problem.text) << ": " << Reason(problem) << '\n';
  }
  PrintDeckFile(plugin);
  return saveFile.empty() ? 0 : SaveDeck(plugin, saveFile);
}

// A layer of -1 means every layer, so the valid range is -1 to LayerCount - 1. An unknown
// parameter or a layer outside that range exits with kWrongCall before any statistics are
// computed.
int Stats(const std::string& gameFile, const std::string& deckFile, const std::string& key, int32_t layer) {
  CliPlugin plugin;
  if (!LoadGame(plugin, gameFile) || !LoadDeckFile(plugin, deckFile)) return kLoadFailed;
  const TCardParamItem* param = plugin.Params().Find(FromUtf8(key));
  if (param == nullptr) {
    std::cerr << "the game has no parameter " << key << '\n';
    return kWrongCall;
  }
  if (layer < -1 || layer >= plugin.Deck().LayerCount()) {
    std::cerr << "the deck has no layer " << layer << '\n';
    return kWrongCall;
  }
  const TDeckStats stats = ComputeDeckStats(plugin.Deck(), layer, plugin.Cards(), *param);
  json groups = json::array();
  for (const TStatsGroup& group : stats.groups) groups.push_back({{"value", ToUtf8(group.value)}, {"copies", group.copies}});
  // The layer is null for -1, and average is null when the statistics have none.
  PrintJson({{"by", key},
             {"layer", layer < 0 ? json(nullptr) : json(layer)},
             {"numeric", stats.numeric},
             {"copies", stats.copies},
             {"groups", groups},
             {"average", stats.average ? json(*stats.average) : json(nullptr)}});
  return 0;
}

}  // namespace

// The `game` and `deckFile` strings are shared by deck, import and stats. Only the chosen
// subcommand's lambda runs, and it reads them after parsing.
void AddDeckCommands(CLI::App& app, std::vector<TCliCommand>& commands) {
  auto game = std::make_shared<std::string>();
  auto deckFile = std::make_shared<std::string>();
  auto clipboard = std::make_shared<bool>(false);
  CLI::App* deck = app.add_subcommand("deck", "Show a deck file");
  deck->add_option("GAMEDEF", *game, "Game definition file")->required();
  deck->add_option("DECKFILE", *deckFile, "Deck file")->required();
  auto rules = std::make_shared<bool>(false);
  CLI::Option* asClipboard = deck->add_flag("--clipboard", *clipboard, "Show the deck as it is copied to the clipboard");
  deck->add_flag("--rules", *rules, "Show each deck rule of the game that the deck breaks; exit status 1 when any")
      ->excludes(asClipboard);
  commands.push_back(
      {deck, [game, deckFile, clipboard, rules] { return Deck(*game, *deckFile, *clipboard, *rules); }});

  CLI::App* build = app.add_subcommand("build", "Edit a deck with deck commands, in the given order");
  // These options have no variables bound to them; Build reads them back through get_option.
  build->add_option("GAMEDEF", "Game definition file")->required();
  build->add_option("--deck", "Deck file to start from");
  // Each may repeat; ReadOperations takes their values in command-line order.
  build->add_option("--add", "Add a copy of a card")->type_name("LAYER:CARDKEY")->take_all();
  build->add_option("--remove", "Take one copy of an entry away")->type_name("LAYER:ROW")->take_all();
  build->add_option("--move", "Exchange two entries")->type_name("LAYER:FROM:TO")->take_all();
  build->add_option("--save", "Save the deck to this file");
  commands.push_back({build, [build] { return Build(*build); }});

  auto textFile = std::make_shared<std::string>();
  auto saveFile = std::make_shared<std::string>();
  CLI::App* import = app.add_subcommand("import", "Read a deck list as text into a new deck");
  import->add_option("GAMEDEF", *game, "Game definition file")->required();
  import->add_option("TEXTFILE", *textFile, "Deck list, in UTF-8 or code page 932")->required();
  import->add_option("--save", *saveFile, "Save the deck to this file");
  commands.push_back({import, [game, textFile, saveFile] { return Import(*game, *textFile, *saveFile); }});

  auto key = std::make_shared<std::string>();
  // The default of -1 counts every layer when --layer is not given.
  auto layer = std::make_shared<int32_t>(-1);
  CLI::App* stats = app.add_subcommand("stats", "Show a deck's make-up by a card parameter as JSON");
  stats->add_option("GAMEDEF", *game, "Game definition file")->required();
  stats->add_option("DECKFILE", *deckFile, "Deck file")->required();
  stats->add_option("--by", *key, "Key of the card parameter")->required();
  stats->add_option("--layer", *layer, "Only this layer, from 0");
  commands.push_back({stats, [game, deckFile, key, layer] { return Stats(*game, *deckFile, *key, *layer); }});
}
