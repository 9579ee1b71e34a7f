#pragma once
// The main window: the toolbar, the card list, the deck area with its layer
// tabs, the card text box and the status bar; the start, the choice of the game
// definition, and the orderly end.

#include <QMainWindow>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "cards/Markup.h"
#include "gamedef/PluginList.h"
#include "gamedef/ProgramFolders.h"
#include "ui/DeckTabs.h"
#include "ui/ListView.h"
#include "ui/Settings.h"

class QAction;
class QKeyEvent;
class QMouseEvent;
class QToolBar;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QTextEdit;
class TCardItem;
class TCellDelegate;
class TDeckCommands;
class TDeckRecovery;
class TPicturePane;
class TfmSampleHand;
class TShareCommands;
class TQueryBar;
struct TRecovery;
class TStatsPanel;
class TfmConfig;
class TfmPlugin;
class TPluginGUI;

// A missing game definition folder.
class EPathNotFound : public std::runtime_error {
 public:
  EPathNotFound();
};

class TfmMain : public QMainWindow {
  Q_OBJECT
 public:
  using enum command::TCommand;

  // The game definitions and the settings file lie in the folders. With a
  // start deck, the game it names is chosen (when the catalogue lists it)
  // and the deck is loaded; its load error is told as at any load.
  explicit TfmMain(TProgramFolders folders, const std::u16string& startDeck = {});
  ~TfmMain() override;

  const std::u16string& GameName() const { return settings_.tcgName; }
  // True when work may go on: the deck is saved, or the user agrees to lose it.
  bool ConfirmDiscard();
  void ShowChangedMark();
  // Whether the deck meets the game's deck rules, in the status bar; nothing
  // for a game without rules.
  void ShowRuleState();
  QLabel* RulesPanel() const { return rulesPanel_; }
  void EditSettings();
  // Carries out one command (command::TCommand); others do nothing. Without
  // a game loaded only close, settings and the switch of games run.
  void RunCommand(int command);
  // Shows the deck anew after it changed: the deck list and tabs, the changed
  // mark, undo and redo, the statistics; the recovery journal follows.
  void DeckChanged();
  // Ends the program as closing the window does, without asking (a signal,
  // the end of the desktop session): the settings and column widths are
  // written, and an unsaved deck stays in the recovery journal.
  void EndWithoutAsking();
  TDeckRecovery& Recovery() const { return *recovery_; }
  // The short help of a control, by its help number.
  static QString StatusHelpText(int tag);
  QTimer* HelpTimer() { return &timer1_; }

  TPluginGUI& Plugin() const { return *plugin_; }
  QTableView* CardList() const { return lvCardList_; }
  QTableView* DeckList() const { return lvDeckList_; }
  TDeckTabs* DeckTabs() const { return tabControl1_; }
  QTextEdit* CardText() const { return richEdit1_; }
  TPicturePane* PicturePane() const { return picturePane_; }
  TQueryBar* QueryBar() const { return queryBar_; }
  TfmSampleHand* SampleHand() const { return sampleHand_; }
  // The hand size of the game loaded: the player's for it, else the game's own.
  int32_t HandSize() const;
  QLabel* StatusPanel(int index) const { return statusPanels_[index]; }
  QAction* ToolButton(int command) const;
  QMenu* CardListMenu() const { return popCardList_; }
  QMenu* DeckListMenu() const { return popDeckList_; }
  TDeckCommands& DeckCommands() const { return *deckCommands_; }
  TShareCommands& ShareCommands() const { return *shareCommands_; }
  TStatsPanel* StatsPanel() const { return statsPanel_; }
  // The card-list column the list is sorted by, or -1 when that column is hidden.
  int32_t SortColumn() const;
  bool SortDescending() const { return sortDescending_; }
  bool ConfirmUnsaved() const { return settings_.noSaveCheck; }
  // After a card is added from the card list, the selection goes on to the next card.
  bool MoveIndexOnAdd() const { return settings_.moveIndexOnAdd; }

  // The text of the result count: the count right-aligned in five places.
  static QString ResultCountText(int32_t count);
  // What the user is told of an error: a missing game definition folder, a
  // file that cannot be written, or the error's own text.
  static QString ErrorText(const std::exception& error);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The property that gives a control its short help number.
  static constexpr char kHintTag[] = "hintTag";

