#include "common/SplitMix64.h"

uint64_t TSplitMix64::Next() {
  uint64_t z = state_ += 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

uint32_t TSplitMix64::Below(uint32_t bound) {
  // The high half of a 32-bit draw times the bound is the answer; the draws
  // whose low half falls under 2^32 mod bound are the surplus that would
  // make some answers likelier, and are drawn again.
  uint64_t product = (Next() >> 32) * bound;
  if (static_cast<uint32_t>(product) < bound) {
    const uint32_t surplus = static_cast<uint32_t>(-bound) % bound;
    while (static_cast<uint32_t>(product) < surplus) product = (Next() >> 32) * bound;
  }
  return static_cast<uint32_t>(product >> 32);
}
