// The PNG decoder for authors' pictures on arbitrary bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "authoring/PngPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::u16string fault;
  // A small side keeps each run quick; the decoder's bounds are the same at any side.
  const auto picture = DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), 1024, fault);
  // A decoded picture has every one of its pixels; a refused one says why.
  if (picture ? picture->rgb.size() != static_cast<std::size_t>(picture->width) * picture->height * 3 : fault.empty()) {
    __builtin_trap();
  }
  return 0;
}
