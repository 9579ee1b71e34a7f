// The recovery journal: its bytes (a deck file that says what it is), the
// journals that no running program holds, and the deck brought back from one.
#include <gtest/gtest.h>

#include <filesystem>

#include "PluginFixture.h"
#include "common/Text.h"
#include "deck/RecoveryJournal.h"

namespace {

class RecoveryJournalTest : public ::testing::Test {
 protected:
  RecoveryJournalTest() : plugin_(game_.PluginFolder()) {
    plugin_.Load(game_.Definition());
    plugin_.FillAllCards();
    plugin_.AddCardToDeck(0, 0);
    plugin_.AddCardToDeck(0, 0);
    plugin_.AddCardToDeck(4, 1);
  }

  std::u16string Folder() const { return game_.folder.Path("state/"); }

  MiniGame game_;
  RecordingPlugin plugin_;
};

}  // namespace

TEST_F(RecoveryJournalTest, IsADeckFileThatSaysWhatItIs) {
  const std::string bytes = RecoveryBytes(u"Mini", u"/decks/red.txt", u"2026-12-13 04:40:12", plugin_.Deck());
  EXPECT_EQ(bytes,
            "=Mini=\r\n;velqorandis recovery\r\n;file=/decks/red.txt\r\n;time=2026-12-13 04:40:12\r\n"
            "\r\n[Main]\r\n 2\t001\r\n\r\n[Side]\r\n 1\t005\r\n");
  // Opened by hand as a deck file, it is the deck.
  const std::u16string journal = game_.folder.Write("journal.txt", bytes);
  const std::string before = DeckSummary(plugin_.Deck());
  plugin_.NewDeck();
  ASSERT_TRUE(plugin_.LoadDeck(journal));
  EXPECT_EQ(DeckSummary(plugin_.Deck()), before);
  EXPECT_EQ(ReadRecovery(bytes), (TRecovery{u"", u"Mini", u"/decks/red.txt", u"2026-12-13 04:40:12"}));
}

TEST_F(RecoveryJournalTest, KeepsAnyFileNameOnItsOwnLine) {
  struct Case {
    std::u16string deckFile;
  };
  const Case cases[] = {{u""}, {u"/デッキ/赤.txt"}, {u"/a\n3 X\r\n[Main]/b%41.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.deckFile));
    const std::string bytes = RecoveryBytes(u"Mini", c.deckFile, u"t", plugin_.Deck());
    ASSERT_TRUE(ReadRecovery(bytes));
    EXPECT_EQ(ReadRecovery(bytes)->deckFile, c.deckFile);
    RecordingPlugin reader(game_.PluginFolder());
    reader.Load(game_.Definition());
    ASSERT_TRUE(reader.LoadDeck(game_.folder.Write("journal.txt", bytes)));
    EXPECT_EQ(DeckSummary(reader.Deck()), "Main:001x2 Side:005x1");  // a file name adds no card
  }
  EXPECT_FALSE(ReadRecovery("=Mini=\r\n[Main]\r\n 1\t001\r\n"));  // a deck file, no journal
  EXPECT_FALSE(ReadRecovery(""));
}

// A journal that a running program holds is not offered; once that program
// is gone (its lock let go, the journal left behind), it is.
TEST_F(RecoveryJournalTest, OffersOnlyTheJournalsOfProgramsThatAreGone) {
  const std::string bytes = RecoveryBytes(u"Mini", u"", u"2026-12-13 04:40:12", plugin_.Deck());
  auto running = std::make_unique<TRecoveryJournal>(Folder(), u"101");
  ASSERT_TRUE(running->Write(bytes));
  TRecoveryJournal other(Folder(), u"102");
  ASSERT_TRUE(other.Write(RecoveryBytes(u"Mini", u"", u"2026-12-13 05:00:00", plugin_.Deck())));
  EXPECT_TRUE(TRecoveryJournal::Orphans(Folder()).empty());  // both programs run

  const std::u16string path = running->Path();
  running.reset();  // ended without removing its journal, as a kill does
  const std::vector<TRecovery> orphans = TRecoveryJournal::Orphans(Folder());
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0], (TRecovery{path, u"Mini", u"", u"2026-12-13 04:40:12"}));

  // Declined, it stays as the previous recovery and is not offered again.
  ASSERT_TRUE(TRecoveryJournal::KeepAsPrevious(orphans[0]));
  EXPECT_TRUE(TRecoveryJournal::Orphans(Folder()).empty());
  EXPECT_TRUE(std::filesystem::exists(game_.folder.NativePath("state/recovery-previous.txt")));
  EXPECT_FALSE(std::filesystem::exists(game_.folder.NativePath("state/recovery-101.lock")));
}

TEST_F(RecoveryJournalTest, AJournalRemovedLeavesNothingBehind) {
  {
    TRecoveryJournal journal(Folder(), u"7");
    ASSERT_TRUE(journal.Write("=Mini=\r\n;velqorandis recovery\r\n"));
    journal.Remove();
  }
  EXPECT_TRUE(std::filesystem::is_empty(game_.folder.NativePath("state")));
  {
    TRecoveryJournal journal(Folder(), u"8");
    ASSERT_TRUE(journal.Write(RecoveryBytes(u"Mini", u"", u"t", plugin_.Deck())));
  }
  const std::vector<TRecovery> orphans = TRecoveryJournal::Orphans(Folder());
  ASSERT_EQ(orphans.size(), 1u);
  TRecoveryJournal::Discard(orphans[0]);
  EXPECT_TRUE(std::filesystem::is_empty(game_.folder.NativePath("state")));
}

// Brought back, the deck is the journal's, marked changed, with the file it
// came from; saving it clears the mark.
TEST_F(RecoveryJournalTest, ADeckBroughtBackIsChangedAndKnowsItsFile) {
  const std::u16string saved = game_.folder.Path("red.txt");
  const std::u16string journal =
      game_.folder.Write("journal.txt", RecoveryBytes(u"Mini", saved, u"t", plugin_.Deck()));
  plugin_.NewDeck();
  ASSERT_TRUE(plugin_.RestoreDeck(journal, saved));
  EXPECT_EQ(DeckSummary(plugin_.Deck()), "Main:001x2 Side:005x1");
  EXPECT_TRUE(plugin_.Deck().IsChanged());
  EXPECT_EQ(plugin_.DeckFileName(), saved);
  plugin_.AddCardToDeck(2, 0);
  plugin_.UndoDeck();
  EXPECT_TRUE(plugin_.Deck().IsChanged());  // still not as any file has it
  ASSERT_TRUE(plugin_.SaveDeck(saved));
  EXPECT_FALSE(plugin_.Deck().IsChanged());
}
