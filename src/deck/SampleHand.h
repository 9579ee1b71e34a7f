#pragma once
// A sample hand: a layer's copies shuffled, an opening hand dealt from the
// top and further cards drawn one at a time, as a player tries a deck before
// playing it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/SplitMix64.h"

class TDeckLayer;

class TSampleHand {
 public:
  // The most cards one hand holds, so that a hand asked of a layer of two
  // billion copies still fits in memory; no game deals nearly as many.
  static constexpr int32_t kMaxCards = 100'000;

  // Shuffles the layer's copies (each entry as many times as its count) with
  // the generator seeded by `seed` and deals `handSize` cards, at most the
  // layer's copies. The hand keeps its own copy of the keys.
  TSampleHand(const TDeckLayer& layer, int32_t handSize, uint64_t seed);

  // Every card back into the deck, a new shuffle, the opening hand again.
  void NewHand();
  // The top card of the deck into the hand; false when the deck is empty.
  bool Draw();

  // The keys of the cards in hand, in the order they were drawn.
  const std::vector<std::u16string>& Cards() const { return hand_; }
  int32_t LeftInDeck() const { return deckSize_ - static_cast<int32_t>(hand_.size()); }

 private:
  int32_t CopyAt(int32_t position) const;
  const std::u16string& KeyOf(int32_t copy) const;

  std::vector<std::u16string> keys_;  // of the layer's entries
  std::vector<int32_t> ends_;         // copies up to and including each entry
  int32_t deckSize_ = 0;
  int32_t handSize_ = 0;
  TSplitMix64 random_;
  // The deck is shuffled as it is dealt (Fisher-Yates, one step a card), over
  // the copies in entry order without laying them out: only the positions
  // that a swap has given another copy are kept.
  std::unordered_map<int32_t, int32_t> moved_;
  std::vector<std::u16string> hand_;
};
