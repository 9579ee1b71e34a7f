#pragma once
// A query over the card list, as a player types it (search/QueryParser.h
// reads it): terms that must all hold, either of two with OR, groups and
// negation; words looked for in what the card list shows and in the card
// text, parameters compared by name, and copies in the deck. The parsed query
// is a small tree of terms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCardItem;
class TCardListResult;
class TCardParams;
class TDeckData;
class TSectionList;

// What a query is read and matched against: the loaded game.
struct TQueryContext {
  const TCardParams& params;                     // the names of a query
  const TSectionList& cardSections;              // words are looked for in the visible columns
  const std::vector<std::u16string>& textKeys;   // and in the card text
  const TDeckData& deck;                         // the layers of in:, looked at when matching
  const std::u16string& uniqueKey;               // how the deck names a card
};

enum class TQueryTermKind {
  kAll,       // every one of the terms
  kAny,       // at least one of the terms
  kNot,       // not the one term
  kWord,      // the text in a visible column or the card text
  kContains,  // the field's value contains the text
  kEquals,    // the field's whole value is the text
  kCompare,   // the field's value read as an integer, compared with the number
  kInDeck,    // a copy in the layer, or in any layer
};

enum class TQueryCompare { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };

struct TQueryTerm {
  TQueryTermKind kind = TQueryTermKind::kAll;
  std::vector<int32_t> terms;  // kAll and kAny: the terms; kNot: the one negated
  std::u16string text;         // kWord, kContains, kEquals: folded for searching
  int32_t field = -1;          // kContains, kEquals, kCompare: an index of Fields()
  TQueryCompare compare = TQueryCompare::kEqual;
  int32_t number = 0;          // kCompare
  int32_t layer = -1;          // kInDeck: the layer, or -1 for any
};

class TQuery {
 public:
  // The empty query, which every card matches.
  bool IsEmpty() const { return terms_.empty(); }

  // Building, for the parser: a term's terms are added before it, and the
  // last term added is the whole query. Answers the term's index.
  int32_t Add(TQueryTerm term);
  // The index in Fields() of a parameter key, added on first use.
  int32_t Field(std::u16string_view key);

  const TQueryTerm& Term(int32_t index) const { return terms_[static_cast<std::size_t>(index)]; }
  int32_t Root() const { return static_cast<int32_t>(terms_.size()) - 1; }
  // The parameter keys that the terms compare, so that a card's value for
  // each is read once however many terms look at it.
  const std::vector<std::u16string>& Fields() const { return fields_; }

  // Whether a term asks for copies in the deck, so that the list must be
  // matched again when the deck changes.
  bool LooksAtDeck() const;
  // Whether one card matches, the deck as it is now.
  bool Matches(const TCardItem& card, const TQueryContext& context) const;
  // Refills `to` with the cards of `from` that match, in their order.
  void Filter(const TCardListResult& from, const TQueryContext& context, TCardListResult& to) const;

 private:
  std::vector<TQueryTerm> terms_;
  std::vector<std::u16string> fields_;
};
