#pragma once
// The deck copied to the clipboard as a readable list: per layer a line
// "[name]", then per entry its count three wide, a blank, and for every
// deck-list column (shown or not) a blank and the card's values for it,
// markup left in. Line feeds only; only what code page 932 can hold.

#include <string>

class TCardListReference;
class TDeckData;
class TSectionList;

std::u16string DeckClipboardText(const TDeckData& deck, const TCardListReference& cards, const TSectionList& deckSections);
