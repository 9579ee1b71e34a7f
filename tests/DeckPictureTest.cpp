// The deck picture's layout: the grid, its rows, the layers it shows, and
// the cards shrinking to keep a large deck within a picture's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "common/Text.h"
#include "deck/DeckPicture.h"

namespace {

// A layer of so many entries, keys E0, E1, ..., one copy each.
TPictureLayer Layer(std::u16string name, int32_t entries) {
  // The count field is set to the number of entries, which equals the copies because each key has
  // one copy.
  TPictureLayer layer{std::move(name), entries, {}};
  for (int32_t i = 0; i < entries; ++i) layer.entries.emplace_back(u"E" + IntToText(i), 1);
  return layer;
}

std::vector<TPictureLayer> Layers(const std::vector<int32_t>& entries) {
  std::vector<TPictureLayer> layers;
  for (const int32_t count : entries) layers.push_back(Layer(u"L" + IntToText(count), count));
  return layers;
}

// The arguments are the card width, the game's card size (empty when not given), and then the
// 40-pixel heading band and 30-pixel caption band that the expected sizes below rely on.
TPictureOptions Options(int32_t cardWidth, TCardSize size = {}) { return {cardWidth, size, 40, 30}; }

// A pixel takes 4 bytes, and the product is formed in 64 bits so the check itself cannot overflow.
// Every card rectangle must also lie inside the picture.
void ExpectWithinBounds(const TDeckPicture& picture) {
  EXPECT_LE(picture.width, kMaxPictureSide);
  EXPECT_LE(picture.height, kMaxPictureSide);
  EXPECT_LE(int64_t{picture.width} * picture.height * 4, kMaxPictureBytes);
  for (const TPictureTile& tile : picture.tiles) {
    EXPECT_LE(tile.card.x + tile.card.width, picture.width);
    EXPECT_LE(tile.card.y + tile.card.height, picture.height);
  }
}

}  // namespace

TEST(DeckPicture, SizesTheGrid) {
  struct Case {
    const char* what;
    std::vector<int32_t> entries;  // by layer
    TPictureOptions options;
    int32_t cardWidth, cardHeight, columns, width, height;
  };
  // For "ten a row", 10 × 200 + 11 × 10 = 2110 wide, and two rows of 10 + 279 below the 40 + 30
  // bands give 648 high. An empty layer adds no caption or row, so {12, 0, 3} only adds 30 + 289
  // for 967. The card width is held to 120..300, and the 590 × 860 size gives 200 × 860 / 590 ≈
  // 291.5, shown as 292.
  const Case cases[] = {
      // 200 wide, 10 apart: 279 high; a band of 40, then 30 for the caption.
      {"one layer, one row", {3}, Options(200), 200, 279, 3, 640, 359},
      {"ten a row, then the next", {12}, Options(200), 200, 279, 10, 2110, 648},
      {"an empty layer takes no room", {12, 0, 3}, Options(200), 200, 279, 10, 2110, 967},
      {"a hundred and fifty entries: thirteen a row", {150}, Options(200), 200, 279, 13, 2740, 3538},
      {"the widest a player may choose", {3}, Options(1000), 300, 419, 3, 960, 504},
      {"the narrowest a player may choose", {3}, Options(10), 120, 168, 3, 384, 244},
      {"the game's own card size", {3}, Options(200, {590, 860}), 200, 292, 3, 640, 372},
      {"nothing to show: the heading alone", {0}, Options(200), 200, 279, 1, 220, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto picture = LayoutDeckPicture(Layers(c.entries), c.options);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->cardWidth, c.cardWidth);
    EXPECT_EQ(picture->cardHeight, c.cardHeight);
    EXPECT_EQ(picture->columns, c.columns);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->heading, (TPixelRect{0, 0, c.width, 40}));
  }
}

