// Proxy sheets: the paper, how many cards a page holds and where, the pages
// a print fills, and the cut marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "deck/Deck.h"
#include "deck/ProxySheet.h"

namespace {

using Keys = std::vector<std::u16string>;

// Whether the line stays inside the printer's margin and off every card of the page.
void ExpectOutsideTheCards(const TMmLine& line, const TProxySheet& sheet, int32_t page, int32_t copies) {
  // Paper() gives sizes in tenths of a millimetre, and both ends of the line must lie at least
  // kPrinterMargin inside every edge of the paper.
  const TPaperSize paper = sheet.Paper();
  for (const int32_t x : {line.x1, line.x2}) {
    EXPECT_GE(x, kPrinterMargin);
    EXPECT_LE(x, paper.width - kPrinterMargin);
  }
  for (const int32_t y : {line.y1, line.y2}) {
    EXPECT_GE(y, kPrinterMargin);
    EXPECT_LE(y, paper.height - kPrinterMargin);
  }
  // Only the copies on this page are checked. With 9 cards a page, page 1 of 10 copies checks copy
  // 9 alone, and a page past the last checks none.
  for (int32_t copy = page * sheet.CardsPerPage(); copy < copies && copy < (page + 1) * sheet.CardsPerPage(); ++copy) {
    const TMmRect card = sheet.Face(copy).rect;
    // The line is apart when its span lies wholly left of, right of, above or below the card. The
    // comparisons are strict, so a mark that touches a card edge fails.
    const bool apart = std::max(line.x1, line.x2) < card.x || std::min(line.x1, line.x2) > card.x + card.width ||
                       std::max(line.y1, line.y2) < card.y || std::min(line.y1, line.y2) > card.y + card.height;
    EXPECT_TRUE(apart) << "copy " << copy;
  }
}

}  // namespace

TEST(Paper, SizesAndTheLocalesPaper) {
  // A4 is 210 by 297 mm and Letter is 215.9 by 279.4 mm, both in tenths.
  EXPECT_EQ(PaperSize(TPaper::kA4), (TPaperSize{2100, 2970}));
  EXPECT_EQ(PaperSize(TPaper::kLetter), (TPaperSize{2159, 2794}));
  // The printable area is the paper less 50 on each side, so 2100 - 2 × 50 = 2000 wide.
  EXPECT_EQ(PrintableArea(TPaper::kA4), (TMmRect{50, 50, 2000, 2870}));
  const struct {
    const char* territory;
    TPaper paper;
  } cases[] = {{"US", TPaper::kLetter}, {"us", TPaper::kLetter}, {"CA", TPaper::kLetter}, {"MX", TPaper::kLetter},
               {"PH", TPaper::kLetter}, {"CL", TPaper::kLetter}, {"JP", TPaper::kA4},     {"GB", TPaper::kA4},
               {"DE", TPaper::kA4},     {"AU", TPaper::kA4},     {"", TPaper::kA4},       {"USA", TPaper::kA4},
               {"U", TPaper::kA4}};
  // A territory code is matched regardless of letter case, as "us" shows. Any code that is not a
  // Letter territory gets A4, including an empty code, "USA" and "U".
  for (const auto& c : cases) {
    EXPECT_EQ(PaperForTerritory(c.territory), c.paper) << c.territory;
  }
}

