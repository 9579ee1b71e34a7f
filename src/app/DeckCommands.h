#pragma once
// The deck commands of the main window: a new deck, opening (also one of the
// recent decks), saving, copying the deck as text and pasting a deck list,
// adding and removing copies, moving entries, undo and redo. Each ends with
// the main window showing the deck anew.

#include <QObject>
#include <string>

#include "deck/DeckFile.h"
#include "deck/DeckHistory.h"
#include "deck/RecentDecks.h"

class QMenu;
class TfmMain;
struct TImportReport;

class TDeckCommands : public QObject {
  Q_OBJECT
 public:
  explicit TDeckCommands(TfmMain& window);

  void NewDeck();
  // The open dialog, then the deck it names.
  void OpenDeck();
  // Loads the deck file; its load errors are shown by the deck reader, and
  // what it could not keep as the file has it in one message after. A deck
  // of another game that the catalogue lists is offered to be opened there.
  void LoadDeck(const std::u16string& fileName);
  void SaveDeck();
  void CopyDeck();
  // The clipboard's text read as a deck list into the deck, one step to undo;
  // what could not be used is told in one message.
  void PasteDeck();
  void AddSelectedCard();
  void RemoveSelectedEntry();
  // Moves the selected entry one place up (-1) or down (1).
  void MoveEntry(int step);
  void Undo();
  void Redo();

  // The decks last opened or saved for the game in use, newest first; it
  // fills itself each time it is shown.
  QMenu* RecentMenu() const { return recentMenu_; }
  void OpenRecent(const std::u16string& fileName);
  // The recent decks of every game, in the settings file's section of their own.
  void ReadRecent(const std::u16string& settingsFile);
  void WriteRecent(const std::u16string& settingsFile) const;
  const TRecentDecks& Recent() const { return recent_; }
  // The folder of the deck last opened or saved, where the open and save
  // dialogs start; kept in the settings file.
  void SetDeckFolder(std::u16string folder) { deckFolder_ = std::move(folder); }
  const std::u16string& DeckFolder() const { return deckFolder_; }

  // The message that a paste shows, or empty when every line was used.
  static QString ImportMessage(const TImportReport& report);
  // The message after a deck file's load: per layer, each card that did not
  // load as the file has it; empty when every card did.
  static QString LoadNotesMessage(const TDeckLoadReport& notes, const TDeckData& deck);

 private:
  void FillRecentMenu();
  // A deck file opened or saved: offered again among the recent decks, and
  // its folder is where the dialogs start.
  void Remember(const std::u16string& fileName);
  void ShowPlace(const TDeckPlace& place);
  // Whether the deck file is for the game loaded, or the user switched to its game.
  bool InItsGame(const std::u16string& fileName);

  TfmMain& window_;
  TRecentDecks recent_;
  std::u16string deckFolder_;
  QMenu* recentMenu_;
};
