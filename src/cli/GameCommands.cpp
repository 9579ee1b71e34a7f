// velqorandis-cli: the game definitions and their cards — catalogue, show,
// cards, card — and the card value markup.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <list>
#include <memory>

#include "cards/Markup.h"
#include "cli/Cli.h"
#include "common/FilePath.h"
#include "common/Text.h"
#include "gamedef/PluginList.h"

namespace {

// Converts each UTF-16 text of any iterable to UTF-8, keeping the order; an empty input still
// gives an empty JSON array, so every list field in the output is an array.
template <typename Texts>
json TextArray(const Texts& texts) {
  json array = json::array();
  for (const auto& text : texts) array.push_back(ToUtf8(text));
  return array;
}

// ---- catalogue ----

int Catalogue(const std::string& folder) {
  // A folder that cannot be scanned prints the shared not-found message to stderr and exits with
  // kLoadFailed, writing nothing to stdout.
  TPluginList list;
  if (!list.Scan(FromUtf8(folder))) {
    std::cerr << ToUtf8(kPathNotFound) << '\n';
    return kLoadFailed;
  }
  // One line per game definition, in the list's order: its name, a tab, then its file name.
  for (int32_t i = 0; i < list.Count(); ++i) {
    std::cout << ToUtf8(list.Item(i).Name) << '\t' << ToUtf8(list.Item(i).FileName) << '\n';
  }
  return 0;
}

// ---- show ----

json ParamsJson(const TCardParams& params) {
  // One object per card parameter, in list order; type, index and width are written as the numbers
  // the parameter holds, and values is its list of values.
  json array = json::array();
  for (int32_t i = 0; i < params.Count(); ++i) {
    const TCardParamItem& param = *params.Item(i);
    array.push_back({{"key", ToUtf8(param.Key())},
                     {"name", ToUtf8(param.Name())},
                     {"type", param.Type()},
                     {"index", param.Index()},
                     {"width", param.Width()},
                     {"format", ToUtf8(param.Format())},
                     {"values", TextArray(param.Values())}});
  }
  return array;
}

// Serves both card and deck sections; hidden sections are written too, marked by their visible
// flag.
json SectionsJson(const TSectionList& sections) {
  json array = json::array();
  for (int32_t i = 0; i < sections.Count(); ++i) {
    const TSectionItem& section = *sections.Item(i);
    array.push_back({{"name", ToUtf8(section.Name())},
                     {"keys", TextArray(section.Keys())},
                     {"width", section.Width()},
                     {"visible", section.Visible()}});
  }
  return array;
}

// One object per deck layer, with the total and per-item limits the layer holds.
json LayersJson(const TDeckData& deck) {
  json array = json::array();
  for (int32_t i = 0; i < deck.LayerCount(); ++i) {
    const TDeckLayer& layer = deck.Layer(i);
    array.push_back(
        {{"name", ToUtf8(layer.Name())}, {"totalLimit", layer.TotalLimit()}, {"itemLimit", layer.ItemLimit()}});
  }
  return array;
}

// A failed load still shows what the game definition left behind.
int Show(const std::string& gameFile) {
  // The JSON below is printed whether or not the load succeeds, so every field shows whatever the
  // plugin holds after the attempt.
  CliPlugin plugin;
  const bool loaded = plugin.Load(FromUtf8(gameFile));
  PrintJson({{"loaded", loaded},
             {"name", ToUtf8(plugin.Name())},
             {"uniqueKey", ToUtf8(plugin.UniqueKey())},
             {"textKey", TextArray(plugin.TextKey())},
             {"version", plugin.Version()},
             {"cardList", TextArray(plugin.CardList())},
             {"image", ToUtf8(plugin.Image())},
             {"imageArchives", TextArray(plugin.ImageArchives())},
             {"params", ParamsJson(plugin.Params())},
             {"cardSections", SectionsJson(plugin.CardSections())},
             {"deckSections", SectionsJson(plugin.DeckSections())},
             {"layers", LayersJson(plugin.Deck())},
             {"cardCount", plugin.Cards().Count()}});
  // The failure message goes to stderr after the JSON, so stdout still carries one whole JSON
  // document.
  if (!loaded) std::cerr << "cannot load the game definition " << gameFile << '\n';
  return loaded ? 0 : kLoadFailed;
}

// ---- cards ----

struct CardsOptions {
  std::string game;
  std::vector<std::string> texts;
  std::vector<std::string> ranges;
  std::vector<std::string> choices;
  std::string query;
  // Index among the visible columns, from 0, as given by --sort.
  int32_t column = 0;
  bool descending = false;
  // Set by --numbers: digit runs compare as numbers when sorting.
  bool numbers = false;
  // Set by --keys: print only the card keys instead of the table.
  bool keys = false;
};

// One search input: the parameter it names and what it puts in that
// parameter's criterion.
struct SearchInput {
  // The option name, used only to word the error when the key or kind does not fit.
  std::string option;
  int32_t kind;  // the kind of criterion the option fills
  // The parameter key from the left of "=", looked up in the game's criteria once it is loaded.
  std::string key;
  // Captures its values already converted to UTF-16, so it can run after the option strings are
  // gone.
  std::function<void(TSearchCriterion&)> fill;
};

// Read before the game loads, so that a malformed call is told as such.
std::vector<SearchInput> ReadSearchInputs(const CardsOptions& options) {
  // Inputs come out grouped by option, all --text first, then --range, then --choice, whatever
  // their order on the command line.
  std::vector<SearchInput> inputs;
  for (const std::string& argument : options.texts) {
    const auto [key, text] = SplitAt(argument, '=', "--text");
    inputs.push_back({"--text", TCardParamItem::kText, key, [text = FromUtf8(text)](TSearchCriterion& c) { c.text = text; }});
  }
  for (const std::string& argument : options.ranges) {
    const auto [key, bounds] = SplitAt(argument, '=', "--range");
    // The part after "=" is split again at ":", so "cost=2:5" gives key "cost", lower "2" and
    // upper "5".
    const auto [from, to] = SplitAt(bounds, ':', "--range");
    inputs.push_back({"--range", TCardParamItem::kRange, key, [from = FromUtf8(from), to = FromUtf8(to)](TSearchCriterion& c) {
                        c.lower = from;
                        c.upper = to;
                      }});
  }
  for (const std::string& argument : options.choices) {
    const auto [key, choice] = SplitAt(argument, '=', "--choice");
    inputs.push_back({"--choice", TCardParamItem::kChoice, key, [choice = FromUtf8(choice)](TSearchCriterion& c) { c.choice = choice; }});
  }
  return inputs;
}

void ApplySearch(TPlugin& plugin, const std::vector<SearchInput>& inputs) {
  // Every criterion is reset first, so only the criteria named in this call are ticked.
  plugin.Criteria().ResetAll();
  for (const SearchInput& input : inputs) {
    TSearchCriterion* criterion = plugin.Criteria().Find(FromUtf8(input.key));
    // The kind check on the next line reads criterion, so this line must end the call when the key
    // is unknown.
    if (criterion == nullptr) WrongArgument(input.option, "no card parameter has the key '" + input.key + "'");
    // The window offers each parameter only the input of its own kind.
    if (criterion->kind != input.kind) WrongArgument(input.option, "the parameter '" + input.key + "' has another kind of criterion");
    // A key given twice is ticked once, and the later fill overwrites the earlier one's values.
    criterion->ticked = true;
    input.fill(*criterion);
  }
  // The search runs once, after all criteria are filled.
  plugin.ApplySearch();
}

// The character a query's fault is at, counted from 1 as a reader counts
// them: a pair of surrogates is one.
std::size_t CharacterAt(std::u16string_view query, int32_t position) {
  // The position counts UTF-16 code units. Each low surrogate before it is dropped from the count,
  // so in a query made of an emoji followed by "x", position 2 (the "x") gives 1 + 2 - 1 = 2.
  const std::u16string_view before = query.substr(0, static_cast<std::size_t>(position));
  const auto secondHalves =
      std::count_if(before.begin(), before.end(), [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; });
  return 1 + before.size() - static_cast<std::size_t>(secondHalves);
}

// What is wrong with a query that cannot be read, in the tool's words.
std::string QueryErrorText(const TQueryError& error) {
  // The offending text is put in double quotes without escaping; some kinds ignore it.
  const std::string text = "\"" + ToUtf8(error.text) + "\"";
  switch (error.kind) {
    case TQueryErrorKind::kUnknownName:
      return "unknown name " + text;
    case TQueryErrorKind::kUnknownLayer:
      return "the deck has no layer " + text;
    case TQueryErrorKind::kNoName:
      return "no name before " + text;
    case TQueryErrorKind::kNoValue:
      return "nothing after " + text;
    case TQueryErrorKind::kNotANumber:
      return text + " is not a whole number";
    case TQueryErrorKind::kUnclosedQuote:
      return "a quote without its closing quote";
    case TQueryErrorKind::kUnclosedGroup:
      return "\"(\" without its \")\"";
    case TQueryErrorKind::kUnopenedGroup:
      return "\")\" without a \"(\" before it";
    case TQueryErrorKind::kEmptyGroup:
      return "an empty group " + text;
    case TQueryErrorKind::kLoneOr:
      return text + " without a term on both sides";
    case TQueryErrorKind::kNothingToNegate:
      return "\"-\" without a term right after it";
    case TQueryErrorKind::kTooDeep:
      return "groups and negations nested too deep";
  }
  // Reached for any kind value that the switch does not list.
  return "cannot be read";
}

// The query read against the loaded game; one that cannot be read is a wrong call.
TQuery ReadQuery(const TPlugin& plugin, const std::string& text) {
  // Names and layers are resolved against the loaded game, so this can only run after LoadGame.
  const std::u16string query = FromUtf8(text);
  TQueryParse parse = plugin.ParseQuery(query);
  if (parse.error) {
    WrongArgument("--query", QueryErrorText(*parse.error) + " at character " +
                                 std::to_string(CharacterAt(query, parse.error->position)));
  }
  // Moved out, since parse is a local that is not used again.
  return std::move(parse.query);
}

// A cell on one line of a tab-separated table.
std::string Escaped(std::u16string_view cell) {
  // Escapes byte by byte on the UTF-8 form. Backslash, tab and newline are single ASCII bytes that
  // never occur inside a multibyte sequence, so this is sound. The backslash is doubled first, so
  // a real tab ("\t") and a literal backslash followed by "t" ("\\t") stay distinct.
  std::string text;
  for (char c : ToUtf8(cell)) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  return text;
}

// A header row of the visible section names, then one row per card of the list result, in the
// result's order. Every cell is escaped, so each row stays on one line.
void PrintCardList(const TPlugin& plugin) {
  const TSectionList& sections = plugin.CardSections();
  const int32_t columns = sections.VisibleCount();
  for (int32_t i = 0; i < columns; ++i) std::cout << (i > 0 ? "\t" : "") << Escaped(sections.VisibleItem(i)->Name());
  std::cout << '\n';
  for (int32_t row = 0; row < plugin.ListResult().Count(); ++row) {
    const TCardItem& card = *plugin.ListResult().CardAt(row);
    for (int32_t i = 0; i < columns; ++i) std::cout << (i > 0 ? "\t" : "") << Escaped(SectionText(card, *sections.VisibleItem(i)));
    std::cout << '\n';
  }
}

// The card keys as stored, one a line, for scripts to take one card after another.
void PrintCardKeys(const TPlugin& plugin) {
  // Keys are printed unescaped, as the unique-key parameter's value of each listed card.
  for (int32_t row = 0; row < plugin.ListResult().Count(); ++row) {
    std::cout << ToUtf8(plugin.ListResult().CardAt(row)->Value(plugin.UniqueKey())) << '\n';
  }
}

// The search inputs are read before the load, so a malformed argument fails without loading the
// game. After that the steps run in a fixed order: fill all cards, search, set the sort mode,
// sort, then set the query. An empty result still prints the header and exits with 0.
int Cards(const CardsOptions& options) {
  const std::vector<SearchInput> inputs = ReadSearchInputs(options);
  CliPlugin plugin;
  if (!LoadGame(plugin, options.game)) return kLoadFailed;
  plugin.FillAllCards();
  if (!inputs.empty()) ApplySearch(plugin, inputs);
  // Scripts rely on the order of code units unless they ask for numbers.
  plugin.SetNumericSort(options.numbers);
  plugin.SortCardList(options.column, options.descending);
  if (!options.query.empty()) plugin.SetQuery(ReadQuery(plugin, options.query));
  if (options.keys) {
    PrintCardKeys(plugin);
  } else {
    PrintCardList(plugin);
  }
  return 0;
}

// ---- card ----

int Card(const std::string& gameFile, const std::string& cardKey) {
  CliPlugin plugin;
  if (!LoadGame(plugin, gameFile)) return kLoadFailed;
  // An unknown key exits with kLoadFailed, not kWrongCall.
  const TCardItem* card = plugin.Cards().Find(FromUtf8(cardKey));
  if (card == nullptr) {
    std::cerr << "no card has the key " << cardKey << '\n';
    return kLoadFailed;
  }
  // values holds each stored value with its markup, and plain holds the same value through
  // PlainValue. Both use the card's own keys.
  json values = json::object();
  json plain = json::object();
  for (std::size_t i = 0; i < card->Count(); ++i) {
    const std::string key = ToUtf8(card->KeyAt(i));
    values[key] = ToUtf8(card->ValueAt(i));
    plain[key] = ToUtf8(card->PlainValue(card->KeyAt(i)));
  }
  PrintJson({{"values", values}, {"text", ToUtf8(plugin.CardText(*card))}, {"plain", plain}});
  return 0;
}

// ---- markup ----

std::string ColorText(TColor color) {
  // Eight bytes hold "#", six hex digits and the terminator. Only the low 24 bits are printed, so
  // 0x7F123456 gives "#123456".
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

// One object per tag, in the parser's list order.
json TagsJson(const std::list<TAG>& tags) {
  json array = json::array();
  for (const TAG& tag : tags) {
    array.push_back({{"position", tag.position},
                     {"name", ToUtf8(tag.name)},
                     {"bold", tag.bold},
                     {"italic", tag.italic},
                     {"underline", tag.underline},
                     {"color", ColorText(tag.color)},
                     {"size", tag.size}});
  }
  return array;
}

// Exits with 0 even when the markup is faulty. The error case prints an "error" field, plus the
// exception's text and the tags gathered before the fault, so scripts must check for "error".
int Markup(const std::string& text) {
  TRTFtoHtml markup;
  try {
    const std::u16string plain = markup.Parse(FromUtf8(text));
    PrintJson({{"plain", ToUtf8(plain)}, {"tags", TagsJson(markup.Tags())}});
  } catch (const EMarkupError& error) {
    PrintJson({{"error", error.what()}, {"plain", ToUtf8(error.Text())}, {"tags", TagsJson(markup.Tags())}});
  }
  return 0;
}

}  // namespace

// Each option is bound to heap storage held by shared_ptr. The run lambdas keep that storage
// alive, so they can read it after parsing, once this function has returned. show and card bind
// the same game string; a call names only one subcommand.
void AddGameCommands(CLI::App& app, std::vector<TCliCommand>& commands) {
  auto folder = std::make_shared<std::string>();
  CLI::App* catalogue = app.add_subcommand("catalogue", "List the game definitions of a folder");
  catalogue->add_option("FOLDER", *folder, "Folder of game definitions (default: the one the window uses)");
  // An empty FOLDER falls back to the plugin folder that the window uses.
  commands.push_back({catalogue, [folder] { return Catalogue(folder->empty() ? ToUtf8(WindowFolders().plugin) : *folder); }});

  auto game = std::make_shared<std::string>();
  CLI::App* show = app.add_subcommand("show", "Show a game definition as JSON");
  show->add_option("GAMEDEF", *game, "Game definition file")->required();
  commands.push_back({show, [game] { return Show(*game); }});

  auto options = std::make_shared<CardsOptions>();
  CLI::App* cards = app.add_subcommand("cards", "List the cards as the card list shows them");
  cards->add_option("GAMEDEF", options->game, "Game definition file")->required();
  // Without extra args, each --text takes one KEY=TEXT, and more need the flag again. Otherwise
  // the vector option would also take the words that follow it.
  cards->add_option("--text", options->texts, "Text search, KEY=TEXT")->allow_extra_args(false);
  cards->add_option("--range", options->ranges, "Number range, KEY=FROM:TO")->allow_extra_args(false);
  cards->add_option("--choice", options->choices, "Choice, KEY=VALUE")->allow_extra_args(false);
  cards->add_option("--query", options->query,
                    "Query as the card list takes it: words, \"phrases\", NAME:TEXT, NAME=TEXT, "
                    "NAME>N (>=, <, <=, !=), in:deck, in:LAYER, OR, -TERM, (GROUP)");
  // Defaults to 0, the first visible column.
  cards->add_option("--sort", options->column, "Visible column to sort by, from 0");
  cards->add_flag("--descending", options->descending, "Sort in descending order");
  cards->add_flag("--numbers", options->numbers, "Sort runs of digits as numbers (2 before 10)");
  cards->add_flag("--keys", options->keys, "Print only the card keys, one a line");
  commands.push_back({cards, [options] { return Cards(*options); }});

  auto cardKey = std::make_shared<std::string>();
  CLI::App* card = app.add_subcommand("card", "Show one card as JSON");
  card->add_option("GAMEDEF", *game, "Game definition file")->required();
  card->add_option("CARDKEY", *cardKey, "The card's key")->required();
  commands.push_back({card, [game, cardKey] { return Card(*game, *cardKey); }});

  auto text = std::make_shared<std::string>();
  CLI::App* markup = app.add_subcommand("markup", "Parse card value markup");
  markup->add_option("TEXT", *text, "Text with markup")->required();
  commands.push_back({markup, [text] { return Markup(*text); }});
}
