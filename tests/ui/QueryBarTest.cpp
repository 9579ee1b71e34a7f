// The query bar over the card list: the list and its count follow what is
// typed, a query that cannot be read is marked and leaves the list alone,
// Escape and the all-cards command clear it, Down goes on to the list, names
// and values are offered, and a query of the deck follows the deck.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "WindowFixture.h"
#include "cards/CardItem.h"
#include "common/Text.h"
#include "ui/PicturePane.h"
#include "ui/PluginGUI.h"
#include "ui/QueryBar.h"
#include "ui/Settings.h"

namespace {

// Types into the box as the user would, and waits for the pause after typing.
void Type(TfmMain& window, const QString& text) {
  QLineEdit* box = window.QueryBar()->Edit();
  if (QApplication::focusWidget() != box) Press(window.CardList(), Qt::Key_K, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), box);
  for (const QChar c : text) {
    // Letters beyond ASCII come as text, as an input method commits them.
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  QTRY_VERIFY(!window.QueryBar()->Reading());
  // The offscreen platform leaves a popup of choices active after it hides,
  // where a window manager gives the activation back to the window.
  if (!window.QueryBar()->Completer()->popup()->isVisible()) QApplication::setActiveWindow(&window);
}

void Retype(TfmMain& window, const QString& text) {
  window.QueryBar()->Edit()->selectAll();
  Type(window, text);
}

QStringList Offered(const TQueryBar& bar) {
  if (!bar.Completer()->popup()->isVisible()) return {};
  QStringList choices;
  for (int row = 0; row < bar.Completer()->completionModel()->rowCount(); ++row) {
    choices.append(bar.Completer()->completionModel()->index(row, 0).data().toString());
  }
  return choices;
}

}  // namespace

TEST_F(WindowTest, TheQueryBarFiltersTheCardListAsTheUserTypes) {
  auto window = Start();
  window->show();
  TQueryBar* bar = window->QueryBar();
  EXPECT_EQ(bar->Edit()->placeholderText(), QStringLiteral("絞り込み 例: Cost>=9"));  // from Mini's own parameters
  Type(*window, QStringLiteral("ｓｗｉｆｔ"));  // in the card text, markup, width and letter case aside
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"001"}));
  EXPECT_EQ(window->StatusPanel(0)->text(), TfmMain::ResultCountText(1));
  Retype(*window, QStringLiteral("cost>=9"));
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"002", "003"}));
  EXPECT_EQ(window->StatusPanel(0)->text(), TfmMain::ResultCountText(2));

  // Unreadable: marked and told; the list keeps the last query read.
  Retype(*window, QStringLiteral("cost>=x"));
  EXPECT_TRUE(bar->HasError());
  EXPECT_EQ(bar->Message(), QStringLiteral("7 文字目: 「x」は整数ではありません"));
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"002", "003"}));
  Retype(*window, QStringLiteral("-(cost=3 OR number:2)"));
  EXPECT_FALSE(bar->HasError());
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"003"}));

  // Escape empties the box and shows every card; Down goes on to the list.
  QTest::keyClick(bar->Edit(), Qt::Key_Escape);
  EXPECT_TRUE(bar->Edit()->text().isEmpty());
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"001", "002", "003"}));
  QTest::keyClick(bar->Edit(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), window->CardList());
  EXPECT_EQ(TPluginGUI::SelectedRow(window->CardList()), 0);
}

TEST_F(WindowTest, TheQueryBarOffersNamesThenValues) {
  auto window = Start();
  window->show();
  TQueryBar* bar = window->QueryBar();
  Type(*window, QStringLiteral("c"));
  EXPECT_TRUE(Offered(*bar).isEmpty());  // one letter is not enough
  Type(*window, QStringLiteral("a"));
  EXPECT_EQ(Offered(*bar), QStringList{QStringLiteral("\"Card name\"")});
  QTest::keyClick(bar->Completer()->popup(), Qt::Key_Down);
  QTest::keyClick(bar->Completer()->popup(), Qt::Key_Return);
  EXPECT_EQ(bar->Edit()->text(), QStringLiteral("\"Card name\""));
  Retype(*window, QStringLiteral("cost:"));
  EXPECT_EQ(Offered(*bar), (QStringList{QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("9")}));
  Type(*window, QStringLiteral("1"));
  EXPECT_EQ(Offered(*bar), QStringList{QStringLiteral("10")});  // the values go on narrowing
  QTest::keyClick(bar->Completer()->popup(), Qt::Key_Backspace);
  QTest::keyClick(bar->Completer()->popup(), Qt::Key_Down);
  QTest::keyClick(bar->Completer()->popup(), Qt::Key_Return);
  EXPECT_EQ(bar->Edit()->text(), QStringLiteral("cost:10"));
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"002"}));
}

