#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <utility>

#include "TestFiles.h"
#include "cards/CardItem.h"
#include "cards/CardParams.h"
#include "cards/Sections.h"
#include "common/CodePage.h"
#include "common/Text.h"
#include "deck/Deck.h"
#include "search/CardListResult.h"
#include "search/QueryParser.h"

namespace {

// A small game whose schema, columns and layers come from a game definition
// and whose cards are made here, so that their values may hold any character:
// markup, full-width letters, half-width katakana with voiced marks, hiragana,
// Greek, and values without digits. The note has a column that is hidden, and
// its caption is the key of the card text. The deck holds 001 in Main and 004
// in サイド.
class QueryTest : public ::testing::Test {
 protected:
  QueryTest() {
    const std::u16string game = folder_.Write("q.ini", ToCp932(
        u"[System]\nName=Q\nUniqueKey=No\nTextKey=Text\n"
        u"[Param00]\nKey=No\nName=Number\nType=1\n"
        u"[Param01]\nKey=Name\nName=Card name\nType=1\n"
        u"[Param02]\nKey=Cost\nName=コスト\nType=2\n"
        u"[Param03]\nKey=Color\nName=属性\nType=3\n"
        u"[Param04]\nKey=Text\nName=Card text\nType=0\n"
        u"[Param05]\nKey=Note\nName=Text\nType=1\n"
        u"[Param06]\nKey=Power\nName=パワー\nType=2\n"
        u"[CardListSection00]\nKey=No\n[CardListSection01]\nKey=Name\n[CardListSection02]\nKey=Color,Cost\n"
        u"[CardListSection03]\nKey=Power\n[CardListSection04]\nKey=Note\nVisibled=0\n"
        u"[DeckLayer00]\nName=Main\nTotalLimit=10\nItemLimit=3\n"
        u"[DeckLayer01]\nName=サイド\nTotalLimit=10\nItemLimit=3\n"));
    params_.Load(game);
    columns_.Load(game, u"CardListSection%02d");
    deck_.Load(game);
    Card({{u"No", u"001"}, {u"Name", u"<b>Fire</b> Dragon"}, {u"Cost", u"3"}, {u"Color", u"Red"},
          {u"Power", u"3000"}, {u"Text", u"Deal <i>3</i> damage."}, {u"Note", u"moon"}});
    Card({{u"No", u"002"}, {u"Name", u"ＡＢＣ１ Golem"}, {u"Cost", u"10"}, {u"Color", u"Blue"}, {u"Power", u"-"},
          {u"Text", u"ほのおの力"}});
    Card({{u"No", u"003"}, {u"Name", u"ｶﾞｰﾄﾞ"}, {u"Cost", u""}, {u"Color", u"Red"}, {u"Power", u""}});
    Card({{u"No", u"004"}, {u"Name", u"Ωmega"}, {u"Cost", u"-2"}, {u"Color", u"green"}, {u"Power", u"12abc"},
          {u"Text", u"か\u3099ード"}});
    Card({{u"No", u"005"}, {u"Name", u"Word OR"}, {u"Cost", u"<b>7</b>"}, {u"Color", u"Blue"}, {u"Power", u"９"}});
    Card({{u"No", u"006"}});
    deck_.Layer(0).AddCopies(u"001", 2);
    deck_.Layer(1).AddCopies(u"004", 1);
  }

  void Card(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> values) {
    TCardItem& card = cards_.emplace_back();
    for (const auto& [key, value] : values) card.SetValue(key, value);
    all_.Append(&card);
  }

  struct Case {
    std::u16string query;
    std::string found;
  };
  void ExpectFound(std::initializer_list<Case> cases) const {
    for (const Case& c : cases) EXPECT_EQ(Found(c.query), c.found) << ToUtf8(c.query);
  }

  TQueryContext Context() const { return {params_, columns_, textKeys_, deck_, uniqueKey_}; }

  // The keys of the cards that the query finds, in one pass as the card list
  // does it ("001 004"), or the error's kind.
  std::string Found(std::u16string_view text) const {
    const TQueryParse parse = ParseQuery(text, Context());
    if (parse.error) return "error " + std::to_string(static_cast<int>(parse.error->kind));
    TCardListResult found;
    parse.query.Filter(all_, Context(), found);
    std::string keys;
    for (int32_t row = 0; row < found.Count(); ++row) {
      keys += (row > 0 ? " " : "") + ToUtf8(found.CardAt(row)->Value(u"No"));
    }
    return keys;
  }

