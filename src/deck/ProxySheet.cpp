/*
 * Lays out proxy card faces on pages and draws cut marks around them, and lists one card key per
 * copy of a deck. Make fits as many cards as the printable area allows, and the constructor
 * centres that grid on the whole paper. Face and CutMarks both work from the stored left_ and
 * top_.
 */
#include "deck/ProxySheet.h"

#include <algorithm>

#include "deck/Deck.h"

TProxySheet::TProxySheet(TPaperSize paper, TCardSize card, int32_t columns, int32_t rows)
    : paper_(paper),
      card_(card),
      columns_(columns),
      rows_(rows),
      left_((paper.width - columns * card.width) / 2),
      top_((paper.height - rows * card.height) / 2) {}

std::optional<TProxySheet> TProxySheet::Make(TPaper paper, TCardSize card) {
  const TMmRect area = PrintableArea(paper);
  const int32_t columns = area.width / card.width;
  const int32_t rows = area.height / card.height;
  // Refusing an empty grid keeps CardsPerPage above 0 for Face and PageCount, which divide by it.
  if (columns == 0 || rows == 0) return std::nullopt;
  return TProxySheet(PaperSize(paper), card, columns, rows);
}

int32_t TProxySheet::PageCount(int32_t copies) const {
  // Rounds up: 10 copies at 9 per page need 2 pages.
  return copies <= 0 ? 0 : (copies - 1) / CardsPerPage() + 1;
}

TProxyFace TProxySheet::Face(int32_t copy) const {
  const int32_t place = copy % CardsPerPage();
  return {copy / CardsPerPage(),
          {left_ + place % columns_ * card_.width, top_ + place / columns_ * card_.height, card_.width, card_.height}};
}

std::vector<TMmLine> TProxySheet::CutMarks(int32_t page, int32_t copies) const {
  // The count is worked out in 64 bits, so page × CardsPerPage cannot overflow. A negative page
  // clamps to a full page, which is why it is checked separately.
  const int64_t onPage = std::clamp<int64_t>(int64_t{copies} - int64_t{page} * CardsPerPage(), 0, CardsPerPage());
  if (page < 0 || onPage == 0) return {};
  const auto cards = static_cast<int32_t>(onPage);
  // On a part-filled page the block spans the columns used and every started row: 4 cards in 3
  // columns make a 3 × 2 block.
  const int32_t columns = std::min(cards, columns_);
  const int32_t rows = (cards - 1) / columns_ + 1;
  // The block the cards fill, and how long the marks on each side of it can be.
  const int32_t right = left_ + columns * card_.width;
  const int32_t bottom = top_ + rows * card_.height;
  // The mark gets the room up to the margin minus the gap, at most kCutMarkLength. Zero or less
  // means no marks on that side; top_ 165 gives 50.
  const auto length = [](int32_t room) { return std::min(kCutMarkLength, room - kCutMarkGap); };
  const int32_t above = length(top_ - kPrinterMargin);
  const int32_t below = length(paper_.height - kPrinterMargin - bottom);
  const int32_t before = length(left_ - kPrinterMargin);
  const int32_t after = length(paper_.width - kPrinterMargin - right);
  std::vector<TMmLine> marks;
  // Running through right inclusive gives one mark per card edge, columns + 1 in all.
  for (int32_t x = left_; x <= right; x += card_.width) {
    if (above > 0) marks.push_back({x, top_ - kCutMarkGap - above, x, top_ - kCutMarkGap});
    if (below > 0) marks.push_back({x, bottom + kCutMarkGap, x, bottom + kCutMarkGap + below});
  }
  for (int32_t y = top_; y <= bottom; y += card_.height) {
    if (before > 0) marks.push_back({left_ - kCutMarkGap - before, y, left_ - kCutMarkGap, y});
    if (after > 0) marks.push_back({right + kCutMarkGap, y, right + kCutMarkGap + after, y});
  }
  return marks;
}

std::optional<std::vector<std::u16string>> ProxyCopies(const TDeckData& deck) {
  int64_t total = 0;
  for (const TDeckLayer& layer : deck.Layers()) total += layer.TotalCount();
  // The limit is checked on the 64-bit total before any memory is reserved.
  if (total > kMaxProxyCopies) return std::nullopt;
  std::vector<std::u16string> copies;
  copies.reserve(static_cast<std::size_t>(total));
  for (const TDeckLayer& layer : deck.Layers()) {
    for (const TDeckItem& entry : layer.Entries()) {
      copies.insert(copies.end(), static_cast<std::size_t>(entry.Count()), entry.Key());
    }
  }
  return copies;
}
