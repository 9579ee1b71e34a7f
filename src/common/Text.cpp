/*
 * UTF-16 text helpers with no shared state: a search that tests four code units per step, ordinal
 * and case-blind comparison, case folding, the comma-list reader and writer, leading-integer
 * parsing and UTF-8 conversion both ways. FoldedText and CompareIgnoreCase both walk the text by
 * code point through NextCodePoint, so a surrogate pair is folded and compared whole, and FoldCase
 * decides each folded value. The comma-list writer quotes every item that holds a unit up to 32, a
 * comma or a quote mark, and doubles its quote marks, the form that ReadQuotedItem takes apart.
 */
#include "common/Text.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from) {
  // A lane of four is zero in word ^ pattern exactly where the unit stands;
  // (x - ones) & ~x & highs is not zero exactly when some lane of x is zero.
  constexpr uint64_t kOnes = 0x0001000100010001;
  constexpr uint64_t kHighs = 0x8000800080008000;
  // Every 16-bit lane holds the unit: unit 0x0041 gives 0x0041004100410041, so the XOR below
  // zeroes exactly the lanes that match.
  const uint64_t pattern = kOnes * unit;
  std::size_t at = from;
  // The block loop only stops at the first block holding the unit, or when fewer than four units
  // remain; the unit loop then finds the exact place, so the order of lanes in memory does not
  // matter. A from past the end skips both loops and gives npos.
  for (; at + 4 <= text.size(); at += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    const uint64_t x = word ^ pattern;
    if (((x - kOnes) & ~x & kHighs) != 0) break;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == unit) return at;
  }
  return std::u16string_view::npos;
}

// compare may answer any negative or positive int; this reduces it to -1, 0 or 1, so "ab" against
// "abc" gives -1.
int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
  const int c = a.compare(b);
  return (c > 0) - (c < 0);
}

namespace {

// The code point at text[i], a surrogate pair taken whole; i moves past it.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  // A high surrogate with no low one after it, or a lone low surrogate, comes back as its own unit
  // and i moves by one. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  const char16_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c;
}

}  // namespace

std::u16string FoldedText(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = FoldCase(NextCodePoint(text, i));
    // Folded code points under 0x10000 are written as one unit; others are split back into a high
    // and a low surrogate.
    if (c < 0x10000) {
      folded += static_cast<char16_t>(c);
    } else {
      folded += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      folded += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return folded;
}

int CompareIgnoreCase(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = FoldCase(NextCodePoint(a, i));
    const char32_t y = FoldCase(NextCodePoint(b, j));
    // Folded code points are compared as numbers, so a supplementary character orders by its code
    // point, not by its surrogate units.
    if (x != y) return x < y ? -1 : 1;
  }
  // When one side runs out, the side with text left is larger: "abc" against "AB" gives 1 - 0 = 1,
  // and both used up gives 0.
  return (i < a.size()) - (j < b.size());
}

namespace {

// The comma-text rule skips and splits at every character from 1 to 32.
bool IsCommaBlank(char16_t c) { return c >= 1 && c <= 32; }

// Reads a quoted item starting at the opening mark; a doubled mark stands for
// one. An item without its closing mark runs to the end of the text.
std::u16string ReadQuotedItem(std::u16string_view text, std::size_t& pos) {
  std::u16string item;
  // Steps over the opening mark; the quoted text a""b reads as a"b.
  ++pos;
  while (pos < text.size()) {
    const char16_t c = text[pos++];
    if (c != u'"') {
      item += c;
    } else if (pos < text.size() && text[pos] == u'"') {
      item += u'"';
      ++pos;
    } else {
      // A single mark closes the item. Text right after it is not part of the item, so the caller
      // reads it as a new one: "a"b,c gives a, b and c.
      break;
    }
  }
  return item;
}

}  // namespace

