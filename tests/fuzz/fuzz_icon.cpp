// Fuzz target of the icon reader: .ico files with BMP and PNG entries.
//
// Properties:
// 1. Any bytes either give an icon image or throw EInvalidGraphic; nothing crashes or reads out
//    of bounds, and libpng's failures are caught as EInvalidGraphic too.
// 2. What an image costs is bounded by its input (the bitmap rules, a PNG entry counting as
//    compressed data); so executions stay fast and memory stays within the fuzzer's limit.
// 3. An accepted image has one opacity per pixel.
//
// The first byte is the size asked for; the rest is the file.

#include <cstdint>
#include <span>

#include "FuzzInput.h"
#include "tk/graphics/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int wanted = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    const tk::TIconImage image = tk::ReadIcon(bytes, wanted);
    const std::uint64_t pixels =
        std::uint64_t(image.Bitmap.Width()) * std::uint64_t(image.Bitmap.Height());
    FUZZ_CHECK(image.Alpha.size() == pixels);
    FUZZ_CHECK(pixels <= (std::uint64_t{1} << 20) || pixels <= std::uint64_t(bytes.size()) * 1024);
  } catch (const tk::EInvalidGraphic&) {
  }
  return 0;
}
