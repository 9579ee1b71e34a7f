#pragma once
// The size of the game's cards in print, from the game definition's Print
// section (its keys are in gamedef/GameFormat.h): the proxy sheets print each
// card at this size, and the deck picture draws its cards in this shape.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedef/GameFormat.h"

class TIniFile;

// The sizes a card may have: from 1 mm to 1 m a side.
inline constexpr int32_t kSmallestCardSide = 10;
inline constexpr int32_t kLargestCardSide = 10000;

// Tenths of a millimetre, each side from kSmallestCardSide to kLargestCardSide.
struct TCardSize {
  int32_t width = kDefaultCardWidth;
  int32_t height = kDefaultCardHeight;

  friend bool operator==(const TCardSize&, const TCardSize&) = default;
};

// What of the section the reader could not use, for the checker to tell.
struct TCardSizeProblem {
  enum class Kind {
    kUnknownKey,  // the section has no such key
    kUnreadable,  // no size in millimetres from 1 to 1000 with at most one decimal; the default stays
  };
  Kind kind;
  std::u16string key;  // as the file writes it
  std::u16string value;

  friend bool operator==(const TCardSizeProblem&, const TCardSizeProblem&) = default;
};

struct TCardSizeRead {
  TCardSize size;
  std::vector<TCardSizeProblem> problems;  // in the order of the keys in the file
};

// Reads the section; each side the file does not give, or gives unreadably,
// keeps its default.
TCardSizeRead ReadCardSize(TIniFile& file);

// Tenths of a millimetre as the file writes millimetres: "63", "59.5".
std::u16string MillimetreText(int32_t tenths);
