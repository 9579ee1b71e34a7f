#pragma once
// How a card data file is laid out: INI-like text in code page 932 whose
// sections with "CardData" in their name each hold one card. The card reader
// takes a file's lines by these rules, and the game definition checker reads
// them by the same rules to tell what the reader makes of them. The rules
// are inline: the reader applies them to every line of up to a million cards.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/CodePage.h"
#include "common/TextLines.h"

// A section holds a card when its name holds this word, letter case counted.
inline constexpr std::u16string_view kCardSectionWord = u"CardData";

// Lines are read into a buffer of 2048 bytes: longer lines come in pieces of
// this many bytes, each read as a line of its own.
inline constexpr std::size_t kCardDataPieceBytes = 2047;
inline constexpr std::size_t kMaxCardDataFileSize = std::size_t{1} << 30;

// The lines of card data (a file, a stretch of one that begins at a line, or
// a single line) as the reader takes them: CR LF as a line feed, in pieces,
// each piece cut at its first NUL byte (common/TextLines.h).
inline TextLines CardDataLines(std::string_view contents) { return TextLines(contents, kCardDataPieceBytes); }

// The name of a section header line ("[" first, a "]" after a non-empty
// name), converted into `text`, which the answer views; nothing for any other
// line. The "]" is looked for among characters, not bytes: the second byte of
// a double-byte character may be "]".
inline std::optional<std::u16string_view> CardDataSectionName(std::string_view line, std::u16string& text) {
  if (line.empty() || line[0] != '[') return std::nullopt;
  text.clear();
  AppendFromCp932(line, text);
  const std::size_t close = text.find(u']', 1);
  if (close == std::u16string::npos || close == 1) return std::nullopt;
  return std::u16string_view(text).substr(1, close - 1);
}

inline bool IsCardSection(std::u16string_view name) { return name.find(kCardSectionWord) != std::u16string_view::npos; }

// A value line split at its first "=": the key without the blanks and tabs
// before the "=", the value without the blanks, tabs and further "=" after
// it. Blanks, tabs and "=" are single bytes that no double-byte character
// holds, so a line is split before it is converted.
struct CardDataValue {
  std::string_view key;
  std::string_view value;
};
// Nothing for a line without "=".
inline std::optional<CardDataValue> SplitCardDataLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t keyEnd = equals;
  while (keyEnd > 0 && isBlank(line[keyEnd - 1])) --keyEnd;
  std::size_t valueStart = equals + 1;
  while (valueStart < line.size() && (line[valueStart] == '=' || isBlank(line[valueStart]))) ++valueStart;
  return CardDataValue{line.substr(0, keyEnd), line.substr(valueStart)};
}
