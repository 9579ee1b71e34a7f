// velqorandis-cli's sample hands and draw odds, run as a child process on a
// small game.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TestFiles.h"

namespace {

using nlohmann::json;

// A deck of ten cards in Main (four 001, two 002, four 003) and one in Side;
// 001 and 002 are red, 003 blue.
class TryGame {
 public:
  // Each instance writes its own game definition, card list and deck into a fresh folder, so tests
  // never share files; card 002's colour carries markup that the odds grouping must strip to count
  // it as Red.
  TryGame() {
    folder.Write("try.ini",
                 "[System]\r\nName=Try\r\nUniqueKey=No\r\nCardList=cards.txt\r\n"
                 "[Param00]\r\nKey=No\r\nName=Number\r\nType=1\r\n"
                 "[Param01]\r\nKey=Color\r\nName=Colour\r\nType=3\r\n"
                 "[DeckLayer00]\r\nName=Main\r\nTotalLimit=60\r\nItemLimit=4\r\n"
                 "[DeckLayer01]\r\nName=Side\r\nTotalLimit=15\r\nItemLimit=4\r\n");
    folder.Write("cards.txt",
                 "[CardData1]\r\nNo=001\r\nColor=Red\r\n[CardData2]\r\nNo=002\r\nColor=<b>Red</b>\r\n"
                 "[CardData3]\r\nNo=003\r\nColor=Blue\r\n");
    folder.Write("deck.txt", "=Try=\r\n[Main]\r\n 4\t001\r\n 2\t002\r\n 4\t003\r\n[Side]\r\n 1\t002\r\n");
  }
  // Positional arguments are the command, the game file and the deck file, in that order; options
  // are appended after them with With.
  Args Call(const std::string& command) const {
    return {command, folder.NativePath("try.ini"), folder.NativePath("deck.txt")};
  }

  TempFolder folder;
};

// The call is taken by value, so each case extends its own copy and the Args from Call stay
// untouched.
Args With(Args call, const Args& options) {
  call.insert(call.end(), options.begin(), options.end());
  return call;
}

// Only lines ended by a newline are kept, so a last fragment without one is dropped; sorting lets
// shuffled hands be compared as multisets, and empty output gives an empty vector.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The size is asserted first so indexing below stays in range; 1e-10 allows for the ten decimal
// digits the tool prints.
void ExpectChances(const json& p, const std::vector<double>& expected) {
  ASSERT_EQ(p.size(), expected.size()) << p;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(p[i].get<double>(), expected[i], 1e-10) << i;
}

}  // namespace

