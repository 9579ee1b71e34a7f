/*
 * Deals a sample hand from a layer by a lazy Fisher-Yates shuffle over copy numbers 0 to
 * deckSize_-1, where each entry's copies form a run ending at its ends_ value. Draw swaps a random
 * undealt position with the top one and records only the swapped positions in moved_; KeyOf maps a
 * copy number back to its entry's key.
 */
#include "deck/SampleHand.h"

#include <algorithm>

#include "deck/Deck.h"

TSampleHand::TSampleHand(const TDeckLayer& layer, int32_t handSize, uint64_t seed) : random_(seed) {
  for (const TDeckItem& entry : layer.Entries()) {
    keys_.push_back(entry.Key());
    // With counts 3 and 2, ends_ becomes {3, 5} and deckSize_ becomes 5.
    deckSize_ += entry.Count();
    ends_.push_back(deckSize_);
  }
  // Asking 7 cards of a 5-copy layer deals 5; a negative size deals none.
  handSize_ = std::clamp(handSize, 0, std::min(deckSize_, kMaxCards));
  NewHand();
}

void TSampleHand::NewHand() {
  moved_.clear();
  hand_.clear();
  while (static_cast<int32_t>(hand_.size()) < handSize_) Draw();
}

bool TSampleHand::Draw() {
  const auto top = static_cast<int32_t>(hand_.size());
  if (top >= deckSize_ || top >= kMaxCards) return false;
  // Any card from the top down may come up; the top copy takes its place.
  const int32_t pick = top + static_cast<int32_t>(random_.Below(static_cast<uint32_t>(deckSize_ - top)));
  const int32_t copy = CopyAt(pick);
  const int32_t topCopy = CopyAt(top);
  moved_[pick] = topCopy;
  // Position top is dealt and never read again, so its entry is dropped to keep moved_ small.
  moved_.erase(top);
  hand_.push_back(KeyOf(copy));
  return true;
}

int32_t TSampleHand::CopyAt(int32_t position) const {
  const auto moved = moved_.find(position);
  return moved == moved_.end() ? position : moved->second;
}

const std::u16string& TSampleHand::KeyOf(int32_t copy) const {
  // upper_bound finds the first end above copy: with ends {3, 5}, copies 0 to 2 map to entry 0 and
  // copies 3 and 4 to entry 1.
  const auto entry = std::upper_bound(ends_.begin(), ends_.end(), copy) - ends_.begin();
  return keys_[static_cast<std::size_t>(entry)];
}
