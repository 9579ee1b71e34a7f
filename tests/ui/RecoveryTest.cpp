// Nothing a player did is lost: the recovery journal after every change of
// the deck, the decks it brings back at the next start, and the orderly end
// on a signal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <filesystem>

#include "QtPrint.h"
#include "WindowFixture.h"
#include "app/DeckCommands.h"
#include "app/DeckRecovery.h"
#include "app/SignalEnd.h"
#include "common/FilePath.h"
#include "common/Text.h"
#include "deck/DeckFile.h"
#include "gamedef/IniFile.h"
#include "ui/PluginGUI.h"

namespace {

std::string Read(const std::u16string& path) {
  std::string bytes;
  return ReadWholeFile(path, bytes, std::size_t{1} << 20) ? bytes : std::string();
}

// The journal's deck: the journal without the lines that say what it is.
std::string DeckPart(const std::string& journal) {
  std::string deck;
  for (std::size_t start = 0; start < journal.size();) {
    const std::size_t end = std::min(journal.find('\n', start), journal.size() - 1) + 1;
    if (journal[start] != ';') deck += journal.substr(start, end - start);
    start = end;
  }
  return deck;
}

// The journal as the window writes it a moment after a change (within the
// second), or nothing when the window removed it.
std::string JournalAfterTheMoment(TfmMain& window) {
  const std::u16string path = window.Recovery().Journal().Path();
  EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.Recovery().Writing(); }, 1000));
  return Read(path);
}

}  // namespace

// After each kind of step the journal holds the deck as a deck file would,
// within the moment; a deck as its file has it leaves no journal.
TEST_F(WindowTest, TheJournalFollowsEveryChangeOfTheDeck) {
  auto window = Start();
  QTableView* cards = window->CardList();
  QTableView* deck = window->DeckList();
  const auto deckFile = [&window] { return DeckFileBytes(u"Mini", window->Plugin().Deck()); };
  TPluginGUI::SelectRow(cards, 0);
  Press(cards, Qt::Key_Return);
  const std::string first = JournalAfterTheMoment(*window);
  EXPECT_TRUE(first.starts_with("=Mini=\r\n;velqorandis recovery\r\n;time=")) << first;
  EXPECT_EQ(DeckPart(first), deckFile());
  EXPECT_EQ(DeckPart(first), "=Mini=\r\n\r\n[Main]\r\n 1\t001\r\n\r\n[Side]\r\n");

  struct Step {
    const char* name;
    std::function<void()> take;
    bool kept;  // the deck differs from its file
  };
  const Step steps[] = {
      {"add", [&] { TPluginGUI::SelectRow(cards, 2); Press(cards, Qt::Key_Return); }, true},
      {"move", [&] { TPluginGUI::SelectRow(deck, 0); Press(deck, Qt::Key_Down, Qt::ControlModifier); }, true},
      {"remove", [&] { Press(deck, Qt::Key_Delete); }, true},
      {"undo", [&] { Press(cards, Qt::Key_Z, Qt::ControlModifier); }, true},
      {"redo", [&] { Press(cards, Qt::Key_Y, Qt::ControlModifier); }, true},
      {"paste", [&] { QGuiApplication::clipboard()->setText(QStringLiteral("2 Beta")); Press(cards, Qt::Key_V, Qt::ControlModifier); }, true},
      {"save", [&] { ChooseFileInDialog(folder_.NativePath("deck.txt")); Press(cards, Qt::Key_S, Qt::ControlModifier); }, false},
      {"add after saving", [&] { TPluginGUI::SelectRow(cards, 0); Press(cards, Qt::Key_Return); }, true},
      {"undo to the file", [&] { Press(cards, Qt::Key_Z, Qt::ControlModifier); }, false},
      {"new", [&] { Press(cards, Qt::Key_N, Qt::ControlModifier); }, false},
      {"open", [&] { ChooseFileInDialog(folder_.NativePath("deck.txt")); Press(cards, Qt::Key_O, Qt::ControlModifier); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.take();
    const std::string journal = JournalAfterTheMoment(*window);
    if (step.kept) {
      EXPECT_EQ(DeckPart(journal), deckFile());
    } else {
      EXPECT_EQ(journal, "");
      EXPECT_FALSE(std::filesystem::exists(NativePath(window->Recovery().Journal().Path())));
    }
  }
}

// A journal left behind is offered at the next start, naming the game, the
// deck file and the time; brought back, the deck is as it was, changed, with
// its file. Declined, the journal stays as the previous recovery.
TEST_F(WindowTest, ADeckLeftBehindIsOfferedAndBroughtBack) {
  const std::u16string red = folder_.Path("red.txt");
  folder_.Write("recovery-old.txt", "=Mini=\r\n;velqorandis recovery\r\n;file=" + ToUtf8(red) +
                                        "\r\n;time=2026-12-13 04:40:12\r\n\r\n[Main]\r\n 2\t003\r\n 1\t001\r\n\r\n[Side]\r\n");
  QString asked;
  folder_.Write("Velqorandis.ini", "[System]\r\nTcgName=Mini\r\n");
  AnswerMessage(QMessageBox::Yes, &asked);
  auto window = Start();
  EXPECT_EQ(asked, QStringLiteral("デッキの復元|前回、保存していないデッキを残したまま終了しました。\n\nゲーム: Mini\nデッキ: ") +
                       QString::fromStdU16String(red) +
                       QStringLiteral("\n時刻: 2026-12-13 04:40:12\n\nこのデッキを復元しますか？"));
  EXPECT_EQ(DeckEntries(*window), (Cells{"003x2", "001x1"}));
  EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("変更あり"));
  EXPECT_EQ(window->Plugin().DeckFileName(), red);
  EXPECT_FALSE(std::filesystem::exists(folder_.NativePath("recovery-old.txt")));
  // The deck brought back is the live journal's now.
  EXPECT_EQ(DeckPart(JournalAfterTheMoment(*window)), "=Mini=\r\n\r\n[Main]\r\n 2\t003\r\n 1\t001\r\n\r\n[Side]\r\n");
  window.reset();

  folder_.Write("recovery-old.txt", "=Mini=\r\n;velqorandis recovery\r\n;time=t\r\n[Main]\r\n 1\t002\r\n");
  AnswerMessage(QMessageBox::No, &asked);
  window = Start();
  EXPECT_TRUE(asked.contains(QStringLiteral("デッキ: 新しいデッキ")));
  EXPECT_EQ(DeckEntries(*window), Cells{});
  EXPECT_TRUE(std::filesystem::exists(folder_.NativePath("recovery-previous.txt")));
  window.reset();
  window = Start();  // answered: not offered again
}

// A journal that another running program holds is its own, and not offered.
TEST_F(WindowTest, TheJournalOfAnotherRunningProgramIsNotOffered) {
  TRecoveryJournal other(folder_.Path(""), u"other");
  ASSERT_TRUE(other.Write("=Mini=\r\n;velqorandis recovery\r\n;time=t\r\n[Main]\r\n 1\t002\r\n"));
  auto window = Start();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(DeckEntries(*window), Cells{});
  EXPECT_TRUE(std::filesystem::exists(NativePath(other.Path())));
}

// SIGTERM ends the program as closing its window does, without asking: the
// settings are written, and the unsaved deck stays in the journal.
TEST_F(WindowTest, ASignalEndsTheWindowInOrderAndKeepsTheDeck) {
  auto window = Start();
  window->show();
  window->resize(900, 650);
  window->Plugin().AddCardToDeck(1, 0);
  window->DeckChanged();
  const std::u16string journal = window->Recovery().Journal().Path();
  {
    const TSignalEnd end([&window] { window->EndWithoutAsking(); }, nullptr);
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window->isVisible(); }, 2000));
  }
  window.reset();
  EXPECT_EQ(TIniFile(folder_.Path("Velqorandis.ini")).ReadInteger(u"System", u"Width", 0), 900);
  EXPECT_EQ(DeckPart(Read(journal)), "=Mini=\r\n\r\n[Main]\r\n 1\t002\r\n\r\n[Side]\r\n");
  // The next start offers it.
  AnswerMessage(QMessageBox::Yes);
  window = Start();
  EXPECT_EQ(DeckEntries(*window), (Cells{"002x1"}));
}

