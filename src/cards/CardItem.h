#pragma once
// Card records: the values of one card by key.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The keys of a card, distinct and in code-unit order. The cards of a game
// nearly all have the same keys, so cards share one list instead of each
// holding copies of its keys.
using TCardKeys = std::vector<std::u16string>;

// A card: an ordered map from key to value text, keys in code-unit order. A
// missing key reads as the empty text. A record is a value: copying it copies
// all its values. The values of a card the card database holds lie in the
// database's own buffers; any other card keeps its own.
class TCardItem {
 public:
  TCardItem() = default;
  // A card of the given keys with the values in the same order.
  TCardItem(std::shared_ptr<const TCardKeys> keys, const std::vector<std::u16string_view>& values);
  TCardItem(const TCardItem& other);
  TCardItem(TCardItem&& other) noexcept;
  TCardItem& operator=(const TCardItem& other);
  TCardItem& operator=(TCardItem&& other) noexcept;
  ~TCardItem();

  // The stored value, or the empty text; the view lives until the card changes.
  std::u16string_view Value(std::u16string_view key) const;
  // Where a key stands among the keys of cards, kept from one card to the
  // next while no card changes: cards that share their keys (nearly all of a
  // game) find the value without looking for the key again.
  struct KeyPlace {
    const TCardKeys* keys = nullptr;
    std::size_t index = SIZE_MAX;  // none: the keys lack the key
  };
  std::u16string_view Value(std::u16string_view key, KeyPlace& place) const {
    if (place.keys != keys_ || keys_ == nullptr) Find(key, place);
    return place.index == SIZE_MAX ? std::u16string_view() : ValueAt(place.index);
  }
  // The stored value without its markup tags (never fails, see PlainText).
  std::u16string PlainValue(std::u16string_view key) const;
  void SetValue(std::u16string_view key, std::u16string_view value);
  void Clear();

  // The stored values in key order.
  std::size_t Count() const { return count_; }
  std::u16string_view KeyAt(std::size_t index) const { return (*keys_)[index]; }
  std::u16string_view ValueAt(std::size_t index) const {
    const uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::u16string_view(chars_ + start, ends_[index] - start);
  }

 private:
  friend class TCardListReference;
  // The values of a card of its own.
  struct Own {
    std::shared_ptr<const TCardKeys> keys;
    std::vector<uint32_t> ends;
    std::u16string chars;
  };
  // The position of the key in the keys, or of where it would go.
  std::size_t LowerBound(std::u16string_view key) const;
  // The key's place among this card's keys.
  void Find(std::u16string_view key, KeyPlace& place) const;
  // The values made the card's own, to change them.
  Own& Owned();
  // The views set to the card's own values.
  void ShowOwn();

  const TCardKeys* keys_ = nullptr;  // shared with other cards; never changed in place
  const uint32_t* ends_ = nullptr;   // where the value of each key ends in chars_
  const char16_t* chars_ = nullptr;  // the values, one after the other
  std::size_t count_ = 0;
  std::unique_ptr<Own> own_;  // none for a card of the database
};

// A card's own copy limit, its plain "Limit" value read as an integer (0:
// none, the layer's item limit holds).
int32_t CardLimit(const TCardItem& card);
