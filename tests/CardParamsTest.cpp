/*
 * These tests load card parameters from a run of numbered [ParamNN] sections in an ini file, and
 * check the distinct values each parameter collects. Loading stops at the first section that is
 * missing or lacks what it needs. Parameters are reached by position or by exact key. The value
 * collections keep one form per letter case, both sorted and in the order met, whether values are
 * added at once or deferred and joined.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "cards/CardParams.h"
#include "common/Text.h"

namespace {

// Collects the keys by position, from 0 up to Count() - 1.
std::vector<std::u16string> Keys(const TCardParams& params) {
  std::vector<std::u16string> keys;
  for (int32_t i = 0; i < params.Count(); ++i) keys.push_back(params.Item(i)->Key());
  return keys;
}

std::vector<std::u16string> Values(const TCardParamItem& item) {
  return std::vector<std::u16string>(item.Values().begin(), item.Values().end());
}

}  // namespace

// Item checks its bounds: it returns null past the last parameter and for -1. Index is the
// parameter's position, and a missing Type gives kNone.
TEST(CardParams, ReadsTheUnbrokenRunOfSections) {
  TCardParams params;
  EXPECT_TRUE(params.Load(FixturePath("game-cp932.ini")));
  // Param05 has Type -1 and ends the list although its Key and Name are set.
  ASSERT_EQ(Keys(params), (std::vector<std::u16string>{u"No", u"Name", u"Cost", u"Color", u"Text"}));
  const TCardParamItem& name = *params.Item(1);
  EXPECT_EQ(name.Name(), u"\u30AB\u30FC\u30C9\u540D");
  EXPECT_EQ(name.Type(), TCardParamItem::kText);
  EXPECT_EQ(name.Index(), 1);
  EXPECT_EQ(name.Width(), 180);
  EXPECT_EQ(params.Item(2)->Format(), u"%d");
  EXPECT_EQ(params.Item(2)->Width(), 100);
  EXPECT_EQ(params.Item(4)->Type(), TCardParamItem::kNone);  // no Type: a parameter without criterion
  EXPECT_EQ(params.Item(5), nullptr);
  EXPECT_EQ(params.Item(-1), nullptr);
}

// The list ends at a gap in the numbering, at a section without Key or Name, and at Type -1. Later
// sections are never read. A Type or Width that is not a number still keeps the parameter.
TEST(CardParams, StopsAtTheFirstSectionThatFails) {
  struct Case {
    std::string file;
    std::vector<std::u16string> keys;
  };
  const Case cases[] = {
      {"[Param00]\nKey=A\nName=a\n[Param01]\nKey=B\nName=b\n[Param03]\nKey=D\nName=d\n", {u"A", u"B"}},
      {"[Param00]\nKey=A\nName=a\n[Param01]\nKey=B\n[Param02]\nKey=C\nName=c\n", {u"A"}},
      {"[Param00]\nName=a\n", {}},
      {"[Param00]\nKey=A\nName=a\nType=-1\n", {}},
      {"[Param00]\nKey=A\nName=a\nType=x\nWidth=y\n", {u"A"}},
      {"", {}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    TCardParams params;
    params.Load(folder.Write("g.ini", c.file));
    EXPECT_EQ(Keys(params), c.keys) << c.file;
  }
}

// Section numbers are padded to two digits below 10. Param100 is still read after Param99, so
// numbering is not capped at two digits.
TEST(CardParams, CountsOnPastParam99) {
  std::string file;
  for (int n = 0; n <= 100; ++n) {
    const std::string number = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
    file += "[Param" + number + "]\nKey=K" + std::to_string(n) + "\nName=N\n";
  }
  TempFolder folder;
  TCardParams params;
  params.Load(folder.Write("g.ini", file));
  ASSERT_EQ(params.Count(), 101);
  EXPECT_EQ(params.Item(100)->Key(), u"K100");
  EXPECT_EQ(params.Item(100)->Index(), 100);
}

// Find matches the key exactly, letter case included, and returns the first parameter with that
// key. An empty key finds nothing.
TEST(CardParams, FindsByExactKey) {
  TempFolder folder;
  TCardParams params;
  params.Load(folder.Write("g.ini", "[Param00]\nKey=Cost\nName=a\n[Param01]\nKey=Cost\nName=b\n"));
  ASSERT_NE(params.Find(u"Cost"), nullptr);
  EXPECT_EQ(params.Find(u"Cost")->Name(), u"a");  // the first of a repeated key
  EXPECT_EQ(params.Find(u"cost"), nullptr);
  EXPECT_EQ(params.Find(u""), nullptr);
  params.Clear();
  EXPECT_EQ(params.Count(), 0);
}

// Values equal apart from letter case keep the form added first, and this also holds for Greek and
// Cyrillic. Sorting puts the empty value first and ignores letter case, so Blue comes before
// green, and other scripts follow by code point.
TEST(CardParamValues, KeepOneFormPerLetterCaseInOrder) {
  TCardParamItem item(u"Color", u"Colour", TCardParamItem::kChoice);
  for (const char16_t* value : {u"red", u"Blue", u"RED", u"green", u"", u"blue", u"\u8D64", u"\u0391\u0392",
                                u"\u03B1\u03B2", u"\u0414\u0430", u"\u0434\u0410"}) {
    item.AddValue(value);
  }
  EXPECT_EQ(Values(item), (std::vector<std::u16string>{u"", u"Blue", u"green", u"red", u"\u0391\u0392",
                                                       u"\u0414\u0430", u"\u8D64"}));
  item.AddValue(u"Amber");
  EXPECT_EQ(Values(item).front(), u"");
  EXPECT_EQ(Values(item)[1], u"Amber");
}

// Values that wait until looked at come out as if added one by one: the form
// met first of each letter case, in the order met, also across collections
// joined together, waiting or not.
TEST(CardParamValues, WaitingValuesComeOutAsAddedOneByOne) {
  // Defer() before the adds makes the values wait until they are looked at.
  const auto collect = [](std::initializer_list<const char16_t*> values, bool deferred) {
    DistinctTexts texts;
    if (deferred) texts.Defer();
    for (const char16_t* value : values) texts.Add(value);
    return texts;
  };
  for (const bool firstDeferred : {false, true}) {
    for (const bool secondDeferred : {false, true}) {
      DistinctTexts joined;
      joined.AddAll(collect({u"k2", u"K1", u"k1", u""}, firstDeferred));
      joined.AddAll(collect({u"K2", u"k3", u"", u"K3"}, secondDeferred));
      // Duplicates from the second collection (K2, "", K3) drop out because k2, "" and k3 were met
      // first, which leaves 4 values.
      const std::vector<std::u16string_view>& met = joined.InOrderMet();
      EXPECT_EQ(std::vector<std::u16string>(met.begin(), met.end()),
                (std::vector<std::u16string>{u"k2", u"K1", u"", u"k3"}))
          << firstDeferred << secondDeferred;
      EXPECT_EQ(joined.Count(), 4u);
      // Sorting ignores letter case, so K4 lands after k3.
      joined.Add(u"K4");
      EXPECT_EQ(joined.Sorted().back(), u"K4");
    }
  }
}
