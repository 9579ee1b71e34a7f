#pragma once
// Every allocation of the program counted, so that a benchmark can tell
// whether a pass over the cards takes memory card by card.

#include <cstddef>

// The allocations made so far.
std::size_t Allocations();
