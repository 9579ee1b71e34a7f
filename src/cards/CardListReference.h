#pragma once
// The card database: every card of the loaded game by card key, in code-unit
// order of the keys.
//
// A catalogue may hold a million cards, so the database keeps no object of
// its own for a card: the cards' values and keys lie one after the other in
// large buffers, the records in blocks of thousands, and the order is one
// list of records sorted by key, found by binary search. Cards that come in
// key order (as card data files usually list them) go to the end of that
// list at once; the others wait and are sorted into it at the next look, the
// later card of a key replacing the earlier. Clearing frees a few hundred
// buffers, not a million records.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardItem.h"

// A card key as the database holds it: a view of its text that reads as a
// text too.
struct TCardKeyText : std::u16string_view {
  using std::u16string_view::basic_string_view;
  operator std::u16string() const { return std::u16string(data(), size()); }
};

class TCardListReference {
 public:
  struct Entry {
    TCardKeyText first;
    TCardItem second;
  };

  // The records in key order.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    Iterator() = default;
    explicit Iterator(Entry* const* at) : at_(at) {}
    const Entry& operator*() const { return **at_; }
    const Entry* operator->() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Entry* const* at_ = nullptr;
  };

  TCardListReference();
  ~TCardListReference();
  TCardListReference(TCardListReference&& other);
  TCardListReference& operator=(TCardListReference&& other);

  // The card stored under the key (compared exactly), or none. It stays valid
  // until the database is cleared.
  const TCardItem* Find(std::u16string_view cardKey) const;
  // Stores a copy; a card already under the key is replaced entirely.
  void Store(std::u16string_view cardKey, const TCardItem& card);
  // The same from the card's keys and its values in their order, as the
  // card reader has them.
  void Store(std::u16string_view cardKey, const std::shared_ptr<const TCardKeys>& keys,
             const std::vector<std::u16string_view>& values);
  // Stores every card of the other database, in its key order, as Store
  // would, and leaves the other one empty.
  void Absorb(TCardListReference&& other);
  void Clear();

  std::size_t Count() const;
  Iterator begin() const;
  Iterator end() const;

 private:
  struct Buffers;
  // A record of the values given, in the database's buffers.
  Entry* NewEntry(std::u16string_view cardKey, const TCardKeys* keys, std::size_t count,
                  const std::u16string_view* values);
  // Puts a new record in key order, or keeps it waiting.
  void Place(Entry* entry);
  // Sorts the waiting records in.
  void Settle() const;

  std::unique_ptr<Buffers> buffers_;
  mutable std::vector<Entry*> ordered_;  // by key, each key once
  mutable std::vector<Entry*> waiting_;  // in the order stored
};
