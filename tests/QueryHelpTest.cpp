#include <gtest/gtest.h>

#include "TestFiles.h"
#include "cards/CardParams.h"
#include "common/Text.h"
#include "search/QueryHelp.h"

namespace {

// Name is a text with a caption of two words, Kind a choice, Cost a number.
TCardParams Params(const TempFolder& folder) {
  TCardParams params;
  params.Load(folder.Write("g.ini",
                           "[Param00]\nKey=Name\nName=Card Name\nType=1\n"
                           "[Param01]\nKey=Kind\nName=Kind\nType=3\n"
                           "[Param02]\nKey=Cost\nName=Cost\nType=2\n"));
  for (const char16_t* kind : {u"Unit", u"Spell", u"<b>Field</b>", u"Big Unit"}) params.Item(1)->AddValue(kind);
  for (const char16_t* cost : {u"1", u"-", u"3", u"10", u"2"}) params.Item(2)->AddValue(cost);
  return params;
}

const std::vector<std::u16string> kNames = {u"Name", u"Card Name", u"Kind", u"Cost", u"Color", u"in"};

std::vector<std::u16string_view> ValuesOf(std::u16string_view name) {
  if (name == u"Kind" || name == u"kind") return {u"Unit", u"Spell", u"<b>Field</b>", u"Big Unit", u"ユニット", u"Say \"hi\""};
  if (name == u"in") return {u"deck", u"Main Deck"};
  return {};
}

}  // namespace

TEST(QueryHelp, ExampleUsesTheGamesOwnParameters) {
  TempFolder folder;
  // The middle of each parameter's values: of Field, Big Unit, Spell, Unit and of 1, 2, 3, 10 ("-" reads as none).
  EXPECT_EQ(ToUtf8(QueryExample(Params(folder))), "Kind:Spell Cost>=3");
  EXPECT_TRUE(QueryExample(TCardParams()).empty());
}

TEST(QueryHelp, CompletesNamesAndValuesOfTheTermAtTheCursor) {
  struct Case {
    std::u16string text;
    std::size_t cursor;  // npos: at the end
    std::size_t from;
    std::vector<std::u16string> choices;
  };
  constexpr std::size_t kEnd = std::u16string::npos;
  const Case cases[] = {
      {u"c", kEnd, 0, {}},                                    // one letter is not enough
      {u"co", kEnd, 0, {u"Cost", u"Color"}},                  // letter case aside, in schema order
      {u"ｃｏ", kEnd, 0, {u"Cost", u"Color"}},                  // full width typed
      {u"ca", kEnd, 0, {u"\"Card Name\""}},                   // a name with a blank goes in quoted
      {u"dragon -co", kEnd, 8, {u"Cost", u"Color"}},          // after a negation
      {u"(x OR co", kEnd, 6, {u"Cost", u"Color"}},
      {u"co dragon", 2, 0, {u"Cost", u"Color"}},              // the term before the cursor
      {u"cost", kEnd, 0, {}},                                 // what is typed already is no choice
      {u"kind:", kEnd, 5, {u"Unit", u"Spell", u"Field", u"\"Big Unit\"", u"ユニット"}},  // markup left out
      {u"kind:u", kEnd, 5, {u"Unit"}},
      {u"kind:s", kEnd, 5, {u"Spell"}},                       // a value with a quote cannot be written
      {u"kind=ゆに", kEnd, 5, {u"ユニット"}},                  // hiragana finds katakana
      {u"kind:\"big", kEnd, 5, {u"\"Big Unit\""}},            // inside a quote the blank is part of the value
      {u"kind:\"big u", kEnd, 5, {u"\"Big Unit\""}},
      {u"in:m", kEnd, 3, {u"\"Main Deck\""}},
      {u"cost>=", kEnd, 0, {}},                               // comparisons take numbers, not values
      {u"color:", kEnd, 6, {}},                               // a name without values
  };
  for (const Case& c : cases) {
    const TQueryCompletion completion = CompleteQuery(c.text, c.cursor, kNames, ValuesOf);
    EXPECT_EQ(completion.choices, c.choices) << ToUtf8(c.text);
    if (c.choices.empty()) continue;
    EXPECT_EQ(completion.from, c.from) << ToUtf8(c.text);
    EXPECT_EQ(completion.to, std::min(c.cursor, c.text.size())) << ToUtf8(c.text);
  }
}
