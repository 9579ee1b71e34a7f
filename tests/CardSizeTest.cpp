// The size of the game's cards in print: how the Print section reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "deck/CardSize.h"
#include "gamedef/IniFile.h"
#include "gamedef/Plugin.h"

namespace {

using Problem = TCardSizeProblem;
using Kind = TCardSizeProblem::Kind;

// Each case appends its own Print section after this minimal definition, which has a single
// parameter, No.
const std::string kGame = "[System]\r\nName=Print\r\nUniqueKey=No\r\n[Param00]\r\nKey=No\r\nName=Number\r\nType=1\r\n";

// The scratch folder is deleted when Read returns, which is after ReadCardSize has produced its
// result, so the returned value does not depend on the file.
TCardSizeRead Read(const std::string& section) {
  TempFolder folder;
  TIniFile file(folder.Write("print.ini", kGame + section));
  return ReadCardSize(file);
}

}  // namespace

TEST(CardSize, ReadsTheSizeInMillimetres) {
  struct Case {
    std::string section;
    TCardSize size;
  };
  // Sizes are kept in tenths of a millimetre, so 59 gives 590 and 59.5 gives 595. With no section
  // at all, the size is 630 by 880. Keys match in any letter case, and spaces around "=" and
  // quotes around the value are allowed. The first CardWidth wins over the later 70. A line
  // starting with ";" is not read. The bounds 1 and 1000 mm give 10 and 10000. Leading zeros and a
  // trailing ".0" are accepted.
  const Case cases[] = {
      {"", {630, 880}},
      {"[Print]\r\nCardWidth=59\r\nCardHeight=86\r\n", {590, 860}},
      {"[Print]\r\ncardwidth = 59.5\r\nCARDHEIGHT=\"86.0\"\r\nCardWidth=70\r\n", {595, 860}},  // the first of a key
      {"[Print]\r\nCardHeight=120\r\n; CardWidth=40 for the mini cards\r\n", {630, 1200}},
      {"[Print]\r\nCardWidth=1\r\nCardHeight=1000\r\n", {10, 10000}},
      {"[Print]\r\nCardWidth=0070\r\nCardHeight=1000.0\r\n", {700, 10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const TCardSizeRead read = Read(c.section);
    EXPECT_EQ(read.size, c.size);
    EXPECT_TRUE(read.problems.empty());
  }
}

// What cannot be read keeps the default of its side, and is told.
TEST(CardSize, LeavesOutWhatItCannotRead) {
  // Each of these is rejected as a width for one of these reasons: a comma or second decimal, a
  // bare dot, a sign, a value under 1 mm or over 1000 mm, a space inside, full-width digits, a
  // unit, or an exponent.
  const std::string unreadable[] = {"",     "abc",   "59,5", "5.25", "59.",  ".5",     "-3",  "+59",
                                    "0",    "0.9",   "1000.1", "10000", "5 9", "６３", "59mm", "1e2"};
  for (const std::string& value : unreadable) {
    SCOPED_TRACE(value);
    const TCardSizeRead read = Read("[Print]\r\nCardWidth=" + value + "\r\nCardHeight=86\r\n");
    // Only the width falls back to 630. The height of 86 still gives 860.
    EXPECT_EQ(read.size, (TCardSize{630, 860}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].kind, Kind::kUnreadable);
    EXPECT_EQ(read.problems[0].key, u"CardWidth");
  }
  // An unknown key is reported with its value, next to the unreadable height. The problems come in
  // file order, and the size stays the default.
  const TCardSizeRead unknown = Read("[Print]\r\nBleed=3\r\nCardHeight=x\r\n");
  EXPECT_EQ(unknown.size, TCardSize());
  EXPECT_EQ(unknown.problems,
            (std::vector<Problem>{{Kind::kUnknownKey, u"Bleed", u"3"}, {Kind::kUnreadable, u"CardHeight", u"x"}}));
}

TEST(CardSize, GoesWithItsGame) {
  TempFolder folder;
  // Each Load replaces the size from the previous definition. The plain game has no Print section,
  // so it gets the default again.
  TPlugin plugin(folder.Path(""));
  ASSERT_TRUE(plugin.Load(folder.Write("small.ini", kGame + "[Print]\r\nCardWidth=59\r\nCardHeight=86\r\n")));
  EXPECT_EQ(plugin.CardSize(), (TCardSize{590, 860}));
  ASSERT_TRUE(plugin.Load(folder.Write("plain.ini", kGame)));
  EXPECT_EQ(plugin.CardSize(), (TCardSize{630, 880}));
}

TEST(CardSize, WritesMillimetresAsTheFileDoes) {
  // MillimetreText divides by ten and drops a trailing ".0": 630 gives "63", 595 gives "59.5" and
  // 10 gives "1".
  EXPECT_EQ(MillimetreText(630), u"63");
  EXPECT_EQ(MillimetreText(595), u"59.5");
  EXPECT_EQ(MillimetreText(10), u"1");
  EXPECT_EQ(MillimetreText(2159), u"215.9");
}
