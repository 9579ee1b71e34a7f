#include "search/QueryParser.h"

#include <algorithm>

#include "cards/CardParams.h"
#include "common/SearchFolding.h"
#include "common/Text.h"
#include "deck/Deck.h"
#include "search/QueryNames.h"

namespace {

// Groups and negations within groups and negations: enough for any query a
// player writes, and a bound on how deep reading and matching go.
constexpr int32_t kMaxDepth = 64;

bool IsBlank(char16_t c) { return QuerySyntax(c) <= u' '; }

// An integer as a player writes it, in either width: a sign, then digits only.
std::optional<int32_t> ReadNumber(std::u16string_view value) {
  const std::u16string folded = SearchFolded(value);
  const std::size_t digits = !folded.empty() && (folded[0] == u'-' || folded[0] == u'+') ? 1 : 0;
  const bool allDigits = std::all_of(folded.begin() + static_cast<std::ptrdiff_t>(digits), folded.end(),
                                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (folded.size() == digits || !allDigits) return std::nullopt;
  return TextToInt(folded);
}

// How much matching a term costs by itself, so that the terms that must all
// hold are tried cheapest first: the deck, a value, every shown text. A term
// of terms costs what its dearest term does.
int32_t CostOf(TQueryTermKind kind) {
  switch (kind) {
    case TQueryTermKind::kWord:
      return 2;
    case TQueryTermKind::kContains:
    case TQueryTermKind::kEquals:
    case TQueryTermKind::kCompare:
      return 1;
    default:
      return 0;
  }
}

enum class Operator { kContains, kEquals, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };

TQueryCompare CompareOf(Operator op) {
  switch (op) {
    case Operator::kNotEqual:
      return TQueryCompare::kNotEqual;
    case Operator::kLess:
      return TQueryCompare::kLess;
    case Operator::kLessOrEqual:
      return TQueryCompare::kLessOrEqual;
    case Operator::kGreater:
      return TQueryCompare::kGreater;
    case Operator::kGreaterOrEqual:
      return TQueryCompare::kGreaterOrEqual;
    default:
      return TQueryCompare::kEqual;
  }
}

TQueryTerm Terms(TQueryTermKind kind, std::vector<int32_t> terms) {
  TQueryTerm term;
  term.kind = kind;
  term.terms = std::move(terms);
  return term;
}

// A text term: the text folded for searching.
TQueryTerm Text(TQueryTermKind kind, std::u16string_view text, int32_t field) {
  TQueryTerm term;
  term.kind = kind;
  term.text = SearchFolded(text);
  term.field = field;
  return term;
}

TQueryTerm Comparison(int32_t field, TQueryCompare compare, int32_t number) {
  TQueryTerm term;
  term.kind = TQueryTermKind::kCompare;
  term.field = field;
  term.compare = compare;
  term.number = number;
  return term;
}

TQueryTerm InDeck(int32_t layer) {
  TQueryTerm term;
  term.kind = TQueryTermKind::kInDeck;
  term.layer = layer;
  return term;
}

// A recursive descent over the text; each Read answers the index of the term
// it read, or -1 once an error is set.
class QueryReader {
 public:
  QueryReader(std::u16string_view text, const TQueryContext& context) : text_(text), context_(context) {}

  TQueryParse Read() {
    SkipBlanks();
    if (AtEnd()) return {};
    // Only a ")" stops the outermost terms before the end.
    if (ReadAny() >= 0 && !AtEnd()) Fail(TQueryErrorKind::kUnopenedGroup, pos_, 1);
    if (error_) return {TQuery(), error_};
    return {std::move(query_), std::nullopt};
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Current() const { return AtEnd() ? u'\0' : QuerySyntax(text_[pos_]); }
  bool At(char16_t c) const { return !AtEnd() && Current() == c; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }
  // Whether a term may end here: at a blank, a parenthesis or the end.
  bool AtTermEnd() const { return AtEnd() || IsBlank(text_[pos_]) || At(u'(') || At(u')'); }

  bool AtOr() const {
    if (pos_ + 2 > text_.size()) return false;
    const char16_t o = QuerySyntax(text_[pos_]);
    const char16_t r = QuerySyntax(text_[pos_ + 1]);
    const bool atEnd = pos_ + 2 == text_.size() || IsBlank(text_[pos_ + 2]) || QuerySyntax(text_[pos_ + 2]) == u'(' ||
                       QuerySyntax(text_[pos_ + 2]) == u')';
    return (o == u'O' || o == u'o') && (r == u'R' || r == u'r') && atEnd;
  }

  // The length of the operator here: 1 or 2, or 0 when there is none.
  std::size_t OperatorLength() const {
    const char16_t c = Current();
    const bool equalsNext = pos_ + 1 < text_.size() && QuerySyntax(text_[pos_ + 1]) == u'=';
    if (c == u':' || c == u'=') return 1;
    if (c == u'<' || c == u'>') return equalsNext ? 2 : 1;
    return c == u'!' && equalsNext ? 2 : 0;
  }
  bool AtOperator() const { return OperatorLength() > 0; }

  // The error, with the text at fault as the query has it.
  int32_t Fail(TQueryErrorKind kind, std::size_t position, std::size_t length) {
    return FailWith(kind, position, text_.substr(position, length));
  }
  // The error, with the text at fault as read (a name or value without its quotes).
  int32_t FailWith(TQueryErrorKind kind, std::size_t position, std::u16string_view text) {
    error_ = TQueryError{kind, static_cast<int32_t>(position), std::u16string(text)};
    return -1;
  }

  int32_t Add(TQueryTerm term) {
    int32_t cost = CostOf(term.kind);
    for (const int32_t t : term.terms) cost = std::max(cost, costs_[static_cast<std::size_t>(t)]);
    costs_.push_back(cost);
    return query_.Add(std::move(term));
  }

  // Terms joined by OR.
  int32_t ReadAny() {
    std::vector<int32_t> alternatives;
    for (;;) {
      if (AtOr()) return Fail(TQueryErrorKind::kLoneOr, pos_, 2);
      const int32_t all = ReadAll();
      if (all < 0) return -1;
      alternatives.push_back(all);
      if (!AtOr()) break;
      const std::size_t orAt = pos_;
      pos_ += 2;
      SkipBlanks();
      if (AtEnd() || At(u')')) return Fail(TQueryErrorKind::kLoneOr, orAt, 2);
    }
    if (alternatives.size() == 1) return alternatives.front();
    return Add(Terms(TQueryTermKind::kAny, std::move(alternatives)));
  }

  // Terms side by side, all of which must hold.
  int32_t ReadAll() {
    std::vector<int32_t> terms;
    while (!AtEnd() && !At(u')') && !AtOr()) {
      const int32_t term = ReadTerm();
      if (term < 0) return -1;
      terms.push_back(term);
      SkipBlanks();
    }
    if (terms.empty()) return Fail(TQueryErrorKind::kUnopenedGroup, pos_, 1);
    if (terms.size() == 1) return terms.front();
    std::stable_sort(terms.begin(), terms.end(), [this](int32_t a, int32_t b) {
      return costs_[static_cast<std::size_t>(a)] < costs_[static_cast<std::size_t>(b)];
    });
    return Add(Terms(TQueryTermKind::kAll, std::move(terms)));
  }

  int32_t ReadTerm() {
    switch (Current()) {
      case u'-':
        return ReadNegation();
      case u'(':
        return ReadGroup();
      case u')':
        return Fail(TQueryErrorKind::kUnopenedGroup, pos_, 1);
      case u'"':
        return ReadQuoted();
      default:
        return ReadBare();
    }
  }

  int32_t ReadNegation() {
    const std::size_t minus = pos_++;
    if (AtTermEnd() && !At(u'(')) return Fail(TQueryErrorKind::kNothingToNegate, minus, 1);
    if (AtOr()) return Fail(TQueryErrorKind::kNothingToNegate, minus, 1);
    if (depth_ == kMaxDepth) return Fail(TQueryErrorKind::kTooDeep, minus, 1);
    ++depth_;
    const int32_t term = ReadTerm();
    --depth_;
    if (term < 0) return -1;
    return Add(Terms(TQueryTermKind::kNot, {term}));
  }

  int32_t ReadGroup() {
    const std::size_t open = pos_++;
    if (depth_ == kMaxDepth) return Fail(TQueryErrorKind::kTooDeep, open, 1);
    SkipBlanks();
    if (AtEnd()) return Fail(TQueryErrorKind::kUnclosedGroup, open, 1);
    if (At(u')')) return Fail(TQueryErrorKind::kEmptyGroup, open, pos_ + 1 - open);
    ++depth_;
    const int32_t inner = ReadAny();
    --depth_;
    if (inner < 0) return -1;
    // Only the end stops the terms of a group before its ")".
    if (!At(u')')) return Fail(TQueryErrorKind::kUnclosedGroup, open, 1);
    ++pos_;
    return inner;
  }

  // The text between quotes; the position moves past the closing quote.
  std::optional<std::u16string_view> ReadQuotedText() {
    const std::size_t quote = pos_++;
    while (!AtEnd() && !At(u'"')) ++pos_;
    if (AtEnd()) {
      Fail(TQueryErrorKind::kUnclosedQuote, quote, text_.size() - quote);
      return std::nullopt;
    }
    return text_.substr(quote + 1, pos_++ - quote - 1);
  }

  // A phrase, or the name of a comparison when an operator follows.
  int32_t ReadQuoted() {
    const std::size_t start = pos_;
    const std::optional<std::u16string_view> phrase = ReadQuotedText();
    if (!phrase) return -1;
    if (AtOperator()) return ReadField(*phrase, start);
    return AddWord(*phrase);
  }

  int32_t ReadBare() {
    const std::size_t start = pos_;
    while (!AtTermEnd() && !AtOperator()) ++pos_;
    const std::u16string_view name = text_.substr(start, pos_ - start);
    if (!AtOperator()) return AddWord(name);
    if (name.empty()) return Fail(TQueryErrorKind::kNoName, start, OperatorLength());
    return ReadField(name, start);
  }

  int32_t AddWord(std::u16string_view word) {
    return Add(Text(TQueryTermKind::kWord, word, -1));
  }

  Operator ReadOperator() {
    const char16_t c = Current();
    const bool withEquals = OperatorLength() == 2;
    pos_ += OperatorLength();
    switch (c) {
      case u':':
        return Operator::kContains;
      case u'=':
        return Operator::kEquals;
      case u'!':
        return Operator::kNotEqual;
      case u'<':
        return withEquals ? Operator::kLessOrEqual : Operator::kLess;
      default:
        return withEquals ? Operator::kGreaterOrEqual : Operator::kGreater;
    }
  }

  // NAME, an operator and a value, from the start of the name.
  int32_t ReadField(std::u16string_view name, std::size_t start) {
    const Operator op = ReadOperator();
    const std::size_t valueAt = pos_;
    std::u16string_view value;
    const bool quoted = At(u'"');
    if (quoted) {
      const std::optional<std::u16string_view> text = ReadQuotedText();
      if (!text) return -1;
      value = *text;
    } else {
      while (!AtTermEnd()) ++pos_;
      value = text_.substr(valueAt, pos_ - valueAt);
    }
    const bool in = op == Operator::kContains && SearchFolded(name) == u"in";
    const TCardParamItem* param = in ? nullptr : FindQueryParam(context_.params, name);
    if (!in && param == nullptr) return FailWith(TQueryErrorKind::kUnknownName, start, name);
    if (value.empty() && !quoted) return Fail(TQueryErrorKind::kNoValue, start, valueAt - start);
    if (in) return ReadInDeck(value, valueAt);
    const int32_t field = query_.Field(param->Key());
    if (op == Operator::kContains && param->Type() != TCardParamItem::kRange) {
      return Add(Text(TQueryTermKind::kContains, value, field));
    }
    if (op == Operator::kEquals) return Add(Text(TQueryTermKind::kEquals, value, field));
    const std::optional<int32_t> number = ReadNumber(value);
    if (!number) return Fail(TQueryErrorKind::kNotANumber, valueAt, quoted ? value.size() + 2 : value.size());
    return Add(Comparison(field, CompareOf(op), *number));
  }

  int32_t ReadInDeck(std::u16string_view value, std::size_t valueAt) {
    const std::u16string folded = SearchFolded(value);
    if (folded == u"deck") return Add(InDeck(-1));
    for (int32_t i = 0; i < context_.deck.LayerCount(); ++i) {
      if (SearchFolded(context_.deck.Layer(i).Name()) == folded) return Add(InDeck(i));
    }
    return FailWith(TQueryErrorKind::kUnknownLayer, valueAt, value);
  }

  std::u16string_view text_;
  const TQueryContext& context_;
  std::size_t pos_ = 0;
  int32_t depth_ = 0;
  TQuery query_;
  std::vector<int32_t> costs_;  // of each term
  std::optional<TQueryError> error_;
};

}  // namespace

char16_t QuerySyntax(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  return c == 0x3000 ? u' ' : c;
}

TQueryParse ParseQuery(std::u16string_view text, const TQueryContext& context) {
  return QueryReader(text, context).Read();
}
