// velqorandis-cli deck --rules: each broken deck rule a line, and the exit
// status that tells whether any is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "TestFiles.h"
#include "common/CodePage.h"
#include "common/Text.h"

namespace {

const std::string kSample = SAMPLE_DIR "/sample.ini";

// Two layers, at most two copies of a card in both together and a main deck
// of exactly three; a card with its own Limit of 3.
const std::string kRules = "[DeckRules]\r\nCopyLimit=2\r\nCopyLimitLayers=0,1\r\nExactCards0=3\r\n";
const std::string kGame =
    "[System]\r\nName=Mini\r\nUniqueKey=No\r\n"
    "[Param00]\r\nKey=No\r\nName=Number\r\nType=1\r\n"
    "[Param01]\r\nKey=Name\r\nName=Card name\r\nType=1\r\n"
    "[CardListSection00]\r\nKey=Name\r\n"
    "[DeckLayer00]\r\nName=Main\r\nTotalLimit=10\r\nItemLimit=2\r\n"
    "[DeckLayer01]\r\nName=Side\r\nTotalLimit=5\r\nItemLimit=2\r\n"
    "[CardData1]\r\nNo=001\r\nName=Alpha\r\n"
    "[CardData2]\r\nNo=002\r\nName=Beta\r\nLimit=3\r\n";

}  // namespace

TEST(CliDeckRules, PrintsEachBrokenRuleAndExitsWithOne) {
  const TempFolder folder;
  const std::string game = ToUtf8(folder.Write("mini.ini", kGame + kRules));
  const std::string plain = ToUtf8(folder.Write("plain.ini", kGame));
  struct Case {
    std::string game;
    std::string deck;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {game, "=Mini=\r\n[Main]\r\n 2\t001\r\n[Side]\r\n 1\t001\r\n 2\t002\r\n", 1,
       "Alpha: 3 枚 (上限 2, MainとSideの合計)\nMain: 2 枚 (ちょうど 3 枚)\n"},
      {game, "=Mini=\r\n[Main]\r\n 2\t001\r\n 1\t002\r\n[Side]\r\n 2\t002\r\n", 0, ""},
      {plain, "=Mini=\r\n[Main]\r\n 2\t001\r\n[Side]\r\n 2\t001\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    const std::string deck = ToUtf8(folder.Write("deck.txt", c.deck));
    const Outcome run = RunCli({"deck", c.game, deck, "--rules"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CliDeckRules, KnowsTheSampleGamesRules) {
  const TempFolder folder;
  const std::string deck = ToUtf8(folder.Write(
      "deck.txt", ToCp932(u"=晶霊譚ヴェルミナ=\r\n[メインデッキ]\r\n 3\tEV-002\r\n[サイドデッキ]\r\n 1\tEV-002\r\n")));
  const Outcome run = RunCli({"deck", kSample, deck, "--rules"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "烈火の翼竜: 4 枚 (上限 3, メインデッキとサイドデッキの合計)\nメインデッキ: 3 枚 (40 枚以上)\n");
}

TEST(CliDeckRules, FailsAsTheDeckCommandDoes) {
  const TempFolder folder;
  const std::string game = ToUtf8(folder.Write("mini.ini", kGame + kRules));
  const std::string other = ToUtf8(folder.Write("other.txt", "=Other=\r\n"));
  const Outcome wrongGame = RunCli({"deck", game, other, "--rules"});
  EXPECT_EQ(wrongGame.status, 1);
  EXPECT_EQ(wrongGame.out, "");
  EXPECT_NE(wrongGame.err.find("ＴＣＧが違います"), std::string::npos) << wrongGame.err;
  // The rules and the clipboard text are two answers: one at a time.
  const Outcome both = RunCli({"deck", game, other, "--rules", "--clipboard"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.out, "");
}
