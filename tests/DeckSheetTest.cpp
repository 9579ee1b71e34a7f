// The deck sheet: its rows as plain text, and its rows page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "deck/DeckSheet.h"
#include "gamedef/Plugin.h"

namespace {

using Row = TDeckSheetRow;
using Kind = TDeckSheetRow::Kind;
using Pages = std::vector<TDeckSheetPage>;

// Two deck-list columns shown and one hidden; names in markup.
const std::string kGame =
    "[System]\r\nName=Sheet\r\nUniqueKey=No\r\n"
    "[Param00]\r\nKey=No\r\nName=Number\r\nType=1\r\n"
    "[Param01]\r\nKey=Name\r\nName=Card name\r\nType=1\r\n"
    "[Param02]\r\nKey=Cost\r\nName=Cost\r\nType=2\r\n"
    "[DeckListSection00]\r\nKey=Name\r\nWidth=150\r\n"
    "[DeckListSection01]\r\nKey=No\r\nVisibled=0\r\n"
    "[DeckListSection02]\r\nKey=Cost\r\nWidth=40\r\n"
    "[DeckLayer00]\r\nName=Main\r\nTotalLimit=60\r\nItemLimit=4\r\n"
    "[DeckLayer01]\r\nName=Side\r\nTotalLimit=15\r\nItemLimit=4\r\n"
    "[DeckLayer02]\r\nName=Extra\r\nTotalLimit=15\r\nItemLimit=4\r\n"
    "[CardData1]\r\nNo=A\r\nName=<b>Alpha</b>\r\nCost=3\r\n"
    "[CardData2]\r\nNo=B\r\nName=Beta<font color=red>!</font>\r\n";

}  // namespace

TEST(DeckSheet, ListsEachLayerAsPlainTextWithTheTotals) {
  TempFolder folder;
  TPlugin plugin(folder.Path(""));
  ASSERT_TRUE(plugin.Load(folder.Write("sheet.ini", kGame)));
  plugin.Deck().Layer(0).AddCopies(u"A", 3);
  plugin.Deck().Layer(0).AddCopies(u"B", 1);
  plugin.Deck().Layer(0).AddCopies(u"ZZ", 2);
  plugin.Deck().Layer(2).AddCopies(u"A", 1);
  // Saving gives the deck a file, whose name without its folder becomes the sheet's deckFile.
  ASSERT_TRUE(plugin.SaveDeck(folder.Path("my deck.txt")));

  const TDeckSheet sheet = plugin.DeckSheet();
  EXPECT_EQ(sheet.game, u"Sheet");
  EXPECT_EQ(sheet.deckFile, u"my deck.txt");
  // The No column is missing because DeckListSection01 has Visibled=0; each kept column carries
  // its Width.
  EXPECT_EQ(sheet.columns, (std::vector<TDeckSheetColumn>{{u"Card name", 150}, {u"Cost", 40}}));
  // A layer row carries its copy count (3 + 1 + 2 = 6 for Main), entries are plain text with the
  // markup removed, a card without Cost shows an empty cell, the empty Side layer is still listed,
  // and the total is 6 + 0 + 1 = 7.
  EXPECT_EQ(sheet.rows, (std::vector<Row>{{Kind::kLayer, 6, {u"Main"}},
                                          {Kind::kEntry, 3, {u"Alpha", u"3"}},
                                          {Kind::kEntry, 1, {u"Beta!", u""}},
                                          {Kind::kEntry, 2, {u"ZZ", u""}},  // a card the game lacks, by its key
                                          {Kind::kLayer, 0, {u"Side"}},
                                          {Kind::kLayer, 1, {u"Extra"}},
                                          {Kind::kEntry, 1, {u"Alpha", u"3"}},
                                          {Kind::kTotal, 7, {}}}));
  plugin.NewDeck();
  // NewDeck forgets the file, so the sheet names none.
  EXPECT_EQ(plugin.DeckSheet().deckFile, u"");
}

TEST(DeckSheet, ContinuesOnFurtherPages) {
  // Each page is a pair of row indexes, the first and one past the last: {16, 35} is the second
  // page's 19 rows.
  struct Case {
    const char* what;
    int32_t rows;
    int32_t lines;
    Pages pages;
  };
  // A page of 20 lines: 16 rows below the title and the captions, then 19.
  const Case cases[] = {
      {"a short deck", 10, 20, {{0, 10}}},
      {"the first page full", 16, 20, {{0, 16}}},
      {"one row more", 17, 20, {{0, 16}, {16, 17}}},
      {"three pages", 40, 20, {{0, 16}, {16, 35}, {35, 40}}},
      {"no rows: the title page", 0, 20, {{0, 0}}},
      {"pages too small for their title: a row each", 3, 2, {{0, 1}, {1, 2}, {2, 3}}},
  };
  // For 40 rows: 16 on the first page, 19 on the second (16 to 35), and the last 5 (35 to 40).
  // With 0 rows a single empty page remains, and with only 2 lines each page still takes one row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DeckSheetPages(c.rows, c.lines), c.pages);
  }
}
