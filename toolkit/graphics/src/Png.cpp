/*
 * Writes and reads PNG files through libpng's simplified API, converting between packed 8-bit RGB
 * rows and 32-bit pixels whose low three bytes hold the channels. Every failure, including those
 * libpng reports, is thrown as std::runtime_error naming the file.
 */
#include "tk/graphics/Png.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace tk {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("PNG " + path + ": " + reason);
}

}  // namespace

// Only bits 0-23 of each pixel are written, low byte first, and the top byte is dropped. stride
// counts pixels, not bytes.
void WritePng(const std::uint32_t* bits, int width, int height, int stride,
              const std::string& path) {
  if (width <= 0 || height <= 0) Fail(path, "cannot write an empty image");
  if (bits == nullptr || stride < width) Fail(path, "invalid pixel buffer");
  std::vector<png_byte> rgb(std::size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = bits + std::size_t(y) * stride;
    png_byte* out = rgb.data() + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out[3 * x] = png_byte(row[x] & 0xFF);
      out[3 * x + 1] = png_byte((row[x] >> 8) & 0xFF);
      out[3 * x + 2] = png_byte((row[x] >> 16) & 0xFF);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // Row stride 0 tells libpng the rows are packed. Its message is copied before png_image_free.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    Fail(path, reason);
  }
}

void SavePng(const TBitmap& bitmap, const std::string& path) {
  // Passes Width as the stride, so the pixels are read as rows exactly Width apart.
  WritePng(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Width(), path);
}

TBitmap LoadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) Fail(path, image.message);
  image.format = PNG_FORMAT_RGB;
  TBitmap bitmap;
  try {
    // Clamped to 1 << 30 so the cast to int stays positive. SetSize may still throw, and the image
    // is freed before the error is rethrown.
    bitmap.SetSize(int(std::min<png_uint_32>(image.width, 1u << 30)),
                   int(std::min<png_uint_32>(image.height, 1u << 30)));
  } catch (const std::exception& e) {
    png_image_free(&image);
    Fail(path, e.what());
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // The output format has no alpha channel, so libpng composites any transparency over this black
  // background.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    Fail(path, reason);
  }
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint32_t* row = bitmap.ScanLine(y);
    const png_byte* in = rgb.data() + std::size_t(y) * bitmap.Width() * 3;
    for (int x = 0; x < bitmap.Width(); ++x) {
      row[x] = RGB(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
    }
  }
  return bitmap;
}

}  // namespace tk
