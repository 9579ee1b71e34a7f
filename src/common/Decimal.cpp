/*
 * Reads a signed decimal strictly. The magnitude is built in 64 bits and checked after each digit,
 * so a long run of digits fails early. A "+" or "-" with nothing after it gives nothing.
 */
#include "common/Decimal.h"

#include <limits>

std::optional<int32_t> ParseDecimal(std::u16string_view text) {
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // The magnitude may reach one past the largest value, for the smallest.
  constexpr int64_t kMaxMagnitude = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > kMaxMagnitude) return std::nullopt;
  }
  // The check at 2^31 lets "-2147483648" through, while "2147483648" passes that check and is
  // refused here.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}
