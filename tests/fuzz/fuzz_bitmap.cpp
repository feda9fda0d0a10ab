// Fuzz target of the bitmap readers: .bmp files and packed bitmaps.
//
// Properties:
// 1. Any bytes either give a bitmap or throw EInvalidGraphic; nothing crashes or reads out of
//    bounds.
// 2. What a bitmap costs is bounded by its input: an uncompressed one carries its rows, and an
//    RLE one claims at most 1 Mi pixels or 1024 per byte of the input; so executions stay fast
//    and memory stays within the fuzzer's limit.
// 3. The size of an accepted bitmap is within the limits the readers document.
//
// The first byte chooses the reader; the rest is the data.

#include <cstdint>
#include <span>

#include "FuzzInput.h"
#include "tk/graphics/Dib.h"

namespace {

void CheckSize(const tk::TBitmap& bitmap, std::size_t inputSize) {
  FUZZ_CHECK(bitmap.Width() > 0 && bitmap.Width() <= 32767);
  FUZZ_CHECK(bitmap.Height() > 0 && bitmap.Height() <= 32767);
  const std::uint64_t pixels = std::uint64_t(bitmap.Width()) * std::uint64_t(bitmap.Height());
  // Uncompressed: at least one bit of input per pixel; RLE: the documented allowance.
  FUZZ_CHECK(pixels <= (std::uint64_t{1} << 20) || pixels <= std::uint64_t(inputSize) * 1024);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool file = data[0] & 1;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    const tk::TBitmap bitmap = file ? tk::ReadBmp(bytes) : tk::ReadPackedDib(bytes);
    CheckSize(bitmap, bytes.size());
  } catch (const tk::EInvalidGraphic&) {
  }
  return 0;
}
