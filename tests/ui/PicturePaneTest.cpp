// The picture pane beside the card text: it follows the selection of either
// list at once, says when a card has no picture, never shows a late picture
// under another card, and is shown or hidden by its button and key.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "ImageFixtures.h"
#include "QtPrint.h"
#include "WindowFixture.h"
#include "gamedef/IniFile.h"
#include "ui/CardImage.h"
#include "ui/PicturePane.h"
#include "ui/PluginGUI.h"
#include "ui/Settings.h"

namespace {

class PicturePaneTest : public WindowTest {
 protected:
  PicturePaneTest() {
    WriteZip(folder_.NativePath("Plugin/pics.zip"),
             {{"a.jpg", MakeJpeg(60, 80, {200, 40, 40})}, {"c.jpg", MakeJpeg(30, 20, {40, 40, 200})}});
    TIniFile(folder_.Path("Plugin/mini.ini")).WriteString(u"System", u"Image", u"pics.zip");
    folder_.Write("Plugin/cards.txt",
                  "[CardData1]\r\nNo=001\r\nName=Alpha\r\nImage=a.jpg\r\n[CardData2]\r\nNo=002\r\nName=Beta\r\n"
                  "[CardData3]\r\nNo=003\r\nName=Gamma\r\nImage=c.jpg\r\n[CardData4]\r\nNo=004\r\nImage=gone.jpg\r\n");
  }

  // Selects the row and waits for the pane to show what it shows for its card.
  static void SelectAndWait(QTableView* list, TPicturePane* pane, int row) {
    QSignalSpy shown(pane, &TPicturePane::Shown);
    TPluginGUI::SelectRow(list, row);
    if (shown.isEmpty()) {
      EXPECT_TRUE(shown.wait(2000));
    }
  }
};

}  // namespace

TEST_F(PicturePaneTest, FollowsTheSelectionOfEitherList) {
  auto window = Start();
  window->show();
  TPicturePane* pane = window->PicturePane();
  ASSERT_TRUE(pane->isVisible());
  QTableView* cards = window->CardList();
  SelectAndWait(cards, pane, 0);
  EXPECT_EQ(pane->Picture().size(), QSize(60, 80));
  SelectAndWait(cards, pane, 1);  // no picture entry
  EXPECT_TRUE(pane->ShowsNone());
  SelectAndWait(cards, pane, 3);  // an entry that no archive holds
  EXPECT_TRUE(pane->ShowsNone());
  SelectAndWait(cards, pane, 0);  // kept: at once
  EXPECT_EQ(pane->Picture().size(), QSize(60, 80));
  window->Plugin().AddCardToDeck(2, 0);
  window->DeckChanged();
  SelectAndWait(window->DeckList(), pane, 0);
  EXPECT_EQ(pane->Picture().size(), QSize(30, 20));
  TPluginGUI::SelectRow(window->DeckList(), -1);
  EXPECT_TRUE(pane->Picture().isNull());  // no card: nothing
  EXPECT_FALSE(pane->ShowsNone());
  window->Plugin().NewDeck();
}

// A picture that arrives after another card was selected is never shown
// under that card.
TEST_F(PicturePaneTest, ALatePictureNeverShowsUnderAnotherCard) {
  auto window = Start();
  window->show();
  TPicturePane* pane = window->PicturePane();
  QSignalSpy shown(pane, &TPicturePane::Shown);
  TPluginGUI::SelectRow(window->CardList(), 0);  // a.jpg on its way
  TPluginGUI::SelectRow(window->CardList(), 2);  // c.jpg on its way too
  EXPECT_TRUE(pane->Picture().isNull());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 2000));
  QTest::qWait(100);  // time for a.jpg to arrive as well
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(pane->EntryName(), u"c.jpg");
  EXPECT_EQ(pane->Picture().size(), QSize(30, 20));
}

TEST_F(PicturePaneTest, IsShownOrHiddenAndRemembered) {
  {
    auto window = Start();
    window->show();
    QAction* button = window->ToolButton(TfmMain::kPicturePane);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->toolTip(), QStringLiteral("カードテキストの横にカード画像を表示 (Ctrl+Shift+I)"));
    Press(window->CardList(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window->PicturePane()->isVisible());
    EXPECT_FALSE(button->isChecked());
  }
  EXPECT_FALSE(ReadSettings(folder_.Path("Velqorandis.ini"), {}).picturePane);
  auto window = Start();
  window->show();
  EXPECT_FALSE(window->PicturePane()->isVisible());
  window->ToolButton(TfmMain::kPicturePane)->trigger();
  EXPECT_TRUE(window->PicturePane()->isVisible());
}

// A double click on the picture pops it up at its natural size at once.
TEST_F(PicturePaneTest, ADoubleClickPopsThePictureUp) {
  auto window = Start();
  window->show();
  TPicturePane* pane = window->PicturePane();
  SelectAndWait(window->CardList(), pane, 0);
  QTest::mouseDClick(pane, Qt::LeftButton, {}, pane->rect().center());
  TfmCardImage& popup = window->Plugin().CardImage();
  EXPECT_TRUE(QTest::qWaitFor([&popup] { return popup.isVisible(); }, 1000));
  EXPECT_EQ(popup.size(), QSize(60, 80));
  popup.hide();
}
