#pragma once
// The deck sheet: the deck as a table on paper, for handing in at events and
// as the first page of the proxy sheets. The game, the deck file, then each
// layer with its cards and the deck's total. This is the sheet's content and
// its split into pages; the window paints it.

#include <cstdint>
#include <string>
#include <vector>

class TCardListReference;
class TDeckData;
class TSectionList;

struct TDeckSheetRow {
  enum class Kind {
    kLayer,  // a layer's heading: its name and its cards
    kEntry,  // an entry: its copies and the card's columns
    kTotal,  // the cards of the whole deck
  };
  Kind kind = Kind::kEntry;
  int64_t count = 0;
  std::vector<std::u16string> cells;  // layer: its name; entry: one text per column; total: none

  friend bool operator==(const TDeckSheetRow&, const TDeckSheetRow&) = default;
};

// A column of the table after the count: a visible column of the deck list.
struct TDeckSheetColumn {
  std::u16string caption;
  int32_t width = 0;  // as wide as in the deck list, for sharing the page's width out

  friend bool operator==(const TDeckSheetColumn&, const TDeckSheetColumn&) = default;
};

struct TDeckSheet {
  std::u16string game;
  std::u16string deckFile;
  std::vector<TDeckSheetColumn> columns;
  std::vector<TDeckSheetRow> rows;  // every layer, an empty one too, then the total
};

// The sheet of the deck: an entry shows what the deck list's visible columns
// show, as plain text; a card the game does not hold shows its key instead.
TDeckSheet MakeDeckSheet(std::u16string game, std::u16string deckFile, const TDeckData& deck,
                         const TCardListReference& cards, const TSectionList& deckSections);

// The first page begins with the game, the deck file and a blank line.
inline constexpr int32_t kDeckSheetTitleLines = 3;

// The rows [first, end) of one page.
struct TDeckSheetPage {
  int32_t first = 0;
  int32_t end = 0;

  friend bool operator==(const TDeckSheetPage&, const TDeckSheetPage&) = default;
};

// The rows page by page, for pages of so many lines: the first page spends
// kDeckSheetTitleLines on its title, and every page one line on the column
// captions above its rows. A page holds at least one row however few lines
// it has, and the sheet has at least one page.
std::vector<TDeckSheetPage> DeckSheetPages(int32_t rows, int32_t linesPerPage);
