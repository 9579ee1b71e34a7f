#include "common/SearchFolding.h"

#include <array>

#include "common/CaseFolding.h"

namespace {

// The half-width katakana and punctuation U+FF61 to U+FF9F, full width.
constexpr char16_t kHalfWidthKana[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};
static_assert(std::size(kHalfWidthKana) == 0xFF9F - 0xFF61 + 1);

// The full-width signs U+FFE0 to U+FFE6, in their ordinary width.
constexpr char16_t kFullWidthSigns[] = {u'¢', u'£', u'¬', u'¯', u'¦', u'¥', u'₩'};

// The character in its ordinary width, hiragana as katakana.
char16_t WidthAndKana(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  if (c == 0x3000) return u' ';
  if (c == 0xFF5F) return u'⦅';
  if (c == 0xFF60) return u'⦆';
  if (c >= 0xFF61 && c <= 0xFF9F) return kHalfWidthKana[c - 0xFF61];
  if (c >= 0xFFE0 && c <= 0xFFE6) return kFullWidthSigns[c - 0xFFE0];
  if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) return static_cast<char16_t>(c + 0x60);
  return c;
}

// The combining and the half-width voiced and semi-voiced sound marks.
bool IsVoicedMark(char16_t c) { return c == 0x3099 || c == 0xFF9E; }
bool IsSemiVoicedMark(char16_t c) { return c == 0x309A || c == 0xFF9F; }

// The unit folded alone; a surrogate stays itself.
char16_t SearchFoldedUnit(char16_t c) { return static_cast<char16_t>(FoldCase(WidthAndKana(c))); }

// The units that the table cannot fold alone: the sound marks, which may join
// the kana before them, and the first halves of surrogate pairs. The table
// gives them as U+FFFF, which itself is no character.
constexpr char16_t kLookCloser = 0xFFFF;
bool NeedsACloserLook(char16_t c) { return (c >= 0xD800 && c <= 0xDBFF) || IsVoicedMark(c) || IsSemiVoicedMark(c); }

// Every unit of the basic plane folded, or kLookCloser; surrogate pairs are
// folded as code points.
const std::array<char16_t, 0x10000>& FoldedUnits() {
  static const std::array<char16_t, 0x10000> units = [] {
    std::array<char16_t, 0x10000> table{};
    for (char32_t c = 0; c < 0x10000; ++c) {
      table[c] = NeedsACloserLook(static_cast<char16_t>(c)) ? kLookCloser : SearchFoldedUnit(static_cast<char16_t>(c));
    }
    return table;
  }();
  return units;
}

// The katakana with the voiced mark (ガ for カ), or 0 when it takes none.
char16_t Voiced(char16_t kana) {
  const bool kaToChi = kana >= u'カ' && kana <= u'チ' && (kana - u'カ') % 2 == 0;
  const bool tsuToTo = kana == u'ツ' || kana == u'テ' || kana == u'ト';
  const bool haToHo = kana >= u'ハ' && kana <= u'ホ' && (kana - u'ハ') % 3 == 0;
  if (kaToChi || tsuToTo || haToHo || kana == u'ヽ') return static_cast<char16_t>(kana + 1);
  if (kana == u'ウ') return u'ヴ';
  if (kana >= u'ワ' && kana <= u'ヲ') return static_cast<char16_t>(kana + 8);  // ヷ ヸ ヹ ヺ
  return 0;
}

// The katakana with the semi-voiced mark (パ for ハ), or 0.
char16_t SemiVoiced(char16_t kana) {
  return kana >= u'ハ' && kana <= u'ホ' && (kana - u'ハ') % 3 == 0 ? static_cast<char16_t>(kana + 2) : 0;
}

// Joins a sound mark to the kana before it, when that kana takes it.
bool JoinSoundMark(char16_t& kana, char16_t mark) {
  const char16_t joined = IsVoicedMark(mark) ? Voiced(kana) : SemiVoiced(kana);
  if (joined == 0) return false;
  kana = joined;
  return true;
}

}  // namespace

void AppendSearchFolded(std::u16string_view text, std::u16string& out) {
  const std::array<char16_t, 0x10000>& units = FoldedUnits();
  // The text appended, then folded where it stands: a folded text is never longer.
  const std::size_t start = out.size();
  out.append(text);
  char16_t* const begin = out.data() + start;
  const char16_t* const end = out.data() + out.size();
  char16_t* to = begin;
  for (const char16_t* from = begin; from != end; ++from) {
    const char16_t c = *from;
    if (units[c] != kLookCloser) {
      *to++ = units[c];
    } else if (c >= 0xD800 && c <= 0xDBFF && from + 1 != end && from[1] >= 0xDC00 && from[1] <= 0xDFFF) {
      const char32_t folded = FoldCase(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (*++from - 0xDC00));
      *to++ = static_cast<char16_t>(0xD800 + ((folded - 0x10000) >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + ((folded - 0x10000) & 0x3FF));
    } else if (!(to > begin && (IsVoicedMark(c) || IsSemiVoicedMark(c)) && JoinSoundMark(to[-1], c))) {
      *to++ = SearchFoldedUnit(c);
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}
