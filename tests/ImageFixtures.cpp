/*
 * Builds the zip archives, JPEG and PNG pictures that the tests read, with minizip, libjpeg and
 * libpng. WriteZip adds each entry to a new archive, either stored or deflated, and sets the UTF-8
 * name flag when asked. MakeJpeg compresses a single-colour picture into a library-allocated
 * memory buffer and copies it into a string. MakePng packs pixels in the layout the kind needs,
 * building a colour map for palette pictures, then asks libpng for the output size before writing.
 */
#include "ImageFixtures.h"

// jpeglib.h needs FILE declared before it.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zip.h>

#include <algorithm>

void WriteZip(const std::string& nativePath, const std::vector<TZipEntry>& entries) {
  zipFile zip = zipOpen(nativePath.c_str(), APPEND_STATUS_CREATE);
  // Only a failure to create the archive throws.
  if (zip == nullptr) throw std::runtime_error("cannot create " + nativePath);
  for (const TZipEntry& entry : entries) {
    // Method 0 stores the bytes as they are, which DamageStoredEntry and the picture tests rely on
    // to find an entry's data verbatim.
    const int method = entry.stored ? 0 : Z_DEFLATED;
    // Bit 11 of the general-purpose flags marks the entry name as UTF-8.
    const uLong flags = entry.utf8 ? 1u << 11 : 0;
    // Negative window bits ask zlib for raw deflate without its own header, which is the form zip
    // entries hold.
    zipOpenNewFileInZip4_64(zip, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, method, Z_BEST_SPEED, 0,
                            -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, 0);
    zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
    zipCloseFileInZip(zip);
  }
  // The central directory is written on close, and readers locate entries through it.
  zipClose(zip, nullptr);
}

std::string MakeJpeg(int width, int height, TRgb colour, TJpegKind kind) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output buffer itself and sets size when compression finishes. That
  // buffer is released with std::free after it is copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  std::vector<JSAMPLE> pixel;
  switch (kind) {
    case TJpegKind::kColour:
    case TJpegKind::kProgressive:
    case TJpegKind::kManyScans:
      info.in_color_space = JCS_RGB;
      pixel = {colour.r, colour.g, colour.b};
      break;
    case TJpegKind::kGray:
      info.in_color_space = JCS_GRAYSCALE;
      pixel = {colour.r};
      break;
    case TJpegKind::kCmyk:
      info.in_color_space = JCS_CMYK;
      pixel = {colour.r, colour.g, colour.b, 200};
      break;
  }
  // The component count follows the pixel: 3 for RGB, 1 for gray, 4 for CMYK. It is set before
  // jpeg_set_defaults, which reads the colour space.
  info.input_components = static_cast<int>(pixel.size());
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (kind == TJpegKind::kProgressive) jpeg_simple_progression(&info);
  std::vector<jpeg_scan_info> scans;  // read while compressing
  if (kind == TJpegKind::kManyScans) {
    // One DC scan plus one scan for each of the 63 AC coefficients of each of the 3 components
    // gives 1 + 3 × 63 = 190 scans.
    scans.push_back({3, {0, 1, 2}, 0, 0, 0, 0});  // the DC coefficients first
    for (int component = 0; component < 3; ++component) {
      for (int k = 1; k < DCTSIZE2; ++k) scans.push_back({1, {component}, k, k, 0, 0});
    }
    // The library keeps this pointer, so scans must outlive jpeg_finish_compress. It does, being
    // local to this function.
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  // A single row of width pixels serves every scanline, since the whole picture is one colour.
  for (int x = 0; x < width; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  JSAMPROW rows[] = {row.data()};
  while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied before the buffer is freed, so the string owns its own data.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

std::string MakePng(int width, int height, const std::vector<TRgba>& pixels, TPngKind kind) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  std::vector<uint8_t> samples;
  std::vector<uint8_t> colourMap;
  for (const TRgba& pixel : pixels) {
    switch (kind) {
      case TPngKind::kRgba:
        samples.insert(samples.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        break;
      case TPngKind::kRgb:
        samples.insert(samples.end(), {pixel.r, pixel.g, pixel.b});
        break;
      case TPngKind::kGrayAlpha:
        samples.insert(samples.end(), {pixel.r, pixel.a});
        break;
      // Pixels red, blue, red give a map of [red, blue] and samples 0, 1, 0. Each distinct RGBA
      // value is added once, on first sight, and every pixel stores the index of its entry.
      case TPngKind::kPalette: {
        const std::vector<uint8_t> entry{pixel.r, pixel.g, pixel.b, pixel.a};
        std::size_t index = 0;
        while (index < colourMap.size() / 4 && !std::equal(entry.begin(), entry.end(), colourMap.begin() + index * 4)) {
          ++index;
        }
        if (index == colourMap.size() / 4) colourMap.insert(colourMap.end(), entry.begin(), entry.end());
        samples.push_back(static_cast<uint8_t>(index));
        break;
      }
    }
  }
  switch (kind) {
    case TPngKind::kRgba: image.format = PNG_FORMAT_RGBA; break;
    case TPngKind::kRgb: image.format = PNG_FORMAT_RGB; break;
    case TPngKind::kGrayAlpha: image.format = PNG_FORMAT_GA; break;
    case TPngKind::kPalette:
      image.format = PNG_FORMAT_RGBA_COLORMAP;
      image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 4);
      break;
  }
  png_alloc_size_t size = 0;
  const void* map = colourMap.empty() ? nullptr : colourMap.data();
  // The first pass writes nothing. It fails with zero and leaves a reason in image.message, which
  // is thrown.
  if (png_image_write_get_memory_size(image, size, 0, samples.data(), 0, map) == 0) {
    throw std::runtime_error(std::string("cannot make a PNG: ") + image.message);
  }
  // The buffer is sized from the first pass, then trimmed to the length actually written.
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, map);
  bytes.resize(size);
  return bytes;
}
