#include <gtest/gtest.h>

#include "common/NaturalOrder.h"
#include "common/Text.h"

TEST(NaturalOrder, ComparesRunsOfDigitsByValue) {
  struct Case {
    std::u16string a, b;
    int expected;
  };
  const Case cases[] = {
      {u"2", u"10", -1},
      {u"10", u"100", -1},
      {u"9", u"10", -1},
      {u"A2", u"A10", -1},
      {u"A10", u"B1", -1},
      {u"x 2 y", u"x 10 a", -1},
      {u"1.5", u"1.10", -1},                   // numbers, not decimal fractions
      {u"007", u"8", -1},
      {u"01", u"1", -1},                       // leading zeros aside, then code-unit order
      {u"0", u"00", -1},
      {u"1", u"1", 0},
      {u"", u"0", -1},
      {u"a", u"a1", -1},
      {u"10", u"10a", -1},
      {u"99999999999999999999", u"100000000000000000000", -1},  // beyond 64 bits
      {u"1", u"a", -1},                        // a digit against another character by code unit
      {u"1", u"!", 1},
      {u"B", u"a", -1},                        // no letter case folding
      {u"２", u"１０", 1},                      // full-width digits are no digits
      {u"\U0001F600", u"\uFF21", -1},          // code units, not code points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.a) + " / " + ToUtf8(c.b));
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    EXPECT_EQ(sign(CompareNatural(c.a, c.b)), c.expected);
    EXPECT_EQ(sign(CompareNatural(c.b, c.a)), -c.expected);
  }
}
