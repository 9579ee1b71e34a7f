/*
 * Evaluates the query tree against one card at a time. The constructor fixes the visible columns,
 * the text keys and the deck's card keys. Each call to Matches gives the card a new cardNumber_,
 * and every cached field or word text records the number it was filled for. A value is therefore
 * read, stripped and folded only when a term first needs it for that card. Deck membership is a
 * binary search over sorted key lists.
 */
#include "search/QueryMatcher.h"

#include <algorithm>

#include "cards/CardItem.h"
#include "cards/Markup.h"
#include "cards/Sections.h"
#include "common/SearchFolding.h"
#include "common/Text.h"
#include "deck/Deck.h"

namespace {

// Takes the list by value so that callers can move it in and get it back sorted, the order that
// InDeck's binary_search needs.
std::vector<std::u16string_view> SortedKeys(std::vector<std::u16string_view> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool CompareNumbers(int32_t value, TQueryCompare compare, int32_t number) {
  switch (compare) {
    case TQueryCompare::kEqual:
      return value == number;
    case TQueryCompare::kNotEqual:
      return value != number;
    case TQueryCompare::kLess:
      return value < number;
    case TQueryCompare::kLessOrEqual:
      return value <= number;
    case TQueryCompare::kGreater:
      return value > number;
    case TQueryCompare::kGreaterOrEqual:
      return value >= number;
  }
  // Reached only for a value outside the six enumerators.
  return false;
}

}  // namespace

TQueryMatcher::TQueryMatcher(const TQuery& query, const TQueryContext& context)
    : query_(query), uniqueKey_{context.uniqueKey} {
  // Each visible column gets its own key list, so a word is matched within a column and never
  // across the border of two columns.
  for (int32_t i = 0; i < context.cardSections.VisibleCount(); ++i) {
    std::vector<CardKey>& column = columns_.emplace_back();
    for (const std::u16string& key : context.cardSections.VisibleItem(i)->Keys()) column.push_back(CardKey{key});
  }
  for (const std::u16string& key : context.textKeys) textKeys_.push_back(CardKey{key});
  std::vector<std::u16string_view> everyLayer;
  for (const TDeckLayer& layer : context.deck.Layers()) {
    std::vector<std::u16string_view> keys;
    for (const TDeckItem& entry : layer.Entries()) {
      // Entries whose count is zero or less are left out, so a card whose copies were all removed
      // no longer matches in:.
      if (entry.Count() > 0) keys.push_back(entry.Key());
    }
    everyLayer.insert(everyLayer.end(), keys.begin(), keys.end());
    deckKeys_.push_back(SortedKeys(std::move(keys)));
  }
  // The union of all layers, duplicates included, goes last; InDeck reads it for layer -1.
  deckKeys_.push_back(SortedKeys(std::move(everyLayer)));
  fields_.resize(query.Fields().size());
  // fields_ follows query.Fields() index for index, so a term's field number indexes both.
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].key.key = query.Fields()[i];
}

bool TQueryMatcher::Matches(const TCardItem& card) {
  // An empty query has no root (Root() is -1), so it answers before any term is read.
  if (query_.IsEmpty()) return true;
  card_ = &card;
  // The first card gets 1, so the zero that every cache stamp starts at never counts as filled.
  ++cardNumber_;
  return Holds(query_.Root());
}

bool TQueryMatcher::Holds(int32_t index) {
  const TQueryTerm& term = query_.Term(index);
  switch (term.kind) {
    case TQueryTermKind::kAll:
      // all_of and any_of stop at the first term that decides. Since the parser sorts kAll terms
      // cheapest first, a deck or field test can spare the word scan.
      return std::all_of(term.terms.begin(), term.terms.end(), [this](int32_t t) { return Holds(t); });
    case TQueryTermKind::kAny:
      return std::any_of(term.terms.begin(), term.terms.end(), [this](int32_t t) { return Holds(t); });
    case TQueryTermKind::kNot:
      return !Holds(term.terms.front());
    case TQueryTermKind::kWord:
      return HasWord(term.text);
    case TQueryTermKind::kContains:
      return Folded(term.field).find(term.text) != std::u16string_view::npos;
    case TQueryTermKind::kEquals:
      return Folded(term.field) == term.text;
    case TQueryTermKind::kCompare:
      return Compare(term);
    case TQueryTermKind::kInDeck:
      return InDeck(term.layer);
  }
  return false;
}

bool TQueryMatcher::HasWord(std::u16string_view word) {
  if (wordsFor_ != cardNumber_) ReadWords();
  std::size_t start = 0;
  for (const std::size_t end : wordEnds_) {
    // Searches each text between consecutive wordEnds_ on its own. With words_ "abcd" and ends {2,
    // 4}, "bc" is found in neither "ab" nor "cd".
    if (std::u16string_view(words_).substr(start, end - start).find(word) != std::u16string_view::npos) return true;
    start = end;
  }
  return false;
}

void TQueryMatcher::ReadWords() {
  wordsFor_ = cardNumber_;
  words_.clear();
  wordEnds_.clear();
  for (std::vector<CardKey>& keys : columns_) {
    if (keys.size() == 1) {
      AppendFolded(Value(keys.front()), words_);
    } else {
      // Markup may run from one value of a column into the next.
      joined_.clear();
      for (CardKey& key : keys) joined_.append(Value(key));
      AppendFolded(joined_, words_);
    }
    wordEnds_.push_back(words_.size());
  }
  for (CardKey& key : textKeys_) {
    AppendFolded(Value(key), words_);
    wordEnds_.push_back(words_.size());
  }
}

bool TQueryMatcher::InDeck(int32_t layer) {
  // Layer -1 maps to the last list, the union; a layer past the end answers false.
  const std::size_t index = layer < 0 ? deckKeys_.size() - 1 : static_cast<std::size_t>(layer);
  if (index >= deckKeys_.size()) return false;
  return std::binary_search(deckKeys_[index].begin(), deckKeys_[index].end(), Value(uniqueKey_));
}

bool TQueryMatcher::Compare(const TQueryTerm& term) {
  FieldValue& field = fields_[static_cast<std::size_t>(term.field)];
  if (field.numberFor != cardNumber_) {
    field.numberFor = cardNumber_;
    field.number = ReadLeadingInt(Plain(Value(field.key)));
  }
  // A value without a leading integer leaves number empty, and then every comparison fails,
  // kNotEqual too.
  return field.number && CompareNumbers(*field.number, term.compare, term.number);
}

std::u16string_view TQueryMatcher::Folded(int32_t index) {
  FieldValue& field = fields_[static_cast<std::size_t>(index)];
  if (field.foldedFor != cardNumber_) {
    field.foldedFor = cardNumber_;
    field.folded.clear();
    AppendFolded(Value(field.key), field.folded);
  }
  return field.folded;
}

std::u16string_view TQueryMatcher::Value(CardKey& key) const { return card_->Value(key.key, key.place); }

std::u16string_view TQueryMatcher::Plain(std::u16string_view value) {
  // A value without '<' is returned as it is, with no copy; otherwise the result sits in plain_
  // until the next call overwrites it.
  if (FindUnit(value, u'<') == std::u16string_view::npos) return value;
  plain_.clear();
  AppendPlainText(value, plain_);
  return plain_;
}

void TQueryMatcher::AppendFolded(std::u16string_view value, std::u16string& out) { AppendSearchFolded(Plain(value), out); }
