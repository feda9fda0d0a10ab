/*
 * A bitmap of 32-bit pixels stored row after row, FWidth words per row, with a lazily created
 * canvas that draws into those pixels. SetSize reallocates, copies the overlapping top-left corner
 * and then calls Retarget, so an existing canvas is re-aimed at the new buffer after each real
 * resize. A bitmap with a zero side keeps its dimensions but owns no pixels, which Buffer, Handle
 * and ScanLine each check.
 */
#include "tk/Bitmap.h"

#include <algorithm>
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

TBitmap::TBitmap(TBitmap&& other) noexcept
    : FWidth(other.FWidth),
      FHeight(other.FHeight),
      FPixels(std::move(other.FPixels)),
      FCanvas(std::move(other.FCanvas)),
      FTransparent(other.FTransparent),
      FTransparentColor(other.FTransparentColor) {
  // The source is left as an empty 0 x 0 bitmap; its canvas pointer has moved away, so Canvas()
  // would create a new one.
  other.FWidth = other.FHeight = 0;
  other.FPixels.clear();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (&other == this) return *this;
  FWidth = other.FWidth;
  FHeight = other.FHeight;
  FPixels = std::move(other.FPixels);
  FCanvas = std::move(other.FCanvas);
  FTransparent = other.FTransparent;
  FTransparentColor = other.FTransparentColor;
  other.FWidth = other.FHeight = 0;
  other.FPixels.clear();
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Negative sizes are clamped first, so SetSize(-5, 10) gives 0 x 10; an unchanged size returns
  // early, keeping the pixels and the canvas target.
  if (width == FWidth && height == FHeight) return;
  // The product is formed in 64 bits so that 70000 x 70000, about 4.9 billion, is caught rather
  // than overflowing int; it throws before any member changes.
  if (std::int64_t{width} * height > kMaxPixels) {
    throw std::length_error("TBitmap: " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large");
  }
  if (width == 0 || height == 0) {
    // Keep the dimensions but own no pixels, so Handle() is 0.
    FPixels = {};
  } else {
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0);
    // Only the overlap of the old and new sizes is copied, row by row because the row lengths
    // differ: growing 2 x 2 to 3 x 3 keeps the four old pixels at the top left and zeroes the
    // rest.
    const int keepW = std::min(width, FWidth);
    const int keepH = std::min(height, FHeight);
    for (int y = 0; y < keepH; ++y) {
      std::copy_n(FPixels.data() + std::size_t(y) * FWidth, keepW,
                  pixels.data() + std::size_t(y) * width);
    }
    FPixels = std::move(pixels);
  }
  FWidth = width;
  FHeight = height;
  Retarget();
}

void TBitmap::Retarget() {
  if (!FCanvas) return;
  if (FPixels.empty()) {
    FCanvas->ClearTarget();
  } else {
    FCanvas->SetTarget(Buffer(), {0, 0}, TRegion({0, 0, FWidth, FHeight}));
  }
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    Retarget();
  }
  return *FCanvas;
}

std::uint32_t* TBitmap::ScanLine(int y) {
  // An empty pixel store is rejected even when y lies below FHeight, as in a 0 x 10 bitmap.
  if (y < 0 || y >= FHeight || FPixels.empty()) {
    throw std::out_of_range("TBitmap::ScanLine: row " + std::to_string(y) + " out of range");
  }
  return FPixels.data() + std::size_t(y) * FWidth;
}

const std::uint32_t* TBitmap::ScanLine(int y) const {
  return const_cast<TBitmap*>(this)->ScanLine(y);
}

TPixelBuffer TBitmap::Buffer() {
  if (FPixels.empty()) return {};
  return {FPixels.data(), FWidth, FHeight, FWidth};
}

std::uintptr_t TBitmap::Handle() const {
  return FPixels.empty() ? 0 : reinterpret_cast<std::uintptr_t>(FPixels.data());
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  if (FPixels.empty()) return clBlack;
  // Without an explicit colour, the first pixel of the last row, the bottom-left one, decides,
  // with its top byte masked off.
  return FPixels[std::size_t(FHeight - 1) * FWidth] & 0xFFFFFF;
}

}  // namespace tk
