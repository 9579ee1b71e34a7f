/*
 * Reads and edits an INI file held in memory, either as CP932 bytes or, when the file starts with
 * the FF FE byte-order mark, as little-endian UTF-16 units. Load reads the file once, and Index
 * records each section's body as a half-open offset range into that text. Lookups scan a section's
 * lines for the first key that matches ignoring case. WriteStrings applies each edit to a fresh
 * copy of the text, re-indexing after every edit, then writes the file once and keeps the new text
 * only if the write succeeds. When allowed, a CP932 file is widened to UTF-16 first if a name or
 * value cannot be held in CP932.
 */
#include "gamedef/IniFile.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "common/CodePage.h"
#include "common/Decimal.h"
#include "common/FilePath.h"
#include "common/SafeFile.h"

namespace {

constexpr std::string_view kUtf16Bom = "\xFF\xFE";

// These overloads let the templates share code for char and char16_t: char text is decoded from
// CP932, while char16_t text passes through unchanged.
std::u16string Decode(std::string_view bytes) { return FromCp932(bytes); }
std::u16string Decode(std::u16string_view units) { return std::u16string(units); }

void Encode(std::u16string_view text, std::string& out) { AppendToCp932(text, out); }
void Encode(std::u16string_view text, std::u16string& out) { out += text; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == u'\r')) text.remove_suffix(1);
  return text;
}

// One line of a text: [begin, end) is its text without the line end, next is
// where the following line starts.
template <class Unit>
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

template <class Unit>
Line<Unit> LineAt(std::basic_string_view<Unit> text, std::size_t pos) {
  const std::size_t feed = text.find(Unit('\n'), pos);
  std::size_t end = feed == text.npos ? text.size() : feed;
  const std::size_t next = feed == text.npos ? text.size() : feed + 1;
  // For "a=1\r\nb" at pos 0, feed is 4, end drops to 3 and next is 5. The last line without "\n"
  // gets next == size, which ends the callers' loops.
  if (end > pos && text[end - 1] == Unit('\r')) --end;
  return {pos, end, next};
}

// The section name of a header line ("[name]", blanks allowed around), or nothing.
template <class Unit>
std::optional<std::u16string> HeaderName(std::basic_string_view<Unit> line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == Unit(' ') || line[first] == Unit('\t'))) ++first;
  if (first == line.size() || line[first] != Unit('[')) return std::nullopt;
  // Decoding before looking for "]" keeps a CP932 trail byte equal to "]" from being taken for it.
  // Text after the "]" is ignored, so "[A] x" names "A".
  const std::u16string decoded = Decode(line.substr(first + 1));
  const std::size_t close = decoded.find(u']');
  if (close == std::u16string::npos) return std::nullopt;
  // "[ Deck ]" gives "Deck".
  return std::u16string(Trimmed(std::u16string_view(decoded).substr(0, close)));
}

template <class Unit>
std::basic_string_view<Unit> LineEnding(std::basic_string_view<Unit> text) {
  static constexpr Unit kCrLf[] = {Unit('\r'), Unit('\n'), Unit(0)};
  const std::size_t feed = text.find(Unit('\n'));
  // A text without any line feed gets CRLF; otherwise the ending of the first line is used. The
  // "\n" view is kCrLf+1, which ends at the array's terminating zero.
  if (feed == text.npos || (feed > 0 && text[feed - 1] == Unit('\r'))) return kCrLf;
  return std::basic_string_view<Unit>(kCrLf + 1);
}

// Written values stay on their line: a line end inside would start a new key.
std::u16string OneLine(std::u16string_view value) {
  std::u16string line(value);
  // "a\nb" is written as "a b".
  std::replace_if(line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  return line;
}

std::optional<int32_t> ParseHex(std::u16string_view digits) {
  // More than eight digits would not fit 32 bits, so they are refused.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t result = 0;
  for (char16_t c : digits) {
    unsigned digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return std::nullopt;
    result = result << 4 | digit;
  }
  // "FFFFFFFF" gives -1.
  return static_cast<int32_t>(result);  // eight digits wrap into the negative numbers
}

}  // namespace

EIniFileException::EIniFileException(std::u16string fileName)
    : std::runtime_error(ToUtf8(fileName + u" に書き込めません")), fileName_(std::move(fileName)) {}

TIniFile::TIniFile(std::u16string fileName, Encoding encoding) : fileName_(std::move(fileName)), encoding_(encoding) {}

void TIniFile::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or unreadable file loads as empty and is not tried again.
  loaded_ = true;
  std::string bytes;
  ReadWholeFile(fileName_, bytes, kMaxFileSize);
  wide_ = bytes.size() >= 2 && std::string_view(bytes).substr(0, 2) == kUtf16Bom;
  if (wide_) {
    const std::size_t count = (bytes.size() - 2) / 2;
    units_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      units_[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                        static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    }
    // An odd last byte that forms no UTF-16 unit is kept apart and appended again on every write.
    oddByte_ = bytes.substr(2 + 2 * count);
    Index<char16_t>(units_);
  } else {
    ansi_ = std::move(bytes);
    Index<char>(ansi_);
  }
}

