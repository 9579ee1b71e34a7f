#include "deck/DrawOdds.h"

#include <algorithm>
#include <cmath>

// Counts are 64-bit inside, so that the product of two of them (for the most
// likely count) cannot overflow.

namespace {

constexpr double kLogTwoPi = 1.8378770664093454836;

double Real(int64_t count) { return static_cast<double>(count); }

// log n! - log (sqrt(2 pi n) (n/e)^n): what Stirling's formula misses, n >= 1.
double StirlingError(double n) {
  if (n <= 15) return std::lgamma(n + 1) - (n + 0.5) * std::log(n) + n - 0.5 * kLogTwoPi;
  // 1/12n - 1/360n^3 + 1/1260n^5 - 1/1680n^7 + 1/1188n^9; the next term is below 1e-16.
  const double nn = n * n;
  return (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - (1.0 / 1680 - 1.0 / 1188 / nn) / nn) / nn) / nn) / n;
}

// x log(x/m) + m - x, how far x lies from m (both above 0), without the
// cancellation of that formula when x is near m.
double Deviance(double x, double m) {
  if (std::fabs(x - m) >= 0.1 * (x + m)) return x * std::log(x / m) + m - x;
  // With v = (x - m) / (x + m): (x - m) v + 2x (v^3/3 + v^5/5 + ...); |v| < 0.1,
  // so each term is below a hundredth of the last and vanishes within 200.
  const double v = (x - m) / (x + m);
  double sum = (x - m) * v;
  double power = 2 * x * v;
  for (int j = 1; j < 200; ++j) {
    power *= v * v;
    const double next = sum + power / (2 * j + 1);
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

// The logarithm of p^k q^(n-k) n! / (k! (n-k)!), 0 <= k <= n, p and q above 0,
// by Loader's saddle-point form, which stays exact for any n. It carries an
// extra n (1 - p - q) when p + q is not exactly 1, which the hypergeometric
// ratio below cancels.
double LogBinomial(double k, double n, double p, double q) {
  if (k == 0) return n == 0 ? 0 : -Deviance(n, n * q) - n * p;
  if (k == n) return -Deviance(n, n * p) - n * q;
  const double exact = StirlingError(n) - StirlingError(k) - StirlingError(n - k) - Deviance(k, n * p) -
                       Deviance(n - k, n * q);
  return exact - 0.5 * (kLogTwoPi + std::log(k) + std::log1p(-k / n));
}

// The chance of exactly k copies among n cards of a deck of d cards with c copies.
double Exactly(int64_t k, int64_t n, int64_t c, int64_t d) {
  if (k < 0 || k > c || k > n || n - k > d - c) return 0;
  if (n == 0 || n == d) return 1;
  // Any p works in this ratio of binomials; n/d keeps each near its peak.
  const double p = Real(n) / Real(d);
  const double q = Real(d - n) / Real(d);
  return std::exp(LogBinomial(Real(k), Real(c), p, q) + LogBinomial(Real(n - k), Real(d - c), p, q) -
                  LogBinomial(Real(n), Real(d), p, q));
}

// The sum of the chances of exactly k, k + step, k + 2 step, ... copies
// (step 1 or -1, away from the most likely count), each from the last by
// the ratio of neighbouring terms, until the terms no longer count.
double SumOutward(int64_t k, int step, int64_t n, int64_t c, int64_t d) {
  double sum = 0;
  for (double term = Exactly(k, n, c, d); term > sum * 1e-18; k += step) {
    sum += term;
    // The ratio falls to 0 at the end of the possible counts.
    term *= step > 0 ? Real(c - k) * Real(n - k) / (Real(k + 1) * Real(d - c - n + k + 1))
                     : Real(k) * Real(d - c - n + k) / (Real(c - k + 1) * Real(n - k + 1));
  }
  return sum;
}

// The chance of at least k copies among n cards of a deck of d cards with c copies.
double AtLeastAmong(int64_t k, int64_t n, int64_t c, int64_t d) {
  if (k <= std::max<int64_t>(0, n - (d - c))) return 1;
  if (k > std::min(c, n)) return 0;
  // The smaller side is summed; near the most likely count lies most of the rest.
  const int64_t mostLikely = (n + 1) * (c + 1) / (d + 2);
  if (k > mostLikely) return SumOutward(k, 1, n, c, d);
  return 1 - SumOutward(k - 1, -1, n, c, d);
}

}  // namespace

TDrawOdds::TDrawOdds(int32_t deckCards, int32_t handSize, int32_t draws, int32_t atLeast)
    : deckCards_(std::max(deckCards, 0)),
      handSize_(std::clamp(handSize, 0, deckCards_)),
      draws_(std::clamp(draws, 0, std::min(deckCards_ - handSize_, kMaxDraws))),
      atLeast_(atLeast) {}

std::vector<double> TDrawOdds::Chances(int64_t copies) const {
  const int64_t c = std::clamp<int64_t>(copies, 0, deckCards_);
  double chance = AtLeastAmong(atLeast_, handSize_, c, deckCards_);
  std::vector<double> chances = {chance};
  // One card more reaches K copies when it is one of the c - (K - 1) copies
  // still in the deck after exactly K - 1 came.
  for (int64_t n = handSize_; n < handSize_ + draws_; ++n) {
    chance += Exactly(int64_t{atLeast_} - 1, n, c, deckCards_) * Real(c - atLeast_ + 1) / Real(deckCards_ - n);
    chances.push_back(std::min(chance, 1.0));
  }
  return chances;
}
