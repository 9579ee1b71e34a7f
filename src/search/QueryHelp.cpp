#include "search/QueryHelp.h"

#include <algorithm>
#include <optional>

#include "cards/CardParams.h"
#include "cards/Markup.h"
#include "common/SearchFolding.h"
#include "common/Text.h"
#include "search/QueryParser.h"

namespace {

bool IsBlank(char16_t c) { return QuerySyntax(c) <= u' '; }
bool IsOperator(char16_t c) {
  const char16_t s = QuerySyntax(c);
  return s == u':' || s == u'=' || s == u'<' || s == u'>' || s == u'!';
}
bool IsQuote(char16_t c) { return QuerySyntax(c) == u'"'; }

// A name or value as the query must hold it: quoted when the syntax would
// read it otherwise; none when it holds a quote, which no query can.
std::optional<std::u16string> InQuery(std::u16string_view text) {
  if (text.empty() || std::any_of(text.begin(), text.end(), IsQuote)) return std::nullopt;
  const bool plain = QuerySyntax(text.front()) != u'-' && std::none_of(text.begin(), text.end(), [](char16_t c) {
    return IsBlank(c) || IsOperator(c) || QuerySyntax(c) == u'(' || QuerySyntax(c) == u')';
  });
  if (plain) return std::u16string(text);
  return u"\"" + std::u16string(text) + u"\"";
}

std::u16string_view Unquoted(std::u16string_view text) {
  if (!text.empty() && IsQuote(text.front())) text.remove_prefix(1);
  if (!text.empty() && IsQuote(text.back())) text.remove_suffix(1);
  return text;
}

// Where the term before the cursor starts: after the last blank or
// parenthesis, or at the quote that the cursor stands inside of.
std::size_t TermStart(std::u16string_view text, std::size_t cursor) {
  const std::size_t quotes = static_cast<std::size_t>(std::count_if(text.begin(), text.begin() + cursor, IsQuote));
  std::size_t start = cursor;
  if (quotes % 2 == 1) {
    while (!IsQuote(text[start - 1])) --start;
    --start;
  }
  while (start > 0 && !IsBlank(text[start - 1]) && QuerySyntax(text[start - 1]) != u'(' &&
         QuerySyntax(text[start - 1]) != u')') {
    --start;
  }
  while (start < cursor && QuerySyntax(text[start]) == u'-') ++start;  // negation is not part of the name
  return start;
}

// The first operator of the term outside quotes, or none.
std::optional<std::size_t> OperatorIn(std::u16string_view term) {
  bool quoted = false;
  for (std::size_t i = 0; i < term.size(); ++i) {
    if (IsQuote(term[i])) quoted = !quoted;
    if (!quoted && IsOperator(term[i])) return i;
  }
  return std::nullopt;
}

template <typename Texts>
void AddChoices(const Texts& texts, std::u16string_view prefix, std::vector<std::u16string>& choices) {
  const std::u16string folded = SearchFolded(prefix);
  for (const auto& text : texts) {
    if (choices.size() == kMaxQueryChoices) return;
    const std::u16string plain = PlainText(text);
    // What is typed already is no choice.
    const std::u16string foldedPlain = SearchFolded(plain);
    if (!foldedPlain.starts_with(folded) || foldedPlain == folded) continue;
    std::optional<std::u16string> choice = InQuery(plain);
    if (choice && std::find(choices.begin(), choices.end(), *choice) == choices.end()) choices.push_back(std::move(*choice));
  }
}

// The caption a player reads, or the key when it has none.
std::u16string_view NameOf(const TCardParamItem& param) { return param.Name().empty() ? param.Key() : param.Name(); }

// The values of a number parameter that its example is taken from.
constexpr std::size_t kSampledValues = 1000;

std::optional<std::u16string> ChoiceExample(const TCardParams& params) {
  for (int32_t i = 0; i < params.Count(); ++i) {
    const TCardParamItem& param = *params.Item(i);
    if (param.Type() != TCardParamItem::kChoice) continue;
    const std::vector<std::u16string_view>& values = param.Values();  // put in order for the search panels anyway
    if (values.empty()) continue;
    const std::optional<std::u16string> name = InQuery(NameOf(param));
    const std::optional<std::u16string> value = InQuery(PlainText(values[values.size() / 2]));
    if (name && value) return *name + u":" + *value;
  }
  return std::nullopt;
}

std::optional<std::u16string> NumberExample(const TCardParams& params) {
  for (int32_t i = 0; i < params.Count(); ++i) {
    const TCardParamItem& param = *params.Item(i);
    if (param.Type() != TCardParamItem::kRange) continue;
    // The values first met stand for the rest: a game of a million cards
    // must not wait for its example.
    std::vector<int32_t> numbers;
    const std::vector<std::u16string_view>& values = param.ValuesAsMet();
    for (std::size_t i = 0; i < std::min(values.size(), kSampledValues); ++i) {
      if (const std::optional<int32_t> number = ReadLeadingInt(PlainText(values[i]))) numbers.push_back(*number);
    }
    const std::optional<std::u16string> name = InQuery(NameOf(param));
    if (numbers.empty() || !name) continue;
    std::nth_element(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(numbers.size() / 2), numbers.end());
    return *name + u">=" + IntToText(numbers[numbers.size() / 2]);
  }
  return std::nullopt;
}

}  // namespace

std::u16string QueryExample(const TCardParams& params) {
  std::u16string example;
  for (const std::optional<std::u16string>& term : {ChoiceExample(params), NumberExample(params)}) {
    if (!term) continue;
    if (!example.empty()) example += u' ';
    example += *term;
  }
  return example;
}

TQueryCompletion CompleteQuery(std::u16string_view text, std::size_t cursor, const std::vector<std::u16string>& names,
                               const std::function<std::vector<std::u16string_view>(std::u16string_view)>& valuesOf) {
  TQueryCompletion completion;
  cursor = std::min(cursor, text.size());
  const std::size_t start = TermStart(text, cursor);
  const std::u16string_view term = text.substr(start, cursor - start);
  const std::optional<std::size_t> op = OperatorIn(term);
  if (!op) {
    if (SearchFolded(Unquoted(term)).size() < 2) return completion;
    completion.from = start;
    AddChoices(names, Unquoted(term), completion.choices);
  } else {
    const char16_t sign = QuerySyntax(term[*op]);
    if (sign != u':' && sign != u'=') return completion;
    const std::u16string_view value = term.substr(*op + 1);
    completion.from = start + *op + 1;
    AddChoices(valuesOf(Unquoted(term.substr(0, *op))), Unquoted(value), completion.choices);
  }
  completion.to = cursor;
  return completion;
}
