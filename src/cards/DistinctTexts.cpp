/*
 * Collects texts that are distinct ignoring letter case, in an open-addressing hash table whose
 * slots refer to the texts by position. Each kept text is copied into large character chunks that
 * never move. In deferred mode Add only copies the text and leaves it waiting; the first look
 * through Sorted runs Settle, which inserts the waiting texts in the order met. The sorted list is
 * rebuilt only after an insert has marked it stale.
 */
#include "cards/DistinctTexts.h"

#include <algorithm>
#include <iterator>

#include "common/Text.h"

namespace {

constexpr std::size_t kChunkChars = 32 * 1024;

}  // namespace

uint32_t DistinctTexts::Hash(std::u16string_view text) {
  const std::size_t hash = IgnoreCaseHash{}(text);
  // The high half of the 64-bit hash is folded into the low half.
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// In deferred mode the hash is not computed now; Settle computes it.
void DistinctTexts::Add(std::u16string_view text) { Add(text, deferred_ ? 0 : Hash(text)); }

void DistinctTexts::Add(std::u16string_view text, uint32_t hash) {
  if (deferred_) {
    waiting_.push_back(Store(text));
  } else {
    Insert(text, hash, true);
  }
}

void DistinctTexts::Insert(std::u16string_view text, uint32_t hash, bool copy) {
  // Growing at half full keeps an empty slot ahead of every probe; the table starts at 16 slots
  // and doubles, so the mask works.
  if (texts_.size() * 2 >= slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  // Slot indexes count from 1 so that 0 marks an empty slot; the hash is compared before the text.
  for (; slots_[at].index != 0; at = (at + 1) & mask) {
    if (slots_[at].hash == hash && EqualsIgnoreCase(texts_[slots_[at].index - 1], text)) return;
  }
  // copy is false only for texts already in the chunks.
  texts_.push_back(copy ? Store(text) : text);
  hashes_.push_back(hash);
  slots_[at] = Slot{hash, static_cast<uint32_t>(texts_.size())};
  sortedIsCurrent_ = false;
}

void DistinctTexts::Settle() const {
  if (waiting_.empty()) return;
  // A look adds what waited, in the order it was met; the characters are stored already.
  auto& self = const_cast<DistinctTexts&>(*this);
  // A moved-from vector is not surely empty, hence the clear.
  const std::vector<std::u16string_view> waiting = std::move(self.waiting_);
  self.waiting_.clear();
  for (std::u16string_view text : waiting) self.Insert(text, Hash(text), false);
}

void DistinctTexts::AddAll(DistinctTexts&& other) {
  if (texts_.empty() && waiting_.empty()) {
    *this = std::move(other);  // the chunks move whole, so the views stay valid
    return;
  }
  // The other's cached hashes spare hashing again when inserting at once.
  for (std::size_t i = 0; i < other.texts_.size(); ++i) Add(other.texts_[i], deferred_ ? 0 : other.hashes_[i]);
  if (deferred_) {
    // The other's waiting texts keep their characters, which move along.
    waiting_.insert(waiting_.end(), other.waiting_.begin(), other.waiting_.end());
    std::move(other.chunks_.begin(), other.chunks_.end(), std::back_inserter(chunks_));
    other.chunks_.clear();
  } else {
    // Without deferred mode these are copied into this one's chunks.
    for (std::u16string_view text : other.waiting_) Add(text);
  }
  other.waiting_.clear();
}

std::u16string_view DistinctTexts::Store(std::u16string_view text) {
  // A fresh chunk reserves 32768 characters or the text's length, whichever is more.
  if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < text.size()) {
    chunks_.emplace_back();
    chunks_.back().reserve(std::max(kChunkChars, text.size()));
  }
  std::u16string& chunk = chunks_.back();
  const std::size_t start = chunk.size();
  chunk.append(text);  // within the reserved capacity: the chunk does not move
  return std::u16string_view(chunk).substr(start, text.size());
}

void DistinctTexts::Grow() {
  std::vector<Slot> old = std::move(slots_);
  // Example: growing from 16 to 32 slots, a slot of hash 0x25 stays at 5, while one of 0x35 moves
  // from 5 to 21; the stored hashes spare hashing the texts again.
  slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{0, 0});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == 0) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].index != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

const std::vector<std::u16string_view>& DistinctTexts::Sorted() const {
  Settle();
  if (!sortedIsCurrent_) {
    // Only the views are copied and sorted; no text moves.
    sorted_ = texts_;
    std::sort(sorted_.begin(), sorted_.end(),
              [](std::u16string_view a, std::u16string_view b) { return CompareIgnoreCase(a, b) < 0; });
    sortedIsCurrent_ = true;
  }
  return sorted_;
}
