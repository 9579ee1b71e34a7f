/*
 * Gives each paper its size and printable area in tenths of a millimetre, and chooses a paper from
 * a territory code.
 */
#include "deck/Paper.h"

#include <algorithm>
#include <array>
#include <string>

TPaperSize PaperSize(TPaper paper) { return paper == TPaper::kLetter ? TPaperSize{2159, 2794} : TPaperSize{2100, 2970}; }

TMmRect PrintableArea(TPaper paper) {
  const TPaperSize size = PaperSize(paper);
  // For A4 this is {50, 50, 2000, 2870}.
  return {kPrinterMargin, kPrinterMargin, size.width - 2 * kPrinterMargin, size.height - 2 * kPrinterMargin};
}

TPaper PaperForTerritory(std::string_view territory) {
  // The territories whose locales print on Letter, in CLDR's and glibc's locale data.
  static constexpr std::array<std::string_view, 15> kLetter = {"BO", "BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                                               "NI", "PA", "PH", "PR", "SV", "US", "VE"};
  std::string code(territory);
  // Only ASCII letters are uppercased, so "us" matches "US".
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A code that is not listed, an empty one included, gives A4.
  return std::find(kLetter.begin(), kLetter.end(), code) != kLetter.end() ? TPaper::kLetter : TPaper::kA4;
}
