// velqorandis-cli: trying a deck before playing it — hand, odds.
#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>

#include "cli/Cli.h"
#include "common/Text.h"
#include "deck/DeckStats.h"
#include "deck/DrawOdds.h"
#include "deck/SampleHand.h"

namespace {

// The odds follow the hand through five more draws unless the call says otherwise.
constexpr int32_t kDefaultDraws = 5;

// What both commands are called with: the game, the deck and its layer, the hand.
struct TryCall {
  std::string game;
  std::string deckFile;
  int32_t layer = 0;
  int32_t hand = 0;
  // Tells whether --hand was given, since an explicit 0 is allowed and equals the default.
  const CLI::Option* handOption = nullptr;
};

// The shared_ptr keeps the bound fields alive for the run lambda. hand and odds each get their own
// TryCall.
std::shared_ptr<TryCall> AddTryOptions(CLI::App& command) {
  auto call = std::make_shared<TryCall>();
  command.add_option("GAMEDEF", call->game, "Game definition file")->required();
  command.add_option("DECKFILE", call->deckFile, "Deck file")->required();
  command.add_option("--layer", call->layer, "The layer, from 0")->capture_default_str();
  call->handOption = command.add_option("--hand", call->hand, "Cards in the opening hand (default: the game's, else 7)")
                         ->check(CLI::NonNegativeNumber);
  return call;
}

// The hand the call names, else the game's opening hand.
int32_t HandSize(const TryCall& call, const TPlugin& game) {
  // The option reads true only when --hand was given, so "--hand 0" yields 0 rather than the
  // game's size.
  return *call.handOption ? call.hand : game.DeckRules().handSize;
}

// 0 when the game and the deck load and the deck has the layer, else the exit status.
int LoadLayer(TPlugin& plugin, const TryCall& call) {
  // A load failure exits with kLoadFailed. A layer outside 0..LayerCount-1, negatives included,
  // exits with kWrongCall.
  if (!LoadGame(plugin, call.game) || !LoadDeckFile(plugin, call.deckFile)) return kLoadFailed;
  if (call.layer < 0 || call.layer >= plugin.Deck().LayerCount()) {
    std::cerr << "the deck has no layer " << call.layer << '\n';
    return kWrongCall;
  }
  return 0;
}

// ---- hand ----

// The seed the call names, else one from the clock.
uint64_t Seed(const CLI::Option& option) {
  // Without --seed, the clock's tick count is used, so each run differs.
  if (!option) return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const std::string text = option.as<std::string>();
  uint64_t seed = 0;
  const char* end = text.data() + text.size();
  // Parses the option's raw text, which must be all digits. A sign, a space or a trailing
  // character fails, and so does "18446744073709551616", which is out of range.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  if (error != std::errc() || stop != end) {
    WrongArgument("--seed", "'" + text + "' is not a whole number from 0 to 2^64 - 1");
  }
  return seed;
}

int Hand(const TryCall& call, uint64_t seed) {
  CliPlugin plugin;
  if (const int status = LoadLayer(plugin, call); status != 0) return status;
  const TSampleHand hand(plugin.Deck().Layer(call.layer), HandSize(call, plugin), seed);
  for (const std::u16string& card : hand.Cards()) std::cout << ToUtf8(card) << '\n';
  return 0;
}

// ---- odds ----

// To ten significant digits, all of them exact for any deck, so that 7/8
// reads 0.875.
json ChancesJson(const std::vector<double>& chances) {
  json array = json::array();
  for (const double chance : chances) {
    char text[32];
    // Ten significant digits, then parsed back, so the JSON holds the double closest to the
    // rounded text. For example, 1/3 becomes "0.3333333333".
    const auto written = std::to_chars(text, text + sizeof text, chance, std::chars_format::general, 10);
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    array.push_back(rounded);
  }
  return array;
}

struct OddsCall {
  int32_t draws = kDefaultDraws;
  // The number of copies to hold; 1 asks for at least one copy.
  int32_t atLeast = 1;
  std::string by;
  // Tells whether --by was given, even when it was given an empty text.
  const CLI::Option* byOption = nullptr;
};

int Odds(const TryCall& call, const OddsCall& odds) {
  CliPlugin plugin;
  if (const int status = LoadLayer(plugin, call); status != 0) return status;
  // The parameter is looked up only after the game has loaded, so load errors are reported first;
  // an unknown name then exits with kWrongCall.
  const TCardParamItem* param = *odds.byOption ? plugin.Params().Find(FromUtf8(odds.by)) : nullptr;
  if (*odds.byOption && param == nullptr) {
    std::cerr << "the game has no parameter " << odds.by << '\n';
    return kWrongCall;
  }
  const TDeckLayer& layer = plugin.Deck().Layer(call.layer);
  // Built once from the layer's total count, the hand, the draws and the at-least count. Each
  // entry and each group then asks it only with its own number of copies.
  const TDrawOdds chances(layer.TotalCount(), HandSize(call, plugin), odds.draws, odds.atLeast);
  json entries = json::array();
  for (const TDeckItem& entry : layer.Entries()) {
    entries.push_back({{"key", ToUtf8(entry.Key())},
                       {"copies", entry.Count()},
                       {"p", ChancesJson(chances.Chances(entry.Count()))}});
  }
  // The settings are echoed as TDrawOdds holds them, not as they were typed.
  json document = {{"layer", call.layer},          {"cards", chances.DeckCards()}, {"hand", chances.HandSize()},
                   {"draws", chances.Draws()},     {"atLeast", chances.AtLeast()}, {"entries", entries}};
  if (param != nullptr) {
    json groups = json::array();
    // Each value of the parameter forms a group, and the group's copies are fed to the same
    // chances.
    for (const TStatsGroup& group : ComputeDeckStats(plugin.Deck(), call.layer, plugin.Cards(), *param).groups) {
      groups.push_back({{"value", ToUtf8(group.value)},
                        {"copies", group.copies},
                        {"p", ChancesJson(chances.Chances(group.copies))}});
    }
    document["groups"] = groups;
  }
  PrintJson(document);
  return 0;
}

}  // namespace

void AddTryCommands(CLI::App& app, std::vector<TCliCommand>& commands) {
  CLI::App* hand = app.add_subcommand("hand", "Deal a sample hand from a shuffled layer, a card key a line");
  auto handCall = AddTryOptions(*hand);
  // No variable is bound here; Seed reads the option's text after parsing.
  const CLI::Option* seed =
      hand->add_option("--seed", "Seed of the shuffle, from 0 to 2^64 - 1 (default: from the clock)");
  commands.push_back({hand, [handCall, seed] { return Hand(*handCall, Seed(*seed)); }});

  CLI::App* odds = app.add_subcommand("odds", "Show the odds of drawing each card of a layer as JSON");
  auto oddsCall = AddTryOptions(*odds);
  auto oddsOptions = std::make_shared<OddsCall>();
  odds->add_option("--draws", oddsOptions->draws, "Draws after the hand")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  odds->add_option("--at-least", oddsOptions->atLeast, "Copies to hold")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  oddsOptions->byOption = odds->add_option("--by", oddsOptions->by, "Also the odds by this card parameter's values");
  commands.push_back({odds, [oddsCall, oddsOptions] { return Odds(*oddsCall, *oddsOptions); }});
}
