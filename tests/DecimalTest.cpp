#include <gtest/gtest.h>

#include <optional>

#include "common/Decimal.h"
#include "common/Text.h"

TEST(Decimal, ReadsASignAndDigitsOnly) {
  struct Case {
    std::u16string text;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"007", 7},
      {u"+3", 3},
      {u"-7", -7},
      {u"-0", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"000000000000002147483647", 2147483647},  // leading zeros are no overflow
      {u"2147483648", std::nullopt},             // one past either end
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u"+", std::nullopt},
      {u"+-1", std::nullopt},
      {u" 1", std::nullopt},  // nothing around the number, no blanks either
      {u"1 ", std::nullopt},
      {u"12abc", std::nullopt},
      {u"1.5", std::nullopt},
      {u"0x1F", std::nullopt},
      {u"\uFF11", std::nullopt},  // full-width digits are not read
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << ToUtf8(c.text);
}
