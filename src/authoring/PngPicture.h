#pragma once
// Authors' PNG pictures, decoded by libpng into the 8-bit RGB that a JPEG
// picture holds: any colour type, bit depth and interlacing, in sRGB, with
// transparency laid over white as a card's paper shows through.

#include <optional>
#include <string>
#include <string_view>

#include "cards/JpegPicture.h"

// None when the bytes are no sound PNG or a side is longer than maxSide;
// `fault` then tells why.
std::optional<TJpegPicture> DecodePng(std::string_view bytes, int maxSide, std::u16string& fault);
