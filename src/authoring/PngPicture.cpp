/*
 * Decodes PNG bytes into 8-bit RGB using libpng's simplified API. It first reads the header,
 * rejects any image with a side longer than maxSide, and only then allocates the pixel buffer and
 * finishes the read. PngImage frees libpng's state on every return path, and the reason for each
 * failure goes into fault.
 */
#include "authoring/PngPicture.h"

#include <png.h>

#include <cstddef>
#include <new>

#include "common/Text.h"

namespace {

// libpng's simplified reading catches its own errors (it never ends the
// program) and frees what it took when one stops it; freeing again is harmless.
class PngImage {
 public:
  PngImage() {
    // The simplified API requires version to be set, and the rest zeroed, before
    // png_image_begin_read_from_memory.
    image_.version = PNG_IMAGE_VERSION;
    image_.opaque = nullptr;
  }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image& Get() { return image_; }
  std::u16string Message() const { return u"no sound PNG (" + FromUtf8(image_.message) + u")"; }

 private:
  png_image image_{};
};

}  // namespace

std::optional<TJpegPicture> DecodePng(std::string_view bytes, int maxSide, std::u16string& fault) {
  PngImage png;
  png_image& image = png.Get();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    fault = png.Message();
    return std::nullopt;
  }
  const auto max = static_cast<png_uint_32>(maxSide);
  // The side check comes before allocation, so a huge header never asks for its pixel memory.
  if (image.width > max || image.height > max) {
    fault = IntToText(image.width) + u" × " + IntToText(image.height) + u" pixels, over " + IntToText(maxSide) +
            u" on a side";
    return std::nullopt;
  }
  // RGB without alpha makes libpng blend any transparency onto the white background given to
  // finish_read.
  image.format = PNG_FORMAT_RGB;
  TJpegPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  try {
    // Bounded by maxSide on each side; the product is computed in size_t so it does not overflow
    // 32 bits.
    picture.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  } catch (const std::bad_alloc&) {
    fault = u"too large for the memory";
    return std::nullopt;
  }
  const png_color white{255, 255, 255};
  // Rows are packed with no padding, three bytes per pixel.
  const auto stride = static_cast<png_int_32>(image.width * 3);
  if (png_image_finish_read(&image, &white, picture.rgb.data(), stride, nullptr) == 0) {
    fault = png.Message();
    return std::nullopt;
  }
  return picture;
}
