#include "cards/CardItem.h"

#include <algorithm>
#include <utility>

#include "cards/Markup.h"
#include "common/Text.h"

TCardItem::TCardItem(std::shared_ptr<const TCardKeys> keys, const std::vector<std::u16string_view>& values)
    : own_(std::make_unique<Own>()) {
  own_->keys = std::move(keys);
  std::size_t characters = 0;
  for (std::u16string_view value : values) characters += value.size();
  own_->spans.reserve(values.size());
  own_->chars.reserve(characters);
  for (std::u16string_view value : values) {
    own_->spans.push_back(Span{static_cast<uint32_t>(own_->chars.size()), static_cast<uint32_t>(value.size())});
    own_->chars.append(value);
  }
  ShowOwn();
}

TCardItem::TCardItem(const TCardItem& other) {
  if (other.keys_ == nullptr) return;
  own_ = std::make_unique<Own>();
  own_->keys = other.own_ != nullptr ? other.own_->keys : std::make_shared<const TCardKeys>(*other.keys_);
  for (std::size_t i = 0; i < other.count_; ++i) {
    own_->spans.push_back(Span{static_cast<uint32_t>(own_->chars.size()), other.spans_[i].length});
    own_->chars.append(other.ValueAt(i));
  }
  ShowOwn();
}

TCardItem::TCardItem(TCardItem&& other) noexcept
    : keys_(other.keys_), spans_(other.spans_), chars_(other.chars_), count_(other.count_), own_(std::move(other.own_)) {
  other.keys_ = nullptr;
  other.spans_ = nullptr;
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
  spans_ = std::exchange(other.spans_, nullptr);
  chars_ = std::exchange(other.chars_, nullptr);
  count_ = std::exchange(other.count_, 0);
  own_ = std::move(other.own_);
  return *this;
}

TCardItem::~TCardItem() = default;

void TCardItem::ShowOwn() {
  keys_ = own_->keys.get();
  spans_ = own_->spans.data();
  chars_ = own_->chars.data();
  count_ = own_->spans.size();
}

TCardItem::Own& TCardItem::Owned() {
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
  place = {keys_, index < count_ && (*keys_)[index] == key ? index : SIZE_MAX};
}

std::u16string TCardItem::PlainValue(std::u16string_view key) const { return PlainText(Value(key)); }

void TCardItem::SetValue(std::u16string_view key, std::u16string_view value) {
  Own& own = Owned();
  const std::size_t index = LowerBound(key);
  if (index == own.spans.size() || (*own.keys)[index] != key) {
    // A new key: this card gets a list of keys of its own.
    auto keys = std::make_shared<TCardKeys>(own.keys != nullptr ? *own.keys : TCardKeys());
    keys->insert(keys->begin() + static_cast<std::ptrdiff_t>(index), std::u16string(key));
    own.keys = std::move(keys);
    own.spans.insert(own.spans.begin() + static_cast<std::ptrdiff_t>(index), Span{0, 0});
  }
  Span& span = own.spans[index];
  // A value that fits where the old one stood replaces it in place.
  if (value.size() > span.length) {
    span.offset = static_cast<uint32_t>(own.chars.size());
    own.chars.append(value);
  } else {
    own.chars.replace(span.offset, value.size(), value);
  }
  span.length = static_cast<uint32_t>(value.size());
  ShowOwn();
}

void TCardItem::Clear() { *this = TCardItem(); }

int32_t CardLimit(const TCardItem& card) { return TextToInt(card.PlainValue(u"Limit")); }
