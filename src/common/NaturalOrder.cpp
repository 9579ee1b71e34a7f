#include "common/NaturalOrder.h"

#include "common/Text.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The run of digits from `at` without its leading zeros; `at` moves past the run.
std::u16string_view DigitRun(std::u16string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == u'0') ++at;
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

int CompareNatural(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::u16string_view x = DigitRun(a, i);
      const std::u16string_view y = DigitRun(b, j);
      // Without leading zeros the longer run is the larger number.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = CompareOrdinal(x, y); c != 0) return c;
    } else if (a[i] != b[j]) {
      return a[i] < b[j] ? -1 : 1;
    } else {
      ++i;
      ++j;
    }
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return CompareOrdinal(a, b);
}