TEST(ProxySheet, FitsAndCentresTheCards) {
  struct Case {
    const char* what;
    TPaper paper;
    TCardSize card;
    int32_t columns;
    int32_t rows;
    TMmRect first;  // the first card's face
  };
  // Each first face sits at half the leftover of the grid. The common size on A4 leaves 2100 - 3 ×
  // 630 = 210 across and 2970 - 3 × 880 = 330 down, giving 105 and 165. On Letter it leaves 269
  // across, whose half of 134.5 becomes 134.
  const Case cases[] = {
      {"A4, the common size", TPaper::kA4, {630, 880}, 3, 3, {105, 165, 630, 880}},
      {"Letter, the common size, centred to the tenth below", TPaper::kLetter, {630, 880}, 3, 3, {134, 77, 630, 880}},
      {"A4, the game's own size", TPaper::kA4, {590, 860}, 3, 3, {165, 195, 590, 860}},
      {"Letter, the game's own size", TPaper::kLetter, {590, 860}, 3, 3, {194, 107, 590, 860}},
      {"A4, mini cards", TPaper::kA4, {440, 630}, 4, 4, {170, 225, 440, 630}},
      {"A4, cards wider than high", TPaper::kA4, {880, 630}, 2, 4, {170, 225, 880, 630}},
      {"A4, one card as large as the margin allows", TPaper::kA4, {2000, 2870}, 1, 1, {50, 50, 2000, 2870}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto sheet = TProxySheet::Make(c.paper, c.card);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Columns(), c.columns);
    EXPECT_EQ(sheet->Rows(), c.rows);
    EXPECT_EQ(sheet->CardsPerPage(), c.columns * c.rows);
    EXPECT_EQ(sheet->Face(0), (TProxyFace{0, c.first}));
    // The last card of the page ends where the first begins, seen from the other side.
    const TMmRect last = sheet->Face(sheet->CardsPerPage() - 1).rect;
    // The far margin may differ from the near one by one tenth, as on Letter where 2159 - (134 +
    // 1890) = 135.
    EXPECT_LE(std::abs(sheet->Paper().width - (last.x + last.width) - c.first.x), 1);
    EXPECT_LE(std::abs(sheet->Paper().height - (last.y + last.height) - c.first.y), 1);
  }
}

TEST(ProxySheet, RefusesACardLargerThanThePage) {
  // Each size exceeds the printable area in at least one side. 2001 is over 2000 wide, 2871 is
  // over 2870 high, and the printable height of Letter is 2794 - 100 = 2694, below 2800.
  EXPECT_FALSE(TProxySheet::Make(TPaper::kA4, {2001, 880}));
  EXPECT_FALSE(TProxySheet::Make(TPaper::kA4, {630, 2871}));
  EXPECT_FALSE(TProxySheet::Make(TPaper::kA4, {2100, 2970}));
  EXPECT_FALSE(TProxySheet::Make(TPaper::kLetter, {2100, 2800}));
  EXPECT_FALSE(TProxySheet::Make(TPaper::kLetter, {kLargestCardSide, kLargestCardSide}));
}

TEST(ProxySheet, FillsThePagesRowByRow) {
  const auto sheet = TProxySheet::Make(TPaper::kA4, {630, 880});
  ASSERT_TRUE(sheet);
  const struct {
    int32_t copies;
    int32_t pages;
  } counts[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {18, 2}, {60, 7}, {kMaxProxyCopies, 1112}};
  for (const auto& c : counts) EXPECT_EQ(sheet->PageCount(c.copies), c.pages) << c.copies;
  // Cards touch without a gap and fill row by row. Copy 8 is row 2, column 2, at 105 + 2 × 630 =
  // 1365 and 165 + 2 × 880 = 1925. Copy 22 is place 4 of page 2, so row 1, column 1.
  const struct {
    int32_t copy;
    TProxyFace face;
  } faces[] = {{1, {0, {735, 165, 630, 880}}},
               {3, {0, {105, 1045, 630, 880}}},
               {8, {0, {1365, 1925, 630, 880}}},
               {9, {1, {105, 165, 630, 880}}},
               {22, {2, {735, 1045, 630, 880}}}};
  for (const auto& c : faces) EXPECT_EQ(sheet->Face(c.copy), c.face) << c.copy;
}

