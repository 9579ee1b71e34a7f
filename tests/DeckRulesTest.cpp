// Deck rules: how the section reads, and what a deck breaks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "cards/CardParams.h"
#include "common/Text.h"
#include "deck/DeckRules.h"
#include "gamedef/IniFile.h"
#include "gamedef/Plugin.h"

namespace {

using Problem = TDeckRulesProblem;
using Kind = TDeckRulesProblem::Kind;
using Texts = std::vector<std::u16string>;

// Three layers that hold plenty, so that only the rules speak. Blaze has two
// printings, its name once in markup; Crystal carries its own Limit of 10 and
// a second printing one of 8, Dragon one of 1; two cards have no name.
const std::string kGame =
    "[System]\r\nName=Rules\r\nUniqueKey=No\r\n"
    "[Param00]\r\nKey=No\r\nName=Number\r\nType=1\r\n"
    "[Param01]\r\nKey=Name\r\nName=Card name\r\nType=1\r\n"
    "[CardListSection00]\r\nKey=Name\r\n[CardListSection01]\r\nKey=No\r\n"
    "[DeckLayer00]\r\nName=Main\r\nTotalLimit=60\r\nItemLimit=20\r\n"
    "[DeckLayer01]\r\nName=Side\r\nTotalLimit=60\r\nItemLimit=20\r\n"
    "[DeckLayer02]\r\nName=Extra\r\nTotalLimit=60\r\nItemLimit=20\r\n"
    "[CardData1]\r\nNo=B1\r\nName=<b>Blaze</b>\r\n"
    "[CardData2]\r\nNo=B2\r\nName=Blaze\r\n"
    "[CardData3]\r\nNo=T\r\nName=Bolt\r\n"
    "[CardData4]\r\nNo=C\r\nName=Crystal\r\nLimit=10\r\n"
    "[CardData5]\r\nNo=D\r\nName=Dragon\r\nLimit=<b>1</b>\r\n"
    "[CardData6]\r\nNo=N1\r\n"
    "[CardData7]\r\nNo=N2\r\nName=\r\n"
    "[CardData8]\r\nNo=C2\r\nName=Crystal\r\nLimit=8\r\n";

// One entry of a test deck: count copies of the card whose No value is key, added to layer layer,
// where 0, 1 and 2 are Main, Side and Extra.
struct Copies {
  int32_t layer;
  std::u16string key;
  int32_t count;
};

// A plugin loaded with kGame followed by the given rules section, in its own temporary folder, so
// that the games in a test differ only in their rules.
class RulesGame {
 public:
  // A failed load is recorded by EXPECT_TRUE, and the test still runs on.
  explicit RulesGame(const std::string& rules) : plugin(folder.Path("")) {
    EXPECT_TRUE(plugin.Load(folder.Write("rules.ini", kGame + rules)));
  }

  // Each broken rule in the program's words, for a deck of these copies.
  Texts Broken(const std::vector<Copies>& deck) {
    // The deck is emptied first, so a game used for several calls measures only the copies given
    // to this one.
    plugin.NewDeck();
    for (const Copies& copies : deck) plugin.Deck().Layer(copies.layer).AddCopies(copies.key, copies.count);
    Texts lines;
    // Each break becomes one line of text, in the order BrokenDeckRules reports them, such as
    // "Bolt: 5 枚 (上限 4, MainとSideの合計)".
    for (const TDeckRuleBreak& rule : plugin.BrokenDeckRules()) lines.push_back(plugin.DescribeRuleBreak(rule));
    return lines;
  }

  // Must stay declared before plugin: members are built in declaration order, and the plugin's
  // initializer reads folder.Path("").
  TempFolder folder;
  TPlugin plugin;
};

// The section read on its own, for a deck of three layers and the game's parameters.
TDeckRulesRead Read(const std::string& section) {
  // The parameters are loaded from the same file so that SameCardKey can be checked against the
  // parameter keys; 3 is the count of DeckLayer sections in kGame.
  TempFolder folder;
  TIniFile file(folder.Write("rules.ini", kGame + section));
  TCardParams params;
  params.Load(file);
  return ReadDeckRules(file, 3, params);
}

}  // namespace