  TempFolder folder_;
  TCardParams params_;
  TSectionList columns_;
  TDeckData deck_;
  const std::vector<std::u16string> textKeys_ = {u"Text"};
  const std::u16string uniqueKey_ = u"No";
  std::deque<TCardItem> cards_;
  TCardListResult all_;
};

}  // namespace

TEST_F(QueryTest, WordsAreLookedForInTheVisibleColumnsAndTheCardText) {
  ExpectFound({
      {u"dragon", "001"},
      {u"\"fire dragon\"", "001"},     // a phrase across markup
      {u"\"<b>\"", ""},                // markup is no part of a value
      {u"damage", "001"},               // the card text
      {u"\"deal 3 damage\"", "001"},
      {u"moon", ""},                    // a hidden column is not looked in
      {u"red3", "001"},                 // a column of two keys reads as one text
      {u"dragonred", ""},               // but columns are apart
      {u"fire\u3000dragon", "001"},     // the ideographic space separates terms
      {u"\"word or\"", "005"},          // OR in quotes is a word
      {u"", "001 002 003 004 005 006"},
      {u" \u3000 ", "001 002 003 004 005 006"},
  });
}

TEST_F(QueryTest, TextsCompareWithLetterCaseWidthAndKanaAside) {
  ExpectFound({
      {u"DRAGON", "001"},
      {u"ｆｉｒｅ", "001"},      // a full-width query
      {u"abc1", "002"},         // a full-width value
      {u"ωMEGA", "004"},        // letter case of every script
      {u"ほのお", "002"},
      {u"ホノオ", "002"},        // katakana finds hiragana
      {u"ガード", "003 004"},    // a half-width kana with its voiced mark, a combining mark
      {u"がーど", "003 004"},
      {u"ｶﾞｰﾄﾞ", "003 004"},
      {u"Name=がーど", "003"},
      {u"属性=ＲＥＤ", "001 003"},
  });
}

TEST_F(QueryTest, TermsCombineWithOrNegationAndGroups) {
  ExpectFound({
      {u"fire dragon OR golem", "001 002"},  // (fire dragon) OR golem
      {u"golem OR fire dragon", "001 002"},
      {u"dragon or golem", "001 002"},
      {u"dragon ｏｒ golem", "001 002"},
      {u"red -dragon", "003"},
      {u"-dragon OR golem", "002 003 004 005 006"},  // (-dragon) OR golem
      {u"-(dragon OR golem)", "003 004 005 006"},
      {u"-(red OR blue)", "004 006"},
      {u"(fire OR golem) (dragon OR abc1)", "001 002"},
      {u"（fire ＯＲ golem）", "001 002"},
      {u"--dragon", "001"},
      {u"-\"fire dragon\"", "002 003 004 005 006"},
      {u"order", ""},                        // a word that begins with OR
  });
}

TEST_F(QueryTest, NamesCompareAParametersPlainValue) {
  ExpectFound({
      {u"Name:dragon", "001"},
      {u"\"card name\":DRAGON", "001"},      // a caption with a blank
      {u"ＮＡＭＥ：ｄｒａｇｏｎ", "001"},
      {u"note:moon", "001"},                  // a hidden column's parameter
      {u"text:moon", ""},                     // a key goes before a caption
      {u"Text:\"3 damage\"", "001"},
      {u"Text:<i>", ""},
      {u"Color:re", "001 003 004"},
      {u"Color=red", "001 003"},
      {u"Color=re", ""},
      {u"Cost=\"\"", "003 006"},              // empty, or no value at all
      {u"Power=\"\"", "003 006"},
      {u"Cost:1", ""},                        // a number parameter equals the number
      {u"Cost:10", "002"},
      {u"Cost:１０", "002"},
      {u"Cost:-2", "004"},
      {u"Name:fire Name:dragon", "001"},
  });
}

TEST_F(QueryTest, ComparisonsReadTheLeadingInteger) {
  ExpectFound({
      {u"Cost>=3", "001 002 005"},  // 7 in markup counts; an empty cost matches no comparison
      {u"Cost!=3", "002 004 005"},
      {u"Cost>-3", "001 002 004 005"},
      {u"Cost>\"3\"", "002 005"},
      {u"Cost＞＝３", "001 002 005"},
      {u"コスト<0", "004"},
      {u"Cost>0 Cost<5", "001"},
      {u"Power>100", "001"},         // "-", "" and a full-width digit have no integer
      {u"Power<100", "004"},         // 12abc
      {u"Power!=0", "001 004"},
      {u"No>=5", "005 006"},         // on a text parameter
      {u"Color<1", ""},
  });
}

