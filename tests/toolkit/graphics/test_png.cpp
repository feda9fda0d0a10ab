#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tk/graphics/Png.h"

namespace {

using namespace tk;

// Each test writes into a directory of its own, removed afterwards: runs side by side (or a
// stale file from an earlier run) never meet.
class Png : public ::testing::Test {
 protected:
  Png() {
    std::string pattern = ::testing::TempDir() + "tk_png_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    FDir = pattern;
  }
  ~Png() override {
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }
  std::string TempPath(const std::string& name) const { return (FDir / name).string(); }

 private:
  std::filesystem::path FDir;
};

// Guards against channel swaps, row misplacement or stride mistakes in PNG output and input.
TEST_F(Png, WriteThenReadGivesTheSamePixels) {
  TBitmap picture(13, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) picture.ScanLine(y)[x] = RGB(x * 19, y * 31, 255 - x * y);
  const std::string path = TempPath("roundtrip.png");
  SavePng(picture, path);
  TBitmap loaded = LoadPng(path);
  ASSERT_EQ(loaded.Width(), 13);
  ASSERT_EQ(loaded.Height(), 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(loaded.ScanLine(y)[x], picture.ScanLine(y)[x]);
}

// Guards against WritePng ignoring the stride of a sub-rectangle of a larger buffer.
TEST_F(Png, WritePngHonoursStride) {
  std::uint32_t bits[2 * 4] = {clRed, clLime, 0xDEAD, 0xBEEF, clBlue, clWhite, 0xDEAD, 0xBEEF};
  const std::string path = TempPath("stride.png");
  WritePng(bits, 2, 2, 4, path);
  TBitmap loaded = LoadPng(path);
  EXPECT_EQ(loaded.ScanLine(1)[0], clBlue);
  EXPECT_EQ(loaded.ScanLine(1)[1], clWhite);
}

// Guards against failures passing silently or without saying which file.
TEST_F(Png, FailuresThrowWithThePath) {
  TBitmap picture(2, 2);
  const std::string badDir = "/nonexistent-dir-4711/shot.png";
  try {
    SavePng(picture, badDir);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(badDir), std::string::npos) << e.what();
  }
  EXPECT_THROW(SavePng(TBitmap(), TempPath("empty.png")), std::runtime_error);
  EXPECT_THROW(LoadPng(badDir), std::runtime_error);
  const std::string garbage = TempPath("garbage.png");
  std::ofstream(garbage) << "not a png at all";
  EXPECT_THROW(LoadPng(garbage), std::runtime_error);
}

}  // namespace