// A journal that cannot be written (a full disk) leaves the one before it
// whole, and is said once, not at every change.
TEST_F(WindowTest, AJournalThatCannotBeWrittenIsSaidOnce) {
  auto window = Start();
  TPluginGUI::SelectRow(window->CardList(), 0);
  Press(window->CardList(), Qt::Key_Return);
  const std::string before = JournalAfterTheMoment(*window);
  ASSERT_NE(before, "");
  QString told;
  {
    const FileSizeLimit full(16);
    AnswerMessage(QMessageBox::Ok, &told);
    Press(window->CardList(), Qt::Key_Return);
    EXPECT_EQ(JournalAfterTheMoment(*window), before);
    Press(window->CardList(), Qt::Key_Return);  // said once
    EXPECT_EQ(JournalAfterTheMoment(*window), before);
  }
  EXPECT_TRUE(told.contains(QStringLiteral("に書き込めません")));
  window->Plugin().NewDeck();
}

// The deck open at a normal end is opened again at the next start, as its
// file has it, and each game keeps its sort; the switch turns it off.
TEST_F(WindowTest, TheLastSessionComesBack) {
  const std::u16string deck = folder_.Write("decks/one.txt", "=Mini=\r\n[Main]\r\n 2\t002\r\n");
  {
    auto window = Start();
    window->DeckCommands().LoadDeck(deck);
    QHeaderView* header = window->CardList()->horizontalHeader();
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    }
    EXPECT_TRUE(window->close());
  }
  {
    auto window = Start();
    EXPECT_EQ(DeckEntries(*window), (Cells{"002x2"}));
    EXPECT_EQ(window->StatusPanel(1)->text(), QString());
    EXPECT_EQ(window->Plugin().DeckFileName(), deck);
    EXPECT_EQ(window->SortColumn(), 1);
    EXPECT_TRUE(window->SortDescending());
    EXPECT_EQ(Column(window->CardList(), 1), (Cells{"10", "9", "3"}));  // descending, digits as numbers
  }
  TIniFile(folder_.Path("Velqorandis.ini")).WriteString(u"Session", u"ReopenLastDeck", u"0");
  auto window = Start();
  EXPECT_EQ(DeckEntries(*window), Cells{});
}
