#pragma once
// The main window's commands. Their numbers are the toolbar buttons' tags
// and the numbers of the short help texts, as the program has always had
// them; the deck area and the card text box have a help text, no command.

namespace command {

enum TCommand : int {
  kClose = 0,
  kNewDeck = 1,
  kOpenDeck = 2,
  kSaveDeck = 3,
  kSearch = 4,
  kSettings = 5,
  kSwitchGame = 6,
  kCopyDeck = 7,
  kAddCard = 8,
  kRemoveCard = 9,
  kDeckArea = 10,
  kCardText = 11,
  kImage = 12,
  kUndo = 13,
  kRedo = 14,
  kStats = 15,
  kPaste = 16,
  kRecent = 17,
  kPicturePane = 18,
  kQuery = 19,     // the query bar takes the focus
  kAllCards = 20,  // the query and the search dialog's result cleared: every card
  kSampleHand = 21,
  kDeckPicture = 22,
  kProxyPdf = 23,
  kPrint = 24,
  kCommandCount
};

}  // namespace command