void TIniFile::Widen() {
  units_ = FromCp932(ansi_);
  ansi_.clear();
  wide_ = true;
  Index<char16_t>(units_);
}

template <class Unit>
void TIniFile::Index(std::basic_string_view<Unit> text) {
  sections_.clear();
  // Line ends refer to the old text; LineAtOffset rebuilds them when next needed.
  lineEnds_.clear();
  Range* current = nullptr;
  for (std::size_t pos = 0; pos < text.size();) {
    const Line<Unit> line = LineAt(text, pos);
    if (auto name = HeaderName(text.substr(line.begin, line.end - line.begin))) {
      if (current != nullptr) current->end = line.begin;
      // A body runs from the line after its header to the next header, or to the end of the text.
      // With "[A] x [B] y [A] z", A keeps x, B ends at the second [A], and z belongs to no
      // section.
      auto [it, inserted] = sections_.try_emplace(std::move(*name), Range{line.next, text.size()});
      current = inserted ? &it->second : nullptr;  // a repeated section is ignored
    }
    pos = line.next;
  }
}

template <class Unit>
std::optional<TIniFile::KeyLine> TIniFile::FindKey(std::basic_string_view<Unit> text, Range section,
                                                   std::u16string_view key) const {
  for (std::size_t pos = section.begin; pos < section.end;) {
    const Line<Unit> line = LineAt(text, pos);
    const auto content = text.substr(line.begin, line.end - line.begin);
    const std::size_t equals = content.find(Unit('='));
    // The key is the trimmed text before the first "="; lines without "=" are skipped, and the
    // first match wins.
    if (equals != content.npos && EqualsIgnoreCase(Trimmed(Decode(content.substr(0, equals))), key)) {
      // begin and end span the whole line without its line end, which is what Edited replaces.
      return KeyLine{line.begin, line.end, std::u16string(Trimmed(Decode(content.substr(equals + 1))))};
    }
    pos = line.next;
  }
  return std::nullopt;
}

std::optional<TIniFile::KeyLine> TIniFile::FindKey(std::u16string_view section, std::u16string_view key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end()) return std::nullopt;
  if (wide_) return FindKey<char16_t>(units_, found->second, key);
  return FindKey<char>(ansi_, found->second, key);
}

std::u16string TIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                    std::u16string_view defaultValue) {
  Load();
  const auto line = FindKey(section, key);
  if (!line) return std::u16string(defaultValue);
  std::u16string_view value = line->value;
  // "'abc'" gives abc; a quote without its twin stays in the value.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The length cap applies after the quotes are removed.
  return std::u16string(value.substr(0, kMaxValueLength));
}

template <class Unit>
std::vector<std::u16string> TIniFile::KeysIn(std::basic_string_view<Unit> text, Range section) const {
  std::vector<std::u16string> keys;
  std::unordered_set<std::u16string, IgnoreCaseHash, IgnoreCaseEqual> seen;
  for (std::size_t pos = section.begin; pos < section.end;) {
    const Line<Unit> line = LineAt(text, pos);
    const auto content = text.substr(line.begin, line.end - line.begin);
    const std::size_t equals = content.find(Unit('='));
    if (equals != content.npos) {
      std::u16string key(Trimmed(Decode(content.substr(0, equals))));
      // A key repeated in other letter case is listed only once, spelled as it first appears.
      if (seen.insert(key).second) keys.push_back(std::move(key));
    }
    pos = line.next;
  }
  return keys;
}

std::vector<std::u16string> TIniFile::Keys(std::u16string_view section) {
  Load();
  const auto found = sections_.find(section);
  if (found == sections_.end()) return {};
  if (wide_) return KeysIn<char16_t>(units_, found->second);
  return KeysIn<char>(ansi_, found->second);
}

int32_t TIniFile::ReadInteger(std::u16string_view section, std::u16string_view key, int32_t defaultValue) {
  const std::u16string text = ReadString(section, key, u"");
  // "0x1F" gives 31; "0x" alone is shorter than three characters and goes to ParseDecimal.
  const bool hex = text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
  return (hex ? ParseHex(std::u16string_view(text).substr(2)) : ParseDecimal(text)).value_or(defaultValue);
}

bool TIniFile::ValueExists(std::u16string_view section, std::u16string_view key) {
  Load();
  return FindKey(section, key).has_value();
}

int32_t TIniFile::LineAtOffset(std::size_t offset) {
  // The line ends are collected once for each text; Index clears them when the text changes.
  if (lineEnds_.empty()) {
    const auto collect = [this](auto text) {
      using Unit = typename decltype(text)::value_type;
      for (std::size_t at = text.find(Unit('\n')); at != decltype(text)::npos; at = text.find(Unit('\n'), at + 1)) {
        lineEnds_.push_back(at);
      }
    };
    wide_ ? collect(std::u16string_view(units_)) : collect(std::string_view(ansi_));
    // The sentinel makes lower_bound find an element for offsets after the last line feed.
    lineEnds_.push_back(std::numeric_limits<std::size_t>::max());  // found once, also for a file of one line
  }
  return static_cast<int32_t>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) - lineEnds_.begin()) + 1;
}

