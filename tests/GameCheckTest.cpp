// The game definition checker: one mistake a case, each found with its file,
// line and severity.
#include <gtest/gtest.h>

#include <functional>

#include "ImageFixtures.h"
#include "TestFiles.h"
#include "authoring/GameCheck.h"
#include "common/Text.h"

namespace {

// A small game without a mistake: game.ini (lines numbered on the right) and cards.txt.
const std::string kGame =
    "[System]\r\n"             // 1
    "Name=Mini\r\n"            // 2
    "UniqueKey=No\r\n"         // 3
    "TextKey=Text\r\n"         // 4
    "CardList=cards.txt\r\n"   // 5
    "[Param00]\r\n"            // 6
    "Key=No\r\n"               // 7
    "Name=Number\r\n"          // 8
    "Type=1\r\n"               // 9
    "[Param01]\r\n"            // 10
    "Key=Name\r\n"             // 11
    "Name=Card name\r\n"       // 12
    "Type=1\r\n"               // 13
    "[Param02]\r\n"            // 14
    "Key=Color\r\n"            // 15
    "Name=Colour\r\n"          // 16
    "Type=3\r\n"               // 17
    "[Param03]\r\n"            // 18
    "Key=Text\r\n"             // 19
    "Name=Text\r\n"            // 20
    "[CardListSection00]\r\n"  // 21
    "Key=No\r\n"               // 22
    "[CardListSection01]\r\n"  // 23
    "Key=Name,Color\r\n"       // 24
    "[DeckListSection00]\r\n"  // 25
    "Key=Name\r\n"             // 26
    "[DeckLayer00]\r\n"        // 27
    "Name=Main\r\n"            // 28
    "TotalLimit=40\r\n"        // 29
    "ItemLimit=3\r\n";         // 30

// The card data file that kGame names by CardList, its lines numbered on the right as in kGame.
const std::string kCards =
    "[CardData1]\r\n"                      // 1
    "No=001\r\n"                           // 2
    "Name=Alpha\r\n"                       // 3
    "Color=red\r\n"                        // 4
    "Text=<b>Swift</b><font color=navy>\r\n"  // 5
    "[CardData2]\r\n"                      // 6
    "No=002\r\n"                           // 7
    "Name=Beta\r\n";                       // 8

// The files one case writes, starting as kGame and kCards; a case changes them, or the ini file's
// name, before they are written.
struct Game {
  std::string ini = kGame;
  std::string cards = kCards;
  std::string iniName = "game.ini";

  // Replaces only the first match; when from is absent, ASSERT_NE fails the test and leaves
  // Replace, so no case runs on a text it meant to change but did not.
  void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
};

// One finding a case expects, in order; line counts from 1 within its file, and message need only
// occur inside the finding's text.
struct Expected {
  std::string file;  // the file's name
  int32_t line;
  TFinding::Severity severity;
  std::string message;  // a part of it
};

}  // namespace

