// The deck commands of the main window: undo and redo, pasting a deck list,
// the statistics beside the deck, the recent decks.
#include <gtest/gtest.h>

#include <QAction>
#include <QBarCategoryAxis>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QCheckBox>
#include <QPushButton>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "QtPrint.h"
#include "WindowFixture.h"
#include "app/DeckCommands.h"
#include "gamedef/IniFile.h"
#include "ui/ConfigDialog.h"
#include "ui/PluginGUI.h"
#include "ui/Settings.h"
#include "ui/StatsPanel.h"

namespace {

// The bars of the chart as "value:copies".
Cells Bars(TStatsPanel* panel) {
  Cells bars;
  const QList<QAbstractSeries*> series = panel->Chart()->series();
  if (series.isEmpty()) return bars;
  const QBarSet* set = static_cast<QBarSeries*>(series.first())->barSets().first();
  const auto* axis = static_cast<QBarCategoryAxis*>(panel->Chart()->axes(Qt::Horizontal).first());
  for (int i = 0; i < set->count(); ++i) bars.push_back(axis->at(i).toStdString() + ":" + std::to_string(static_cast<int>(set->at(i))));
  return bars;
}

}  // namespace

TEST_F(WindowTest, UndoAndRedoFollowTheDeckAndItsChangedMark) {
  auto window = Start();
  QTableView* cards = window->CardList();
  QTableView* deck = window->DeckList();
  EXPECT_FALSE(window->ToolButton(TfmMain::kUndo)->isEnabled());
  TPluginGUI::SelectRow(cards, 0);
  Press(cards, Qt::Key_Return);
  Press(cards, Qt::Key_Return);
  TPluginGUI::SelectRow(cards, 2);
  Press(cards, Qt::Key_Return);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x2", "003x1"}));
  EXPECT_TRUE(window->ToolButton(TfmMain::kUndo)->isEnabled());
  EXPECT_FALSE(window->ToolButton(TfmMain::kRedo)->isEnabled());

  Press(deck, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x2"}));
  EXPECT_EQ(TPluginGUI::SelectedRow(deck), 0);  // the selection follows the change
  Press(cards, Qt::Key_Z, Qt::ControlModifier);
  Press(cards, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(DeckEntries(*window), Cells{});
  EXPECT_EQ(window->StatusPanel(1)->text(), QString());  // back to the deck as it was: unchanged
  EXPECT_FALSE(window->ToolButton(TfmMain::kUndo)->isEnabled());

  Press(cards, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Press(cards, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x2"}));
  EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("変更あり"));
  window->ToolButton(TfmMain::kRedo)->trigger();
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x2", "003x1"}));
  EXPECT_EQ(TPluginGUI::SelectedRow(deck), 1);

  // Another game starts without a history.
  AnswerMessage(QMessageBox::Discard);  // the unsaved deck
  ChooseInDialog(QStringLiteral("Mini"));
  window->RunCommand(6);
  EXPECT_FALSE(window->ToolButton(TfmMain::kUndo)->isEnabled());
  EXPECT_FALSE(window->Plugin().History().CanUndo());
}

TEST_F(WindowTest, PastingADeckListAddsItsCardsAndTellsWhatItCouldNotUse) {
  auto window = Start();
  window->DeckTabs()->setCurrentIndex(1);  // without a heading, the cards go to the layer shown
  QGuiApplication::clipboard()->setText(QStringLiteral("2 Alpha\n1x gamma\n\n[Main]\nBeta x3\n4 Nobody\n"));
  QString told;
  AnswerMessage(QMessageBox::Ok, &told);
  Press(window->CardList(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(told, QStringLiteral("貼り付け|次の行は使えませんでした。\n\n6 行目「4 Nobody」: カードが見つかりません"));
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x2", "003x1"}));
  window->DeckTabs()->setCurrentIndex(0);
  EXPECT_EQ(DeckEntries(*window), (Cells{"002x3"}));
  EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("変更あり"));
  Press(window->CardList(), Qt::Key_Z, Qt::ControlModifier);  // one step
  EXPECT_EQ(DeckEntries(*window), Cells{});
  EXPECT_EQ(window->StatusPanel(1)->text(), QString());
}

TEST_F(WindowTest, TheStatisticsFollowTheDeck) {
  auto window = Start();
  TStatsPanel* panel = window->StatsPanel();
  EXPECT_FALSE(panel->isVisible());
  window->show();
  Press(window->CardList(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(window->ToolButton(TfmMain::kStats)->isChecked());
  EXPECT_EQ(panel->Parameters()->count(), 4);  // every parameter of the game
  window->Plugin().ImportDeck(u"2 Alpha\n1 Beta\n[Side]\n3 Gamma", 0);
  window->DeckChanged();
  panel->Parameters()->setCurrentIndex(panel->Parameters()->findText(QStringLiteral("Cost")));
  EXPECT_EQ(Bars(panel), (Cells{"3:2", "9:3", "10:1"}));
  EXPECT_EQ(panel->Summary()->text(), QStringLiteral("6 枚　平均 7.17"));
  panel->Scope()->setCurrentIndex(1);  // the layer shown: Main
  EXPECT_EQ(Bars(panel), (Cells{"3:2", "10:1"}));
  window->DeckTabs()->setCurrentIndex(1);
  EXPECT_EQ(Bars(panel), (Cells{"9:3"}));
  panel->Parameters()->setCurrentIndex(panel->Parameters()->findText(QStringLiteral("Card name")));
  EXPECT_EQ(Bars(panel), (Cells{"Gamma:3"}));
  TPluginGUI::SelectRow(window->DeckList(), 0);
  window->RunCommand(TfmMain::kRemoveCard);  // at once
  EXPECT_EQ(Bars(panel), (Cells{"Gamma:2"}));
  window->ToolButton(TfmMain::kStats)->trigger();
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(WindowTest, RecentDecksAreOfferedBesideTheOpenButton) {
  folder_.Write("one.txt", "=Mini=\r\n[Main]\r\n 1\t001\r\n");
  folder_.Write("two.txt", "=Mini=\r\n[Main]\r\n 2\t002\r\n");
  {
    auto window = Start();
    auto* open = qobject_cast<QToolButton*>(window->findChild<QToolBar*>()->widgetForAction(window->ToolButton(2)));
    ASSERT_EQ(open->menu(), window->DeckCommands().RecentMenu());
    ChooseFileInDialog(folder_.NativePath("one.txt"));
    window->RunCommand(2);
    window->DeckCommands().LoadDeck(folder_.Path("two.txt"));  // as the command line opens one
    emit window->DeckCommands().RecentMenu()->aboutToShow();
    const QList<QAction*> entries = window->DeckCommands().RecentMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QString::fromStdString(folder_.NativePath("two.txt")));
    entries[1]->trigger();  // one.txt again
    EXPECT_EQ(DeckEntries(*window), (Cells{"001x1"}));
  }
  // Kept in a section of their own; the next start offers them again.
  EXPECT_EQ(TIniFile(folder_.Path("Velqorandis.ini")).ReadInteger(u"RecentDecks", u"Count", 0), 2);
  std::filesystem::remove(folder_.NativePath("two.txt"));
  auto window = Start();
  TDeckCommands& commands = window->DeckCommands();
  emit commands.RecentMenu()->aboutToShow();
  ASSERT_EQ(commands.RecentMenu()->actions().size(), 2);
  QString told;
  AnswerMessage(QMessageBox::Ok, &told);
  commands.RecentMenu()->actions()[1]->trigger();  // two.txt, which is gone
  EXPECT_TRUE(told.endsWith(QStringLiteral("two.txt が見つかりません。最近のデッキから外しました。")));
  EXPECT_EQ(commands.Recent().For(u"Mini"), std::vector<std::u16string>{folder_.Path("one.txt")});
}

// A deck comes back as it was saved: ten copies of a card whose own limit is
// ten are ten again.
TEST_F(WindowTest, ASavedDeckReopensWithEveryCopy) {
  folder_.Write("Plugin/cards.txt", "[CardData1]\r\nNo=001\r\nName=Alpha\r\nLimit=10\r\n");
  auto window = Start();
  TPluginGUI::SelectRow(window->CardList(), 0);
  for (int i = 0; i < 11; ++i) Press(window->CardList(), Qt::Key_Return);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x10"}));
  ChooseFileInDialog(folder_.NativePath("ten.txt"));
  Press(window->CardList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder_.Read("ten.txt"), "=Mini=\r\n\r\n[Main]\r\n10\t001\r\n\r\n[Side]\r\n");
  Press(window->CardList(), Qt::Key_N, Qt::ControlModifier);
  ChooseFileInDialog(folder_.NativePath("ten.txt"));
  Press(window->CardList(), Qt::Key_O, Qt::ControlModifier);  // no message: every copy is kept
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x10"}));
  EXPECT_EQ(window->DeckTabs()->tabText(0), QStringLiteral("Main 10/60"));
}

// What a hand-edited file holds beyond the limits, and keys that the card
// list does not hold, are told in one message; the unknown card stays in the
// deck and shows its key.
TEST_F(WindowTest, AHandEditedDeckTellsWhatItCouldNotKeep) {
  folder_.Write("edited.txt", "=Mini=\r\n[Main]\r\n 5\t001\r\n 2\tZZZ\r\n[Side]\r\n 1\t002\r\n");
  auto window = Start();
  QString told;
  AnswerMessage(QMessageBox::Ok, &told);
  window->DeckCommands().LoadDeck(folder_.Path("edited.txt"));
  EXPECT_EQ(told, QStringLiteral("デッキの読み込み|デッキファイルのとおりには読み込めなかったカードがあります。\n\n[Main]\n"
                                 "001: ファイルに 5 枚、読み込んだのは 3 枚（上限のため）\n"
                                 "ZZZ: カードリストにないカード、ファイルに 2 枚、読み込んだのは 2 枚"));
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x3", "ZZZx2"}));
  EXPECT_EQ(Column(window->DeckList(), 1), (Cells{"Alpha", "ZZZ"}));
  EXPECT_EQ(window->StatusPanel(1)->text(), QString());
}

// A new deck, then undo: the opened deck is back, unchanged, with its file,
// which the save dialog proposes.
TEST_F(WindowTest, UndoingANewDeckBringsBackTheOpenedOne) {
  const std::u16string deck = folder_.Write("decks/one.txt", "=Mini=\r\n[Main]\r\n 2\t002\r\n");
  auto window = Start();
  window->DeckCommands().LoadDeck(deck);
  Press(window->CardList(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(DeckEntries(*window), Cells{});
  Press(window->CardList(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(DeckEntries(*window), (Cells{"002x2"}));
  EXPECT_EQ(window->StatusPanel(1)->text(), QString());
  EXPECT_TRUE(window->ConfirmDiscard());
  QString proposed;
  WhenModal([&proposed](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  Press(window->CardList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(proposed, QString::fromStdU16String(deck));
}

// The open and save dialogs start in the folder of the deck last opened or
// saved, also at the next start.
TEST_F(WindowTest, TheFileDialogsStartWhereTheLastDeckWas) {
  const std::u16string deck = folder_.Write("decks/one.txt", "=Mini=\r\n[Main]\r\n 1\t002\r\n");
  const QString decks = QString::fromStdString(folder_.NativePath("decks"));
  {
    auto window = Start();
    window->DeckCommands().LoadDeck(deck);
    QString opened;
    WhenModal([&opened](QWidget* modal) {
      opened = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
      qobject_cast<QDialog*>(modal)->reject();
    });
    window->RunCommand(2);
    EXPECT_EQ(opened, decks);
  }
  auto window = Start();
  QString saved;
  WhenModal([&saved](QWidget* modal) {
    saved = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
    qobject_cast<QDialog*>(modal)->reject();
  });
  window->RunCommand(3);
  EXPECT_EQ(saved, decks);
}

// A deck of another game names it; the game is offered when it is listed,
// and the deck in the window stays as it is when the user declines or the
// game is not there.
TEST_F(WindowTest, ADeckOfAnotherGameIsOfferedInItsGame) {
  folder_.Write("Plugin/other.ini",
                "[System]\r\nName=Other\r\n[DeckLayer00]\r\nName=Main\r\nTotalLimit=9\r\nItemLimit=9\r\n[CardData]\r\nNo=X\r\n");
  const std::u16string other = folder_.Write("other.txt", "=Other=\r\n[Main]\r\n 2\tX\r\n");
  const std::u16string strange = folder_.Write("strange.txt", "=Strange=\r\n[Main]\r\n 2\tX\r\n");
  auto window = Start();
  window->Plugin().AddCardToDeck(0, 0);
  window->DeckChanged();
  QString asked;
  AnswerMessage(QMessageBox::No, &asked);
  window->DeckCommands().LoadDeck(other);
  EXPECT_EQ(asked, QStringLiteral("デッキを開く|このファイルは「Other」のデッキです。「Other」に切り替えて開きますか？"));
  EXPECT_EQ(window->GameName(), u"Mini");
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x1"}));
  QString told;
  AnswerMessage(QMessageBox::Ok, &told);
  window->DeckCommands().LoadDeck(strange);
  EXPECT_EQ(told, QStringLiteral("データロードエラー|ＴＣＧが違います\nこのファイルは「Strange」のデッキです。"));
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x1"}));
  AnswerMessage(QMessageBox::Yes);
  window->DeckCommands().LoadDeck(other);
  EXPECT_EQ(window->GameName(), u"Other");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Velqorandis - Other -"));
  EXPECT_EQ(DeckEntries(*window), (Cells{"Xx2"}));
}

// With "move the index on adding" ticked, each card added from the card list
// moves the selection to the next card, so that Enter adds card after card.
TEST_F(WindowTest, MovingTheIndexOnAddingIsASettingThatActs) {
  {
    auto window = Start();
    WhenModal([](QWidget* modal) {
      auto* settings = qobject_cast<TfmConfig*>(modal);
      ASSERT_NE(settings, nullptr);
      EXPECT_FALSE(settings->MoveIndex()->isChecked());
      settings->MoveIndex()->setChecked(true);
      settings->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Press(window->CardList(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(window->MoveIndexOnAdd());
    window->Plugin().NewDeck();
  }
  EXPECT_TRUE(ReadSettings(folder_.Path("Velqorandis.ini"), {}).moveIndexOnAdd);
  auto window = Start();
  QTableView* cards = window->CardList();
  TPluginGUI::SelectRow(cards, 0);
  for (int i = 0; i < 4; ++i) Press(cards, Qt::Key_Return);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x1", "002x1", "003x2"}));  // the last row stays selected
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 2);
  window->Plugin().NewDeck();
}
