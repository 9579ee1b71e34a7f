/*
 * Checks the deck file format end to end through a RecordingPlugin built on the small MiniGame
 * definition, with its whole card list filled in. LoadDeck writes the given bytes to deck.txt and
 * reads them back. Entries flattens the resulting deck into "layer/key/count" strings, so a whole
 * deck compares in one expectation. The cases cover the saved layout, how card lines are parsed,
 * errors that refuse a file without touching the open deck, notes on copies the limits cut, long
 * or binary input, failed saves, and counts near the 32-bit maximum.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "common/Text.h"

namespace {

class DeckFileTest : public ::testing::Test {
 protected:
  // The definition is loaded and the card list filled before any test body runs, so the rows
  // passed to AddCardToDeck pick cards in card-list order: row 0 is 001 and row 2 is 003.
  DeckFileTest() : plugin_(game_.PluginFolder()) {
    plugin_.Load(game_.Definition());
    plugin_.FillAllCards();
  }

  // Every call overwrites the same deck.txt, so a test may load several files in turn. An empty
  // optional means the file was refused; otherwise it holds the notes about copies not kept.
  std::optional<TDeckLoadReport> LoadDeck(std::string_view bytes) {
    return plugin_.LoadDeck(game_.folder.Write("deck.txt", bytes));
  }

  // One line per entry: layer/key/count.
  std::vector<std::string> Entries() const {
    // Layers and entries are walked in stored order, so the strings check order as well. An empty
    // layer adds nothing, which is why an empty deck equals an empty list.
    std::vector<std::string> lines;
    for (int32_t i = 0; i < plugin_.Deck().LayerCount(); ++i) {
      const TDeckLayer& layer = plugin_.Deck().Layer(i);
      for (int32_t e = 0; e < layer.EntryCount(); ++e) {
        lines.push_back(ToUtf8(layer.Name()) + "/" + ToUtf8(layer.Entry(e).Key()) + "/" +
                        std::to_string(layer.Entry(e).Count()));
      }
    }
    return lines;
  }

  // game_ is declared before plugin_ so that it is built first, because plugin_'s constructor
  // reads game_.PluginFolder().
  MiniGame game_;
  RecordingPlugin plugin_;
};

using Lines = std::vector<std::string>;

}  // namespace

// Three copies of row 2 and then one of row 0 give 003 before 001, so the file keeps the order of
// adding, not key order. The file uses CRLF line ends and starts with a "=Mini=" line. Each layer
// heading has a blank line before it, and the empty Side heading is written too. A one-digit count
// gets a leading blank before the tab and key. DeckText holds the same body with LF line ends and
// no game line.
TEST_F(DeckFileTest, SavesTheExactFormat) {
  plugin_.AddCardToDeck(2, 0);
  plugin_.AddCardToDeck(2, 0);
  plugin_.AddCardToDeck(2, 0);
  plugin_.AddCardToDeck(0, 0);
  ASSERT_TRUE(plugin_.SaveDeck(game_.folder.Path("out.txt")));
  EXPECT_EQ(game_.folder.Read("out.txt"), "=Mini=\r\n\r\n[Main]\r\n 3\t003\r\n 1\t001\r\n\r\n[Side]\r\n");
  EXPECT_FALSE(plugin_.Deck().IsChanged());
  EXPECT_EQ(plugin_.DeckText(), u"\n[Main]\n 3\t003\n 1\t001\n\n[Side]\n");
}

TEST_F(DeckFileTest, LoadsWhatItSaved) {
  for (int i = 0; i < 5; ++i) plugin_.AddCardToDeck(0, 0);
  // The Side entries are added as 005 and then 004, and they come back in that order, not sorted.
  plugin_.AddCardToDeck(4, 1);
  plugin_.AddCardToDeck(3, 1);
  ASSERT_TRUE(plugin_.SaveDeck(game_.folder.Path("deck.txt")));
  plugin_.NewDeck();
  ASSERT_TRUE(plugin_.LoadDeck(game_.folder.Path("deck.txt")));
  // Five copies, allowed by the card's own Limit above the layer's 3, come back as five.
  EXPECT_EQ(Entries(), (Lines{"Main/001/5", "Side/005/1", "Side/004/1"}));
  EXPECT_FALSE(plugin_.Deck().IsChanged());
  EXPECT_TRUE(plugin_.messages.empty());
}

// Leading blanks are skipped and words after the key are ignored, so "  1 B extra" gives B/1.
// Counts of 0 or below add nothing (C, D), and lines that do not start with a count are skipped. A
// bare "7" yields an entry with an empty key, "+1" reads as 1, and "12F" splits into count 12 and
// key F. Keys outside the card list are still kept: 7 and 12 are cut to 3 in Main, and both huge
// Side counts are cut to 2.
TEST_F(DeckFileTest, ReadsCardLinesAsCountAndKey) {
  ASSERT_TRUE(LoadDeck("=Mini=\n[Main]\n2\tA\n  1 B extra\n0\tC\n-2\tD\n\nnot a line\n7\n+1 E\n12F\n[Side]\n"
                       "99999999999 G\n2147483647 H\n"));
  EXPECT_EQ(Entries(), (Lines{"Main/A/2", "Main/B/1", "Main//3", "Main/E/1", "Main/F/3", "Side/G/2", "Side/H/2"}));
}

TEST_F(DeckFileTest, EndsWhereTheFileEnds) {
  EXPECT_TRUE(LoadDeck("=Mini=\r\n"));
  EXPECT_EQ(Entries(), Lines{});
  EXPECT_TRUE(LoadDeck("=Mini=\r\n[Main]\r\n 3\t003\r\n"));
  EXPECT_EQ(Entries(), (Lines{"Main/003/3"}));
  EXPECT_TRUE(LoadDeck(""));  // no header at all: an empty deck
}

TEST_F(DeckFileTest, FailsWithItsMessages) {
  struct Case {
    std::string file;
    TDeckLoadError message;
  };
  // Layer headings must come after the game line and follow the definition's order, Main then
  // Side. A missing closing "=" is reported as a wrong game, a missing "]" as a wrong layer, and a
  // second game line is refused wherever it appears.
  const Case cases[] = {
      {"=Mini=\n=Mini=\n", TDeckLoadError::kSecondGameName},
      {"=Mini=\n[Main]\n=Mini=\n", TDeckLoadError::kSecondGameName},
      {"=Other=\n[Main]\n", TDeckLoadError::kWrongGame},
      {"=Mini\n", TDeckLoadError::kWrongGame},
      {"=Mini=\n[Side]\n", TDeckLoadError::kWrongLayer},
      {"=Mini=\n[Main\n", TDeckLoadError::kWrongLayer},
      {"=Mini=\n[Main]\n[Side]\n[Third]\n", TDeckLoadError::kWrongLayer},  // after the last layer
      {"[Main]\n=Mini=\n", TDeckLoadError::kWrongLayer},                   // before the header
      {"=Mini=\n1 A\n[Main]\n", TDeckLoadError::kWrongLayer},              // a card before any layer
      {"1 A\n", TDeckLoadError::kWrongLayer},
  };
  // Each case starts from a one-copy deck marked changed, so the test can see that a refused file
  // leaves both the entries and the mark as they were, with exactly one message.
  for (const Case& c : cases) {
    plugin_.messages.clear();
    plugin_.NewDeck();
    plugin_.AddCardToDeck(0, 0);
    EXPECT_FALSE(LoadDeck(c.file)) << c.file;
    EXPECT_EQ(plugin_.messages, std::vector<TDeckLoadError>{c.message}) << c.file;
    // The deck in the window is not lost to a file that cannot be read.
    EXPECT_EQ(Entries(), Lines{"Main/001/1"}) << c.file;
    EXPECT_TRUE(plugin_.Deck().IsChanged());
  }
  // fileGame stays empty until a file names a game; after the wrong-game load it holds the name
  // found between the "=" signs.
  EXPECT_EQ(plugin_.fileGame, u"");
  LoadDeck("=Other=\n[Main]\n");
  EXPECT_EQ(plugin_.fileGame, u"Other");  // the message can say which game the file is for
  plugin_.messages.clear();
  EXPECT_FALSE(plugin_.LoadDeck(game_.folder.Path("missing.txt")));
  EXPECT_EQ(plugin_.messages, std::vector<TDeckLoadError>{TDeckLoadError::kCannotOpen});
  EXPECT_EQ(Entries(), (Lines{"Main/001/1"}));
  plugin_.UndoDeck();  // a load that failed is no step of the history
  EXPECT_EQ(Entries(), Lines{});
}

// Copies that a limit cuts and keys that the card list does not hold are
// told, per layer and key, with the copies in the file and those kept.
TEST_F(DeckFileTest, TellsWhatItCouldNotKeep) {
  struct Case {
    const char* file;
    const char* deck;
    TDeckLoadReport notes;
  };
  // In the third case, 5 + 3 copies leave room for only 2 of Main's total of 10, so 005 keeps 2 of
  // 3. In the fourth, two "2 003" lines are summed to 4 in the note and cut to 3, and 002 is noted
  // with none kept. The last field is false only for 999, the one key the card list does not hold.
  const Case cases[] = {
      {"=Mini=\n[Main]\n5 001\n3 003\n", "Main:001x5,003x3 Side:", {}},  // the card's own limit, then the layer's
      {"=Mini=\n[Main]\n6 001\n2 999\n1 999\n[Side]\n6 004\n", "Main:001x5,999x3 Side:004x4",
       {{0, u"001", 6, 5, true}, {0, u"999", 3, 3, false}, {1, u"004", 6, 4, true}}},
      {"=Mini=\n[Main]\n5 001\n3 003\n3 005\n", "Main:001x5,003x3,005x2 Side:", {{0, u"005", 3, 2, true}}},
      {"=Mini=\n[Main]\n2 003\n2 003\n1 002\n", "Main:003x3 Side:", {{0, u"003", 4, 3, true}, {0, u"002", 1, 0, true}}},
      {"=Mini=\n[Main]\n[Side]\n1 999\n3 005\n", "Main: Side:999x1,005x2",
       {{1, u"999", 1, 1, false}, {1, u"005", 3, 2, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::optional<TDeckLoadReport> notes = LoadDeck(c.file);
    ASSERT_TRUE(notes);
    EXPECT_EQ(DeckSummary(plugin_.Deck()), c.deck);
    EXPECT_EQ(*notes, c.notes);
    // A load that cut copies still leaves the deck marked unchanged.
    EXPECT_FALSE(plugin_.Deck().IsChanged());
  }
}

TEST_F(DeckFileTest, ReadsLongLinesInPiecesAndCutsLongKeys) {
  // A 300-character key is kept to its first 127 characters. A line of 5000 blanks still yields
  // the card written after them, and exactly two entries come back, so no leftover part of a long
  // line becomes a card.
  const std::string longKey(300, 'k');
  ASSERT_TRUE(LoadDeck("=Mini=\n[Main]\n1 " + longKey + "\n" + std::string(5000, ' ') + "1 X\n"));
  const Lines entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "Main/" + std::string(127, 'k') + "/1");
  EXPECT_EQ(entries[1], "Main/X/1");  // in the piece after 1023 bytes of blanks
  // The explicit length of 20 keeps the embedded NUL byte inside the string, where a plain C
  // string would end.
  EXPECT_TRUE(LoadDeck(std::string("=Mini=\n[Main]\n\x01\xFF\x80\0\x81 9\n", 20)));  // binary bytes are no card lines
  EXPECT_EQ(Entries(), Lines{});
}

TEST_F(DeckFileTest, KeepsTheOldFileWhenASaveFails) {
  plugin_.AddCardToDeck(0, 0);
  // A read-only folder, and a read-only file in a folder that may be written.
  const std::u16string inReadOnlyFolder = game_.folder.Write("ro/deck.txt", "=Mini=\r\n");
  // Mode 0555 on the folder forbids creating files in it, and 0444 on the file forbids rewriting
  // it. honour lives to the end of the test, so it covers both saves.
  chmod(game_.folder.NativePath("ro").c_str(), 0555);
  const std::u16string readOnlyFile = game_.folder.Write("rw/deck.txt", "=Mini=\r\n");
  chmod(game_.folder.NativePath("rw/deck.txt").c_str(), 0444);
  HonourFilePermissions honour;
  for (const std::u16string& path : {inReadOnlyFolder, readOnlyFile}) {
    EXPECT_FALSE(plugin_.SaveDeck(path));
    // The path is made relative again by dropping the folder prefix. The old file must still hold
    // only its header, and the deck must stay marked changed.
    EXPECT_EQ(game_.folder.Read(ToUtf8(path.substr(game_.folder.Path("").size()))), "=Mini=\r\n");
    EXPECT_TRUE(plugin_.Deck().IsChanged());
  }
}

TEST_F(DeckFileTest, WritesJapaneseAndPercentSignsUnchanged) {
  TempFolder folder;
  RecordingPlugin plugin(folder.Path("Plugin/"));
  // The game name, layer name and key mix non-ASCII bytes with percent signs, and the expected
  // file repeats them byte for byte. Limits of 200 admit all 100 copies, and a three-digit count
  // gets no leading blank.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/j.ini",
      "[System]\nName=\x83\x51\x81\x5B\x83\x80%s\n[DeckLayer00]\nName=\x83\x81\x83\x43\x83\x93%d\nTotalLimit=200\nItemLimit=200\n"
      "[CardData]\nNo=%n\x8E\x9A\n")));
  plugin.FillAllCards();
  for (int i = 0; i < 100; ++i) plugin.AddCardToDeck(0, 0);
  ASSERT_TRUE(plugin.SaveDeck(folder.Path("deck.txt")));
  EXPECT_EQ(folder.Read("deck.txt"), "=\x83\x51\x81\x5B\x83\x80%s=\r\n\r\n[\x83\x81\x83\x43\x83\x93%d]\r\n100\t%n\x8E\x9A\r\n");
  plugin.NewDeck();
  ASSERT_TRUE(plugin.LoadDeck(folder.Path("deck.txt")));
  EXPECT_EQ(plugin.Deck().Layer(0).Entry(0).Count(), 100);
}

TEST_F(DeckFileTest, ClipboardTextShowsTheDeckListValues) {
  plugin_.AddCardToDeck(0, 0);
  plugin_.AddCardToDeck(0, 0);
  plugin_.AddCardToDeck(0, 0);
  // This load replaces the three copies added before it. 999 is not in the card list, so it prints
  // only blanks after its count, the same as the key added next.
  LoadDeck("=Mini=\n[Main]\n3 001\n[Side]\n1 999\n");
  plugin_.Deck().Layer(1).Add(u"\u00E9", 0);  // not in code page 932
  EXPECT_EQ(plugin_.DeckClipboardText(), u"\n[Main]\n  3  Alpha 3\n\n[Side]\n  1   \n  1   \n");
  EXPECT_EQ(plugin_.Deck().Layer(1).Entry(1).Key(), u"\u00E9");
}

TEST_F(DeckFileTest, SurvivesHostileFiles) {
  // One line of megabytes, read in pieces of 1023 bytes, none of them a number.
  EXPECT_TRUE(LoadDeck("=Mini=\n[Main]\n" + std::string(4 << 20, 'z')));
  EXPECT_EQ(Entries(), Lines{});
  // A huge count stops at the first copy the limits refuse.
  const auto notes = LoadDeck("=Mini=\n[Main]\n2147483647 001\n99999999999 002\n-2147483648 003\n");
  ASSERT_TRUE(notes);
  EXPECT_EQ(Entries(), (Lines{"Main/001/5"}));
  EXPECT_EQ(*notes, (TDeckLoadReport{{0, u"001", 2147483647, 5, true}, {0, u"002", 2147483647, 0, true}}));
}

TEST_F(DeckFileTest, AHugeCountInALayerWithoutLimitsLoadsAtOnce) {
  TempFolder folder;
  RecordingPlugin plugin(folder.Path("Plugin/"));
  // With both limits at the 32-bit maximum, all 2147483647 copies go in as one entry and fill the
  // layer's total, so the "5 2" line adds no entry.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini",
      "[System]\nName=G\n[DeckLayer00]\nName=A\nTotalLimit=2147483647\nItemLimit=2147483647\n[CardData]\nNo=1\n")));
  ASSERT_TRUE(plugin.LoadDeck(folder.Write("deck.txt", "=G=\n[A]\n2147483647 1\n5 2\n")));
  EXPECT_EQ(plugin.Deck().Layer(0).Entry(0).Count(), 2147483647);
  EXPECT_EQ(plugin.Deck().Layer(0).EntryCount(), 1);  // the layer is full
}

TEST_F(DeckFileTest, AHugeOwnLimitIsBoundByTheLayer) {
  TempFolder folder;
  RecordingPlugin plugin(folder.Path("Plugin/"));
  // The per-card limit is 1, yet seven copies go in: the card's own Limit, too large for 32 bits,
  // takes its place and is bound by TotalLimit 7. AddCardToDeck returns a negative value once a
  // copy is refused, which ends the loop.
  ASSERT_TRUE(plugin.Load(folder.Write("Plugin/g.ini",
      "[System]\nName=G\n[DeckLayer00]\nName=A\nTotalLimit=7\nItemLimit=1\n[CardData]\nNo=1\nLimit=99999999999\n")));
  plugin.FillAllCards();
  int copies = 0;
  while (plugin.AddCardToDeck(0, 0) >= 0) ++copies;
  EXPECT_EQ(copies, 7);
}
