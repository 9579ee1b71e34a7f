// The odds of drawing copies of a card, against exact fractions, known
// values and the largest deck a layer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "deck/DrawOdds.h"

namespace {

// C(n, k) for n up to 60, exact in 64 bits.
class Binomials {
 public:
  Binomials() {
    for (int n = 0; n <= kMax; ++n) {
      table_[n][0] = 1;
      for (int k = 1; k <= n; ++k) table_[n][k] = table_[n - 1][k - 1] + table_[n - 1][k];
    }
  }
  uint64_t operator()(int n, int k) const { return k < 0 || k > n ? 0 : table_[n][k]; }

  static constexpr int kMax = 60;

 private:
  uint64_t table_[kMax + 1][kMax + 1] = {};
};

// The chance of at least k of c copies among n of d cards, as the exact
// fraction of hands that hold them.
double ExactChance(const Binomials& choose, int d, int c, int n, int k) {
  uint64_t hands = 0;
  for (int held = std::max(k, 0); held <= std::min(c, n); ++held) hands += choose(c, held) * choose(d - c, n - held);
  return static_cast<double>(static_cast<long double>(hands) / static_cast<long double>(choose(d, n)));
}

constexpr double kRelative = 1e-13;

void ExpectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, expected * kRelative) << actual - expected;
}

}  // namespace

// Every deck up to 24 cards, and 60-card decks for up to 4 copies, whether
// the chance is taken for the hand alone or reached draw by draw.
TEST(DrawOdds, MatchesExactFractions) {
  const Binomials choose;
  for (int d = 0; d <= 24; ++d) {
    for (int c = 0; c <= d; ++c) {
      for (int k = 0; k <= c + 1; ++k) {
        SCOPED_TRACE(testing::Message() << "d " << d << " c " << c << " k " << k);
        const std::vector<double> byDraw = TDrawOdds(d, 0, d, k).Chances(c);
        ASSERT_EQ(byDraw.size(), static_cast<std::size_t>(d + 1));
        for (int n = 0; n <= d; ++n) {
          SCOPED_TRACE(n);
          const double exact = ExactChance(choose, d, c, n, k);
          ExpectClose(TDrawOdds(d, n, 0, k).Chances(c)[0], exact);
          ExpectClose(byDraw[static_cast<std::size_t>(n)], exact);
        }
      }
    }
  }
  for (int c = 1; c <= 4; ++c) {
    for (int n = 0; n <= 60; ++n) {
      for (int k = 1; k <= c; ++k) {
        SCOPED_TRACE(testing::Message() << "c " << c << " n " << n << " k " << k);
        ExpectClose(TDrawOdds(60, n, 0, k).Chances(c)[0], ExactChance(choose, 60, c, n, k));
      }
    }
  }
}

TEST(DrawOdds, GivesTheKnownOdds) {
  struct Case {
    int32_t deck, copies, hand, atLeast;
    double chance;
  };
  const Case cases[] = {
      {60, 4, 7, 1, 0.399499625744666},   // a playset in the opening hand: 39.95 %
      {60, 4, 8, 1, 0.444820408707332},   // on the draw
      {60, 4, 7, 2, 0.0632194161616783},
      {60, 4, 12, 4, 0.00101510350979729},
      {60, 24, 7, 2, 0.857344120089821},  // two lands of twenty-four
      {40, 3, 5, 1, 0.337550607287449},
      {99, 1, 7, 1, 0.0707070707070707},  // the one copy of a hundred-card deck
      // Large decks, summed exactly in rational numbers: a far tail, both
      // sides of a wide middle, a tiny chance in the largest deck.
      {100000, 30000, 2000, 650, 0.0076532248991415175},
      {100000, 30000, 2000, 800, 4.6128564909825737e-22},
      {1000000, 500000, 10000, 5000, 0.50400942053220066},
      {50000, 1000, 5000, 60, 0.99999797711841942},
      {INT32_MAX, 4, 40, 2, 2.0296264218422171e-15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.copies << " of " << c.deck << ", " << c.hand << " cards, " << c.atLeast);
    ExpectClose(TDrawOdds(c.deck, c.hand, 0, c.atLeast).Chances(c.copies)[0], c.chance);
  }
}