TEST(DeckRulesReading, AGameWithoutTheSectionHasNoRules) {
  const TDeckRulesRead read = Read("");
  EXPECT_FALSE(read.rules.copyLimit);
  EXPECT_EQ(read.rules.copyLayers, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(read.rules.sameCardKey, u"");
  EXPECT_EQ(read.rules.minCards, (std::vector<std::optional<int32_t>>(3)));
  EXPECT_EQ(read.rules.exactCards, (std::vector<std::optional<int32_t>>(3)));
  EXPECT_EQ(read.rules.handSize, 7);
  EXPECT_EQ(read.rules.drawsPerTurn, 1);
  EXPECT_TRUE(read.problems.empty());
}

// Key names match without regard to case and with spaces around the equals sign, lines starting
// with ";" are skipped, and a quoted value loses its quotes.
TEST(DeckRulesReading, ReadsEveryRule) {
  const TDeckRulesRead read = Read(
      "[DeckRules]\r\n; CopyLimit=4: four of a name in the main and side decks\r\ncopylimit = 4\r\n"
      "CopyLimitLayers=1, 0,1\r\nSameCardKey=Name\r\nMinCards0=40\r\nEXACTCARDS02=\"5\"\r\n"
      "HandSize=5\r\nDrawsPerTurn=2\r\nCopyLimit=9\r\n");
  EXPECT_EQ(read.rules.copyLimit, 4);  // the first of a key counts, as everywhere in the file
  // "1, 0,1" reads as {0, 1}: spaces after commas are allowed, and the list comes out sorted with
  // the repeated 1 dropped.
  EXPECT_EQ(read.rules.copyLayers, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(read.rules.sameCardKey, u"Name");
  EXPECT_EQ(read.rules.minCards, (std::vector<std::optional<int32_t>>{40, {}, {}}));
  EXPECT_EQ(read.rules.exactCards, (std::vector<std::optional<int32_t>>{{}, {}, 5}));
  EXPECT_EQ(read.rules.handSize, 5);
  EXPECT_EQ(read.rules.drawsPerTurn, 2);
  EXPECT_TRUE(read.problems.empty());
}

// What cannot be used is left out, and the rest of the section still holds.
TEST(DeckRulesReading, LeavesOutWhatItCannotUse) {
  // One line of the section and the exact problems it must produce: the kind, the key as written,
  // and the value or the layer number reported.
  struct Case {
    std::string line;
    std::vector<Problem> problems;
  };
  // Numbers must be whole, 0 or more and fit in 32 bits, so 99999999999 fails; a layer number that
  // large is reported clamped to 2147483647. SameCardKey is matched against parameter keys with
  // case, so "name" fails, while rule keys like "copylimit" pass.
  const Case cases[] = {
      {"CopyLimit=four", {{Kind::kUnreadable, u"CopyLimit", u"four"}}},
      {"CopyLimit=-1", {{Kind::kUnreadable, u"CopyLimit", u"-1"}}},
      {"CopyLimit=4x", {{Kind::kUnreadable, u"CopyLimit", u"4x"}}},
      {"HandSize=", {{Kind::kUnreadable, u"HandSize", u""}}},
      {"DrawsPerTurn=1.5", {{Kind::kUnreadable, u"DrawsPerTurn", u"1.5"}}},
      {"MinCards0=99999999999", {{Kind::kUnreadable, u"MinCards0", u"99999999999"}}},
      {"CopyLimitLayers=0,main", {{Kind::kUnreadable, u"CopyLimitLayers", u"0,main"}}},
      {"CopyLimitLayers=", {{Kind::kUnreadable, u"CopyLimitLayers", u""}}},
      {"MinCards3=1", {{Kind::kNoLayer, u"MinCards3", u"3"}}},
      {"ExactCards99999999999=1", {{Kind::kNoLayer, u"ExactCards99999999999", u"2147483647"}}},
      {"SameCardKey=name", {{Kind::kNoParameter, u"SameCardKey", u"name"}}},
      {"SameCardKey=", {{Kind::kNoParameter, u"SameCardKey", u""}}},
      {"MinCard0=40", {{Kind::kUnknownKey, u"MinCard0", u"40"}}},
      {"MinCards=40", {{Kind::kUnknownKey, u"MinCards", u"40"}}},
      {"MinCards-1=40", {{Kind::kUnknownKey, u"MinCards-1", u"40"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // MinCards1=2 follows each bad line, so each case also proves that a line after the unusable
    // one is still read.
    const TDeckRulesRead read = Read("[DeckRules]\r\n" + c.line + "\r\nMinCards1=2\r\n");
    EXPECT_EQ(read.problems, c.problems);
    // The bad line's own rule keeps its default, as if the line were absent.
    EXPECT_FALSE(read.rules.copyLimit);
    EXPECT_EQ(read.rules.copyLayers, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(read.rules.sameCardKey, u"");
    EXPECT_EQ(read.rules.minCards, (std::vector<std::optional<int32_t>>{{}, 2, {}}));
    EXPECT_EQ(read.rules.handSize, 7);
    EXPECT_EQ(read.rules.drawsPerTurn, 1);
  }
  // A layer that the deck lacks holds no card: the layers that exist still count.
  const TDeckRulesRead missing = Read("[DeckRules]\r\nCopyLimitLayers=2,7\r\n");
  // Layer 7 is dropped and reported alone, with just "7" as its value, while layer 2 from the same
  // list is kept.
  EXPECT_EQ(missing.rules.copyLayers, (std::vector<int32_t>{2}));
  EXPECT_EQ(missing.problems, (std::vector<Problem>{{Kind::kNoLayer, u"CopyLimitLayers", u"7"}}));
}

// Each case loads a fresh game with its own rules and compares every broken rule's text, in order,
// with the expected lines.
TEST(DeckRules, MeasuresTheDeckAgainstEachRule) {
  struct Case {
    const char* what;
    std::string rules;
    std::vector<Copies> deck;
    Texts broken;
  };
  // Three rule sets, each built on the last: a limit of 4 over every layer, then over Main and
  // Side only, then with printings of one name counted as one card.
  const std::string copyLimit = "[DeckRules]\r\nCopyLimit=4\r\n";
  const std::string mainAndSide = copyLimit + "CopyLimitLayers=0,1\r\n";
  const std::string byName = mainAndSide + "SameCardKey=Name\r\n";
  // Worked counts: by name, the markup of <b>Blaze</b> is ignored, so B1 and B2 add up to 3 + 2 =
  // 5 against 4. Crystal's printings carry limits 10 and 8, and 6 + 5 = 11 is measured against the
  // higher 10. Dragon's <b>1</b> counts as 1. N1 and N2 have no name, so they are not merged. In
  // the last case Main holds 1 + 5 + 4 = 10 of 12, and Extra's Bolt is outside the copy limit.
  const Case cases[] = {
      {"no rules", "", {{0, u"T", 20}, {1, u"T", 20}}, {}},
      {"every layer by default", copyLimit, {{0, u"T", 2}, {1, u"T", 2}, {2, u"T", 1}},
       {u"Bolt: 5 枚 (上限 4, MainとSideとExtraの合計)"}},
      {"at the limit", copyLimit, {{0, u"T", 2}, {1, u"T", 2}}, {}},
      {"the layers named only", mainAndSide, {{0, u"T", 3}, {2, u"T", 3}}, {}},
      {"across the layers named", mainAndSide, {{0, u"T", 3}, {1, u"T", 2}},
       {u"Bolt: 5 枚 (上限 4, MainとSideの合計)"}},
      {"one layer", copyLimit + "CopyLimitLayers=1\r\n", {{1, u"T", 5}}, {u"Bolt: 5 枚 (上限 4, Side)"}},
      {"printings apart by their card key", mainAndSide, {{0, u"B1", 3}, {1, u"B2", 3}}, {}},
      {"printings as one card by name, markup aside", byName, {{0, u"B1", 3}, {1, u"B2", 2}},
       {u"Blaze: 5 枚 (上限 4, MainとSideの合計)"}},
      {"cards without the value apart", byName, {{0, u"N1", 3}, {1, u"N2", 3}}, {}},
      {"a card's own limit raises it", mainAndSide, {{0, u"C", 6}, {1, u"C", 4}}, {}},
      {"above a card's own limit", mainAndSide, {{0, u"C", 6}, {1, u"C", 5}},
       {u"Crystal: 11 枚 (上限 10, MainとSideの合計)"}},
      {"printings with their own limits: the highest holds", byName, {{0, u"C2", 6}, {1, u"C", 5}},
       {u"Crystal: 11 枚 (上限 10, MainとSideの合計)"}},
      {"a card's own limit lowers it", mainAndSide, {{0, u"D", 1}, {1, u"D", 1}},
       {u"Dragon: 2 枚 (上限 1, MainとSideの合計)"}},
      {"a card named by its key when the first column shows nothing", mainAndSide, {{0, u"N1", 5}},
       {u"N1: 5 枚 (上限 4, MainとSideの合計)"}},
      {"a card the card list lacks", byName, {{0, u"XX", 5}}, {u"XX: 5 枚 (上限 4, MainとSideの合計)"}},
      {"fewer than the least", "[DeckRules]\r\nMinCards0=10\r\n", {{0, u"T", 9}}, {u"Main: 9 枚 (10 枚以上)"}},
      {"the least", "[DeckRules]\r\nMinCards0=10\r\n", {{0, u"T", 9}, {0, u"C", 1}}, {}},
      {"an empty layer", "[DeckRules]\r\nMinCards2=1\r\n", {}, {u"Extra: 0 枚 (1 枚以上)"}},
      {"fewer than exact", "[DeckRules]\r\nExactCards1=3\r\n", {{1, u"T", 2}}, {u"Side: 2 枚 (ちょうど 3 枚)"}},
      {"more than exact", "[DeckRules]\r\nExactCards1=3\r\n", {{1, u"T", 4}}, {u"Side: 4 枚 (ちょうど 3 枚)"}},
      {"exact", "[DeckRules]\r\nExactCards1=3\r\n", {{1, u"T", 3}}, {}},
      {"none exactly", "[DeckRules]\r\nExactCards1=0\r\n", {}, {}},
      {"every rule together: copies in the order the cards come, then the layers",
       byName + "MinCards0=12\r\nExactCards1=5\r\nExactCards2=0\r\n",
       {{0, u"D", 1}, {0, u"T", 5}, {0, u"B2", 4}, {1, u"D", 1}, {1, u"B1", 1}, {2, u"T", 1}},
       {u"Dragon: 2 枚 (上限 1, MainとSideの合計)", u"Bolt: 5 枚 (上限 4, MainとSideの合計)",
        u"Blaze: 5 枚 (上限 4, MainとSideの合計)", u"Main: 10 枚 (12 枚以上)", u"Side: 2 枚 (ちょうど 5 枚)",
        u"Extra: 1 枚 (ちょうど 0 枚)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RulesGame game(c.rules);
    EXPECT_EQ(game.Broken(c.deck), c.broken);
  }
}

TEST(DeckRules, TellsTheCardsAndNumbersOfABreak) {
  // A limit of 2 across Main and Extra by name, and at least one card in Side; Bolt's two copies
  // sit at the limit and give no break.
  RulesGame game("[DeckRules]\r\nCopyLimit=2\r\nCopyLimitLayers=0,2\r\nSameCardKey=Name\r\nMinCards1=1\r\n");
  game.Broken({{0, u"B2", 1}, {2, u"B1", 1}, {2, u"B2", 1}, {0, u"T", 2}});
  const std::vector<TDeckRuleBreak> broken = game.plugin.BrokenDeckRules();
  ASSERT_EQ(broken.size(), 2u);
  // Blaze's break lists the layers it counts, each key once in the order first met, the shown
  // name, 3 copies and the limit 2.
  EXPECT_EQ(broken[0], (TDeckRuleBreak{TDeckRuleKind::kCopyLimit, {0, 2}, {u"B2", u"B1"}, u"Blaze", 3, 2}));
  EXPECT_EQ(game.plugin.RuleBreakCardName(broken[0]), u"Blaze");
  // A layer count has no keys or name, so its card name is empty; it carries the layer, the 0
  // cards found and the 1 required.
  EXPECT_EQ(broken[1], (TDeckRuleBreak{TDeckRuleKind::kMinCards, {1}, {}, {}, 0, 1}));
  EXPECT_EQ(game.plugin.RuleBreakCardName(broken[1]), u"");
}

// The rules come from the loaded game: DrawsPerTurn=0 is accepted, and loading a game without the
// section brings back every default.
TEST(DeckRules, GoWithTheirGame) {
  RulesGame game("[DeckRules]\r\nCopyLimit=1\r\nHandSize=5\r\nDrawsPerTurn=0\r\n");
  EXPECT_EQ(game.plugin.DeckRules().handSize, 5);
  EXPECT_EQ(game.plugin.DeckRules().drawsPerTurn, 0);
  EXPECT_EQ(game.Broken({{0, u"T", 2}}).size(), 1u);
  // Another game without the section: nothing of the first game's rules remains.
  ASSERT_TRUE(game.plugin.Load(game.folder.Write("plain.ini", kGame)));
  EXPECT_FALSE(game.plugin.DeckRules().copyLimit);
  EXPECT_EQ(game.plugin.DeckRules().handSize, 7);
  EXPECT_EQ(game.plugin.DeckRules().drawsPerTurn, 1);
  EXPECT_EQ(game.Broken({{0, u"T", 2}}), Texts());
  game.plugin.Clear();
  EXPECT_EQ(game.plugin.BrokenDeckRules(), std::vector<TDeckRuleBreak>());
}
