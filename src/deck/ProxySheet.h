#pragma once
// Proxy sheets: every copy of the deck's cards printed at the card's real
// size, to cut out and try the deck on the table before buying it. Cards lie
// edge to edge in a grid, so that one cut separates two cards, as many
// columns and rows as fit inside the printer's margin, the grid centred on
// the paper (to the tenth of a millimetre below). Short cut marks outside
// the grid show where each card edge runs. Lengths in tenths of a millimetre
// (deck/Paper.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck/CardSize.h"
#include "deck/Paper.h"

class TDeckData;

// A straight line from one point to another.
struct TMmLine {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;

  friend bool operator==(const TMmLine&, const TMmLine&) = default;
};

// A cut mark starts this far from the cards, so that a cut a little off the
// line leaves no mark on a card, and is at most this long.
inline constexpr int32_t kCutMarkGap = 10;
inline constexpr int32_t kCutMarkLength = 50;

// The most copies one print takes: a whole game of a few thousand cards, not
// the two billion a deck file may ask for.
inline constexpr int32_t kMaxProxyCopies = 10000;

// Where a copy goes: its page (from 0) and its card face there.
struct TProxyFace {
  int32_t page = 0;
  TMmRect rect;

  friend bool operator==(const TProxyFace&, const TProxyFace&) = default;
};

class TProxySheet {
 public:
  // None when not even one card fits inside the printer's margin.
  static std::optional<TProxySheet> Make(TPaper paper, TCardSize card);

  TPaperSize Paper() const { return paper_; }
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t CardsPerPage() const { return columns_ * rows_; }
  // The pages that so many copies fill; none for none.
  int32_t PageCount(int32_t copies) const;
  // Copy n (from 0) of a print: the pages fill row by row.
  TProxyFace Face(int32_t copy) const;
  // The cut marks of one page of a print of so many copies: at each edge of
  // the cards on that page, outward from the block they fill, as long as
  // the room up to the printer's margin allows (none on a side without room).
  std::vector<TMmLine> CutMarks(int32_t page, int32_t copies) const;

 private:
  TProxySheet(TPaperSize paper, TCardSize card, int32_t columns, int32_t rows);

  TPaperSize paper_;
  TCardSize card_;
  int32_t columns_;
  int32_t rows_;
  int32_t left_;  // where the grid starts
  int32_t top_;
};

// The card key of every copy of the deck, each copy one card face, in layer
// and entry order; none when the deck holds more than kMaxProxyCopies.
std::optional<std::vector<std::u16string>> ProxyCopies(const TDeckData& deck);