TEST(DrawOdds, CutsTheHandTheDrawsAndTheCopies) {
  struct Case {
    int32_t deck, hand, draws, atLeast;
    int64_t copies;
    int32_t cutHand, cutDraws;
    std::vector<double> chances;
  };
  const Case cases[] = {
      {60, 7, 2, 5, 4, 7, 2, {0, 0, 0}},           // more than the deck holds
      {60, 7, 2, 0, 4, 7, 2, {1, 1, 1}},           // none at all
      {60, 7, 2, -3, 0, 7, 2, {1, 1, 1}},
      {5, 9, 3, 2, 2, 5, 0, {1}},                  // a hand beyond the deck is the whole deck
      {5, 9, 3, 3, 2, 5, 0, {0}},
      {10, 8, 5, 1, 1, 8, 2, {0.8, 0.9, 1}},       // the draws end with the deck
      {10, -2, 1, 1, 1, 0, 1, {0, 0.1}},
      {10, 0, 1, 1, 50, 0, 1, {0, 1}},             // copies beyond the deck are the deck
      {10, 0, 1, 1, -5, 0, 1, {0, 0}},
      {0, 7, 5, 1, 0, 0, 0, {0}},                  // an empty layer
      {-1, 7, 5, 0, 0, 0, 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deck " << c.deck << " hand " << c.hand << " draws " << c.draws << " at least "
                                    << c.atLeast << " copies " << c.copies);
    const TDrawOdds odds(c.deck, c.hand, c.draws, c.atLeast);
    EXPECT_EQ(odds.HandSize(), c.cutHand);
    EXPECT_EQ(odds.Draws(), c.cutDraws);
    const std::vector<double> chances = odds.Chances(c.copies);
    ASSERT_EQ(chances.size(), c.chances.size());
    for (std::size_t i = 0; i < chances.size(); ++i) EXPECT_NEAR(chances[i], c.chances[i], 1e-15) << i;
  }
  const TDrawOdds far(3000, 0, 5000, 1);
  EXPECT_EQ(far.Draws(), TDrawOdds::kMaxDraws);
  ExpectClose(far.Chances(1).back(), 1000.0 / 3000);
}

// A deck of 2^31 - 1 cards: a playset's odds against the product of the
// chances of missing it card by card, and a half-deck hand with half of the
// deck's copies checked by the symmetries of the distribution (copies and
// cards drawn may change places; holding k of c is missing n - k + 1 of the
// other d - c).
TEST(DrawOdds, HoldsForTheLargestDeckALayerAllows) {
  const int32_t d = INT32_MAX;
  const std::vector<double> playset = TDrawOdds(d, 7, 3, 1).Chances(4);
  ASSERT_EQ(playset.size(), 4u);
  long double logMiss = 0;
  for (int n = 0; n < 10; ++n) {
    logMiss += std::log1p(-4.0L / static_cast<long double>(d - n));
    if (n >= 6) ExpectClose(playset[static_cast<std::size_t>(n - 6)], static_cast<double>(-std::expm1(logMiss)));
  }

  const int32_t n = 1'000'000'000;
  const int32_t c = 1'100'000'000;
  const int32_t mean = 512'227'416;  // n c / d; the spread is about 11,500
  for (int32_t k : {mean - 60'000, mean - 5'000, mean, mean + 20'000, mean + 150'000}) {
    SCOPED_TRACE(k);
    const double chance = TDrawOdds(d, n, 0, k).Chances(c)[0];
    ASSERT_TRUE(std::isfinite(chance));
    EXPECT_GE(chance, 0);
    EXPECT_LE(chance, 1);
    EXPECT_NEAR(TDrawOdds(d, c, 0, k).Chances(n)[0], chance, chance * 1e-9);
    EXPECT_NEAR(1 - TDrawOdds(d, n, 0, n - k + 1).Chances(d - c)[0], chance, 1e-12);
  }
  EXPECT_NEAR(TDrawOdds(d, n, 0, mean).Chances(c)[0], 0.5, 0.01);
}
