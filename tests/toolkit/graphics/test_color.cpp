#include <gtest/gtest.h>

#include "tk/graphics/Color.h"
#include "tk/graphics/Metrics.h"

namespace {

using namespace tk;

struct TSystemColorCase {
  TColor Color;
  TColor Expected;
};

// Guards against a wrong or shifted palette entry for the system colours controls draw with.
TEST(ColorToRGB, ResolvesSystemColoursThroughTheClassicPalette) {
  const TSystemColorCase cases[] = {
      {clScrollBar, RGB(212, 208, 200)},
      {clBackground, RGB(58, 110, 165)},
      {clActiveCaption, RGB(10, 36, 106)},
      {clInactiveCaption, RGB(128, 128, 128)},
      {clMenu, RGB(212, 208, 200)},
      {clWindow, RGB(255, 255, 255)},
      {clWindowFrame, RGB(0, 0, 0)},
      {clMenuText, RGB(0, 0, 0)},
      {clWindowText, RGB(0, 0, 0)},
      {clCaptionText, RGB(255, 255, 255)},
      {clAppWorkSpace, RGB(128, 128, 128)},
      {clHighlight, RGB(10, 36, 106)},
      {clHighlightText, RGB(255, 255, 255)},
      {clBtnFace, RGB(212, 208, 200)},
      {clBtnShadow, RGB(128, 128, 128)},
      {clGrayText, RGB(128, 128, 128)},
      {clBtnText, RGB(0, 0, 0)},
      {clBtnHighlight, RGB(255, 255, 255)},
      {cl3DDkShadow, RGB(64, 64, 64)},
      {cl3DLight, RGB(212, 208, 200)},
      {clInfoText, RGB(0, 0, 0)},
      {clInfoBk, RGB(255, 255, 225)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << std::hex << "colour 0x" << c.Color;
  }
}

// Guards against plain colours being altered or flag bits leaking into pixels.
TEST(ColorToRGB, ReturnsPlainColoursWithTheTopByteCleared) {
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  EXPECT_EQ(ColorToRGB(clTeal), 0x808000u);
  EXPECT_EQ(ColorToRGB(0x02123456), 0x123456u);
  EXPECT_EQ(ColorToRGB(clNone), clWhite);
  EXPECT_EQ(ColorToRGB(clDefault), clBlack);
  EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack);
}

// Guards against swapped channels in the 0x00BBGGRR layout.
TEST(ColorChannels, PackAndUnpackInBgrOrder) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(GetRValue(0x563412), 0x12);
  EXPECT_EQ(GetGValue(0x563412), 0x34);
  EXPECT_EQ(GetBValue(0x563412), 0x56);
  EXPECT_EQ(RGB(212, 208, 200), 0xC8D0D4u);
}

// Guards against wrong border and edge widths that every control's layout builds on.
TEST(SystemMetrics, GiveTheClassicValues) {
  const std::pair<int, int> cases[] = {
      {SM_CXBORDER, 1},    {SM_CYBORDER, 1},    {SM_CXEDGE, 2},     {SM_CYEDGE, 2},
      {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {SM_CXVSCROLL, 16}, {9999, 0}};
  EXPECT_EQ(SM_CYBORDER, 6);
  EXPECT_EQ(SM_CXEDGE, 45);
  EXPECT_EQ(SM_CYDOUBLECLK, 37);
  for (auto [index, value] : cases) EXPECT_EQ(GetSystemMetrics(index), value) << index;
}

}  // namespace
