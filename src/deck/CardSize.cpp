#include "deck/CardSize.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/Decimal.h"
#include "common/Text.h"
#include "gamedef/IniFile.h"

namespace {

bool AllDigits(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Millimetres with at most one decimal, as tenths, within the sizes a card
// may have; nothing for other text ("59,5", "5.25", "-3", "").
std::optional<int32_t> ParseTenths(std::u16string_view text) {
  const std::size_t point = text.find(u'.');
  const std::u16string_view whole = text.substr(0, point);
  const std::u16string_view tenth = point == std::u16string_view::npos ? u"0" : text.substr(point + 1);
  // Four digits are more than any card has; fewer keep the number small.
  if (whole.empty() || whole.size() > 4 || !AllDigits(whole) || tenth.size() != 1 || !AllDigits(tenth)) {
    return std::nullopt;
  }
  const int32_t tenths = *ParseDecimal(whole) * 10 + (tenth[0] - u'0');
  if (tenths < kSmallestCardSide || tenths > kLargestCardSide) return std::nullopt;
  return tenths;
}

}  // namespace

TCardSizeRead ReadCardSize(TIniFile& file) {
  TCardSizeRead read;
  for (const std::u16string& key : file.Keys(kPrintSection)) {
    const std::u16string value = file.ReadString(kPrintSection, key, u"");
    int32_t* side = EqualsIgnoreCase(key, kCardWidthKey)    ? &read.size.width
                    : EqualsIgnoreCase(key, kCardHeightKey) ? &read.size.height
                                                            : nullptr;
    if (side == nullptr) {
      // A line that begins with ";" is the author's note.
      if (!key.starts_with(u';')) read.problems.push_back({TCardSizeProblem::Kind::kUnknownKey, key, value});
    } else if (const auto tenths = ParseTenths(value)) {
      *side = *tenths;
    } else {
      read.problems.push_back({TCardSizeProblem::Kind::kUnreadable, key, value});
    }
  }
  return read;
}

std::u16string MillimetreText(int32_t tenths) {
  const std::u16string whole = IntToText(tenths / 10);
  return tenths % 10 == 0 ? whole : whole + u"." + IntToText(tenths % 10);
}