TEST(CliHand, DealsTheSameHandForTheSameSeed) {
  const TryGame game;
  const Outcome hand = RunCli(With(game.Call("hand"), {"--hand", "3", "--seed", "42"}));
  EXPECT_EQ(hand.status, 0) << hand.err;
  EXPECT_EQ(hand.out, "003\n001\n002\n");
  EXPECT_EQ(hand.err, "");
  EXPECT_EQ(RunCli(With(game.Call("hand"), {"--seed", "42", "--hand", "3"})).out, hand.out);
  // Without --hand the same seed deals the usual seven, and its first three lines must equal the
  // three-card hand, so the hand is the top of one seeded shuffle.
  EXPECT_EQ(RunCli(With(game.Call("hand"), {"--seed", "42"})).out.substr(0, hand.out.size()), hand.out);

  struct Case {
    Args options;
    std::vector<std::string> cards;  // sorted
  };
  const std::vector<std::string> all = {"001", "001", "001", "001", "002", "002", "003", "003", "003", "003"};
  // A hand of 20 is larger than the layer's ten cards and yields all ten; layer 1 holds the single
  // 002; a hand of 0 prints nothing.
  const Case cases[] = {
      {{"--hand", "20", "--seed", "1"}, all},  // the whole layer, shuffled
      {{"--layer", "1"}, {"002"}},
      {{"--hand", "0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    const Outcome run = RunCli(With(game.Call("hand"), c.options));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SortedLines(run.out), c.cards);
  }
  EXPECT_EQ(SortedLines(RunCli(game.Call("hand")).out).size(), 7u);  // seven cards, seeded by the clock
}

// Four copies of ten, three cards: 1 - C(6,3)/C(10,3) = 5/6; then 13/14 and
// 41/42 after one and two draws. Two copies: 8/15, 2/3, 7/9. Six: 29/30,
// 209/210, 1.
TEST(CliOdds, PrintsTheOddsOfEachEntryAndGroupAsJson) {
  const TryGame game;
  const Outcome run = RunCli(With(game.Call("odds"), {"--hand", "3", "--draws", "2", "--by", "Color"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Checks the printed text, not the parsed number: 5/6 must appear as 0.8333333333 followed by a
  // comma.
  EXPECT_NE(run.out.find("0.8333333333,"), std::string::npos) << run.out;  // ten digits
  const json odds = json::parse(run.out);
  EXPECT_EQ(odds["layer"], 0);
  EXPECT_EQ(odds["cards"], 10);
  EXPECT_EQ(odds["hand"], 3);
  EXPECT_EQ(odds["draws"], 2);
  EXPECT_EQ(odds["atLeast"], 1);
  ASSERT_EQ(odds["entries"].size(), 3u);
  const json& entries = odds["entries"];
  EXPECT_EQ(entries[0]["key"], "001");
  EXPECT_EQ(entries[0]["copies"], 4);
  // The p array has draws + 1 values: the chance in the opening hand, then after each draw, here
  // 5/6, 13/14 and 41/42.
  ExpectChances(entries[0]["p"], {5.0 / 6, 13.0 / 14, 41.0 / 42});
  EXPECT_EQ(entries[1]["key"], "002");
  ExpectChances(entries[1]["p"], {8.0 / 15, 2.0 / 3, 7.0 / 9});
  ASSERT_EQ(odds["groups"].size(), 2u);
  // Groups come in order of value, Blue before Red; Red sums 001's four copies and 002's two into
  // six.
  EXPECT_EQ(odds["groups"][0]["value"], "Blue");
  ExpectChances(odds["groups"][0]["p"], {5.0 / 6, 13.0 / 14, 41.0 / 42});
  EXPECT_EQ(odds["groups"][1]["value"], "Red");  // markup removed
  EXPECT_EQ(odds["groups"][1]["copies"], 6);
  ExpectChances(odds["groups"][1]["p"], {29.0 / 30, 209.0 / 210, 1});
}

// A hand of seven and five draws, cut to the three cards left; no groups
// without --by.
TEST(CliOdds, TakesTheUsualHandAndCutsTheDrawsToTheDeck) {
  const TryGame game;
  // The hand defaults to seven and the five default draws are cut to the 10 - 7 = 3 cards left,
  // giving four chances per entry.
  const Outcome run = RunCli(With(game.Call("odds"), {"--at-least", "2"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const json odds = json::parse(run.out);
  EXPECT_EQ(odds["hand"], 7);
  EXPECT_EQ(odds["draws"], 3);
  EXPECT_EQ(odds["atLeast"], 2);
  EXPECT_FALSE(odds.contains("groups"));
  // Two copies of ten among seven cards: 1 - (C(8,7) + 2 C(8,6)) / C(10,7) = 7/15.
  ExpectChances(odds["entries"][1]["p"], {7.0 / 15, 28.0 / 45, 4.0 / 5, 1});
}

TEST(CliTry, RefusesWrongCallsAndFailedLoads) {
  const TryGame game;
  struct Case {
    Args call;
    int status;
    std::string message;
  };
  // Wrong calls exit with 2 and a message, a deck that cannot be read exits with 1; in every case
  // nothing goes to standard output.
  const Case cases[] = {
      {With(game.Call("hand"), {"--layer", "2"}), 2, "the deck has no layer 2"},
      {With(game.Call("odds"), {"--layer", "-1"}), 2, "the deck has no layer -1"},
      {With(game.Call("odds"), {"--by", "Nope"}), 2, "the game has no parameter Nope"},
      {With(game.Call("hand"), {"--hand", "-1"}), 2, "Usage:"},
      {With(game.Call("hand"), {"--seed", "-1"}), 2, "Usage:"},
      {With(game.Call("hand"), {"--seed", "18446744073709551616"}), 2, "not a whole number from 0 to 2^64 - 1"},
      {With(game.Call("odds"), {"--draws", "-1"}), 2, "Usage:"},
      {With(game.Call("odds"), {"--at-least", "x"}), 2, "Usage:"},
      {{"hand", game.folder.NativePath("try.ini")}, 2, "Usage:"},
      {{"odds", game.folder.NativePath("try.ini"), game.folder.NativePath("missing.txt")}, 1, "ファイルを開けませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.call));
    const Outcome run = RunCli(c.call);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}
