// Trying a deck in the window: the game's deck rules in the status bar and
// the statistics panel, the sample hand window and the odds view.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "WindowFixture.h"
#include "deck/SampleHand.h"
#include "gamedef/IniFile.h"
#include "ui/OddsView.h"
#include "ui/PluginGUI.h"
#include "ui/SampleHandWindow.h"
#include "ui/StatsPanel.h"

namespace {

// Mini with rules: two copies of a card over both layers, at least three
// cards in Main, a hand of two.
class TryDeckTest : public WindowTest {
 protected:
  TryDeckTest() {
    TIniFile game(folder_.Path("Plugin/mini.ini"));
    game.WriteStrings(u"DeckRules", {{u"CopyLimit", u"2"}, {u"CopyLimitLayers", u"0,1"}, {u"MinCards0", u"3"}, {u"HandSize", u"2"}});
  }
};

}  // namespace

TEST_F(TryDeckTest, TheStatusBarAndThePanelTellTheBrokenRules) {
  auto window = Start();
  window->show();
  EXPECT_EQ(window->RulesPanel()->text(), QStringLiteral("デッキ条件: 1 件違反"));  // no cards in Main
  TPluginGUI& plugin = window->Plugin();
  plugin.AddCardToDeck(0, 0);
  plugin.AddCardToDeck(0, 0);
  plugin.AddCardToDeck(0, 1);  // three of 001 over both layers
  plugin.AddCardToDeck(1, 0);
  window->DeckChanged();
  EXPECT_EQ(window->RulesPanel()->text(), QStringLiteral("デッキ条件: 1 件違反"));  // Main holds three now

  Press(window->CardList(), Qt::Key_T, Qt::ControlModifier);
  QListWidget* rules = window->StatsPanel()->Rules();
  ASSERT_EQ(rules->count(), 1);
  EXPECT_EQ(rules->item(0)->text(), QStringLiteral("001: 3 枚 (上限 2, MainとSideの合計)"));
  window->DeckTabs()->setCurrentIndex(1);
  TPluginGUI::SelectRow(window->DeckList(), -1);
  emit rules->itemClicked(rules->item(0));
  EXPECT_EQ(window->DeckTabs()->currentIndex(), 0);  // the first layer that holds the card
  EXPECT_EQ(TPluginGUI::SelectedRow(window->DeckList()), 0);

  plugin.AddCardToDeck(2, 0);
  plugin.RemoveDeckEntry(1, 0);
  window->DeckChanged();
  EXPECT_EQ(window->RulesPanel()->text(), QStringLiteral("デッキ条件: OK"));
  EXPECT_TRUE(rules->isHidden());
  plugin.NewDeck();
}

TEST_F(WindowTest, AGameWithoutRulesShowsNoRuleState) {
  auto window = Start();
  EXPECT_TRUE(window->RulesPanel()->text().isEmpty());
}

TEST_F(TryDeckTest, TheSampleHandDealsDrawsAndKeepsItsSize) {
  {
    auto window = Start();
    window->show();
    for (int row : {0, 1, 2}) window->Plugin().AddCardToDeck(row, 0);
    window->DeckChanged();
    Press(window->CardList(), Qt::Key_H, Qt::ControlModifier);
    TfmSampleHand* hand = window->SampleHand();
    ASSERT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->HandSize()->value(), 2);  // the game's opening hand
    EXPECT_EQ(hand->Cards()->count(), 2);
    EXPECT_EQ(hand->Left()->text(), QStringLiteral("山札 残り 1 枚"));
    Press(hand->DrawButton(), Qt::Key_D);
    EXPECT_EQ(hand->Cards()->count(), 3);
    EXPECT_FALSE(hand->DrawButton()->isEnabled());  // the deck is empty
    Press(hand->AgainButton(), Qt::Key_R);
    EXPECT_EQ(hand->Cards()->count(), 2);
    EXPECT_EQ(hand->Cards()->item(0)->toolTip().size(), 3);  // a card key
    hand->HandSize()->setValue(1);  // the player's own size, kept for the game
    EXPECT_EQ(hand->Cards()->count(), 1);
    Press(hand->AgainButton(), Qt::Key_Escape);
    EXPECT_FALSE(hand->isVisible());
    window->Plugin().NewDeck();
  }
  EXPECT_NE(folder_.Read("Velqorandis.ini").find("[SampleHand]\r\nCount=1\r\nItem0=Mini,1\r\n"), std::string::npos);
  auto window = Start();
  EXPECT_EQ(window->HandSize(), 1);
}

TEST_F(TryDeckTest, TheOddsFollowTheDeck) {
  auto window = Start();
  window->show();
  TPluginGUI& plugin = window->Plugin();
  plugin.AddCardToDeck(0, 0);
  plugin.AddCardToDeck(1, 0);
  plugin.AddCardToDeck(2, 0);
  window->DeckChanged();
  Press(window->CardList(), Qt::Key_T, Qt::ControlModifier);
  window->StatsPanel()->Pages()->setCurrentIndex(1);
  QTableWidget* table = window->StatsPanel()->Odds()->Table();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 2);  // the hand of two, and one card left to draw
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("66.7%"));  // one copy of three in a hand of two
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("100.0%"));
  plugin.AddCardToDeck(1, 0);
  window->DeckChanged();
  EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("83.3%"));  // two copies of Beta in four cards
  plugin.NewDeck();
}

// A game that draws two cards a turn: the odds go turn by turn.
TEST_F(TryDeckTest, TheOddsGoByTheGamesTurns) {
  TIniFile(folder_.Path("Plugin/mini.ini")).WriteString(u"DeckRules", u"DrawsPerTurn", u"2");
  auto window = Start();
  window->show();
  for (int row : {0, 1, 1, 2}) window->Plugin().AddCardToDeck(row, 0);
  window->DeckChanged();
  Press(window->CardList(), Qt::Key_T, Qt::ControlModifier);
  QTableWidget* table = window->StatsPanel()->Odds()->Table();
  ASSERT_EQ(table->columnCount(), 2);  // the hand of two, then one turn of the two cards left
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("1 ターン"));
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("50.0%"));  // one copy of four in a hand of two
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("100.0%"));
  window->Plugin().NewDeck();
}
