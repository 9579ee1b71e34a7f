// The main window from the keyboard: every command's key, the lists' keys,
// the layer tabs, and the sort mark and selection that a sort keeps.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "QtPrint.h"
#include "WindowFixture.h"
#include "app/DeckCommands.h"
#include "gamedef/IniFile.h"
#include "ui/ConfigDialog.h"
#include "ui/PluginGUI.h"

namespace {

// The card list shows the card name first (with markup in Alpha's) and the cost.
void NameFirst(TempFolder& folder) {
  TIniFile game(folder.Path("Plugin/mini.ini"));
  game.WriteString(u"CardListSection00", u"Visibled", u"0");
  game.WriteString(u"CardListSection01", u"Visibled", u"1");
  folder.Write("Plugin/cards.txt",
               "[CardData1]\r\nNo=001\r\nName=<b>Alpha</b>\r\nCost=3\r\n[CardData2]\r\nNo=002\r\nName=Beta\r\nCost=10\r\n"
               "[CardData3]\r\nNo=003\r\nName=Gamma\r\nCost=9\r\n[CardData4]\r\nNo=004\r\nName=Gale\r\nCost=1\r\n");
}

}  // namespace

TEST_F(WindowTest, EveryCommandHasAKeyShownInItsTooltip) {
  auto window = Start();
  const std::pair<int, const char*> tips[] = {
      {0, "終了 (Ctrl+Q)"},          {1, "新しいデッキ (Ctrl+N)"}, {2, "デッキを開く (Ctrl+O)"},
      {3, "デッキを保存 (Ctrl+S)"},  {4, "カードを検索 (Ctrl+F)"}, {5, "設定 (Ctrl+,)"},
      {6, "プラグイン（ゲーム）の切り替え (Ctrl+G)"}, {7, "デッキをクリップボードにコピー (Ctrl+C)"},
      {12, "クリックでカード画像を表示 (Ctrl+I)"}, {13, "元に戻す (Ctrl+Z)"}, {14, "やり直し (Ctrl+Y)"},
      {15, "デッキの統計 (Ctrl+T)"},
  };
  for (const auto& [command, tip] : tips) EXPECT_EQ(window->ToolButton(command)->toolTip(), QString::fromUtf8(tip));

  QTableView* cards = window->CardList();
  Press(cards, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(window->ToolButton(TfmMain::kImage)->isChecked());
  WhenModal([](QWidget* modal) {
    EXPECT_NE(qobject_cast<TfmConfig*>(modal), nullptr);
    qobject_cast<QDialog*>(modal)->reject();
  });
  Press(cards, Qt::Key_Comma, Qt::ControlModifier);
  CancelDialog();  // the switch of games
  Press(cards, Qt::Key_G, Qt::ControlModifier);
  Press(cards, Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(window->DeckCommands().RecentMenu()->isVisible());
  window->DeckCommands().RecentMenu()->close();
  // Ctrl+Q ends the program through the same close as the button: an unsaved deck is asked about.
  window->Plugin().AddCardToDeck(0, 0);
  window->show();
  QString asked;
  AnswerMessage(QMessageBox::Cancel, &asked);
  Press(cards, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(asked, QStringLiteral("確認|デッキの保存をしていません"));
  EXPECT_TRUE(window->isVisible());
  AnswerMessage(QMessageBox::Discard);
  Press(cards, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, PlusAddsAndDeleteOrMinusTakeACopyAway) {
  auto window = Start();
  QTableView* cards = window->CardList();
  QTableView* deck = window->DeckList();
  TPluginGUI::SelectRow(cards, 0);
  for (int i = 0; i < 3; ++i) Press(cards, Qt::Key_Plus);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x3"}));
  TPluginGUI::SelectRow(deck, 0);
  Press(deck, Qt::Key_Delete);
  Press(deck, Qt::Key_Minus);
  EXPECT_EQ(DeckEntries(*window), (Cells{"001x1"}));
  window->Plugin().NewDeck();
}

TEST_F(WindowTest, UpAndDownGoBetweenTheLayerTabs) {
  auto window = Start();
  window->show();
  TDeckTabs* tabs = window->DeckTabs();
  Press(tabs, Qt::Key_Down);
  EXPECT_EQ(tabs->currentIndex(), 1);
  Press(tabs, Qt::Key_Down);  // the last stays
  EXPECT_EQ(tabs->currentIndex(), 1);
  Press(tabs, Qt::Key_Up);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(window->Plugin().CurrentLayer(), 0);
}

// At the window's first size every layer's tab is in sight with its count,
// the names shortened where they must be; the whole caption is the tooltip.
TEST_F(WindowTest, EveryLayerTabIsInSight) {
  TIniFile game(folder_.Path("Plugin/mini.ini"));
  game.WriteString(u"DeckLayer00", u"Name", u"メインデッキメインデッキ");
  game.WriteString(u"DeckLayer01", u"Name", u"サイドデッキサイドデッキ");
  game.WriteStrings(u"DeckLayer02", {{u"Name", u"切り札デッキ切り札デッキ"}, {u"TotalLimit", u"5"}, {u"ItemLimit", u"1"}});
  auto window = Start();
  window->show();
  QApplication::processEvents();
  TDeckTabs* tabs = window->DeckTabs();
  ASSERT_EQ(tabs->count(), 3);
  const QString counts[] = {QStringLiteral(" 0/60"), QStringLiteral(" 0/15"), QStringLiteral(" 0/5")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(tabs->tabText(i).endsWith(counts[i])) << tabs->tabText(i).toStdString();
    EXPECT_LE(tabs->tabRect(i).bottom(), tabs->parentWidget()->height());
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
  }
  EXPECT_EQ(tabs->tabToolTip(2), QStringLiteral("切り札デッキ切り札デッキ 0/5"));
  // With room enough, the names are whole again.
  window->resize(800, 1000);
  QApplication::processEvents();
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("切り札デッキ切り札デッキ 0/5"));
}

// Home and End go to the first and last card; letters find the next card
// by the first visible column, whichever column was clicked last.
TEST_F(WindowTest, TheCardListAnswersHomeEndAndTypedLetters) {
  NameFirst(folder_);
  auto window = Start();
  window->show();
  QTableView* cards = window->CardList();
  Press(cards, Qt::Key_Home);  // the first row is current on taking the focus, but not yet selected
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 0);
  Press(cards, Qt::Key_End);
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 3);
  Press(cards, Qt::Key_Home);
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 0);
  // The rows by name: Alpha, Beta, Gale, Gamma. The cost column is clicked last.
  QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(1, 1)).center());
  QTest::keyClicks(cards, QStringLiteral("g"));
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 2);
  QTest::keyClicks(cards, QStringLiteral("g"));  // the same letter again: the next card with it
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 3);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(cards, QStringLiteral("gal"));  // letters in quick succession make one name
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 2);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(cards, QStringLiteral("AL"));  // letter case and markup aside
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 0);
}

