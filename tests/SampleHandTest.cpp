// The seeded generator and the sample hand dealt from a shuffled layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "common/SplitMix64.h"
#include "common/Text.h"
#include "deck/Deck.h"
#include "deck/SampleHand.h"

namespace {

TDeckLayer MakeLayer(const std::vector<std::pair<std::u16string, int32_t>>& entries) {
  TDeckLayer layer(u"Main", INT32_MAX, INT32_MAX);
  for (const auto& [key, copies] : entries) layer.AddCopies(key, copies);
  return layer;
}

// The hand in one line: "A B A".
std::string Describe(const std::vector<std::u16string>& cards) {
  std::string text;
  for (const std::u16string& card : cards) text += (text.empty() ? "" : " ") + ToUtf8(card);
  return text;
}

// Pearson's statistic of observed counts against equal expectations.
double ChiSquare(const std::vector<int>& counts) {
  const double expected = std::accumulate(counts.begin(), counts.end(), 0.0) / static_cast<double>(counts.size());
  double sum = 0;
  for (int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

// The statistic's value that a fair draw exceeds once in a thousand tries.
constexpr double kChiSquare2 = 13.82;    // two degrees of freedom
constexpr double kChiSquare23 = 49.73;   // twenty-three

// The order of four distinct cards as a number from 0 to 23.
int OrderIndex(const std::array<int, 4>& order) {
  std::array<int, 4> sorted = {0, 1, 2, 3};
  int index = 0;
  do {
    if (sorted == order) return index;
    ++index;
  } while (std::next_permutation(sorted.begin(), sorted.end()));
  return -1;
}

}  // namespace

TEST(SplitMix64, FollowsThePublishedSequence) {
  TSplitMix64 random(1234567);
  const uint64_t expected[] = {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                               4593380528125082431u, 16408922859458223821u};
  for (uint64_t value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(SplitMix64, BelowStaysInRangeAndFavoursNoNumber) {
  TSplitMix64 random(7);
  for (uint32_t bound : {1u, 2u, 7u, 60u, uint32_t{INT32_MAX}, 0xFFFFFFFFu}) {
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Below(bound), bound) << bound;
  }
  // With a bound of three quarters of 2^32, one 32-bit draw in four is
  // surplus; mapped anyway, it would make the multiples of three twice as
  // likely as the other numbers.
  std::vector<int> residues(3);
  for (int i = 0; i < 3000; ++i) ++residues[random.Below(0xC0000000u) % 3];
  EXPECT_LT(ChiSquare(residues), kChiSquare2) << residues[0] << " " << residues[1] << " " << residues[2];
}

TEST(SampleHand, DealsEveryCopyOnce) {
  const TDeckLayer layer = MakeLayer({{u"A", 3}, {u"B", 1}, {u"C", 2}});
  TSampleHand hand(layer, 4, 99);
  EXPECT_EQ(hand.Cards().size(), 4u);
  EXPECT_EQ(hand.LeftInDeck(), 2);
  EXPECT_TRUE(hand.Draw());
  EXPECT_TRUE(hand.Draw());
  EXPECT_FALSE(hand.Draw());  // the deck is empty
  EXPECT_EQ(hand.LeftInDeck(), 0);
  std::vector<std::u16string> cards = hand.Cards();
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(Describe(cards), "A A A B C C");
}

TEST(SampleHand, DealsAtMostTheLayersCopies) {
  struct Case {
    int32_t handSize;
    std::size_t dealt;
    int32_t left;
  };
  const TDeckLayer layer = MakeLayer({{u"A", 4}, {u"B", 2}});
  const Case cases[] = {{0, 0, 6}, {3, 3, 3}, {6, 6, 0}, {7, 6, 0}, {INT32_MAX, 6, 0}, {-1, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handSize);
    TSampleHand hand(layer, c.handSize, 1);
    EXPECT_EQ(hand.Cards().size(), c.dealt);
    EXPECT_EQ(hand.LeftInDeck(), c.left);
    hand.NewHand();
    EXPECT_EQ(hand.Cards().size(), c.dealt);
  }
  TSampleHand empty(MakeLayer({}), 7, 1);
  EXPECT_TRUE(empty.Cards().empty());
  EXPECT_FALSE(empty.Draw());
  EXPECT_EQ(empty.LeftInDeck(), 0);
}

// A fixed hand for a fixed seed: a change of generator, of the bounded draw
// or of the shuffle changes it.
TEST(SampleHand, OneSeedDealsOneHandEverywhere) {
  const TDeckLayer layer = MakeLayer({{u"A", 4}, {u"B", 3}, {u"C", 2}, {u"D", 1}, {u"E", 10}});
  TSampleHand hand(layer, 5, 2024);
  EXPECT_EQ(Describe(hand.Cards()), "E A C B E");
  hand.Draw();
  hand.Draw();
  EXPECT_EQ(Describe(hand.Cards()), "E A C B E E A");
  EXPECT_EQ(hand.LeftInDeck(), 13);
  hand.NewHand();  // the generator goes on: another shuffle
  EXPECT_EQ(Describe(hand.Cards()), "E B D E E");
  EXPECT_EQ(hand.LeftInDeck(), 15);
  EXPECT_EQ(TSampleHand(layer, 5, 2024).Cards(), TSampleHand(layer, 5, 2024).Cards());
}

// Over 24,000 seeds every order of four cards comes up about a thousand
// times; the naive shuffle that swaps each card with any card of the deck
// does not pass the same test.
TEST(SampleHand, ShufflesUniformly) {
  const TDeckLayer layer = MakeLayer({{u"0", 1}, {u"1", 1}, {u"2", 1}, {u"3", 1}});
  constexpr int kSeeds = 24000;
  std::vector<int> dealt(24);
  std::vector<int> naive(24);
  for (int seed = 0; seed < kSeeds; ++seed) {
    const TSampleHand hand(layer, 4, static_cast<uint64_t>(seed));
    std::array<int, 4> order{};
    for (std::size_t i = 0; i < 4; ++i) order[i] = hand.Cards()[i][0] - u'0';
    ++dealt[static_cast<std::size_t>(OrderIndex(order))];

    TSplitMix64 random(static_cast<uint64_t>(seed));
    std::array<int, 4> cards = {0, 1, 2, 3};
    for (std::size_t i = 0; i < 4; ++i) std::swap(cards[i], cards[random.Below(4)]);
    ++naive[static_cast<std::size_t>(OrderIndex(cards))];
  }
  EXPECT_LT(ChiSquare(dealt), kChiSquare23);
  EXPECT_GT(ChiSquare(naive), kChiSquare23);
}

// A layer of two billion copies is never laid out: the hand is dealt at once,
// and a hand asked of all of it stops at the most a hand holds.
TEST(SampleHand, DealsFromALayerOfTwoBillionCopies) {
  const TDeckLayer layer = MakeLayer({{u"A", 2'000'000'000}, {u"B", INT32_MAX - 2'000'000'000}});
  TSampleHand hand(layer, 7, 5);
  EXPECT_EQ(hand.Cards().size(), 7u);
  EXPECT_EQ(hand.LeftInDeck(), INT32_MAX - 7);
  TSampleHand all(layer, INT32_MAX, 5);
  EXPECT_EQ(all.Cards().size(), std::size_t{TSampleHand::kMaxCards});
  EXPECT_FALSE(all.Draw());
  // B holds one copy in 14.56: about 6,870 of a hundred thousand.
  const auto b = std::count(all.Cards().begin(), all.Cards().end(), u"B");
  EXPECT_GT(b, 6'500);
  EXPECT_LT(b, 7'250);
}
