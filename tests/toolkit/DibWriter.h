#pragma once
// A small writer of device-independent bitmaps for tests: builds BITMAPINFOHEADER bitmaps of
// any depth from a picture, so that readers are tested against data made here rather than files.

#include <cstdint>
#include <vector>

#include "tk/graphics/Color.h"

namespace tk::test {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
inline void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

struct DibLayout {
  int Width = 0;
  int Height = 0;  // rows of the picture; the header gets -Height when TopDown
  int BitCount = 8;
  bool TopDown = false;
  std::uint32_t Compression = 0;
  std::uint32_t ColorsUsed = 0;
  std::vector<TColor> Palette;
  // Pixel rows top-down: palette indices for 1..8 bits, TColor otherwise.
  std::vector<std::vector<std::uint32_t>> Rows;
  // When set, replaces the encoded rows (RLE streams, truncations).
  Bytes RawBits;
  bool UseRawBits = false;
  // For icons: the header height doubles and this AND mask (top-down, 1 = transparent) follows.
  std::vector<std::vector<int>> AndMask;
  // Alpha bytes of 32-bit pixels (top-down); 0 when empty.
  std::vector<std::vector<std::uint8_t>> Alpha;
};

inline Bytes EncodeRows(const DibLayout& s) {
  Bytes out;
  const std::size_t stride = std::size_t((s.Width * s.BitCount + 31) / 32 * 4);
  for (int i = 0; i < s.Height; ++i) {
    const int y = s.TopDown ? i : s.Height - 1 - i;
    Bytes row(stride, 0);
    for (int x = 0; x < s.Width; ++x) {
      const std::uint32_t v = s.Rows[std::size_t(y)][std::size_t(x)];
      switch (s.BitCount) {
        case 1:
        case 4:
        case 8: {
          const int bit = x * s.BitCount;
          row[std::size_t(bit / 8)] |= std::uint8_t(v << (8 - s.BitCount - bit % 8));
          break;
        }
        case 16: {  // 5-5-5, v holds 5-bit channels r | g << 5 | b << 10
          const std::uint32_t p = ((v & 31) << 10) | (((v >> 5) & 31) << 5) | ((v >> 10) & 31);
          row[std::size_t(2 * x)] = std::uint8_t(p);
          row[std::size_t(2 * x + 1)] = std::uint8_t(p >> 8);
          break;
        }
        case 24:
        case 32: {
          const std::size_t at = std::size_t(x * s.BitCount / 8);
          row[at] = GetBValue(v);
          row[at + 1] = GetGValue(v);
          row[at + 2] = GetRValue(v);
          if (s.BitCount == 32 && !s.Alpha.empty())
            row[at + 3] = s.Alpha[std::size_t(y)][std::size_t(x)];
          break;
        }
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  if (!s.AndMask.empty()) {
    const std::size_t maskStride = std::size_t((s.Width + 31) / 32 * 4);
    for (int i = 0; i < s.Height; ++i) {
      const int y = s.Height - 1 - i;
      Bytes row(maskStride, 0);
      for (int x = 0; x < s.Width; ++x)
        if (s.AndMask[std::size_t(y)][std::size_t(x)]) row[std::size_t(x / 8)] |= 0x80 >> (x % 8);
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

// Header, palette and bits: the packed form of bitmap resources.
inline Bytes PackedDib(const DibLayout& s) {
  Bytes b;
  const Bytes bits = s.UseRawBits ? s.RawBits : EncodeRows(s);
  const int height = s.AndMask.empty() ? s.Height : 2 * s.Height;
  PutU32(b, 40);
  PutU32(b, std::uint32_t(s.Width));
  PutU32(b, std::uint32_t(s.TopDown ? -height : height));
  PutU16(b, 1);
  PutU16(b, std::uint32_t(s.BitCount));
  PutU32(b, s.Compression);
  PutU32(b, s.Compression != 0 ? std::uint32_t(bits.size()) : 0);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, s.ColorsUsed);
  PutU32(b, 0);
  for (TColor c : s.Palette) {
    b.push_back(GetBValue(c));
    b.push_back(GetGValue(c));
    b.push_back(GetRValue(c));
    b.push_back(0);
  }
  b.insert(b.end(), bits.begin(), bits.end());
  return b;
}

// The 14-byte file header in front of the packed form.
inline Bytes BmpFile(const DibLayout& s) {
  const Bytes dib = PackedDib(s);
  const std::size_t bitsAt = 14 + 40 + 4 * s.Palette.size();
  Bytes b{'B', 'M'};
  PutU32(b, std::uint32_t(14 + dib.size()));
  PutU32(b, 0);
  PutU32(b, std::uint32_t(bitsAt));
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

}  // namespace tk::test
