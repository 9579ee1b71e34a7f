/*
 * Builds the clipboard text by walking every layer and its entries, looking each key up in the
 * card list for the column values.
 */
#include "deck/DeckClipboard.h"

#include "cards/CardListReference.h"
#include "cards/Sections.h"
#include "common/CodePage.h"
#include "common/Text.h"
#include "deck/Deck.h"

std::u16string DeckClipboardText(const TDeckData& deck, const TCardListReference& cards, const TSectionList& deckSections) {
  std::u16string text;
  for (const TDeckLayer& layer : deck.Layers()) {
    text += u"\n[" + layer.Name() + u"]\n";
    for (const TDeckItem& entry : layer.Entries()) {
      // A key that the card list does not hold shows empty values.
      const TCardItem* card = cards.Find(entry.Key());
      text += PaddedInt(entry.Count(), 3) + u" ";
      // Every column adds its blank even for an unknown card, so the columns of all lines match.
      for (int32_t s = 0; s < deckSections.Count(); ++s) {
        text += u' ';
        if (card != nullptr) text += SectionText(*card, *deckSections.Item(s));
      }
      text += u'\n';
    }
  }
  // The round trip through code page 932 leaves only what that code page can hold.
  return FromCp932(ToCp932(text));
}
