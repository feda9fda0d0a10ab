#pragma once
// Helpers for pixel-exact canvas tests: a bitmap filled with a known background and an ASCII
// picture of an area, '.' for the background, '#' for the colour under test, '?' for others.

#include <string>

#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/RasterOp.h"

namespace tk::test {

constexpr TColor kBack = 0x204060;
constexpr TColor kInk = 0x0000FF;

// The named raster operations with the formula each stands for (only the low 24 bits count).
struct TRopCase {
  const char* Name;
  std::uint32_t Rop;
  TColor (*Expected)(TColor p, TColor s, TColor d);
};

inline const TRopCase kNamedRops[] = {
    {"SRCCOPY", SRCCOPY, [](TColor, TColor s, TColor) { return s; }},
    {"SRCPAINT", SRCPAINT, [](TColor, TColor s, TColor d) { return s | d; }},
    {"SRCAND", SRCAND, [](TColor, TColor s, TColor d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](TColor, TColor s, TColor d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](TColor, TColor s, TColor d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](TColor, TColor s, TColor) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](TColor, TColor s, TColor d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](TColor p, TColor s, TColor) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](TColor, TColor s, TColor d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](TColor p, TColor, TColor) { return p; }},
    {"PATPAINT", PATPAINT, [](TColor p, TColor s, TColor d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](TColor p, TColor, TColor d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](TColor, TColor, TColor d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](TColor, TColor, TColor) { return TColor{0}; }},
    {"WHITENESS", WHITENESS, [](TColor, TColor, TColor) { return TColor{0xFFFFFF}; }},
};

inline TBitmap MakeBitmap(int width, int height, TColor fill = kBack) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = fill;
  }
  return bitmap;
}

inline std::string Art(TBitmap& bitmap, TColor ink = kInk) {
  std::string art;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.ScanLine(y)[x];
      art += c == kBack ? '.' : c == ink ? '#' : '?';
    }
    art += '\n';
  }
  return art;
}

}  // namespace tk::test
