// A whole game definition that is its own card data file, loaded and used as
// the window would use it: the card list filled and sorted, a search, the deck
// and its rules, its picture, proxy sheets and deck sheet.
#include <cstdint>

#include "FuzzFile.h"
#include "deck/DeckPicture.h"
#include "deck/ProxySheet.h"
#include "gamedef/Plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzFile file("game.ini");
  static TPlugin plugin(u"/nonexistent/");
  if (!plugin.Load(file.Write(data, size))) return 0;
  plugin.FillAllCards();
  for (int32_t column = 0; column < plugin.CardSections().VisibleCount(); ++column) plugin.SortCardList(column, column % 2);
  for (int32_t i = 0; i < plugin.Params().Count(); ++i) {
    if (TSearchCriterion* criterion = plugin.Criteria().Find(plugin.Params().Item(i)->Key())) {
      criterion->ticked = true;
      criterion->text = u"a";
    }
  }
  plugin.ApplySearch();
  plugin.FillAllCards();
  for (int32_t layer = 0; layer < plugin.Deck().LayerCount() && layer < 4; ++layer) {
    for (int32_t row = 0; row < plugin.ListResult().Count() && row < 8; ++row) plugin.AddCardToDeck(row, layer);
  }
  for (const TDeckRuleBreak& rule : plugin.BrokenDeckRules()) plugin.DescribeRuleBreak(rule);
  plugin.DeckText();
  plugin.DeckClipboardText();
  LayoutDeckPicture(PictureLayers(plugin.Deck()), {kDefaultPictureCardWidth, plugin.CardSize(), 40, 30});
  if (const auto sheet = TProxySheet::Make(TPaper::kLetter, plugin.CardSize())) {
    if (const auto copies = ProxyCopies(plugin.Deck())) {
      const auto count = static_cast<int32_t>(copies->size());
      for (int32_t page = 0; page < sheet->PageCount(count); ++page) sheet->CutMarks(page, count);
    }
  }
  DeckSheetPages(static_cast<int32_t>(plugin.DeckSheet().rows.size()), 50);
  for (int32_t row = 0; row < plugin.ListResult().Count() && row < 8; ++row) plugin.CardText(*plugin.ListResult().CardAt(row));
  return 0;
}
