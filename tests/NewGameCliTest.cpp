// End-to-end tests of velqorandis-cli new-game: card lists written into
// scratch folders, the tool run as a child process, and what it writes loaded
// as the window loads a game.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "ImageFixtures.h"
#include "TestFiles.h"
#include "cards/CardPicture.h"
#include "cards/ImageArchive.h"
#include "common/CodePage.h"
#include "common/Text.h"
#include "gamedef/Plugin.h"

namespace {

using Texts = std::vector<std::u16string>;

// Reports whether part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A card list in a scratch folder, the tool's run on it and the game it wrote.
class NewGame {
 public:
  // The fixed arguments go first, then any options the test adds. The card list is written before
  // the tool runs.
  Outcome Run(const std::string& name, const std::string& contents, Args options = {}) {
    const Args call{"new-game", folder.NativePath(name), "--name", "Test Game", "--out", folder.NativePath("out")};
    folder.Write(name, contents);
    options.insert(options.begin(), call.begin(), call.end());
    return RunCli(options);
  }
  // The space in "Test Game" becomes an underscore in the file names the tool writes.
  std::string Game() const { return folder.NativePath("out/Test_Game.ini"); }
  bool Load() { return plugin.Load(FromUtf8(Game())); }
  // "(no card)" tells a missing card apart from a card whose value is empty.
  std::u16string Value(std::u16string_view card, std::u16string_view key) const {
    const TCardItem* item = plugin.Cards().Find(std::u16string(card));
    return item == nullptr ? u"(no card)" : std::u16string(item->Value(key));
  }

  TempFolder folder;
  TPlugin plugin{u""};
};

TEST(CliNewGame, FlattensNestedJson) {
  NewGame run;
  // Nested object keys are joined with ".". Arrays are joined with ", ", each field of an array of
  // objects on its own. Numbers keep their written form, as with "1.50".
  const Outcome made = run.Run("cards.json", R"([
    {"id": "c1", "name": "Bolt", "cost": {"red": 1, "generic": 0}, "tags": ["fast", "burn"],
     "abilities": [{"name": "Zap", "damage": 3}, {"name": "Sear", "damage": 1.50}],
     "legal": true, "banned": false, "errata": null, "empty": []},
    {"id": "c2", "name": "Bear", "cost": {"green": 2}, "power": 2}
  ])");
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_TRUE(run.Load());
  EXPECT_EQ(run.plugin.Cards().Count(), 2u);
  const std::vector<std::pair<std::u16string, std::u16string>> values = {
      {u"id", u"c1"},           {u"cost.red", u"1"},     {u"cost.generic", u"0"},           {u"tags", u"fast, burn"},
      {u"abilities.name", u"Zap, Sear"}, {u"abilities.damage", u"3, 1.50"}, {u"legal", u"true"},
      {u"banned", u"false"},    {u"errata", u""},        {u"cost.green", u""},
  };
  // cost.green is empty for c1, because a field that only another card has still gets an empty
  // value on this card.
  for (const auto& [key, value] : values) EXPECT_EQ(run.Value(u"c1", key), value) << ToUtf8(key);
  EXPECT_EQ(run.Value(u"c2", u"cost.green"), u"2");
  // Fields in the order they first appear, the later card's own ones last; an
  // empty array gives no value, null the empty one.
  Texts keys;
  for (int32_t i = 0; i < run.plugin.Params().Count(); ++i) keys.push_back(run.plugin.Params().Item(i)->Key());
  EXPECT_EQ(keys, (Texts{u"id", u"name", u"cost.red", u"cost.generic", u"tags", u"abilities.name", u"abilities.damage",
                         u"legal", u"banned", u"errata", u"cost.green", u"power"}));
}

