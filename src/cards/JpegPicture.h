#pragma once
// Card pictures: JPEG decoded into 8-bit RGB. Colour, grayscale and CMYK
// (Adobe's inverted form, as image editors write it) pictures are read; any
// damage the decoder notices, a truncated file included, refuses the picture.
// Authors' pictures are encoded from 8-bit RGB, and a picture's size is read
// from its header alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxJpegSide = 16384;

struct TJpegPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, three bytes a pixel, no padding
};

// None when the bytes are no sound JPEG or a side is larger than kMaxJpegSide.
std::optional<TJpegPicture> DecodeJpeg(std::string_view bytes);
// The same for a file's content; none when it cannot be read.
std::optional<TJpegPicture> DecodeJpegFile(const std::u16string& path);

struct TPictureSize {
  int width = 0;
  int height = 0;
};

// The size that the picture's header states, whatever it is; none when the
// bytes do not begin as a JPEG picture.
std::optional<TPictureSize> ReadJpegSize(std::string_view bytes);

// The picture as a baseline JPEG of that quality (1 to 100); empty when the
// encoder fails (it runs out of memory).
std::string EncodeJpeg(const TJpegPicture& picture, int quality);
