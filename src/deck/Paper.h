#pragma once
// The paper that proxy sheets and the deck sheet are printed on. Lengths are
// tenths of a millimetre from the paper's top-left corner: Letter's 215.9 mm
// is exact that way, and the page arithmetic stays whole.

#include <cstdint>
#include <string_view>

enum class TPaper { kA4, kLetter };

struct TPaperSize {
  int32_t width = 0;
  int32_t height = 0;

  friend bool operator==(const TPaperSize&, const TPaperSize&) = default;
};

struct TMmRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  friend bool operator==(const TMmRect&, const TMmRect&) = default;
};

// Nothing is printed closer than this to the paper's edge: most printers
// cannot print there.
inline constexpr int32_t kPrinterMargin = 50;

// A4 210 × 297 mm, Letter 215.9 × 279.4 mm, upright.
TPaperSize PaperSize(TPaper paper);
// The paper inside the printer's margin.
TMmRect PrintableArea(TPaper paper);

// The paper a territory prints on (an ISO 3166 code such as "US" or "jp",
// letter case aside): Letter in the United States, Canada, Mexico, the
// Philippines and the Latin American countries that use it; A4 everywhere
// else, and for a code that names no territory.
TPaper PaperForTerritory(std::string_view territory);
