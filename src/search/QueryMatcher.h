#pragma once
// Matching a query card after card: one pass over a card list, with the
// buffers of the card values used again for every card, and each value a
// query looks at read, stripped of markup and folded at most once per card.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardItem.h"
#include "search/Query.h"

class TQueryMatcher {
 public:
  // The deck is looked at now: a matcher is made for one pass.
  TQueryMatcher(const TQuery& query, const TQueryContext& context);
  bool Matches(const TCardItem& card);

 private:
  // A key read from card after card, with where it stood among the last card's keys.
  struct CardKey {
    std::u16string_view key;
    TCardItem::KeyPlace place = {};
  };
  struct FieldValue {
    CardKey key;
    uint64_t foldedFor = 0;  // the card the folded text is of
    uint64_t numberFor = 0;
    std::u16string folded;
    std::optional<int32_t> number;
  };

  bool Holds(int32_t term);
  bool HasWord(std::u16string_view word);
  bool InDeck(int32_t layer);
  bool Compare(const TQueryTerm& term);
  std::u16string_view Value(CardKey& key) const;
  std::u16string_view Folded(int32_t field);
  // The plain text of a value: the value itself, or its text without markup
  // in the scratch buffer.
  std::u16string_view Plain(std::u16string_view value);
  void AppendFolded(std::u16string_view value, std::u16string& out);
  void ReadWords();

  const TQuery& query_;
  const TCardItem* card_ = nullptr;
  uint64_t cardNumber_ = 0;  // counts the cards matched, to tell a value of this card from an older one
  CardKey uniqueKey_;
  std::vector<std::vector<CardKey>> columns_;  // the keys of each visible column
  std::vector<CardKey> textKeys_;
  // The card keys of each layer with a copy, sorted, and last those of every layer.
  std::vector<std::vector<std::u16string_view>> deckKeys_;
  std::vector<FieldValue> fields_;
  uint64_t wordsFor_ = 0;
  std::u16string words_;              // the folded texts that words are looked for in
  std::vector<std::size_t> wordEnds_;  // where each of them ends in words_
  std::u16string joined_;             // a column's values run together
  std::u16string plain_;
};
