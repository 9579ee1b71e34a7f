#include <gtest/gtest.h>

#include <cstdio>

#include "common/SearchFolding.h"
#include "common/Text.h"

namespace {

// Code units as hexadecimal numbers, so that a failure shows which form came out.
std::string Units(std::u16string_view text) {
  std::string units;
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%s%04X", units.empty() ? "" : " ", static_cast<unsigned>(c));
    units += unit;
  }
  return units;
}

}  // namespace

TEST(SearchFolding, ReadsEveryFormAPlayerMightTypeAsOne) {
  struct Case {
    std::u16string text;
    std::u16string folded;
  };
  const Case cases[] = {
      {u"Fire DRAGON", u"fire dragon"},
      {u"ΩΣ Дж", u"ωσ дж"},                       // letter case of every script
      {u"\U00010400", u"\U00010428"},               // outside the basic plane
      {u"ＡＢＣ１ａ！", u"abc1a!"},                  // full width
      {u"\u3000", u" "},
      {u"￥￠", u"¥¢"},
      {u"ｶﾀｶﾅｰ｡", u"カタカナー。"},                  // half width
      {u"ひらがなゝゞゔ", u"ヒラガナヽヾヴ"},          // hiragana as katakana
      {u"ｶﾞｷﾞﾊﾟﾎﾟｳﾞﾜﾞ", u"ガギパポヴヷ"},            // half-width voiced marks join their kana
      {u"か\u3099は\u309Aヽ\u3099", u"ガパヾ"},       // and so do the combining ones
      {u"ア\u3099ﾏﾞ", u"ア\u3099マ゛"},              // a kana that takes no mark keeps it apart
      {u"\u3099ｶ", u"\u3099カ"},                     // a mark with nothing before it
      {u"ﾊﾞﾟ", u"バ゜"},                             // a voiced kana takes no second mark
      {std::u16string(1, 0xD800) + u"A", std::u16string(1, 0xD800) + u"a"},  // a lone surrogate stays
  };
  for (const Case& c : cases) EXPECT_EQ(Units(SearchFolded(c.text)), Units(c.folded)) << ToUtf8(c.text);
}

TEST(SearchFolding, AMarkNeverJoinsWhatTheBufferHeldBefore) {
  std::u16string buffer = u"ｶ";
  AppendSearchFolded(u"ﾞｶﾞ", buffer);
  EXPECT_EQ(buffer, u"ｶ゛ガ");
}
