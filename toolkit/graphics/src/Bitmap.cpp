/*
 * Owns a block of 32-bit pixels, stored row after row with no gap, and a canvas that draws into
 * them, made on first request. The pixels may be allocated but not yet set; FUnwritten marks that
 * state, and Blacken zeroes them before they are handed out or read here. The canvas holds a
 * pointer to the same flag, so its first write can either zero the pixels or skip that when it
 * overwrites every one. SetSize and Canvas point the canvas at the current pixels through
 * Retarget, and the moves re-point its flag pointer, because a resize replaces the array and a
 * move changes where the flag lives.
 */
#include "tk/graphics/Bitmap.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace tk {

namespace {

// 2^28 pixels is a gigabyte of memory: far beyond any picture this toolkit draws, so a larger
// request is a bug or hostile input rather than something to attempt.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

}  // namespace

TBitmap::TBitmap(int width, int height) {
  SetSize(width, height);
}

// The moved-from bitmap is left 0 x 0 with nothing pending. The canvas that moves in must be
// pointed at this object's flag, or it would keep updating the old one.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : FWidth(other.FWidth),
      FHeight(other.FHeight),
      FPixels(std::move(other.FPixels)),
      FCanvas(std::move(other.FCanvas)),
      FTransparent(other.FTransparent),
      FTransparentColor(other.FTransparentColor),
      FUnwritten(other.FUnwritten) {
  other.FWidth = other.FHeight = 0;
  other.FUnwritten = false;
  // The canvas now reports covering the pixels to this bitmap.
  if (FCanvas) FCanvas->FUnwritten = &FUnwritten;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (&other == this) return *this;
  FWidth = other.FWidth;
  FHeight = other.FHeight;
  FPixels = std::move(other.FPixels);
  FCanvas = std::move(other.FCanvas);
  FTransparent = other.FTransparent;
  FTransparentColor = other.FTransparentColor;
  FUnwritten = other.FUnwritten;
  other.FWidth = other.FHeight = 0;
  other.FUnwritten = false;
  if (FCanvas) FCanvas->FUnwritten = &FUnwritten;
  return *this;
}

TBitmap::~TBitmap() = default;

// Negative sizes count as 0. The size check runs before anything changes, so a throw leaves the
// bitmap as it was. The product is taken in 64 bits so it cannot overflow.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  if (std::int64_t{width} * height > kMaxPixels) {
    throw std::length_error("TBitmap: " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large");
  }
  if (width == 0 || height == 0) {
    // Keep the dimensions but own no pixels, so Handle() is 0.
    FPixels.reset();
    FUnwritten = false;
  } else {
    // The new pixels start unset. When the old and new sizes overlap, the old pixels are first
    // made defined, the new array is zeroed and the overlap is copied row by row. For example,
    // going from 4 x 3 to 2 x 5 copies the first 2 pixels of rows 0-2 and leaves rows 3 and 4
    // black. With nothing to keep, zeroing is left to the first read or write.
    auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(width) * height);
    const int keepW = FPixels ? std::min(width, FWidth) : 0;
    const int keepH = FPixels ? std::min(height, FHeight) : 0;
    if (keepW > 0 && keepH > 0) {
      Blacken();
      std::fill_n(pixels.get(), std::size_t(width) * height, 0u);
      for (int y = 0; y < keepH; ++y) {
        std::copy_n(FPixels.get() + std::size_t(y) * FWidth, keepW,
                    pixels.get() + std::size_t(y) * width);
      }
      FUnwritten = false;
    } else {
      FUnwritten = true;
    }
    FPixels = std::move(pixels);
  }
  FWidth = width;
  FHeight = height;
  // Retarget reads FWidth and FHeight, so it must follow their update.
  Retarget();
}

// The stride equals the width and the clip is the whole bitmap. SetTarget drops the canvas's flag
// pointer, so the pointer is set again after that call.
void TBitmap::Retarget() {
  if (!FCanvas) return;
  if (!FPixels) {
    FCanvas->ClearTarget();
  } else {
    FCanvas->SetTarget({FPixels.get(), FWidth, FHeight, FWidth}, {0, 0},
                       TRegion({0, 0, FWidth, FHeight}));
    FCanvas->FUnwritten = &FUnwritten;
  }
}

// Zeroes pending pixels once. ScanLine, Bits, Buffer and TransparentColor call it before exposing
// pixels.
void TBitmap::Blacken() const {
  if (!FUnwritten) return;
  std::fill_n(FPixels.get(), std::size_t(FWidth) * FHeight, 0u);
  FUnwritten = false;
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    Retarget();
  }
  return *FCanvas;
}

// Throws for a row outside 0..height-1, and for a bitmap without pixels, which includes any size
// with a zero side.
std::uint32_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= FHeight || !FPixels) {
    throw std::out_of_range("TBitmap::ScanLine: row " + std::to_string(y) + " out of range");
  }
  Blacken();
  return FPixels.get() + std::size_t(y) * FWidth;
}

// Shares the checks and the zeroing of the non-const form.
const std::uint32_t* TBitmap::ScanLine(int y) const {
  return const_cast<TBitmap*>(this)->ScanLine(y);
}

const std::uint32_t* TBitmap::Bits() const {
  Blacken();
  return FPixels.get();
}

TPixelBuffer TBitmap::Buffer() {
  if (!FPixels) return {};
  Blacken();
  return {FPixels.get(), FWidth, FHeight, FWidth};
}

std::uintptr_t TBitmap::Handle() const {
  return FPixels ? reinterpret_cast<std::uintptr_t>(FPixels.get()) : 0;
}

// Without a set colour, the bottom-left pixel decides, at offset (height - 1) * width with its top
// byte dropped. For example, a 10 x 4 bitmap reads pixel 30.
TColor TBitmap::TransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  if (!FPixels) return clBlack;
  Blacken();
  return FPixels[std::size_t(FHeight - 1) * FWidth] & 0xFFFFFF;
}

}  // namespace tk
