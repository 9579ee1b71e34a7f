// The deck file reader, and the writer on what it read, on arbitrary bytes:
// a deck the program writes reads back as it was, without a copy cut.
#include <cstdint>

#include "FuzzFile.h"
#include "common/CodePage.h"
#include "gamedef/Plugin.h"

namespace {

// Every key and name can be written: the file holds the deck exactly.
bool Writable(const TDeckData& deck) {
  for (const TDeckLayer& layer : deck.Layers()) {
    for (const TDeckItem& entry : layer.Entries()) {
      if (!Cp932CanHold(entry.Key())) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzFile game("game.ini");
  static TPlugin plugin(u"/nonexistent/");
  static const char definition[] =
      "[System]\nName=G\n[DeckLayer00]\nName=Main\nTotalLimit=60\nItemLimit=4\n"
      "[DeckLayer01]\nName=Side\nTotalLimit=15\nItemLimit=4\n[CardData]\nNo=1\nName=One\nLimit=9\n";
  static const std::u16string gameFile = game.Write(reinterpret_cast<const uint8_t*>(definition), sizeof definition - 1);
  plugin.Load(gameFile);  // anew each time, so that the deck's undo history does not grow run after run
  static const FuzzFile deck("deck.txt");
  if (!plugin.LoadDeck(deck.Write(data, size))) return 0;
  for (const TDeckLayer& layer : plugin.Deck().Layers()) {
    if (layer.TotalCount() > layer.TotalLimit()) __builtin_trap();
  }
  plugin.DeckClipboardText();
  const std::u16string read = plugin.DeckText();
  const bool writable = Writable(plugin.Deck());
  if (!plugin.SaveDeck(deck.Path())) return 0;
  const std::optional<TDeckLoadReport> again = plugin.LoadDeck(deck.Path());
  if (!again) __builtin_trap();
  if (!writable) return 0;
  for (const TDeckLoadNote& note : *again) {
    if (note.kept != note.inFile) __builtin_trap();  // only unknown keys are told, every copy kept
  }
  if (plugin.DeckText() != read) __builtin_trap();
  return 0;
}