TEST(ProxySheet, MarksEachCardEdgeOutsideTheCards) {
  struct Case {
    const char* what;
    TPaper paper;
    TCardSize card;
    int32_t page;
    int32_t copies;
    std::vector<TMmLine> some;  // marks among them
    std::size_t count;
  };
  // Each mark starts 10 beyond the grid and runs at most 50, cut short at the margin. The A4 mark
  // left of the top edge runs from 50 to 95, ending 10 before the grid at 105. The bottom mark at
  // x 1995 runs from 2805 + 10 = 2815 to 2865.
  const Case cases[] = {
      // Four edges across and four down, a mark at each end of each.
      {"a full A4 page", TPaper::kA4, {630, 880}, 0, 9,
       {{105, 105, 105, 155}, {1995, 2815, 1995, 2865}, {50, 165, 95, 165}, {2005, 2805, 2050, 2805}}, 16},
      // 7.7 mm above the grid: 1 mm apart, and what is left to the margin.
      {"a full Letter page", TPaper::kLetter, {630, 880}, 0, 9, {{134, 50, 134, 67}, {2034, 77, 2084, 77}}, 16},
      {"a page of one card", TPaper::kA4, {630, 880}, 1, 10,
       {{105, 105, 105, 155}, {735, 1055, 735, 1105}, {745, 165, 795, 165}, {745, 1045, 795, 1045}}, 8},
      // The last row short of cards: the block that its rows take.
      {"a page of five cards", TPaper::kA4, {630, 880}, 0, 5, {{1995, 1935, 1995, 1985}}, 14},
      {"no room for marks", TPaper::kA4, {2000, 2870}, 0, 1, {}, 0},
      {"no cards", TPaper::kA4, {630, 880}, 0, 0, {}, 0},
      {"a page after the last", TPaper::kA4, {630, 880}, 2, 10, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto sheet = TProxySheet::Make(c.paper, c.card);
    ASSERT_TRUE(sheet);
    // Five cards give 14 marks: four vertical edges with two ends each, plus the three horizontal
    // edges of two rows with two ends each. The lower mark at x 1995 starts at 165 + 2 × 880 + 10
    // = 1935.
    const std::vector<TMmLine> marks = sheet->CutMarks(c.page, c.copies);
    EXPECT_EQ(marks.size(), c.count);
    for (const TMmLine& mark : c.some) {
      EXPECT_NE(std::find(marks.begin(), marks.end(), mark), marks.end())
          << mark.x1 << "," << mark.y1 << " " << mark.x2 << "," << mark.y2;
    }
    for (const TMmLine& mark : marks) {
      // Every mark is horizontal or vertical, so its two ends share one coordinate.
      EXPECT_TRUE(mark.x1 == mark.x2 || mark.y1 == mark.y2);
      ExpectOutsideTheCards(mark, *sheet, c.page, c.copies);
    }
  }
}

TEST(ProxySheet, TakesEveryCopyOfTheDeck) {
  TempFolder folder;
  TDeckData deck;
  deck.Load(folder.Write("game.ini",
                         "[DeckLayer00]\r\nName=Main\r\nTotalLimit=20000\r\nItemLimit=20000\r\n"
                         "[DeckLayer01]\r\nName=Side\r\nTotalLimit=20000\r\nItemLimit=20000\r\n"));
  // An empty deck gives an empty list rather than none.
  EXPECT_EQ(ProxyCopies(deck), Keys());
  deck.Layer(0).AddCopies(u"A", 3);
  deck.Layer(0).AddCopies(u"B", 1);
  deck.Layer(1).AddCopies(u"C", 2);
  // Copies come layer by layer, and each key is repeated as often as it was added.
  EXPECT_EQ(ProxyCopies(deck), (Keys{u"A", u"A", u"A", u"B", u"C", u"C"}));
  // The six copies plus kMaxProxyCopies - 6 reach the limit exactly, and that is still taken. One
  // copy past it gives no list at all.
  deck.Layer(1).AddCopies(u"D", kMaxProxyCopies - 6);
  ASSERT_TRUE(ProxyCopies(deck));
  EXPECT_EQ(ProxyCopies(deck)->size(), static_cast<std::size_t>(kMaxProxyCopies));
  deck.Layer(1).AddCopies(u"D", 1);
  EXPECT_FALSE(ProxyCopies(deck));
}
