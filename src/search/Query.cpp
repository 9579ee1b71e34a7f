/*
 * Holds a parsed query and runs it over cards. The parser appends terms so that the last one is
 * the root, and it interns parameter keys into a list that the terms index. Each match or filter
 * builds a fresh matcher, which reads the deck when it is made.
 */
#include "search/Query.h"

#include <algorithm>

#include "search/CardListResult.h"
#include "search/QueryMatcher.h"

int32_t TQuery::Add(TQueryTerm term) {
  terms_.push_back(std::move(term));
  return Root();
}

int32_t TQuery::Field(std::u16string_view key) {
  const auto found = std::find(fields_.begin(), fields_.end(), key);
  if (found != fields_.end()) return static_cast<int32_t>(found - fields_.begin());
  fields_.emplace_back(key);
  return static_cast<int32_t>(fields_.size()) - 1;
}

bool TQuery::LooksAtDeck() const {
  return std::any_of(terms_.begin(), terms_.end(), [](const TQueryTerm& term) { return term.kind == TQueryTermKind::kInDeck; });
}

bool TQuery::Matches(const TCardItem& card, const TQueryContext& context) const {
  return TQueryMatcher(*this, context).Matches(card);
}

void TQuery::Filter(const TCardListResult& from, const TQueryContext& context, TCardListResult& to) const {
  to.Clear();
  // One matcher serves the whole list, so the deck is read once and the per-card buffers are
  // reused for every row.
  TQueryMatcher matcher(*this, context);
  for (int32_t row = 0; row < from.Count(); ++row) {
    if (matcher.Matches(*from.CardAt(row))) to.Append(from.CardAt(row));
  }
}