TEST_F(WindowTest, AQueryOfTheDeckFollowsTheDeck) {
  auto window = Start();
  window->show();
  window->Plugin().AddCardToDeck(1, 0);
  window->Plugin().AddCardToDeck(2, 0);
  window->DeckChanged();
  Type(*window, QStringLiteral("in:deck"));
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"002", "003"}));
  window->Plugin().RemoveDeckEntry(0, 0);  // 002
  window->DeckChanged();
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"003"}));
  EXPECT_EQ(window->StatusPanel(0)->text(), TfmMain::ResultCountText(1));

  // Ctrl+V pastes text into the box, not a deck into the deck.
  QApplication::clipboard()->setText(QStringLiteral(" in:side"));
  QTest::keyClick(window->QueryBar()->Edit(), Qt::Key_V, Qt::ControlModifier);
  QTRY_VERIFY(!window->QueryBar()->Reading());
  EXPECT_EQ(window->QueryBar()->Edit()->text(), QStringLiteral("in:deck in:side"));
  EXPECT_EQ(window->Plugin().ListResult().Count(), 0);

  // The all-cards command clears the query and the search result.
  Press(window->CardList(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(window->QueryBar()->Edit()->text().isEmpty());
  EXPECT_EQ(Column(window->CardList(), 0), (Cells{"001", "002", "003"}));
  window->Plugin().NewDeck();
}

TEST_F(WindowTest, LoadingAGameClearsTheQuery) {
  auto window = Start();
  window->show();
  Type(*window, QStringLiteral("cost>9"));
  EXPECT_EQ(window->Plugin().ListResult().Count(), 1);
  ChooseInDialog(QStringLiteral("Mini"));
  window->RunCommand(TfmMain::kSwitchGame);
  EXPECT_TRUE(window->QueryBar()->Edit()->text().isEmpty());
  EXPECT_EQ(window->Plugin().ListResult().Count(), 3);
  EXPECT_EQ(window->StatusPanel(0)->text(), TfmMain::ResultCountText(3));
}

// On the sample game: a query as a player writes it lists the cards that the
// card files say, and the picture pane follows the arrow keys down that list.
TEST_F(WindowTest, TheSampleGameAnswersAQueryAndShowsItsPictures) {
  std::filesystem::remove_all(folder_.NativePath("Plugin"));
  std::filesystem::copy(SAMPLE_DIR, folder_.NativePath("Plugin"), std::filesystem::copy_options::recursive);
  TWindowSettings settings;
  settings.tcgName = u"晶霊譚ヴェルミナ";
  WriteSettings(folder_.Path("Velqorandis.ini"), settings);
  auto window = Start();
  window->show();
  Type(*window, QStringLiteral("種別:ゆにっと コスト>=3 -(属性:焔 OR 属性:水)"));
  ASSERT_FALSE(window->QueryBar()->HasError()) << window->QueryBar()->Message().toStdString();
  int32_t expected = 0;
  const TCardListReference& cards = window->Plugin().Cards();
  for (const auto& [key, card] : cards) {
    const std::u16string_view color = card.Value(u"Color");
    expected += card.Value(u"Kind") == u"ユニット" && TextToInt(card.Value(u"Cost")) >= 3 && color != u"焔" && color != u"水";
  }
  ASSERT_GT(expected, 2);
  EXPECT_EQ(window->Plugin().ListResult().Count(), expected);

  QTest::keyClick(window->QueryBar()->Edit(), Qt::Key_Down);
  TPicturePane* pane = window->PicturePane();
  for (int row = 0; row < 3; ++row) {
    if (row > 0) QTest::keyClick(window->CardList(), Qt::Key_Down);
    const TCardItem* card = window->Plugin().ListResult().CardAt(TPluginGUI::SelectedRow(window->CardList()));
    EXPECT_EQ(pane->EntryName(), card->PlainValue(u"Image"));
    if (pane->Picture().isNull()) {
      QSignalSpy shown(pane, &TPicturePane::Shown);
      EXPECT_TRUE(shown.wait(2000));
    }
    EXPECT_FALSE(pane->Picture().isNull()) << ToUtf8(card->PlainValue(u"Image"));
  }
}
