// The card list's query on arbitrary bytes, read as UTF-8 and again as UTF-16
// units (lone surrogates and every full-width form included), over a small
// game whose values carry markup, kana and numbers; then the card list
// through the query, also after the deck changed.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzFile.h"
#include "gamedef/Plugin.h"

namespace {

void Query(TPlugin& plugin, std::u16string_view text) {
  const TQueryParse parse = plugin.ParseQuery(text);
  if (parse.error) {
    if (parse.error->position < 0 || static_cast<std::size_t>(parse.error->position) > text.size()) __builtin_trap();
    if (!parse.query.IsEmpty()) __builtin_trap();
    return;
  }
  plugin.SetQuery(parse.query);
  if (plugin.ListResult().Count() > plugin.SearchResult().Count()) __builtin_trap();
  plugin.AddCardToDeck(0, 1);
  plugin.ApplyQuery();
  plugin.SortCardList(1, true);
  plugin.NewDeck();
  plugin.ClearQuery();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzFile game("game.ini");
  static TPlugin plugin(u"/nonexistent/");
  static const char definition[] =
      "[System]\nName=G\nTextKey=Text\n"
      "[Param00]\nKey=No\nName=No\nType=1\n[Param01]\nKey=Name\nName=Card name\nType=1\n"
      "[Param02]\nKey=Cost\nName=Cost\nType=2\n[Param03]\nKey=Color\nName=in\nType=3\n[Param04]\nKey=Text\nName=Text\n"
      "[CardListSection00]\nKey=No\n[CardListSection01]\nKey=Name,Cost\n[CardListSection02]\nKey=Color\nVisibled=0\n"
      "[DeckLayer00]\nName=Main\nTotalLimit=60\nItemLimit=4\n[DeckLayer01]\nName=\xB6\xDE\n"
      "[CardData1]\nNo=1\nName=<b>One</b>\nCost=3\nColor=Red\nText=<size=x>a\n"
      "[CardData2]\nNo=2\nName=\xB6\xDE\xB0\xC4\xDE\nCost=-\nText=<b\n"
      "[CardData3]\nNo=x 3\nName=\x82\xD9\x82\xCC\x82\xA8\nCost=2147483647\nColor=\n";
  static const std::u16string gameFile =
      game.Write(reinterpret_cast<const uint8_t*>(definition), sizeof definition - 1);
  if (plugin.Name().empty() && !plugin.Load(gameFile)) __builtin_trap();
  plugin.FillAllCards();
  Query(plugin, FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  Query(plugin, units);
  return 0;
}