TEST(DeckPicture, PlacesEachTileRowByRow) {
  // A tile's x is 10 + 210 per column and its y is 70 + 289 per row. Layer 2's caption starts at
  // 648, so its first row sits at 678, and captions span the full 2110 width. The count box ends
  // at 210 and 349, the card's own right and bottom edges.
  const auto picture = LayoutDeckPicture(Layers({12, 0, 3}), Options(200));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->captions, (std::vector<TPictureCaption>{{0, {0, 40, 2110, 30}}, {2, {0, 648, 2110, 30}}}));
  ASSERT_EQ(picture->tiles.size(), 15u);
  const struct {
    std::size_t tile;
    int32_t layer, entry;
    TPixelRect card;
  } cases[] = {{0, 0, 0, {10, 70, 200, 279}},     {1, 0, 1, {220, 70, 200, 279}}, {9, 0, 9, {1900, 70, 200, 279}},
               {10, 0, 10, {10, 359, 200, 279}},  {11, 0, 11, {220, 359, 200, 279}},
               {12, 2, 0, {10, 678, 200, 279}},   {14, 2, 2, {430, 678, 200, 279}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    const TPictureTile& tile = picture->tiles[c.tile];
    EXPECT_EQ(tile.layer, c.layer);
    EXPECT_EQ(tile.entry, c.entry);
    EXPECT_EQ(tile.card, c.card);
  }
  // The count sits in the card's lower right corner.
  EXPECT_EQ(picture->tiles[0].count, (TPixelRect{144, 316, 66, 33}));
}

TEST(DeckPicture, ShrinksTheCardsToStayWithinBounds) {
  struct Case {
    const char* what;
    std::vector<int32_t> entries;
    int32_t cardWidth, columns;
  };
  // In each case the chosen width of 200 shrinks until ExpectWithinBounds holds. The hundred
  // one-entry layers each take a row, so height rather than bytes forces them down to 92.
  const Case cases[] = {
      {"too many bytes at the width chosen", {2000}, 147, 45},
      {"too high at the width chosen", std::vector<int32_t>(100, 1), 92, 1},
      {"near the most that fits", {18000}, 49, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto picture = LayoutDeckPicture(Layers(c.entries), Options(200));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->cardWidth, c.cardWidth);
    EXPECT_EQ(picture->columns, c.columns);
    ExpectWithinBounds(*picture);
  }
  // Even the smallest cards are too many: the caller refuses.
  EXPECT_FALSE(LayoutDeckPicture(Layers({30000}), Options(200)));
  // As with 30000 entries, a thousand one-entry layers cannot fit even at the smallest card size,
  // so no picture is laid out.
  EXPECT_FALSE(LayoutDeckPicture(Layers(std::vector<int32_t>(1000, 1)), Options(200)));
}

TEST(DeckPicture, ShowsTheDecksLayersOrOne) {
  TempFolder folder;
  // Only the layer sections are read, and copies are then added by key with no card list loaded.
  TDeckData deck;
  deck.Load(folder.Write("game.ini", "[DeckLayer00]\r\nName=Main\r\nTotalLimit=60\r\nItemLimit=4\r\n"
                                     "[DeckLayer01]\r\nName=Side\r\nTotalLimit=15\r\nItemLimit=4\r\n"));
  deck.Layer(0).AddCopies(u"A", 3);
  deck.Layer(0).AddCopies(u"B", 1);
  deck.Layer(1).AddCopies(u"C", 2);
  // With no layer given, every layer comes back in order, with its count as the sum of copies (3 +
  // 1 = 4) and its entries as stored. Giving an index returns that layer alone, and an index one
  // past the last returns none.
  const std::vector<TPictureLayer> all = PictureLayers(deck);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, u"Main");
  EXPECT_EQ(all[0].count, 4);
  EXPECT_EQ(all[0].entries, (std::vector<TDeckItem>{TDeckItem(u"A", 3), TDeckItem(u"B", 1)}));
  const std::vector<TPictureLayer> side = PictureLayers(deck, 1);
  ASSERT_EQ(side.size(), 1u);
  EXPECT_EQ(side[0].name, u"Side");
  EXPECT_EQ(side[0].entries, (std::vector<TDeckItem>{TDeckItem(u"C", 2)}));
  EXPECT_TRUE(PictureLayers(deck, 2).empty());
}
