#pragma once
// Bounds-checked little-endian reads from untrusted bytes. A read past the end throws
// EInvalidGraphic with the offset and a description of what was being read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tk/graphics/Dib.h"

namespace tk::detail {

class TByteReader {
 public:
  // `base` is added to offsets in error messages, so that a reader over a slice reports offsets
  // into the whole input.
  explicit TByteReader(std::span<const std::uint8_t> data, std::size_t base = 0)
      : FData(data), FBase(base) {}

  std::size_t Size() const { return FData.size(); }
  std::size_t Base() const { return FBase; }
  // Throws unless [offset, offset + count) lies inside the data.
  void Need(std::size_t offset, std::size_t count, const char* what) const {
    if (offset > FData.size() || count > FData.size() - offset) {
      throw EInvalidGraphic(FBase + offset, std::string("expected ") + what + " (" +
                                                std::to_string(count) +
                                                " bytes), but the data ends at offset " +
                                                std::to_string(FBase + FData.size()));
    }
  }
  std::uint8_t U8(std::size_t offset, const char* what) const {
    Need(offset, 1, what);
    return FData[offset];
  }
  std::uint16_t U16(std::size_t offset, const char* what) const {
    Need(offset, 2, what);
    return std::uint16_t(FData[offset] | (FData[offset + 1] << 8));
  }
  std::uint32_t U32(std::size_t offset, const char* what) const {
    Need(offset, 4, what);
    return std::uint32_t(FData[offset]) | (std::uint32_t(FData[offset + 1]) << 8) |
           (std::uint32_t(FData[offset + 2]) << 16) | (std::uint32_t(FData[offset + 3]) << 24);
  }
  std::int32_t I32(std::size_t offset, const char* what) const {
    return static_cast<std::int32_t>(U32(offset, what));
  }
  // The bytes [offset, offset + count), checked.
  std::span<const std::uint8_t> Slice(std::size_t offset, std::size_t count,
                                      const char* what) const {
    Need(offset, count, what);
    return FData.subspan(offset, count);
  }

 private:
  std::span<const std::uint8_t> FData;
  std::size_t FBase;
};

}  // namespace tk::detail