TEST(CliNewGame, ReportsWhatItInferred) {
  NewGame run;
  // This CSV has a byte order mark, CRLF rows and a quoted field spanning two lines. Neither
  // Number nor "Card Name" is unique on its own, because "1" and "Bolt" each repeat.
  const Outcome made = run.Run("cards.csv",
                               "\xEF\xBB\xBFSet,Number,Card Name,Cost,Text\r\n"
                               "A,1,Bolt,1,\"Deal 3.\r\nFast <instant>\"\r\n"
                               "A,2,Bear,2,Vanilla \xF0\x9F\x90\xBB\r\n"
                               "B,1,Bolt,1,Reprint\r\n");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(Contains(made.out, "cards: 3\n")) << made.out;
  EXPECT_TRUE(Contains(made.out, "  Card_Name\ttext\tfrom the field \"Card Name\"\n"));
  EXPECT_TRUE(Contains(made.out, "  Cost\tnumber\n"));
  EXPECT_TRUE(Contains(made.out, "  Id\ttext\tmade for the card key\n"));
  EXPECT_TRUE(Contains(made.out, "key: Id (from Set + Number joined with \"-\", as no single field identifies every card)\n"));
  EXPECT_TRUE(Contains(made.out, "text: Text (the longest values on average)\n"));
  EXPECT_TRUE(Contains(made.out, "written as \"〓\": 1\n"));
  // The count of 2 matches the two angle brackets, which become full-width forms. The line break
  // becomes "<br>".
  EXPECT_TRUE(Contains(made.out, "full-width form: 2\n"));
  ASSERT_TRUE(run.Load());
  EXPECT_EQ(run.Value(u"A-1", u"Text"), u"Deal 3.<br>Fast ＜instant＞");
  EXPECT_EQ(run.Value(u"A-2", u"Text"), u"Vanilla 〓");

  // The window's views of it work from the command line too.
  const Outcome shown = RunCli({"show", run.Game()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(nlohmann::json::parse(shown.out)["cardCount"], 3);
  const Outcome cards = RunCli({"cards", run.Game(), "--text", "Set=B"});
  ASSERT_EQ(cards.status, 0) << cards.err;
  // "--text Set=B" keeps only the card whose Set is B, printed as tab-separated columns under a
  // header row.
  EXPECT_EQ(cards.out, "Id\tCard Name\tSet\tNumber\tCost\nB-1\tBolt\tB\t1\t1\n");
}

TEST(CliNewGame, ReadsTsvAndTakesTheGivenKeyAndText) {
  NewGame run;
  // Within a TSV the comma in "No,x" is part of the field name, which becomes "No_x".
  const Outcome made = run.Run("cards.tsv", "No,x\tName\tRules\n1\tA\tOne\n2\tB\tTwo\n",
                               {"--key", "Name", "--text", "Name,Rules"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(Contains(made.out, "key: Name (as given: Name)\n")) << made.out;
  EXPECT_TRUE(Contains(made.out, "text: Name,Rules (as given)\n"));
  ASSERT_TRUE(run.Load());
  EXPECT_EQ(run.plugin.UniqueKey(), u"Name");
  EXPECT_EQ(run.Value(u"B", u"No_x"), u"2");
}

TEST(CliNewGame, NeverReplacesAFile) {
  NewGame run;
  run.folder.Write("out/Test_Game-cards.txt", "mine");
  // An existing card-text file makes the whole run fail: it keeps its content, and the game file
  // is not written either.
  const Outcome refused = run.Run("cards.csv", "No\n1\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, "Test_Game-cards.txt already exists")) << refused.err;
  EXPECT_EQ(run.folder.Read("out/Test_Game-cards.txt"), "mine");
  EXPECT_FALSE(std::filesystem::exists(run.Game()));

  // Nor one that a link names, wherever it points.
  std::filesystem::remove(run.folder.NativePath("out/Test_Game-cards.txt"));
  // A dangling link at the game file's path must count as an existing file. Its target must not be
  // created, and the card-text file must not be written.
  std::filesystem::create_symlink(run.folder.NativePath("elsewhere.ini"), run.Game());
  EXPECT_EQ(run.Run("cards.csv", "No\n1\n").status, 1);
  EXPECT_FALSE(std::filesystem::exists(run.folder.NativePath("elsewhere.ini")));
  EXPECT_FALSE(std::filesystem::exists(run.folder.NativePath("out/Test_Game-cards.txt")));
}

TEST(CliNewGame, MakesThePictureArchive) {
  NewGame run;
  const std::string jpeg = MakeJpeg(30, 40, {200, 0, 0});
  // Its left half clear, its right half blue.
  std::vector<TRgba> halves;
  // Columns 0 to 7 of each 16-pixel row are clear, and columns 8 to 15 are opaque blue.
  for (int i = 0; i < 16 * 16; ++i) halves.push_back(i % 16 < 8 ? TRgba{0, 0, 0, 0} : TRgba{0, 0, 255, 255});
  std::string damaged = MakePng(16, 16, halves);
  // Six bytes past the chunk type's first letter is the third byte of the IDAT data, so the PNG's
  // compressed pixels no longer read.
  damaged[damaged.find("IDAT") + 6] ^= 1;
  run.folder.Write("pictures/C1.JPG", jpeg);
  run.folder.Write("pictures/c2.png", MakePng(16, 16, halves));
  run.folder.Write("pictures/c3.png", damaged);
  run.folder.Write("pictures/c5.png", MakePng(16385, 1, std::vector<TRgba>(16385)));
  run.folder.Write("pictures/extra.png", MakePng(1, 1, {{0, 0, 0, 255}}));
  // C1.JPG matches card c1 despite the different letter case. c4 has no file, c5 is too wide, and
  // extra.png matches no card, giving 2 pictures taken and 3 cards without one.
  const Outcome made = run.Run("cards.csv", "No,Name,Text\nc1,Red,a\nc2,Blue,b\nc3,Broken,c\nc4,None,d\nc5,Wide,e\n",
                               {"--images", run.folder.NativePath("pictures")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(Contains(made.out, "wrote " + run.Game() + ", Test_Game-cards.txt and Test_Game-images.zip\n")) << made.out;
  EXPECT_TRUE(Contains(made.out,
                       "pictures taken: 2 (1 converted from PNG)\n"
                       "cards without a picture: 3\n"
                       "picture files that match no card: 1 (extra.png)\n"
                       "left out: c3.png: no sound PNG ("));
  EXPECT_TRUE(Contains(made.out, "left out: c5.png: 16385 × 1 pixels, over 16384 on a side\n"));

  // An empty output with status 0 means check found nothing to report in the written game.
  const Outcome checked = RunCli({"check", run.Game()});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "");
  ASSERT_TRUE(run.Load());
  EXPECT_EQ(run.plugin.Image(), u"Test_Game-images.zip");
  const Texts pictures{run.Value(u"c1", u"Image"), run.Value(u"c2", u"Image"), run.Value(u"c3", u"Image"),
                       run.Value(u"c4", u"Image"), run.Value(u"c5", u"Image")};
  EXPECT_EQ(pictures, (Texts{u"c1.jpg", u"c2.jpg", u"", u"", u""}));
  const Texts archives{run.folder.Path("out/Test_Game-images.zip")};
  ASSERT_TRUE(ExtractImageEntry(archives, u"c1.jpg", run.folder.Path("copy")));
  EXPECT_EQ(run.folder.Read("copy"), jpeg);  // as it was
  const auto converted = LoadCardPicture(archives, u"c2.jpg");
  ASSERT_NE(converted, nullptr);
  ASSERT_EQ(converted->width, 16);
  const auto pixel = [&](int x, int y) {
    // Pixels are three bytes each in rows of 16, so (x, y) starts at byte (y × 16 + x) × 3.
    const std::size_t at = (static_cast<std::size_t>(y) * 16 + x) * 3;
    return std::vector<int>{converted->rgb[at], converted->rgb[at + 1], converted->rgb[at + 2]};
  };
  // Column 2, clear in the PNG, must come out white after conversion. Column 13 must stay blue,
  // within 8 per part.
  for (const auto& [x, expected] : std::vector<std::pair<int, std::vector<int>>>{{2, {255, 255, 255}}, {13, {0, 0, 255}}}) {
    SCOPED_TRACE(x);
    for (int part = 0; part < 3; ++part) EXPECT_NEAR(pixel(x, 8)[part], expected[part], 8);
  }
}

TEST(CliNewGame, NeverReplacesThePictureArchive) {
  NewGame run;
  run.folder.Write("pictures/1.jpg", MakeJpeg(4, 4, {0, 0, 0}));
  run.folder.Write("out/Test_Game-images.zip", "mine");
  // The image archive already exists, so the run fails even though a picture is ready to take.
  const Outcome refused = run.Run("cards.csv", "No\n1\n", {"--images", run.folder.NativePath("pictures")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, "Test_Game-images.zip already exists")) << refused.err;
  EXPECT_EQ(run.folder.Read("out/Test_Game-images.zip"), "mine");
  // Nor is anything else left behind.
  std::vector<std::string> left;
  // Only the existing archive may remain in out, so no game or card-text file was written before
  // the refusal.
  for (const auto& entry : std::filesystem::directory_iterator(run.folder.NativePath("out"))) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"Test_Game-images.zip"});
}

TEST(CliNewGame, MakesTheOutputFolder) {
  TempFolder folder;
  folder.Write("cards.csv", "No\n1\n");
  const std::string out = folder.NativePath("a/b/c");
  // The output folder is three levels deep and none of them exists yet.
  const Outcome made = RunCli({"new-game", folder.NativePath("cards.csv"), "--name", "晶霊", "--out", out});
  ASSERT_EQ(made.status, 0) << made.err;
  TPlugin plugin(u"");
  ASSERT_TRUE(plugin.Load(FromUtf8(out + "/game.ini")));
  EXPECT_EQ(plugin.Name(), u"晶霊");
  // With a non-ASCII game name, the files are named "game.ini" and "game-cards.txt", while the
  // name itself is kept inside the game.
  EXPECT_EQ(plugin.CardList(), Texts{u"game-cards.txt"});
}

TEST(CliNewGame, RefusesInputThatMakesNoGame) {
  struct Case {
    const char* what;
    std::string name;
    std::string contents;
    std::string message;
  };
  // In "no key", the only field repeats its value, so no field identifies each card and the
  // message points to --key.
  const std::vector<Case> cases = {
      {"malformed JSON", "a.json", "[{\"id\": 1,}]", "parse error"},
      {"JSON that is no array of cards", "a.json", "[1, 2]", "element 1 of the card list is not an object"},
      {"a quote that never closes", "a.csv", "No,Text\n1,\"open\n", "never closes"},
      {"no cards", "a.csv", "No,Text\n", "the card list has no cards"},
      {"no key", "a.csv", "Kind\nA\nA\n", "--key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh run for each case keeps one case's output from being seen by the next.
    NewGame run;
    const Outcome refused = run.Run(c.name, c.contents);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, c.message)) << refused.err;
    // A refused run prints nothing to standard output, and its game file is not written.
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(std::filesystem::exists(run.folder.NativePath("out/Test_Game.ini")));
  }
}

TEST(CliNewGame, RefusesFilesItCannotRead) {
  TempFolder folder;
  const std::string big = folder.NativePath("big.csv");
  folder.Write("big.csv", "");
  // (64 << 20) + 1 is 67,108,865 bytes, one byte past 64 MiB.
  std::filesystem::resize_file(big, (std::size_t{64} << 20) + 1);
  // An oversized file, a missing file and a folder all fail with the same message and status 1.
  for (const std::string& input : {big, folder.NativePath("missing.csv"), folder.Folder()}) {
    const Outcome refused = RunCli({"new-game", input, "--name", "X", "--out", folder.NativePath("out")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "cannot read the card list")) << refused.err;
  }
}

TEST(CliNewGame, WrongCallsExitWithTwo) {
  NewGame run;
  const std::string list = run.folder.NativePath("cards.csv");
  run.folder.Write("cards.csv", "No,Text\n1,a\n");
  // Each call omits a required option or names a field or folder that does not exist. --image-by
  // without --images counts as a wrong call too.
  const std::vector<Args> calls = {
      {"new-game", list, "--out", "x"},
      {"new-game", list, "--name", "X"},
      {"new-game", list, "--name", "", "--out", run.folder.NativePath("out")},
      {"new-game", list, "--name", "X", "--out", run.folder.NativePath("out"), "--key", "Nope"},
      {"new-game", list, "--name", "X", "--out", run.folder.NativePath("out"), "--text", "Text,Nope"},
      {"new-game", list, "--name", "X", "--out", run.folder.NativePath("out"), "--image-by", "No"},
      {"new-game", list, "--name", "X", "--out", run.folder.NativePath("out"), "--images", run.folder.NativePath("none")},
      {"new-game", list, "--name", "X", "--out", run.folder.NativePath("out"), "--images", run.folder.Folder(),
       "--image-by", "Nope"},
  };
  for (const Args& call : calls) {
    SCOPED_TRACE(testing::PrintToString(call));
    EXPECT_EQ(RunCli(call).status, 2);
  }
  // None of these calls creates the output folder.
  EXPECT_FALSE(std::filesystem::exists(run.folder.NativePath("out")));
}

}  // namespace
