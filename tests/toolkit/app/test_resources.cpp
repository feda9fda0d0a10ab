// Resources embedded by tk_embed_resources into this test program: lookup by name without
// regard to case, bitmaps stored without their file header and loaded as handles, and the
// handing over of a bitmap handle.

#include <gtest/gtest.h>

#include <string>

#include "tk/app/Resources.h"
#include "tk/graphics/Icon.h"

namespace {

using namespace tk;

std::string AsText(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Guards against case-sensitive lookup and against a lookup that ignores the type or module.
TEST(Resources, FindByNameIgnoresCaseButNotType) {
  for (const char* name : {"Greeting", "GREETING", "greeting", "gReEtInG"}) {
    EXPECT_EQ(AsText(FindResource(HInstance, name, RT_RCDATA)), "hello, resources\n") << name;
  }
  EXPECT_TRUE(FindResource(HInstance, "Greeting", RT_BITMAP).empty());
  EXPECT_TRUE(FindResource(HInstance, "Greetings", RT_RCDATA).empty());
  EXPECT_TRUE(FindResource(HInstance + 1, "Greeting", RT_RCDATA).empty());
}

// The glyph bitmaps are stored in the packed form: the file less its 14-byte header.
TEST(Resources, BitmapsAreStoredWithoutFileHeader) {
  const auto down = FindResource(HInstance, "DropDown", RT_BITMAP);
  const auto left = FindResource(HInstance, "DropLeft", RT_BITMAP);
  ASSERT_EQ(down.size(), 168u);
  ASSERT_EQ(left.size(), 176u);
  EXPECT_EQ(down[0], 40);  // BITMAPINFOHEADER size, not "BM"
}

// The two glyphs as they must look: black symbol pixels by row, olive elsewhere.
TEST(Resources, LoadBitmapGivesTheGlyphs) {
  struct Glyph {
    const char* Name;
    int Width, Height;
    std::vector<std::vector<int>> Black;  // columns by row from the top
  };
  const std::vector<Glyph> glyphs{
      {"DropDown",
       9,
       8,
       {{}, {1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6}, {3, 4, 5}, {4}, {}, {1, 2, 3, 4, 5, 6, 7}, {}}},
      {"dropleft",
       9,
       9,
       {{}, {1, 6}, {1, 2, 6}, {1, 2, 3, 6}, {1, 2, 3, 4, 6}, {1, 2, 3, 6}, {1, 2, 6}, {1, 6}, {}}},
  };
  for (const Glyph& g : glyphs) {
    SCOPED_TRACE(g.Name);
    const HBITMAP handle = LoadBitmap(HInstance, g.Name);
    ASSERT_NE(handle, nullptr);
    const TBitmap bitmap = TakeBitmapHandle(handle);
    ASSERT_EQ(bitmap.Width(), g.Width);
    ASSERT_EQ(bitmap.Height(), g.Height);
    for (int y = 0; y < g.Height; ++y) {
      for (int x = 0; x < g.Width; ++x) {
        const auto& row = g.Black[std::size_t(y)];
        const bool black = std::find(row.begin(), row.end(), x) != row.end();
        EXPECT_EQ(bitmap.ScanLine(y)[x], black ? clBlack : clOlive) << x << "," << y;
      }
    }
    // The drop button's transparent colour is the olive background.
    EXPECT_EQ(bitmap.TransparentColor(), clOlive);
  }
}

// A missing name gives no handle; a handle not taken over is freed by DeleteObject (the
// sanitizer build reports a leak otherwise).
TEST(Resources, MissingBitmapGivesZeroAndHandlesFree) {
  EXPECT_EQ(LoadBitmap(HInstance, "NoSuchGlyph"), nullptr);
  EXPECT_EQ(LoadBitmap(HInstance, "Greeting"), nullptr);  // raw data, not a bitmap
  const HBITMAP handle = LoadBitmap(HInstance, "DROPDOWN");
  ASSERT_NE(BitmapOfHandle(handle), nullptr);
  EXPECT_EQ(BitmapOfHandle(handle)->Width(), 9);
  DeleteObject(handle);
  EXPECT_EQ(TakeBitmapHandle(nullptr).Width(), 0);
}

// The application icon resource is a whole .ico file that the icon reader takes.
TEST(Resources, MainIconIsAnIconFile) {
  const auto data = FindResource(HInstance, "MainIcon", RT_GROUP_ICON);
  ASSERT_FALSE(data.empty());
  const TIconImage icon = ReadIcon(data, 32);
  EXPECT_EQ(icon.Bitmap.Width(), 32);
  EXPECT_EQ(icon.Alpha.size(), 32u * 32u);
}

}  // namespace

#include "tk/testing/Testing.h"

namespace {

// The application takes its window icon from "MAINICON" when it starts: the 32-pixel entry,
// with the transparent margin of the picture kept transparent.
TEST(Resources, ApplicationIconComesFromMainIcon) {
  tk::testing::HeadlessApp app;
  const TIconImage& icon = Application->Icon();
  ASSERT_EQ(icon.Bitmap.Width(), 32);
  ASSERT_EQ(icon.Alpha.size(), 32u * 32u);
  EXPECT_EQ(icon.Alpha[0], 0);               // top-left corner, outside the face
  EXPECT_EQ(icon.Alpha[16 * 32 + 16], 255);  // the middle
}

}  // namespace
