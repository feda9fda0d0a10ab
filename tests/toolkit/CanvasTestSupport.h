#pragma once
// Helpers for pixel-exact canvas tests: a bitmap filled with a known background and an ASCII
// picture of an area, '.' for the background, '#' for the colour under test, '?' for others.

#include <string>

#include "tk/Bitmap.h"

namespace tk::test {

constexpr TColor kBack = 0x204060;
constexpr TColor kInk = 0x0000FF;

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