std::vector<std::u16string> ReadCommaList(std::u16string_view text) {
  // A NUL ends the text, as it ends the C string the rule was made for.
  text = text.substr(0, std::min(text.size(), text.find(u'\0')));
  std::vector<std::u16string> items;
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && IsCommaBlank(text[pos])) ++pos;
  };
  // Leading blanks are skipped, so a text of blanks alone, like an empty one, gives no items.
  skipBlanks();
  while (pos < text.size()) {
    if (text[pos] == u'"') {
      items.push_back(ReadQuotedItem(text, pos));
    } else {
      // An unquoted item stops at a blank as well as at a comma, so "a b" gives two items; a comma
      // right away gives an empty item, and "a,,b" gives a, an empty item and b.
      const std::size_t start = pos;
      while (pos < text.size() && !IsCommaBlank(text[pos]) && text[pos] != u',') ++pos;
      items.emplace_back(text.substr(start, pos - start));
    }
    skipBlanks();
    if (pos < text.size() && text[pos] == u',') {
      // Only a comma that is the very last unit adds a trailing empty item: "a," gives a and an
      // empty item, but "a, " gives a alone, because the blank is skipped and the loop ends.
      if (pos + 1 == text.size()) items.emplace_back();
      ++pos;
      skipBlanks();
    }
  }
  return items;
}

std::u16string WriteCommaList(const std::vector<std::u16string>& items) {
  // A lone empty item is written as a pair of marks, because empty text reads back as no items at
  // all. An empty list gives empty text.
  if (items.size() == 1 && items[0].empty()) return u"\"\"";
  std::u16string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += u',';
    const std::u16string& item = items[i];
    // An item is quoted when one of its units would end or split it in the reader.
    const bool quote = std::any_of(item.begin(), item.end(),
                                   [](char16_t c) { return c <= 32 || c == u',' || c == u'"'; });
    if (!quote) {
      text += item;
      continue;
    }
    text += u'"';
    for (char16_t c : item) {
      // Each quote mark is doubled, which ReadQuotedItem reads back as one.
      if (c == u'"') text += u'"';
      text += c;
    }
    text += u'"';
  }
  return text;
}

namespace {

bool IsWhiteSpace(char16_t c) {
  // The Unicode white space: tab to carriage return, space, U+0085, no-break space and the space
  // separators, U+3000 among them.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

}  // namespace

// Text that ReadLeadingInt cannot read gives 0.
int32_t TextToInt(std::u16string_view text) { return ReadLeadingInt(text).value_or(0); }

std::optional<int32_t> ReadLeadingInt(std::u16string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsWhiteSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  // Accumulate the magnitude in 64 bits and stop growing once it is past any
  // 32-bit value, so that a long run of digits saturates.
  constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  const std::size_t digits = pos;
  for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
    // Capping at 2^31 keeps magnitude * 10 + 9 well inside 64 bits however many digits follow;
    // "99999999999" stops at 2147483648.
    magnitude = std::min(magnitude * 10 + (text[pos] - u'0'), kCap);
  }
  // No digit after the blanks and the sign: "+" and " x" read as nothing.
  if (pos == digits) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  // The cap 2^31 fits exactly as a negative, so "-2147483648" reads as itself, while "2147483648"
  // clamps to 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::u16string IntToText(int64_t value) {
  const std::string digits = std::to_string(value);
  // to_string gives only ASCII digits and a minus sign, each widened to one code unit.
  return std::u16string(digits.begin(), digits.end());
}

std::u16string PaddedInt(int64_t value, std::size_t width) {
  std::u16string text = IntToText(value);
  // A text longer than width is kept whole: PaddedInt(5, 3) gives two blanks and 5, and
  // PaddedInt(1234, 3) gives 1234.
  if (text.size() < width) text.insert(0, width - text.size(), u' ');
  return text;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // U+00E9 takes two bytes: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the length: below 0x80 one, 0xC2 to 0xDF two, 0xE0 to 0xEF three, 0xF0
    // to 0xF4 four; 0x80 to 0xC1 give 0, which is invalid.
    int length = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    uint32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; k < length; ++k) {
      // A missing or wrong continuation byte voids the whole sequence.
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
      length = 0;
    }
    if (length == 0) {
      out += u'\uFFFD';
      // Only the lead byte is consumed on an error, so the bytes after it are read again as leads:
      // E3 41 gives U+FFFD and then A.
      ++i;
      continue;
    }
    // Code points above the basic plane become a surrogate pair, the reverse of ToUtf8.
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += length;
  }
  return out;
}
