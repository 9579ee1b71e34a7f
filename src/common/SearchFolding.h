#pragma once
// Text folded for searching: what a player types matches a card however either
// was written. Letter case is folded (every script), full-width forms read as
// their ASCII counterparts and half-width katakana as full-width ones (ｶﾞ as
// ガ), and hiragana as katakana, since Japanese players type either.

#include <string>
#include <string_view>

// Appends the folded text to the buffer. A voiced sound mark joins the kana
// before it only within the text, never the end of what the buffer held.
void AppendSearchFolded(std::u16string_view text, std::u16string& out);

inline std::u16string SearchFolded(std::u16string_view text) {
  std::u16string folded;
  AppendSearchFolded(text, folded);
  return folded;
}
