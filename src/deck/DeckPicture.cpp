/*
 * The layers' entries become pixel rectangles. Columns fixes the tiles per row once.
 * LayoutDeckPicture then tries card widths downward, asking Fits whether the sides and memory stay
 * within bounds, and hands the first width that fits to Layout, which places the heading, the
 * captions and the tiles.
 */
#include "deck/DeckPicture.h"

#include <algorithm>

namespace {

// The room between the tiles and around them grows with the cards, so that
// a shrunk picture keeps its look.
int32_t Gap(int32_t cardWidth) { return std::max(2, cardWidth / 20); }

// The width is scaled by the card's shape, rounded to nearest: a 63 by 88 shape at 200 wide gives
// (17600 + 31) / 63 = 279.
int32_t CardHeight(int32_t cardWidth, TCardSize size) {
  return static_cast<int32_t>((int64_t{cardWidth} * size.height + size.width / 2) / size.width);
}

// Tiles a row: ten, or the square root of the entries for more than a
// hundred, never more than the widest layer has, and at least one.
int32_t Columns(const std::vector<TPictureLayer>& layers) {
  int64_t entries = 0;
  int64_t widest = 0;
  for (const TPictureLayer& layer : layers) {
    entries += static_cast<int64_t>(layer.entries.size());
    widest = std::max(widest, static_cast<int64_t>(layer.entries.size()));
  }
  // This starts at ten and widens to the square root of the entries, rounded up: 150 entries give
  // 13, since 12 × 12 = 144 falls short. It then takes no more than the widest layer, and at least
  // 1 for an empty deck.
  int64_t columns = kPictureColumns;
  while (columns * columns < entries) ++columns;
  return static_cast<int32_t>(std::clamp<int64_t>(widest, 1, columns));
}

int64_t Rows(const TPictureLayer& layer, int32_t columns) {
  return (static_cast<int64_t>(layer.entries.size()) + columns - 1) / columns;
}

bool Fits(const std::vector<TPictureLayer>& layers, const TPictureOptions& options, int32_t cardWidth,
          int32_t columns) {
  const int64_t gap = Gap(cardWidth);
  // At 200 wide the gap is 10, so ten columns make 10 + 10 × 210 = 2110 pixels.
  const int64_t width = gap + columns * (cardWidth + gap);
  int64_t height = options.headingHeight;
  for (const TPictureLayer& layer : layers) {
    if (layer.entries.empty()) continue;
    height += options.captionHeight + Rows(layer, columns) * (CardHeight(cardWidth, options.cardSize) + gap);
    if (height > kMaxPictureSide) return false;  // and no sum grows past what 64 bits hold
  }
  return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height * 4 <= kMaxPictureBytes;
}

TDeckPicture Layout(const std::vector<TPictureLayer>& layers, const TPictureOptions& options, int32_t cardWidth,
                    int32_t columns) {
  TDeckPicture picture;
  const int32_t gap = Gap(cardWidth);
  picture.cardWidth = cardWidth;
  picture.cardHeight = CardHeight(cardWidth, options.cardSize);
  picture.columns = columns;
  picture.width = gap + columns * (cardWidth + gap);
  picture.heading = {0, 0, picture.width, options.headingHeight};
  // The count fits "×3" and "×10" in the card's lower right corner.
  const int32_t countHeight = std::max(12, cardWidth / 6);
  // At 200 wide the count box is 33 high and 66 wide; at width 48 it is 12 by 24.
  const int32_t countWidth = std::min(cardWidth, 2 * countHeight);
  int32_t y = options.headingHeight;
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const std::vector<TDeckItem>& entries = layers[l].entries;
    if (entries.empty()) continue;
    // Captions and tiles keep the index into the given layers, so skipped empty layers leave holes
    // in that numbering.
    const auto layer = static_cast<int32_t>(l);
    picture.captions.push_back({layer, {0, y, picture.width, options.captionHeight}});
    y += options.captionHeight;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const auto entry = static_cast<int32_t>(e);
      // Entries fill rows left to right: with 10 columns at width 200, entry 13 sits in the fourth
      // column of the second row, at x = 10 + 3 × 210 = 640.
      const int32_t x = gap + entry % columns * (cardWidth + gap);
      const int32_t top = y + entry / columns * (picture.cardHeight + gap);
      picture.tiles.push_back({layer, entry, {x, top, cardWidth, picture.cardHeight},
                               {x + cardWidth - countWidth, top + picture.cardHeight - countHeight, countWidth,
                                countHeight}});
    }
    // Each row leaves a gap below it; Fits has already held these int32 sums within
    // kMaxPictureSide.
    y += static_cast<int32_t>(Rows(layers[l], columns)) * (picture.cardHeight + gap);
  }
  picture.height = y;
  return picture;
}

}  // namespace

std::vector<TPictureLayer> PictureLayers(const TDeckData& deck, std::optional<int32_t> layer) {
  std::vector<TPictureLayer> layers;
  for (int32_t i = 0; i < deck.LayerCount(); ++i) {
    if (layer && *layer != i) continue;
    const TDeckLayer& shown = deck.Layer(i);
    layers.push_back({shown.Name(), shown.TotalCount(), shown.Entries()});
  }
  return layers;
}

std::optional<TDeckPicture> LayoutDeckPicture(const std::vector<TPictureLayer>& layers, const TPictureOptions& options) {
  const int32_t columns = Columns(layers);
  // The columns stay fixed while the width shrinks one pixel at a time; a chosen width below 120
  // is first raised to 120.
  for (int32_t width = std::clamp(options.cardWidth, kMinPictureCardWidth, kMaxPictureCardWidth);
       width >= kSmallestPictureCardWidth; --width) {
    if (Fits(layers, options, width, columns)) return Layout(layers, options, width, columns);
  }
  return std::nullopt;
}