  // Picks a game definition (asking when forced or when the remembered one is
  // not listed) and loads it into the window.
  void SelectGameDefinition(bool forceDialog);
  void RefreshCatalogue();
  void SetGameName(const std::u16string& name);
  // Whether the game definition folder, read anew, lists a game of that name.
  bool ListsGame(const std::u16string& name);
  // Loads the listed game of that name as a switch to it would; true when it
  // is the game loaded afterwards.
  bool SwitchToGame(const std::u16string& name);
  // Whether a game is loaded, which every command on cards and decks needs.
  bool HasGame() const;
  void ShowResultCount(int32_t count);
  void StoreColumnWidths();
  // The short help in status bar panel 2, cleared after 1500 ms.
  void ShowStatusHelp(int tag);
  void BuildToolBar();
  void BuildLists();
  void BuildStatusBar();
  bool KeyPressed(QObject* watched, QKeyEvent* key);
  void MouseReleased(QObject* watched, QMouseEvent* mouse);
  void PointerOver(QWidget* widget);
  void Connect();
  void LoadSettings();
  void SaveSettings();
  void ApplyFonts();
  void ApplyFont(QWidget* control, const TFontSetting& font);
  // The settings with what the window shows now: its bounds, the splitters,
  // the lists' switches, the picture button.
  TWindowSettings CurrentSettings() const;
  void ShowLoadedGame();
  void Search();
  void SwitchGame();
  void SortByColumn(int32_t column);
  // Sorts the card list again as it is sorted, the selected card kept.
  void SortCardList();
  void ApplySortMarks();
  // The search and sorts keep the selected card selected, wherever it goes;
  // false when the card list does not show it.
  bool SelectCard(const TCardItem* card);
  // The query and the search dialog's result cleared: every card, in the order sorted.
  void ShowAllCards();
  // The deck list shows the card of a broken rule (or its layer).
  void ShowRuleCard(int32_t layer, const QString& cardKey);
  // The player's hand size for the game loaded, kept for the next time.
  void RememberHandSize(int32_t handSize);
  // The card list after its cards changed, with its count; the card selected
  // before stays selected while it is listed, else the first card is.
  void ShowCardListAnew(const TCardItem* selected);
  const TCardItem* SelectedCard() const;
  // The commands that need a game, enabled only with one.
  void UpdateCommands();
  // The tooltip of a toolbar button: its text and its key.
  static QString ToolTip(const char* text, int command);
  void ChangeDeckTab();
  // The card text box shows the card of the list's selected row; without one
  // it is emptied when it showed that list's card.
  void ShowSelectedText(QTableView* list);
  // The card whose text the box shows, or none.
  const TCardItem* TextCard() const;
  void ShowSelectedPicture();
  void ShowStatistics(bool shown);
  void ShowWriteError(const std::exception& error);
  void ChooseGameOfDeck(const std::u16string& deckFile);
  // The deck open at the last normal end, when the switch is on and it is a
  // deck of the game loaded.
  void ReopenLastDeck();
  // Offers the decks that programs ended without their orderly end left
  // behind, the newest first, until one is brought back: true then.
  bool OfferRecoveries();
  bool Restore(const TRecovery& recovery);
  // Each game's sort is kept for the next time the game is loaded.
  void RememberSort();
  void ApplyRememberedSort();

  TProgramFolders folders_;
  TRTFtoHtml markup_;
  // As read at the start and changed by the settings dialog; the window's
  // bounds, splitters and switches are read off the controls at the end.
  TWindowSettings settings_;
  bool noStatusHelp_ = false;  // the settings dialog's switch, kept for the run only
  int32_t sortSection_ = -1;  // the card-list section the list is sorted by; it keeps it while hidden
  bool sortDescending_ = false;
  bool splittersPlaced_ = false;
  bool endWithoutAsking_ = false;
  bool closed_ = false;  // the window closed, and the recovery journal was settled with it

  QAction* toolButtons_[kCommandCount] = {};
  QToolBar* toolBar_ = nullptr;
  QTimer timer1_;
  QPoint cardListDownPoint_;
  QPoint deckListDownPoint_;
  QWidget* lastHintControl_ = nullptr;
  bool doubleClickRelease_ = false;  // the next release in a list ends a double click
  QTableView* textSource_ = nullptr;  // the list whose selected row the card text box shows
  TListView* lvCardList_ = nullptr;
  TListView* lvDeckList_ = nullptr;
  TDeckTabs* tabControl1_ = nullptr;
  QTextEdit* richEdit1_ = nullptr;
  QSplitter* splitter1_ = nullptr;  // card list and deck area above, card text box below
  QSplitter* splitter2_ = nullptr;  // card list left, deck area right
  QSplitter* splitter3_ = nullptr;  // card text left, picture right
  TPicturePane* picturePane_ = nullptr;
  TQueryBar* queryBar_ = nullptr;
  TfmSampleHand* sampleHand_ = nullptr;
  QLabel* statusPanels_[3] = {};
  QLabel* rulesPanel_ = nullptr;
  QMenu* popCardList_ = nullptr;
  QMenu* popDeckList_ = nullptr;
  TCellDelegate* cardDelegate_ = nullptr;
  TCellDelegate* deckDelegate_ = nullptr;
  TStatsPanel* statsPanel_ = nullptr;
  TDeckCommands* deckCommands_ = nullptr;
  TShareCommands* shareCommands_ = nullptr;
  TDeckRecovery* recovery_ = nullptr;

  TfmConfig* fmConfig_ = nullptr;
  TfmPlugin* fmPlugin_ = nullptr;
  std::unique_ptr<TPluginList> catalogue_;
  std::unique_ptr<TPluginGUI> plugin_;
};
