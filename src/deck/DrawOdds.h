#pragma once
// The odds of drawing a card: in a shuffled deck of D cards that holds c
// copies of it, the chance of holding at least K of them among the first H
// cards (the opening hand) and among the first H + 1, ..., H + T (after each
// further draw). Exact from the hypergeometric distribution, computed through
// the ratios of its neighbouring terms and through logarithms that hold their
// precision for any deck a layer can hold: about thirteen significant digits
// for decks of ordinary size, never fewer than ten for hands of a billion.

#include <cstdint>
#include <vector>

class TDrawOdds {
 public:
  // The most draws after the hand that the odds follow.
  static constexpr int32_t kMaxDraws = 1000;

  // The hand is cut to the deck, the draws to the cards left after the hand
  // and to kMaxDraws.
  TDrawOdds(int32_t deckCards, int32_t handSize, int32_t draws, int32_t atLeast);

  int32_t DeckCards() const { return deckCards_; }
  int32_t HandSize() const { return handSize_; }
  int32_t Draws() const { return draws_; }
  int32_t AtLeast() const { return atLeast_; }

  // For i from 0 to Draws(): the chance of at least AtLeast() copies among
  // the first HandSize() + i cards, of a card (or a group of cards) of which
  // the deck holds `copies`, cut to 0 to DeckCards().
  std::vector<double> Chances(int64_t copies) const;

 private:
  int32_t deckCards_;
  int32_t handSize_;
  int32_t draws_;
  int32_t atLeast_;
};