int32_t TIniFile::LineOf(std::u16string_view section, std::u16string_view key) {
  Load();
  const auto found = sections_.find(section);
  if (found == sections_.end()) return 0;
  // begin - 1 is the header's own line feed, or its last character when the file ends there;
  // either way it lies on the header's line.
  if (key.empty()) return LineAtOffset(found->second.begin - 1);  // the header ends just before its section
  const auto line = FindKey(section, key);
  // 0 means the section or the key was not found.
  return line ? LineAtOffset(line->begin) : 0;
}

bool TIniFile::ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) {
  // Any nonzero integer is true; text that does not parse gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

template <class Unit>
std::basic_string<Unit> TIniFile::Edited(std::basic_string_view<Unit> text, std::u16string_view section,
                                         std::u16string_view key, std::u16string_view value) const {
  // The new line uses the file's own line ending.
  const auto lineEnd = LineEnding(text);
  std::basic_string<Unit> keyLine;
  Encode(std::u16string(key) + u'=' + OneLine(value), keyLine);

  std::basic_string<Unit> result(text);
  const auto found = sections_.find(section);
  if (found == sections_.end()) {
    std::basic_string<Unit> header;
    Encode(u"[" + std::u16string(section) + u"]", header);
    // The text gets a line end before the new section when it did not end with one.
    if (!result.empty() && result.back() != Unit('\n')) result += lineEnd;
    result += header + std::basic_string<Unit>(lineEnd) + keyLine + std::basic_string<Unit>(lineEnd);
    return result;
  }
  if (const auto line = FindKey(text, found->second, key)) {
    // The found line is replaced without its line end, which stays; the key is written as the
    // caller spells it.
    return result.replace(line->begin, line->end - line->begin, keyLine);
  }
  // A new key goes after the section's last line that is not blank, so that
  // blank lines before the next section stay where they are.
  std::size_t insertAt = found->second.begin;
  for (std::size_t pos = found->second.begin; pos < found->second.end;) {
    const Line<Unit> line = LineAt(text, pos);
    if (!Trimmed(Decode(text.substr(line.begin, line.end - line.begin))).empty()) insertAt = line.next;
    pos = line.next;
  }
  std::basic_string<Unit> insertion;
  // If the last non-blank line had no line end (the end of the file), one is added first.
  if (insertAt > 0 && text[insertAt - 1] != Unit('\n')) insertion += lineEnd;
  insertion += keyLine + std::basic_string<Unit>(lineEnd);
  return result.insert(insertAt, insertion);
}

void TIniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  WriteStrings(section, {{std::u16string(key), std::u16string(value)}});
}

void TIniFile::WriteStrings(std::u16string_view section, const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  // For an empty list, nothing is loaded or written.
  if (values.empty()) return;
  Load();
  const bool fits = Cp932CanHold(section) && std::all_of(values.begin(), values.end(), [](const auto& pair) {
    return Cp932CanHold(pair.first) && Cp932CanHold(pair.second);
  });
  // With any other encoding setting, the file stays CP932 whatever the values hold.
  if (!wide_ && encoding_ == Encoding::kWidenWhenNeeded && !fits) Widen();
  // The edits are made one after the other on a new text, which replaces the file once.
  std::u16string units;
  std::string ansi;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [key, value] = values[i];
    if (wide_) {
      // The first edit reads the loaded text, later edits read the previous result. Indexing after
      // each edit keeps sections_ in step with the text that the next Edited's offsets refer to.
      units = Edited<char16_t>(i == 0 ? std::u16string_view(units_) : std::u16string_view(units), section, key, value);
      Index<char16_t>(units);
    } else {
      ansi = Edited<char>(i == 0 ? std::string_view(ansi_) : std::string_view(ansi), section, key, value);
      Index<char>(ansi);
    }
  }
  std::string bytes;
  if (wide_) {
    bytes.reserve(2 + units.size() * 2 + oddByte_.size());
    bytes += kUtf16Bom;
    // UTF-16LE output: low byte first, after the byte-order mark.
    for (char16_t unit : units) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    bytes += oddByte_;
  }
  if (!ReplaceFileContents(fileName_, wide_ ? bytes : ansi)) {
    // The loop indexed the edited text, so the loaded text is indexed again before throwing.
    wide_ ? Index<char16_t>(units_) : Index<char>(ansi_);  // the text as it was, and its index
    throw EIniFileException(fileName_);
  }
  if (wide_) {
    // The new text is adopted only after the file has been written.
    units_ = std::move(units);
  } else {
    ansi_ = std::move(ansi);
  }
}

void TIniFile::WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value) {
  WriteString(section, key, IntToText(value));
}

void TIniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}
