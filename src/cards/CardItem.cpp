/*
 * Keeps a card's values as one run of characters plus an array of end offsets, matched by position
 * to a sorted key list. Values are read through raw views, so a database card and a card of its
 * own read alike. A card of its own holds these arrays in its Own, and ShowOwn points the views at
 * them after each change. Changing a database card first gives it copies of its own. Adding a key
 * gives the card a new key list, leaving any shared list untouched.
 */
#include "cards/CardItem.h"

#include <algorithm>
#include <utility>

#include "cards/Markup.h"
#include "common/Text.h"

// Example: values "ab", "" and "cde" give chars "abcde" and ends {2, 2, 5}; the reserves size both
// arrays once.
TCardItem::TCardItem(std::shared_ptr<const TCardKeys> keys, const std::vector<std::u16string_view>& values)
    : own_(std::make_unique<Own>()) {
  own_->keys = std::move(keys);
  std::size_t characters = 0;
  for (std::u16string_view value : values) characters += value.size();
  own_->ends.reserve(values.size());
  own_->chars.reserve(characters);
  for (std::u16string_view value : values) {
    own_->chars.append(value);
    own_->ends.push_back(static_cast<uint32_t>(own_->chars.size()));
  }
  ShowOwn();
}

TCardItem::TCardItem(const TCardItem& other) {
  // An empty card copies as an empty one with no Own.
  if (other.keys_ == nullptr) return;
  own_ = std::make_unique<Own>();
  // A database card's keys are known only by pointer, so the copy takes a key list of its own.
  own_->keys = other.own_ != nullptr ? other.own_->keys : std::make_shared<const TCardKeys>(*other.keys_);
  own_->ends.assign(other.ends_, other.ends_ + other.count_);
  // The characters run up to the last end offset.
  own_->chars.assign(other.chars_, other.count_ == 0 ? 0 : other.ends_[other.count_ - 1]);
  ShowOwn();
}

TCardItem::TCardItem(TCardItem&& other) noexcept
    : keys_(other.keys_), ends_(other.ends_), chars_(other.chars_), count_(other.count_), own_(std::move(other.own_)) {
  other.keys_ = nullptr;
  other.ends_ = nullptr;
  other.chars_ = nullptr;
  other.count_ = 0;
}

TCardItem& TCardItem::operator=(const TCardItem& other) {
  if (this != &other) *this = TCardItem(other);
  return *this;
}

TCardItem& TCardItem::operator=(TCardItem&& other) noexcept {
  if (this == &other) return *this;
  keys_ = std::exchange(other.keys_, nullptr);
  ends_ = std::exchange(other.ends_, nullptr);
  chars_ = std::exchange(other.chars_, nullptr);
  count_ = std::exchange(other.count_, 0);
  own_ = std::move(other.own_);
  return *this;
}

TCardItem::~TCardItem() = default;

void TCardItem::ShowOwn() {
  keys_ = own_->keys.get();
  ends_ = own_->ends.data();
  chars_ = own_->chars.data();
  count_ = own_->ends.size();
}

TCardItem::Own& TCardItem::Owned() {
  // A database card first copies its values into an Own; an empty card gets an empty Own, and the
  // caller's ShowOwn then sets the views.
  if (own_ == nullptr) *this = TCardItem(*this);
  if (own_ == nullptr) own_ = std::make_unique<Own>();  // an empty card
  return *own_;
}

std::size_t TCardItem::LowerBound(std::u16string_view key) const {
  if (keys_ == nullptr) return 0;
  return static_cast<std::size_t>(std::lower_bound(keys_->begin(), keys_->end(), key) - keys_->begin());
}

std::u16string_view TCardItem::Value(std::u16string_view key) const {
  KeyPlace place;
  return Value(key, place);
}

void TCardItem::Find(std::u16string_view key, KeyPlace& place) const {
  const std::size_t index = LowerBound(key);
  // Without keys the lower bound is 0 and count_ is 0, so the place reads as absent.
  place = {keys_, index < count_ && (*keys_)[index] == key ? index : SIZE_MAX};
}

std::u16string TCardItem::PlainValue(std::u16string_view key) const { return PlainText(Value(key)); }

void TCardItem::SetValue(std::u16string_view key, std::u16string_view value) {
  Own& own = Owned();
  const std::size_t index = LowerBound(key);
  const bool added = index == count_ || (*keys_)[index] != key;
  if (added) {
    // A new key: this card gets a list of keys of its own.
    auto keys = std::make_shared<TCardKeys>(own.keys != nullptr ? *own.keys : TCardKeys());
    keys->insert(keys->begin() + static_cast<std::ptrdiff_t>(index), std::u16string(key));
    own.keys = std::move(keys);
  }
  // The values stay one after the other: those after the key move along.
  const uint32_t start = index == 0 ? 0 : own.ends[index - 1];
  const uint32_t end = added ? start : own.ends[index];
  own.chars.replace(start, end - start, value);
  // Replacing can shrink too: a value of 3 characters replaced by 1 gives -2.
  const auto grown = static_cast<int64_t>(value.size()) - (end - start);
  if (added) own.ends.insert(own.ends.begin() + static_cast<std::ptrdiff_t>(index), start);
  for (std::size_t i = index; i < own.ends.size(); ++i) own.ends[i] = static_cast<uint32_t>(own.ends[i] + grown);
  ShowOwn();
}

void TCardItem::Clear() { *this = TCardItem(); }

int32_t CardLimit(const TCardItem& card) { return TextToInt(card.PlainValue(u"Limit")); }
