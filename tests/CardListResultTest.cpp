#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "cards/CardItem.h"
#include "common/NaturalOrder.h"
#include "common/Text.h"
#include "search/CardListResult.h"

namespace {

// Cards named by an id, with values for A and B.
class CardListResultTest : public ::testing::Test {
 protected:
  void Add(std::u16string id, std::u16string a, std::u16string b = u"") {
    TCardItem& card = cards_.emplace_back();
    card.SetValue(u"Id", id);
    if (!a.empty()) card.SetValue(u"A", a);
    card.SetValue(u"B", b);
    result_.Append(&card);
  }
  std::vector<std::u16string> Ids() const {
    std::vector<std::u16string> ids;
    for (int32_t row = 0; row < result_.Count(); ++row) ids.emplace_back(result_.CardAt(row)->Value(u"Id"));
    return ids;
  }

  std::deque<TCardItem> cards_;
  TCardListResult result_;
};

using Rows = std::vector<std::u16string>;

}  // namespace

TEST_F(CardListResultTest, SortsOrdinallyWithoutNumbers) {
  Add(u"ten", u"10");
  Add(u"nine", u"9");
  Add(u"hundred", u"100");
  Add(u"none", u"");
  EXPECT_EQ(result_.Sort({u"A"}, false), 0);
  EXPECT_EQ(Ids(), (Rows{u"none", u"ten", u"hundred", u"nine"}));
  result_.Sort({u"A"}, true);
  EXPECT_EQ(Ids(), (Rows{u"nine", u"hundred", u"ten", u"none"}));
}

TEST_F(CardListResultTest, ConcatenatesPlainValuesOfSeveralKeys) {
  Add(u"first", u"1", u"Zed");
  Add(u"second", u"10", u"Abe");
  Add(u"marked", u"<b>0</b>", u"x");   // sorts by its plain value "0x"
  Add(u"broken", u"1", u"x>y<b>");     // markup that cannot be parsed sorts as processed: "1x>y>"
  result_.Sort({u"A", u"B"}, false);
  EXPECT_EQ(Ids(), (Rows{u"marked", u"second", u"first", u"broken"}));
}

TEST_F(CardListResultTest, KeepsTheOrderOfEqualCardsInBothDirections) {
  Add(u"p", u"same");
  Add(u"q", u"same");
  Add(u"r", u"other");
  Add(u"s", u"same");
  result_.Sort({u"A"}, false);
  EXPECT_EQ(Ids(), (Rows{u"r", u"p", u"q", u"s"}));
  result_.Sort({u"A"}, true);
  EXPECT_EQ(Ids(), (Rows{u"p", u"q", u"s", u"r"}));
  result_.Sort({u"A"}, false);
  EXPECT_EQ(Ids(), (Rows{u"r", u"p", u"q", u"s"}));
}

TEST_F(CardListResultTest, AnEmptyKeyListLeavesTheOrder) {
  Add(u"b", u"2");
  Add(u"a", u"1");
  EXPECT_EQ(result_.Sort({}, false), -1);
  EXPECT_EQ(Ids(), (Rows{u"b", u"a"}));
}

TEST_F(CardListResultTest, SortsRunsOfDigitsAsNumbersOnlyWhenAsked) {
  for (const auto& [id, a] : {std::pair{u"ten", u"10"}, {u"nine", u"9"}, {u"hundred", u"100"}, {u"none", u""},
                              {u"a10", u"A10"}, {u"a2", u"A2"}, {u"marked", u"<b>50</b>"}}) {
    Add(id, a);
  }
  result_.Sort({u"A"}, false, true);
  EXPECT_EQ(Ids(), (Rows{u"none", u"nine", u"ten", u"marked", u"hundred", u"a2", u"a10"}));
  result_.Sort({u"A"}, true, true);
  EXPECT_EQ(Ids(), (Rows{u"a10", u"a2", u"hundred", u"marked", u"ten", u"nine", u"none"}));
  result_.Sort({u"A"}, false, false);
  EXPECT_EQ(Ids(), (Rows{u"none", u"ten", u"hundred", u"marked", u"nine", u"a10", u"a2"}));
}

TEST_F(CardListResultTest, WithoutNumbersTheOrderIsThatOfCodeUnits) {
  // Surrogates before the full-width forms, digits by their code, no letter case.
  const std::u16string values[] = {u"\uFF21", u"\U0001F600", u"z", u"Z", u"10", u"9", u"1", u"01", u"\u3042", u""};
  for (const std::u16string& value : values) Add(value, value.empty() ? u"" : u"<i>" + value + u"</i>");
  result_.Sort({u"A"}, false);
  Rows sorted(std::begin(values), std::end(values));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Ids(), sorted);
}

TEST_F(CardListResultTest, NumbersCompareTheValuesOfAColumnOneAfterTheOther) {
  // Run together, 3 and 1000 would read as 31000, more than 20 and 5.
  Add(u"three", u"3", u"1000");
  Add(u"twenty", u"20", u"5");
  Add(u"twentyAgain", u"20", u"40");
  result_.Sort({u"A", u"B"}, false, true);
  EXPECT_EQ(Ids(), (Rows{u"three", u"twenty", u"twentyAgain"}));
  result_.Sort({u"A", u"B"}, false, false);
  EXPECT_EQ(Ids(), (Rows{u"twentyAgain", u"twenty", u"three"}));  // "2040" before "205"
}

TEST_F(CardListResultTest, WithNumbersOnlyEqualTextsKeepTheirOrder) {
  Add(u"p", u"7");
  Add(u"q", u"07");
  Add(u"r", u"7");
  result_.Sort({u"A"}, false, true);
  EXPECT_EQ(Ids(), (Rows{u"q", u"p", u"r"}));
  result_.Sort({u"A"}, true, true);
  EXPECT_EQ(Ids(), (Rows{u"p", u"r", u"q"}));
}

// A list long enough to be sorted half on each core sorts as one stable sort:
// equal cards keep their order across the halves, in both directions.
TEST_F(CardListResultTest, ALongListSortsAsOneStableSort) {
  constexpr int kCards = 60000;
  for (int i = 0; i < kCards; ++i) {
    // Few distinct values, so that most cards tie; digits so that numbers matter.
    Add(IntToText(i), u"v" + IntToText((i * 7919) % 97), IntToText(i % 3));
  }
  for (const bool descending : {false, true}) {
    for (const bool numbers : {false, true}) {
      // The cards as listed now, each with its key, put in order by one stable sort.
      std::vector<std::pair<std::u16string, std::u16string>> expected;
      for (const std::u16string& id : Ids()) {
        const TCardItem& card = cards_[static_cast<std::size_t>(TextToInt(id))];
        std::u16string key(card.Value(u"A"));
        if (numbers) key += u'\0';
        key += card.Value(u"B");
        expected.emplace_back(std::move(key), id);
      }
      std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
        const auto& [a, b] = descending ? std::tie(y.first, x.first) : std::tie(x.first, y.first);
        return numbers ? CompareNatural(a, b) < 0 : a < b;
      });
      Rows ids;
      for (const auto& [key, id] : expected) ids.push_back(id);
      result_.Sort({u"A", u"B"}, descending, numbers);
      EXPECT_EQ(Ids(), ids) << descending << numbers;
    }
  }
}
