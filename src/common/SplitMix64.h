#pragma once
// SplitMix64: a small seeded generator of 64-bit numbers whose sequence is
// fixed by its definition alone, so that one seed shuffles a deck the same
// way on every system and with every standard library.

#include <cstdint>

class TSplitMix64 {
 public:
  explicit TSplitMix64(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  // A number from 0 to bound - 1 (bound at least 1), each equally likely:
  // Lemire's multiply-and-shift, drawing again in the rare cases where a
  // plain mapping would favour some numbers.
  uint32_t Below(uint32_t bound);

 private:
  uint64_t state_;
};
