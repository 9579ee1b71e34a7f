#pragma once
// The deck commands of the main window: a new deck, opening (also one of the
// recent decks), saving, copying the deck as text and pasting a deck list,
// adding and removing copies, moving entries, undo and redo, and the question
// before a changed deck is thrown away. Each change of the deck is told by
// DeckChanged, upon which the window shows the deck anew.

#include <QObject>
#include <functional>
#include <string>

#include "deck/DeckFile.h"
#include "deck/DeckHistory.h"
#include "deck/RecentDecks.h"

class QFileDialog;
class QMenu;
class QTableView;
class QWidget;
class TDeckTabs;
class TPluginGUI;
struct TImportReport;
struct TWindowSettings;

class TDeckCommands : public QObject {
  Q_OBJECT
 public:
  // What the commands work on: the window's lists and settings, and what only
  // the window can do.
  struct Window {
    QWidget* owner;  // of the dialogs and messages
    TPluginGUI& plugin;
    QTableView* cardList;
    QTableView* deckList;
    TDeckTabs* tabs;
    // The confirmation switch and moving the index on adding are read; the
    // deck folder is kept there.
    TWindowSettings& settings;
    // Whether the folder of game definitions lists a game of that name, and
    // the switch to it (true when it is the game loaded afterwards).
    std::function<bool(const std::u16string& game)> listsGame;
    std::function<bool(const std::u16string& game)> switchToGame;
  };

  explicit TDeckCommands(Window window);

  // True when work may go on: the deck is as its file has it, or the user
  // saves it, or agrees to lose it.
  bool ConfirmDiscard();
  void NewDeck();
  // The open dialog, then the deck it names.
  void OpenDeck();
  // Loads the deck file; its load errors are shown by the deck reader, and
  // what it could not keep as the file has it in one message after. A deck
  // of another game that the catalogue lists is offered to be opened there.
  void LoadDeck(const std::u16string& fileName);
  // The save dialog, then the deck into the file it names: true when saved.
  bool SaveDeck();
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

  // The message that a paste shows, or empty when every line was used.
  static QString ImportMessage(const TImportReport& report);
  // The message after a deck file's load: per layer, each card that did not
  // load as the file has it; empty when every card did.
  static QString LoadNotesMessage(const TDeckLoadReport& notes, const TDeckData& deck);

 signals:
  void DeckChanged();

 private:
  void FillRecentMenu();
  void ShowPlace(const TDeckPlace& place);
  // Whether the deck file is for the game loaded, or the user switched to its game.
  bool InItsGame(const std::u16string& fileName);
  // A deck file opened or saved: offered again among the recent decks, and
  // its folder is where the dialogs start.
  void Remember(const std::u16string& fileName);

  Window window_;
  TRecentDecks recent_;
  QMenu* recentMenu_;
  QFileDialog* openDialog1_;
  QFileDialog* saveDialog1_;
};