TEST_F(QueryTest, InDeckLooksAtTheLayers) {
  ExpectFound({
      {u"in:deck", "001 004"},
      {u"IN:DECK", "001 004"},
      {u"in:main", "001"},
      {u"in:さいど", "004"},
      {u"in:ｻｲﾄﾞ", "004"},
      {u"-in:deck", "002 003 005 006"},
  });
  deck_.Layer(1).AddCopies(u"002", 1);
  deck_.Layer(0).Clear();
  ExpectFound({{u"in:deck", "002 004"}, {u"in:main", ""}});
}

TEST_F(QueryTest, AnUnreadableQueryNamesThePlaceAndTheText) {
  struct Case {
    std::u16string query;
    TQueryErrorKind kind;
    int32_t position;
    std::u16string text;
  };
  const std::u16string tooDeep = std::u16string(65, u'(') + u"a";
  const Case cases[] = {
      {u"Foo:x", TQueryErrorKind::kUnknownName, 0, u"Foo"},
      {u"dragon \"no such\":x", TQueryErrorKind::kUnknownName, 7, u"no such"},
      {u"in=deck", TQueryErrorKind::kUnknownName, 0, u"in"},
      {u"in:nowhere", TQueryErrorKind::kUnknownLayer, 3, u"nowhere"},
      {u":x", TQueryErrorKind::kNoName, 0, u":"},
      {u"a >=3", TQueryErrorKind::kNoName, 2, u">="},
      {u"Name:", TQueryErrorKind::kNoValue, 0, u"Name:"},
      {u"Cost>= 3", TQueryErrorKind::kNoValue, 0, u"Cost>="},
      {u"in:", TQueryErrorKind::kNoValue, 0, u"in:"},
      {u"Cost>x", TQueryErrorKind::kNotANumber, 5, u"x"},
      {u"Cost>\"3 \"", TQueryErrorKind::kNotANumber, 5, u"\"3 \""},
      {u"Cost:abc", TQueryErrorKind::kNotANumber, 5, u"abc"},
      {u"Cost>1.5", TQueryErrorKind::kNotANumber, 5, u"1.5"},
      {u"Cost<-", TQueryErrorKind::kNotANumber, 5, u"-"},
      {u"\"fire", TQueryErrorKind::kUnclosedQuote, 0, u"\"fire"},
      {u"Name:\"fire", TQueryErrorKind::kUnclosedQuote, 5, u"\"fire"},
      {u"(a", TQueryErrorKind::kUnclosedGroup, 0, u"("},
      {u"a (b (c)", TQueryErrorKind::kUnclosedGroup, 2, u"("},
      {u"（a", TQueryErrorKind::kUnclosedGroup, 0, u"（"},
      {u"a)", TQueryErrorKind::kUnopenedGroup, 1, u")"},
      {u")", TQueryErrorKind::kUnopenedGroup, 0, u")"},
      {u"a () b", TQueryErrorKind::kEmptyGroup, 2, u"()"},
      {u"( )", TQueryErrorKind::kEmptyGroup, 0, u"( )"},
      {u"OR a", TQueryErrorKind::kLoneOr, 0, u"OR"},
      {u"a or", TQueryErrorKind::kLoneOr, 2, u"or"},
      {u"a OR OR b", TQueryErrorKind::kLoneOr, 5, u"OR"},
      {u"(a OR) b", TQueryErrorKind::kLoneOr, 3, u"OR"},
      {u"-", TQueryErrorKind::kNothingToNegate, 0, u"-"},
      {u"a -", TQueryErrorKind::kNothingToNegate, 2, u"-"},
      {u"- a", TQueryErrorKind::kNothingToNegate, 0, u"-"},
      {u"-)", TQueryErrorKind::kNothingToNegate, 0, u"-"},
      {tooDeep, TQueryErrorKind::kTooDeep, 64, u"("},
      {std::u16string(65, u'-') + u"a", TQueryErrorKind::kTooDeep, 64, u"-"},
      {std::u16string(100000, u'('), TQueryErrorKind::kTooDeep, 64, u"("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.query.substr(0, 80)));
    const TQueryParse parse = ParseQuery(c.query, Context());
    ASSERT_TRUE(parse.error);
    EXPECT_EQ(*parse.error, (TQueryError{c.kind, c.position, c.text}))
        << static_cast<int>(parse.error->kind) << " at " << parse.error->position << ": " << ToUtf8(parse.error->text);
    EXPECT_TRUE(parse.query.IsEmpty());
  }
  // As deep as a query goes.
  ExpectFound({{std::u16string(64, u'(') + u"dragon" + std::u16string(64, u')'), "001"},
               {std::u16string(64, u'-') + u"dragon", "001"}});
}
