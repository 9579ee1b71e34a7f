#pragma once
// The deck as one picture to share, the way players pass deck recipes
// around: a heading, then for each layer that holds cards a caption band and
// its entries as card tiles, each with its count. This is the layout in
// pixels; the window paints it.
//
// Ten tiles a row, as deck recipe pictures have them (fewer when no layer
// has ten entries). A picture of more than a hundred entries gets a roughly
// square grid instead, as many a row as the square root of the entries, so
// that it stays a picture to look at rather than a strip. A picture that
// would exceed kMaxPictureSide on a side or kMaxPictureBytes of memory gets
// narrower cards, the shape kept, down to kSmallestPictureCardWidth.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck/CardSize.h"
#include "deck/Deck.h"

// The card widths a player chooses from, in pixels.
inline constexpr int32_t kMinPictureCardWidth = 120;
inline constexpr int32_t kMaxPictureCardWidth = 300;
inline constexpr int32_t kDefaultPictureCardWidth = 200;
// How far the cards shrink to keep a large deck within bounds: still a card
// one recognises, with a count one can read.
inline constexpr int32_t kSmallestPictureCardWidth = 48;
// What one picture may take: the side that image tools and PNG readers
// accept, and the memory at four bytes a pixel.
inline constexpr int32_t kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;
// Tiles a row for a deck recipe.
inline constexpr int32_t kPictureColumns = 10;

// A layer as the picture shows it.
struct TPictureLayer {
  std::u16string name;
  int64_t count = 0;               // the cards it holds, for its caption
  std::vector<TDeckItem> entries;  // key and copies, in deck order
};

// The layers of a deck picture: every layer of the deck, or only the one given.
std::vector<TPictureLayer> PictureLayers(const TDeckData& deck, std::optional<int32_t> layer = std::nullopt);

struct TPictureOptions {
  int32_t cardWidth = kDefaultPictureCardWidth;  // taken within the players' choice
  TCardSize cardSize;                            // the cards' shape
  int32_t headingHeight = 0;                     // the heading band across the top
  int32_t captionHeight = 0;                     // each layer's caption band
};

struct TPixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

struct TPictureCaption {
  int32_t layer = 0;  // in the layers given
  TPixelRect rect;

  friend bool operator==(const TPictureCaption&, const TPictureCaption&) = default;
};

struct TPictureTile {
  int32_t layer = 0;  // in the layers given
  int32_t entry = 0;  // in that layer's entries
  TPixelRect card;
  TPixelRect count;  // the "×3" in the card's lower right corner

  friend bool operator==(const TPictureTile&, const TPictureTile&) = default;
};

struct TDeckPicture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t cardWidth = 0;  // as laid out, after any shrinking
  int32_t cardHeight = 0;
  int32_t columns = 0;
  TPixelRect heading;
  std::vector<TPictureCaption> captions;  // the layers with entries, in order; empty ones are left out
  std::vector<TPictureTile> tiles;
};

// The layout; none when even the smallest cards exceed the bounds (a deck of
// tens of thousands of entries), which the caller refuses with a message.
std::optional<TDeckPicture> LayoutDeckPicture(const std::vector<TPictureLayer>& layers, const TPictureOptions& options);