// Each case changes one thing in the good game and expects exactly the listed findings, in the
// order given, or none for the good game itself.
TEST(GameCheck, FindsEachMistakeWhereItStands) {
  constexpr auto kError = TFinding::Severity::kError;
  constexpr auto kWarning = TFinding::Severity::kWarning;
  struct Case {
    const char* what;
    std::function<void(Game&, const TempFolder&)> mistake;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"none", [](Game&, const TempFolder&) {}, {}},
      {"an extension in capitals", [](Game& g, const TempFolder&) { g.iniName = "game.INI"; },
       {{"game.INI", 1, kError, "end in \".ini\""}}},
      {"no name", [](Game& g, const TempFolder&) { g.Replace(g.ini, "Name=Mini\r\n", "Name=\r\n"); },
       {{"game.ini", 2, kError, "does not list this file"}}},
      {"a name used before",
       [](Game&, const TempFolder& f) { f.Write("a-first.ini", "[System]\r\nName=Mini\r\n"); },
       {{"game.ini", 2, kError, "only that one is ever loaded"}}},
      {"an empty unique key", [](Game& g, const TempFolder&) { g.Replace(g.ini, "UniqueKey=No", "UniqueKey="); },
       {{"game.ini", 3, kError, "does not load"}}},
      {"a unique key that names no parameter",
       [](Game& g, const TempFolder&) {
         // Renaming Name to CardName leaves UniqueKey=Name naming nothing; the next two
         // replacements take Name out of the card list and deck list columns too, so the UniqueKey
         // warning stands alone.
         g.Replace(g.ini, "UniqueKey=No", "UniqueKey=Name");
         g.Replace(g.ini, "Key=Name\r\nName=Card name", "Key=CardName\r\nName=Card name");
         g.Replace(g.ini, "Key=Name,Color", "Key=Color");
         g.Replace(g.ini, "[DeckListSection00]\r\nKey=Name", "[DeckListSection00]\r\nKey=No");
       },
       {{"game.ini", 3, kWarning, "UniqueKey \"Name\" names no parameter"}}},
      {"a gap in the parameters", [](Game& g, const TempFolder&) { g.Replace(g.ini, "[Param02]", "[Param12]"); },
       {{"game.ini", 18, kWarning, "Param02, which is missing: Param03 and the sections after it are never read"},
        {"game.ini", 4, kWarning, "TextKey \"Text\" names no parameter"},
        {"game.ini", 24, kWarning, "\"Color\" names no parameter: the column shows it, but it cannot be searched"}}},
      {"an incomplete parameter", [](Game& g, const TempFolder&) { g.Replace(g.ini, "Name=Colour\r\n", ""); },
       {{"game.ini", 14, kWarning, "Param02, which lacks a key they need: Param03"},
        {"game.ini", 4, kWarning, "TextKey \"Text\" names no parameter"},
        {"game.ini", 23, kWarning, "\"Color\" names no parameter"}}},
      {"an unknown type", [](Game& g, const TempFolder&) { g.Replace(g.ini, "Type=3", "Type=7"); },
       {{"game.ini", 17, kWarning, "Type 7 is no kind"}}},
      {"a column of no parameter", [](Game& g, const TempFolder&) { g.Replace(g.ini, "Key=Name,Color", "Key=Name,Colr"); },
       {{"game.ini", 24, kWarning, "\"Colr\" names no parameter, and no card has a value"}}},
      {"a text key of no parameter", [](Game& g, const TempFolder&) { g.Replace(g.ini, "TextKey=Text", "TextKey=Txt"); },
       {{"game.ini", 4, kWarning, "TextKey \"Txt\" names no parameter"}}},
      {"a broken section pattern",
       [](Game& g, const TempFolder&) { g.Replace(g.ini, "CardList=cards.txt", "CardList=cards.txt\r\nCardListFormat=C%s"); },
       {{"game.ini", 6, kWarning, "not one integer conversion"}}},
      {"a missing card data file", [](Game& g, const TempFolder&) { g.Replace(g.ini, "cards.txt", "cards.txt,more.txt"); },
       {{"game.ini", 5, kError, "more.txt\" does not exist"}}},
      {"a card data file in UTF-16", [](Game& g, const TempFolder&) { g.cards = "\xFF\xFE[\0C\0"; },
       {{"cards.txt", 1, kError, "UTF-16"}}},
      {"a byte-order mark before the first card",
       [](Game& g, const TempFolder&) { g.cards = "\xEF\xBB\xBF" + g.cards; },
       {{"cards.txt", 1, kError, "that card is lost"}}},
      {"a card data file in UTF-8", [](Game& g, const TempFolder&) { g.Replace(g.cards, "Name=Beta", "Name=B\xC3\xA9ta"); },
       {{"cards.txt", 1, kWarning, "looks like UTF-8"}}},
      {"a card without its key", [](Game& g, const TempFolder&) { g.Replace(g.cards, "No=002\r\n", ""); },
       {{"cards.txt", 6, kError, "\"CardData2\" has no value for the unique key \"No\": the card is dropped"}}},
      {"a card key twice", [](Game& g, const TempFolder&) { g.Replace(g.cards, "No=002", "No=001"); },
       {{"cards.txt", 6, kError, "\"001\" is defined again: it replaces the card at "}}},
      {"a card without its key before a section of another kind",
       [](Game& g, const TempFolder&) {
         g.Replace(g.cards, "No=002\r\n", "");
         g.Replace(g.cards, "Name=Beta\r\n", "Name=Beta\r\n[Notes]\r\nText=x\r\n");
       },
       {{"cards.txt", 6, kError, "\"CardData2\" has no value for the unique key \"No\": the card is dropped"},
        {"cards.txt", 8, kWarning, "\"Notes\" is no card section"}}},
      {"a card key twice, the first card before a section of another kind",
       [](Game& g, const TempFolder&) {
         g.Replace(g.cards, "[CardData2]", "[Notes]\r\nText=x\r\n[CardData2]");
         g.Replace(g.cards, "No=002", "No=001");
       },
       {{"cards.txt", 6, kWarning, "\"Notes\" is no card section"},
        {"cards.txt", 8, kError, "\"001\" is defined again: it replaces the card at "}}},
      {"a card key cut short by a NUL byte",
       [](Game& g, const TempFolder&) { g.Replace(g.cards, "No=002", std::string("No=\0" "002", 7)); },
       {{"cards.txt", 6, kError, "\"CardData2\" has no value for the unique key"}}},
      {"a byte-order mark before a card whose key comes again",
       [](Game& g, const TempFolder&) {
         // Only the byte-order mark's finding is expected: with the first card lost, the second
         // card's 001 is no longer a repeat.
         g.cards = "\xEF\xBB\xBF" + g.cards;
         g.Replace(g.cards, "No=002", "No=001");
       },
       {{"cards.txt", 1, kError, "that card is lost"}}},
      {"a UTF-16 mark before lines that the reader takes for a card",
       [](Game& g, const TempFolder&) { g.cards = "\xFF\xFE\r\n[CardData1]\r\nName=x\r\n"; },
       {{"cards.txt", 1, kError, "UTF-16"}, {"cards.txt", 2, kError, "\"CardData1\" has no value for the unique key"}}},
      {"a key twice in a card", [](Game& g, const TempFolder&) { g.Replace(g.cards, "Name=Beta", "Name=Beta\r\nName=B"); },
       {{"cards.txt", 9, kWarning, "\"Name\" is given again in this card (first on line 8)"}}},
      {"a line before any section", [](Game& g, const TempFolder&) { g.cards = "No=000\r\n" + g.cards; },
       {{"cards.txt", 1, kWarning, "before any section"}}},
      {"a section that is no card section",
       [](Game& g, const TempFolder&) { g.Replace(g.cards, "[CardData2]", "[Cards2]"); },
       {{"cards.txt", 6, kWarning, "\"Cards2\" is no card section"}}},
      {"a line too long", [](Game& g, const TempFolder&) { g.Replace(g.cards, "Name=Beta", "Name=" + std::string(3000, 'b')); },
       {{"cards.txt", 8, kWarning, "longer than 2047 bytes"}}},
      {"markup that does not parse", [](Game& g, const TempFolder&) { g.Replace(g.cards, "<b>Swift", "<>Swift"); },
       {{"cards.txt", 5, kWarning, "does not parse"}}},
      {"an unknown colour", [](Game& g, const TempFolder&) { g.Replace(g.cards, "color=navy", "color=Navy"); },
       {{"cards.txt", 5, kWarning, "the colour \"Navy\""}}},
      {"a layer that takes nothing", [](Game& g, const TempFolder&) { g.Replace(g.ini, "TotalLimit=40", "TotalLimit=0"); },
       {{"game.ini", 29, kWarning, "lets nothing be added to the layer \"Main\""}}},
      {"a layer that takes no card", [](Game& g, const TempFolder&) { g.Replace(g.ini, "ItemLimit=3", "ItemLimit=0"); },
       {{"game.ini", 30, kWarning, "lets no card be added"}}},
      {"no layer", [](Game& g, const TempFolder&) { g.Replace(g.ini, "[DeckLayer00]", "[DeckLayer01]"); },
       {{"game.ini", 2, kWarning, "no deck layer"}, {"game.ini", 27, kWarning, "DeckLayer01 and the sections after it"}}},
      {"deck rules that hold",
       [](Game& g, const TempFolder&) {
         // Every rule here can be used, ExactCards0=40 fits TotalLimit=40, and the line starting
         // with ";" is not read as a second MinCards0.
         g.ini += "[DeckRules]\r\nCopyLimit=4\r\nCopyLimitLayers=0\r\nSameCardKey=Name\r\nMinCards0=40\r\n"
                  "ExactCards0=40\r\nHandSize=5\r\nDrawsPerTurn=1\r\n; MinCards0=30 before the second set\r\n";
       },
       {}},
      {"deck rules that cannot be used",
       [](Game& g, const TempFolder&) {
         g.ini += "[DeckRules]\r\n"          // 31
                  "CopyLimit=four\r\n"       // 32
                  "CopyLimitLayers=0,3\r\n"  // 33
                  "SameCardKey=Nom\r\n"      // 34
                  "MinCards1=10\r\n"         // 35
                  "MinCard0=40\r\n"          // 36
                  "HandSize=-1\r\n"          // 37
                  "CopyLimitLayers=x\r\n";   // 38: the first of a key counts
       },
       {{"game.ini", 32, kWarning, "CopyLimit \"four\" is not a whole number of 0 or more: it is ignored"},
        {"game.ini", 33, kWarning, "CopyLimitLayers names the layer 3, which the deck does not have (its layers are 0 to 0)"},
        {"game.ini", 34, kWarning, "SameCardKey \"Nom\" names no parameter"},
        {"game.ini", 35, kWarning, "MinCards1 names the layer 1, which the deck does not have"},
        {"game.ini", 36, kWarning, "\"MinCard0\" is no deck rule"},
        {"game.ini", 37, kWarning, "HandSize \"-1\" is not a whole number"}}},
      {"a layer size that no deck keeps",
       [](Game& g, const TempFolder&) { g.ini += "[DeckRules]\r\nExactCards0=40\r\nMinCards0=41\r\n"; },
       {{"game.ini", 33, kWarning, "MinCards0 41 asks for more cards than TotalLimit 40 lets the layer \"Main\" hold"}}},
      {"a card size that holds",
       [](Game& g, const TempFolder&) { g.ini += "[Print]\r\nCardWidth=59\r\nCardHeight=86.5\r\n"; }, {}},
      {"a card size that cannot be used",
       [](Game& g, const TempFolder&) {
         // A comma is no decimal point, Bleed is an unknown key, and a height of 0 is below the
         // range of 1 to 1000 mm.
         g.ini += "[Print]\r\n"         // 31
                  "CardWidth=59,5\r\n"  // 32
                  "Bleed=3\r\n"         // 33
                  "CardHeight=0\r\n";   // 34
       },
       {{"game.ini", 32, kWarning,
         "CardWidth \"59,5\" is not a size in millimetres from 1 to 1000 with one decimal at most (59 or 59.5): it is "
         "ignored, and cards print 63 mm wide"},
        {"game.ini", 33, kWarning, "\"Bleed\" is no print setting, and is ignored; the settings are CardWidth and"},
        {"game.ini", 34, kWarning, "CardHeight \"0\" is not a size in millimetres from 1 to 1000"}}},
      {"a card too long for Letter", [](Game& g, const TempFolder&) { g.ini += "[Print]\r\nCardHeight=280\r\n"; },
       {{"game.ini", 31, kWarning,
         "a card of 63 × 280 mm does not fit on Letter paper inside the printer's margin of 5 mm: no proxy sheet"}}},
      {"a card too large for any paper", [](Game& g, const TempFolder&) { g.ini += "[Print]\r\nCardWidth=250.5\r\n"; },
       {{"game.ini", 31, kWarning, "a card of 250.5 × 88 mm does not fit on A4 or on Letter paper"}}},
      {"a missing archive", [](Game& g, const TempFolder&) { g.Replace(g.ini, "CardList=", "Image=pics.zip\r\nCardList="); },
       {{"game.ini", 5, kWarning, "pics.zip\" is missing"}}},
      {"pictures that no archive holds",
       [](Game& g, const TempFolder& f) {
         // The archive holds a.jpg; card 001 asks for A.JPG and is not reported, so only card
         // 002's b.jpg is counted.
         WriteZip(f.NativePath("pics.zip"), {{"a.jpg", "x"}});
         g.Replace(g.ini, "CardList=", "Image=pics.zip\r\nCardList=");
         g.Replace(g.cards, "Name=Alpha", "Name=Alpha\r\nImage=A.JPG");
         g.Replace(g.cards, "Name=Beta", "Name=Beta\r\nImage=b.jpg");
       },
       {{"game.ini", 5, kWarning, "1 cards name pictures that no image archive holds, such as \"b.jpg\" (002)"}}},
  };
  // Each case gets its own folder, so files a case adds, such as a-first.ini, do not reach the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Game game;
    c.mistake(game, folder);
    // The files are written after the mistake, so its changes and any new ini name are what the
    // checker reads.
    folder.Write(game.iniName, game.ini);
    folder.Write("cards.txt", game.cards);
    // Only the ini path is given; cards.txt is reached through the CardList line.
    const std::vector<TFinding> findings = CheckGameDefinition(folder.Path(game.iniName));
    // The count is asserted first so that indexing c.expected below stays in range; the first
    // message is printed to show what was found instead.
    ASSERT_EQ(findings.size(), c.expected.size()) << (findings.empty() ? "" : ToUtf8(findings.front().message));
    for (std::size_t i = 0; i < findings.size(); ++i) {
      const Expected& expected = c.expected[i];
      // A finding names its file by full path, so the expected name is joined to the folder for
      // the comparison.
      EXPECT_EQ(findings[i].file, folder.Path(expected.file));
      EXPECT_EQ(findings[i].line, expected.line) << ToUtf8(findings[i].message);
      EXPECT_EQ(findings[i].severity, expected.severity) << ToUtf8(findings[i].message);
      EXPECT_NE(ToUtf8(findings[i].message).find(expected.message), std::string::npos) << ToUtf8(findings[i].message);
    }
  }
}

// Thirty cards share one mistake: repeats beyond twenty are folded into a last finding that counts
// them, and a missing ini is itself a finding.
TEST(GameCheck, CountsWhatRepeatsAndReadsWhatCannotBeRead) {
  TempFolder folder;
  std::string cards;
  // CardData0 to CardData29, each two lines long and none with a value for the unique key No, so
  // each card gives the same error.
  for (int i = 0; i < 30; ++i) cards += "[CardData" + std::to_string(i) + "]\r\nName=no key\r\n";
  folder.Write("cards.txt", cards);
  const std::vector<TFinding> findings = CheckGameDefinition(folder.Write("game.ini", kGame));
  // Twenty findings are shown, and one more counts the other 30 - 20 = 10.
  ASSERT_EQ(findings.size(), 21u);  // twenty shown, the rest counted
  EXPECT_EQ(ToUtf8(findings.back().message), "... and 10 more like the one above");
  EXPECT_EQ(findings.back().line, 59);
  // A path to no file still gives a finding, just one, saying so.
  const std::vector<TFinding> missing = CheckGameDefinition(folder.Path("missing.ini"));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].message, u"the file does not exist");
}
