/*
 * Builds the paper deck sheet and divides its rows into pages. MakeDeckSheet takes the columns
 * from the deck list's visible sections, then adds a heading row per layer followed by that
 * layer's entries via EntryRow, and ends with one total row. DeckSheetPages works from row and
 * line counts alone.
 */
#include "deck/DeckSheet.h"

#include <algorithm>

#include "cards/CardListReference.h"
#include "cards/Markup.h"
#include "cards/Sections.h"
#include "deck/Deck.h"

namespace {

TDeckSheetRow EntryRow(const TDeckItem& entry, const TCardListReference& cards, const TSectionList& deckSections) {
  // Cells begin empty and get one text per visible column.
  TDeckSheetRow row{TDeckSheetRow::Kind::kEntry, entry.Count(), {}};
  const TCardItem* card = cards.Find(entry.Key());
  for (int32_t i = 0; i < deckSections.VisibleCount(); ++i) {
    row.cells.push_back(card != nullptr ? PlainText(SectionText(*card, *deckSections.VisibleItem(i))) : u"");
  }
  // On paper a blank line would hide which card it was.
  if (card == nullptr && !row.cells.empty()) row.cells.front() = entry.Key();
  return row;
}

}  // namespace

TDeckSheet MakeDeckSheet(std::u16string game, std::u16string deckFile, const TDeckData& deck,
                         const TCardListReference& cards, const TSectionList& deckSections) {
  TDeckSheet sheet{std::move(game), std::move(deckFile), {}, {}};
  for (int32_t i = 0; i < deckSections.VisibleCount(); ++i) {
    const TSectionItem& section = *deckSections.VisibleItem(i);
    sheet.columns.push_back({section.Name(), section.Width()});
  }
  int64_t total = 0;
  for (const TDeckLayer& layer : deck.Layers()) {
    sheet.rows.push_back({TDeckSheetRow::Kind::kLayer, layer.TotalCount(), {layer.Name()}});
    for (const TDeckItem& entry : layer.Entries()) sheet.rows.push_back(EntryRow(entry, cards, deckSections));
    total += layer.TotalCount();
  }
  sheet.rows.push_back({TDeckSheetRow::Kind::kTotal, total, {}});
  return sheet;
}

std::vector<TDeckSheetPage> DeckSheetPages(int32_t rows, int32_t linesPerPage) {
  std::vector<TDeckSheetPage> pages;
  int32_t first = 0;
  // Title lines and a caption line come off the first page: with 50 lines it holds 46 rows, and
  // every later page holds 49.
  int32_t room = linesPerPage - kDeckSheetTitleLines - 1;  // the first page's
  do {
    // max(room, 1) moves on by at least one row on tiny pages. The do loop yields the page [0, 0)
    // for zero rows; 100 rows on 50 lines give [0, 46), [46, 95), [95, 100).
    const int32_t end = first + std::min(std::max(room, 1), rows - first);
    pages.push_back({first, end});
    first = end;
    room = linesPerPage - 1;
  } while (first < rows);
  return pages;
}
