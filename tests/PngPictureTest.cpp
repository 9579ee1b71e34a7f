// Authors' PNG pictures decoded into RGB, transparency over white.
#include "authoring/PngPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "common/Text.h"

namespace {

using Samples = std::vector<uint8_t>;

// Passed to DecodePng as the largest side it accepts; a side equal to it is still decoded.
constexpr int kMaxSide = 20000;

TEST(PngPicture, DecodesEveryKindWithTransparencyOverWhite) {
  struct Case {
    const char* what;
    TPngKind kind;
    std::vector<TRgba> pixels;  // one row
    Samples rgb;
  };
  // A fully transparent pixel turns white; a PNG without alpha keeps its colour whatever alpha
  // MakePng was given, and gray becomes equal red, green and blue.
  const std::vector<Case> cases = {
      {"colour and alpha", TPngKind::kRgba, {{255, 0, 0, 0}, {0, 0, 255, 255}, {10, 20, 30, 255}},
       {255, 255, 255, 0, 0, 255, 10, 20, 30}},
      {"colour", TPngKind::kRgb, {{255, 0, 0, 0}, {10, 20, 30, 255}}, {255, 0, 0, 10, 20, 30}},
      {"gray and alpha", TPngKind::kGrayAlpha, {{100, 0, 0, 255}, {0, 0, 0, 0}}, {100, 100, 100, 255, 255, 255}},
      {"colour map", TPngKind::kPalette, {{0, 200, 0, 255}, {0, 200, 0, 0}}, {0, 200, 0, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int width = static_cast<int>(c.pixels.size());
    std::u16string fault;
    const auto picture = DecodePng(MakePng(width, 1, c.pixels, c.kind), kMaxSide, fault);
    ASSERT_TRUE(picture) << ToUtf8(fault);
    EXPECT_EQ(picture->width, width);
    EXPECT_EQ(picture->height, 1);
    EXPECT_EQ(picture->rgb, c.rgb);
  }
  // Half covered black lies between black and the white beneath.
  std::u16string fault;
  const auto half = DecodePng(MakePng(1, 1, {{0, 0, 0, 128}}), kMaxSide, fault);
  ASSERT_TRUE(half);
  // The bounds leave room for any rounding of the blend, but reject black and white.
  EXPECT_GT(half->rgb[0], 60);
  EXPECT_LT(half->rgb[0], 200);
  // All three samples are the same, so the blend stays gray.
  EXPECT_EQ(half->rgb, Samples(3, half->rgb[0]));
}

TEST(PngPicture, RefusesDamagedAndOversizedPictures) {
  const std::string valid = MakePng(8, 8, std::vector<TRgba>(64, {1, 2, 3, 255}));
  std::string damaged = valid;
  damaged[damaged.find("IDAT") + 6] ^= 1;  // the chunk's checksum no longer holds
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;
  };
  // Any damage gives the same "no sound PNG" fault; size faults name width × height and the limit.
  const std::vector<Case> cases = {
      {"nothing", "", "no sound PNG"},
      {"the signature alone", valid.substr(0, 8), "no sound PNG"},
      {"cut short", valid.substr(0, valid.size() / 2), "no sound PNG"},
      {"a damaged chunk", damaged, "no sound PNG"},
      {"too wide", MakePng(kMaxSide + 1, 1, std::vector<TRgba>(kMaxSide + 1)), "20001 × 1 pixels, over 20000 on a side"},
      {"too high", MakePng(1, kMaxSide + 1, std::vector<TRgba>(kMaxSide + 1)), "1 × 20001 pixels, over 20000 on a side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string fault;
    EXPECT_FALSE(DecodePng(c.bytes, kMaxSide, fault));
    EXPECT_NE(ToUtf8(fault).find(c.fault), std::string::npos) << ToUtf8(fault);
  }
  std::u16string fault;
  // Exactly kMaxSide pixels wide is accepted.
  EXPECT_TRUE(DecodePng(MakePng(kMaxSide, 1, std::vector<TRgba>(kMaxSide)), kMaxSide, fault));
}

}  // namespace
