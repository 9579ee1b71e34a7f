/*
 * Stores card records in block arenas whose memory never moves, so records, values and key texts
 * are referred to by raw pointer for the database's whole life. Store copies the values into the
 * character and end blocks through NewEntry, takes a record from the entry blocks and hands it to
 * Place. Place appends it to the sorted list or leaves it waiting. Every reading call runs Settle
 * first, merging the waiting records into the sorted list. Clear and moves drop or hand over the
 * whole set of blocks at once.
 */
#include "cards/CardListReference.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Buffer sizes: about a megabyte of text, and records by the thousand.
constexpr std::size_t kCharBlock = std::size_t{1} << 19;
constexpr std::size_t kEndBlock = std::size_t{1} << 16;
constexpr std::size_t kEntryBlock = 4096;

// Pieces of memory handed out one after the other from blocks that never
// move; a request larger than a block gets a block of its own.
template <typename T>
class Blocks {
 public:
  explicit Blocks(std::size_t block) : block_(block) {}

  // When the current block has too few left, its rest is abandoned and a new block of at least the
  // block size is taken; a request for zero takes nothing.
  T* Take(std::size_t count) {
    if (count > left_) {
      const std::size_t size = std::max(block_, count);
      blocks_.push_back(std::make_unique<T[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    T* taken = next_;
    next_ += count;
    left_ -= count;
    return taken;
  }

  // The other's blocks join this list, but this one keeps filling its own current block; the
  // other's left_ of 0 makes its next Take start a new block.
  void Absorb(Blocks&& other) {
    std::move(other.blocks_.begin(), other.blocks_.end(), std::back_inserter(blocks_));
    other.blocks_.clear();
    other.left_ = 0;
  }

 private:
  std::size_t block_;
  std::vector<std::unique_ptr<T[]>> blocks_;
  T* next_ = nullptr;
  std::size_t left_ = 0;
};

bool KeyLess(const TCardListReference::Entry* a, const TCardListReference::Entry* b) { return a->first < b->first; }

}  // namespace

struct TCardListReference::Buffers {
  Blocks<char16_t> chars{kCharBlock};
  Blocks<uint32_t> ends{kEndBlock};
  Blocks<Entry> entries{kEntryBlock};
  // The key lists of the records, each kept once however many cards share it.
  std::vector<std::shared_ptr<const TCardKeys>> keyLists;

  // A list is pushed only when it differs from the last one kept, so a run of cards sharing one
  // list keeps it once; Store relies on the list it kept being the last.
  void Keep(const std::shared_ptr<const TCardKeys>& keys) {
    if (keyLists.empty() || keyLists.back() != keys) keyLists.push_back(keys);
  }
  void Absorb(Buffers&& other) {
    chars.Absorb(std::move(other.chars));
    ends.Absorb(std::move(other.ends));
    entries.Absorb(std::move(other.entries));
    std::move(other.keyLists.begin(), other.keyLists.end(), std::back_inserter(keyLists));
    other.keyLists.clear();
  }
};

TCardListReference::TCardListReference() : buffers_(std::make_unique<Buffers>()) {}
TCardListReference::~TCardListReference() = default;
// The database moved from is an empty one.
TCardListReference::TCardListReference(TCardListReference&& other)
    : buffers_(std::exchange(other.buffers_, std::make_unique<Buffers>())),
      ordered_(std::move(other.ordered_)),
      waiting_(std::move(other.waiting_)) {
  // A moved-from vector is only valid, not surely empty, hence the clears.
  other.ordered_.clear();
  other.waiting_.clear();
}

TCardListReference& TCardListReference::operator=(TCardListReference&& other) {
  if (this != &other) {
    // The other gets fresh buffers so that it stays usable as an empty database.
    buffers_ = std::exchange(other.buffers_, std::make_unique<Buffers>());
    ordered_ = std::exchange(other.ordered_, {});
    waiting_ = std::exchange(other.waiting_, {});
  }
  return *this;
}

TCardListReference::Entry* TCardListReference::NewEntry(std::u16string_view cardKey, const TCardKeys* keys,
                                                         std::size_t count, const std::u16string_view* values) {
  // The card key is one of the card's values as the reader gives them: it is
  // then kept once.
  const std::u16string_view* keyValue = std::find_if(values, values + count, [&](std::u16string_view value) {
    return value.data() == cardKey.data() && value.size() == cardKey.size();
  });
  // Example: key "K1" found among no values, values "ab" and "c": chars become "K1abc", first
  // points at "a" and ends are {2, 3}, counted from first.
  const std::size_t keyCopy = keyValue == values + count ? cardKey.size() : 0;
  std::size_t characters = keyCopy;
  for (std::size_t i = 0; i < count; ++i) characters += values[i].size();
  char16_t* chars = buffers_->chars.Take(characters);
  uint32_t* ends = buffers_->ends.Take(count);
  std::copy(cardKey.begin(), cardKey.begin() + static_cast<std::ptrdiff_t>(keyCopy), chars);
  char16_t* const first = chars + keyCopy;
  char16_t* at = first;
  const char16_t* key = chars;
  for (std::size_t i = 0; i < count; ++i) {
    // When the key is one of the values, its view points at that value's copy.
    if (values + i == keyValue) key = at;
    at = std::copy(values[i].begin(), values[i].end(), at);
    ends[i] = static_cast<uint32_t>(at - first);
  }
  Entry* entry = buffers_->entries.Take(1);
  entry->first = TCardKeyText(key, cardKey.size());
  TCardItem& card = entry->second;
  // The record has no Own: it is a database card whose views point into these blocks.
  card.keys_ = count > 0 ? keys : nullptr;
  card.ends_ = ends;
  card.chars_ = first;
  card.count_ = count;
  return entry;
}

void TCardListReference::Store(std::u16string_view cardKey, const TCardItem& card) {
  if (card.keys_ != nullptr) {
    // A card of its own shares its key list; a database card's list is known only by pointer and
    // is copied.
    buffers_->Keep(card.own_ != nullptr ? card.own_->keys : std::make_shared<const TCardKeys>(*card.keys_));
  }
  std::vector<std::u16string_view> values;
  for (std::size_t i = 0; i < card.Count(); ++i) values.push_back(card.ValueAt(i));
  Place(NewEntry(cardKey, card.keys_ != nullptr ? buffers_->keyLists.back().get() : nullptr, values.size(),
                 values.data()));
}

void TCardListReference::Store(std::u16string_view cardKey, const std::shared_ptr<const TCardKeys>& keys,
                               const std::vector<std::u16string_view>& values) {
  buffers_->Keep(keys);
  Place(NewEntry(cardKey, keys.get(), values.size(), values.data()));
}

void TCardListReference::Place(Entry* entry) {
  // A record goes straight to the end only while nothing waits, since a waiting record may belong
  // before it.
  if (waiting_.empty() && (ordered_.empty() || ordered_.back()->first < entry->first)) {
    ordered_.push_back(entry);
  } else if (waiting_.empty() && ordered_.back()->first == entry->first) {
    // Same key as the last record: the last record keeps its place and key text and takes the new
    // card, and the new record stays unused in the blocks.
    ordered_.back()->second = std::move(entry->second);
  } else {
    // Once one record waits, every later one waits too, so their store order is kept for Settle.
    waiting_.push_back(entry);
  }
}

void TCardListReference::Settle() const {
  if (waiting_.empty()) return;
  // Of the waiting records of a key, the last one stored counts.
  std::stable_sort(waiting_.begin(), waiting_.end(), KeyLess);
  std::vector<Entry*> last;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    if (i + 1 < waiting_.size() && waiting_[i]->first == waiting_[i + 1]->first) continue;
    last.push_back(waiting_[i]);
  }
  waiting_.clear();
  // A key already held keeps its record, whose values the later card's replace.
  std::vector<Entry*> merged;
  merged.reserve(ordered_.size() + last.size());
  auto held = ordered_.begin();
  // Example: held A, C and waiting C1, B, C2 sort to B, C1, C2, of which B and C2 remain; the
  // merge gives A, B, C, with C's record holding C2's values.
  for (Entry* entry : last) {
    while (held != ordered_.end() && (*held)->first < entry->first) merged.push_back(*held++);
    if (held != ordered_.end() && (*held)->first == entry->first) {
      (*held)->second = std::move(entry->second);
      merged.push_back(*held++);
    } else {
      merged.push_back(entry);
    }
  }
  merged.insert(merged.end(), held, ordered_.end());
  ordered_ = std::move(merged);
}

void TCardListReference::Absorb(TCardListReference&& other) {
  // Settling first leaves all of the other's records in its sorted list and none waiting.
  other.Settle();
  // The blocks move whole, so the other's record pointers stay valid here.
  buffers_->Absorb(std::move(*other.buffers_));
  if (ordered_.empty() && waiting_.empty()) {
    ordered_ = std::move(other.ordered_);
  } else {
    // Placing in key order appends at once when every absorbed key comes after this one's last
    // key.
    for (Entry* entry : other.ordered_) Place(entry);
  }
  other.ordered_.clear();
}

void TCardListReference::Clear() {
  // Every record, view and Find result from before points into the buffers freed here.
  ordered_.clear();
  waiting_.clear();
  buffers_ = std::make_unique<Buffers>();
}

const TCardItem* TCardListReference::Find(std::u16string_view cardKey) const {
  Settle();
  const auto found = std::lower_bound(ordered_.begin(), ordered_.end(), cardKey,
                                      [](const Entry* entry, std::u16string_view key) { return entry->first < key; });
  return found != ordered_.end() && (*found)->first == cardKey ? &(*found)->second : nullptr;
}

std::size_t TCardListReference::Count() const {
  Settle();
  return ordered_.size();
}

// Iterators walk the sorted list of pointers, which a later Store, or a look that settles waiting
// records, may grow or replace; no Store may come while iterating.
TCardListReference::Iterator TCardListReference::begin() const {
  Settle();
  return Iterator(ordered_.data());
}

TCardListReference::Iterator TCardListReference::end() const {
  Settle();
  return Iterator(ordered_.data() + ordered_.size());
}