// The sort mark stays on the column sorted by when others are shown or
// hidden, and goes while that column is hidden, the order staying.
TEST_F(WindowTest, TheSortMarkStaysOnTheColumnSortedBy) {
  auto window = Start();
  QHeaderView* header = window->CardList()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
  const Cells byCost = Column(window->CardList(), 0);
  window->CardListMenu()->actions()[1]->trigger();  // show Card name before Cost
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  window->CardListMenu()->actions()[2]->trigger();  // hide Cost
  EXPECT_EQ(header->sortIndicatorSection(), -1);
  EXPECT_EQ(Column(window->CardList(), 0), byCost);
  window->CardListMenu()->actions()[2]->trigger();  // Cost again
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  EXPECT_EQ(window->SortColumn(), 2);
}

// After a sort the same card stays selected, in sight.
TEST_F(WindowTest, ASortKeepsTheSelectedCard) {
  SortDigitsAsText();
  auto window = Start();
  QTableView* cards = window->CardList();
  TPluginGUI::SelectRow(cards, 0);  // 001, cost 3
  QHeaderView* header = cards->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(Column(cards, 1), (Cells{"10", "3", "9"}));
  EXPECT_EQ(TPluginGUI::SelectedRow(cards), 1);
  EXPECT_EQ(window->CardText()->toPlainText(), QStringLiteral("Swift attack\n"));
}
