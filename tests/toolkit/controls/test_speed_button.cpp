// TSpeedButton on the headless screen: the mouse capture from press to release, groups and
// Down, the glyph's transparent colour and its states, and glyph handles taken over.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StockControlSupport.h"
#include "tk/app/Resources.h"
#include "tk/controls/Form.h"
#include "tk/controls/SpeedButton.h"
#include "tk/core/ClassInfo.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;
using stocktest::kDark;
using stocktest::kFace;
using stocktest::kShadow;
using stocktest::kWhite;

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x00FF00;

// A w x h glyph filled with `fill`, then the listed pixels set.
struct GlyphPixel {
  int X, Y;
  TColor Color;
};
TBitmap MakeGlyph(int w, int h, TColor fill, const std::vector<GlyphPixel>& pixels) {
  TBitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.ScanLine(y)[x] = fill;
  for (const GlyphPixel& p : pixels) bitmap.ScanLine(p.Y)[p.X] = p.Color;
  return bitmap;
}

struct SpeedButtonFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TSpeedButton* button = new TSpeedButton(form);
  struct Event {
    char Kind;  // 'd'own, 'm'ove, 'u'p, 'c'lick
    int X, Y;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;

  SpeedButtonFixture() {
    form->SetBounds(100, 100, 400, 300);
    button->SetParent(form);
    button->SetBounds(40, 50, 25, 24);
    button->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int x, int y) {
      events.push_back({'d', x, y});
    });
    button->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) {
      events.push_back({'m', x, y});
    });
    button->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int x, int y) {
      events.push_back({'u', x, y});
    });
    button->SetOnClick([this](TObject*) { events.push_back({'c', 0, 0}); });
    form->Show();
    tt::ProcessMessages();
  }

  TPoint At(int x, int y) const { return tt::ScreenPoint(*button, x, y); }
  void Press(int x, int y) { tt::MouseDown(At(x, y).X, At(x, y).Y); }
  void MoveTo(int x, int y) { tt::MouseMove(At(x, y).X, At(x, y).Y); }
  void Release(int x, int y) { tt::MouseUp(At(x, y).X, At(x, y).Y); }
  void ClickOn(TSpeedButton* b) {
    const TPoint p = tt::ScreenPoint(*b, 5, 5);
    tt::Click(p.X, p.Y);
    tt::ProcessMessages();
  }
  TColor Pixel(int x, int y) const { return tt::PixelAt(*button, x, y); }
};

TEST_F(SpeedButtonFixture, PublishedDefaultsMatchANewButton) {
  const TClassInfo& info = TSpeedButton::StaticClass();
  for (const char* name :
       {"AllowAllUp", "GroupIndex", "Down", "Enabled", "Flat", "NumGlyphs", "Visible"}) {
    SCOPED_TRACE(name);
    const TPropInfo* prop = info.FindProperty(name);
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->Default.has_value());
    EXPECT_EQ(prop->Get(*button), *prop->Default);
    EXPECT_FALSE(prop->IsStored(*button));
  }
  TSpeedButton fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 23);
  EXPECT_EQ(fresh.Height(), 22);
  EXPECT_FALSE(fresh.Flat());
  EXPECT_EQ(fresh.NumGlyphs(), 1);
}

// Pressed on the button, the pointer goes far away on both sides: every move and the release
// still reach the button, in its own coordinates; no click, as the release was outside.
TEST_F(SpeedButtonFixture, CapturesFromPressToRelease) {
  Press(10, 12);
  EXPECT_TRUE(button->MouseCapture());
  EXPECT_TRUE(button->Pressed());
  MoveTo(300, -80);
  EXPECT_FALSE(button->Pressed());
  MoveTo(-95, 200);
  MoveTo(3, 4);
  EXPECT_TRUE(button->Pressed());
  MoveTo(-140, -60);
  Release(-140, -60);
  tt::ProcessMessages();
  const std::vector<Event> expected{{'d', 10, 12}, {'m', 300, -80},  {'m', -95, 200},
                                    {'m', 3, 4},   {'m', -140, -60}, {'u', -140, -60}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(button->MouseCapture());
  EXPECT_FALSE(button->Pressed());
  // The capture is gone: moves elsewhere no longer reach the button.
  events.clear();
  MoveTo(200, 100);
  EXPECT_TRUE(events.empty());
  // A release over the button clicks it, before OnMouseUp.
  Press(5, 5);
  Release(6, 7);
  const std::vector<Event> clicked{{'d', 5, 5}, {'c', 0, 0}, {'u', 6, 7}};
  EXPECT_EQ(events, clicked);
}

// The drop button's cycle: latched Down on the press, released on the release by clearing
// Down and GroupIndex and switching Enabled off and on.
TEST_F(SpeedButtonFixture, EnabledOffAndOnInOnMouseUpLeavesItReleased) {
  button->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int) {
    button->SetGroupIndex(333553);
    button->SetDown(true);
  });
  button->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) {
    button->SetDown(false);
    button->SetGroupIndex(0);
    button->SetEnabled(false);
    button->SetEnabled(true);
  });
  Press(5, 5);
  EXPECT_TRUE(button->Down());
  MoveTo(200, 5);
  EXPECT_TRUE(button->Down());  // latched: drawn sunken though the pointer left
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(0, 0), kDark);
  Release(5, 5);
  tt::ProcessMessages();
  EXPECT_FALSE(button->Down());
  EXPECT_FALSE(button->Pressed());
  EXPECT_FALSE(button->MouseCapture());
  EXPECT_EQ(Pixel(0, 0), kWhite);
}

// Disabling a held button drops the press and the capture; no click follows.
TEST_F(SpeedButtonFixture, DisablingWhileHeldCancels) {
  Press(5, 5);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Pressed());
  EXPECT_FALSE(button->MouseCapture());
  button->SetEnabled(true);
  Release(5, 5);
  for (const Event& e : events) EXPECT_NE(e.Kind, 'c');
}

TEST_F(SpeedButtonFixture, DownOnlyWithAGroupIndex) {
  button->SetDown(true);
  EXPECT_FALSE(button->Down());
  ClickOn(button);
  EXPECT_FALSE(button->Down());
  button->SetGroupIndex(1);
  button->SetDown(true);
  EXPECT_TRUE(button->Down());
  button->SetGroupIndex(0);
  EXPECT_FALSE(button->Down());
}

// Clicks in a group: one button down at a time; a click on the down button releases it only
// with AllowAllUp. Buttons of another group or another parent are left alone.
TEST_F(SpeedButtonFixture, GroupClicks) {
  auto make = [&](int left, int group) {
    auto* b = new TSpeedButton(form);
    b->SetParent(form);
    b->SetBounds(left, 150, 23, 22);
    b->SetGroupIndex(group);
    return b;
  };
  TSpeedButton* a = make(10, 7);
  TSpeedButton* b = make(40, 7);
  TSpeedButton* other = make(70, 8);
  other->SetDown(true);
  button->SetGroupIndex(7);
  ClickOn(a);
  EXPECT_TRUE(a->Down());
  ClickOn(b);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(other->Down());
  ClickOn(b);  // no AllowAllUp: stays down
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  ClickOn(b);
  EXPECT_FALSE(b->Down());
  // Setting Down from code releases the rest of the group too.
  a->SetDown(true);
  button->SetDown(true);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down());
}

// The colour of the glyph's bottom-left pixel is transparent wherever it appears; the glyph
// is centred, one pixel down and right while pressed.
TEST_F(SpeedButtonFixture, GlyphTransparentColourIsTheBottomLeftPixel) {
  // 5 x 4 glyph, red background (bottom-left red), a blue and a green pixel.
  button->SetGlyph(MakeGlyph(5, 4, kRed, {{1, 1, kBlue}, {3, 2, kGreen}}));
  tt::ProcessMessages();
  const int gx = (25 - 5) / 2, gy = (24 - 4) / 2;
  EXPECT_EQ(Pixel(gx + 1, gy + 1), kBlue);
  EXPECT_EQ(Pixel(gx + 3, gy + 2), kGreen);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (!(x == 1 && y == 1) && !(x == 3 && y == 2)) {
        EXPECT_EQ(Pixel(gx + x, gy + y), kFace);
      }
    }
  }
  // Green in the bottom-left corner: now green is the transparent one and red shows.
  button->SetGlyph(MakeGlyph(5, 4, kRed, {{0, 3, kGreen}, {3, 2, kGreen}}));
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(gx, gy + 3), kFace);
  EXPECT_EQ(Pixel(gx + 3, gy + 2), kFace);
  EXPECT_EQ(Pixel(gx + 1, gy + 1), kRed);
  // Pressed: the glyph moves by one pixel.
  Press(1, 1);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(gx, gy), kFace);
  EXPECT_EQ(Pixel(gx + 5, gy + 4), kRed);
  EXPECT_EQ(Pixel(gx + 4, gy + 3), kFace);
  Release(1, 1);
}

// Frames and faces of the states: raised up, sunken pressed, sunken with a dithered face when
// Down, an embossed glyph when disabled.
TEST_F(SpeedButtonFixture, StatesOnScreen) {
  button->SetGlyph(MakeGlyph(3, 3, kRed, {{1, 1, 0}, {2, 1, 0}}));
  const int gx = (25 - 3) / 2, gy = (24 - 3) / 2;
  const int r = 24, b = 23;
  tt::ProcessMessages();
  struct Expect {
    int X, Y;
    TColor Color;
  };
  auto check = [&](const char* state, const std::vector<Expect>& expects) {
    SCOPED_TRACE(state);
    tt::ProcessMessages();
    for (const Expect& e : expects) {
      SCOPED_TRACE(::testing::Message() << "at " << e.X << "," << e.Y);
      EXPECT_EQ(Pixel(e.X, e.Y), e.Color);
    }
  };
  check("up", {{0, 0, kWhite},
               {r, b, kDark},
               {1, 1, ColorToRGB(cl3DLight)},
               {r - 1, b - 1, kShadow},
               {gx + 1, gy + 1, 0},
               {gx + 2, gy + 1, 0},
               {gx + 2, gy + 2, kFace},
               {5, 5, kFace}});
  Press(4, 4);
  check("pressed", {{0, 0, kDark},
                    {1, 1, kShadow},
                    {r, b, kWhite},
                    {gx + 1, gy + 1, kFace},
                    {gx + 2, gy + 2, 0},
                    {gx + 3, gy + 2, 0},
                    {5, 5, kFace},
                    {5, 6, kFace}});
  Release(4, 4);
  button->SetGroupIndex(1);
  button->SetDown(true);
  check("down",
        {{0, 0, kDark}, {r, b, kWhite}, {gx + 2, gy + 2, 0}, {4, 4, kWhite}, {5, 4, kFace}});
  button->SetDown(false);
  button->SetEnabled(false);
  // Embossed: each dark pixel in highlight one pixel down and right, then in shadow.
  check("disabled", {{0, 0, kWhite},
                     {gx + 1, gy + 1, kShadow},
                     {gx + 2, gy + 1, kShadow},
                     {gx + 3, gy + 2, kWhite},
                     {gx + 2, gy + 2, kWhite},
                     {gx + 1, gy + 2, kFace}});
}

// With several images, each state shows its own: up, disabled, pressed, down.
TEST_F(SpeedButtonFixture, NumGlyphsPicksTheImageOfTheState) {
  const TColor images[] = {kRed, kGreen, kBlue, 0x00FFFF};
  TBitmap glyph = MakeGlyph(12, 3, kWhite, {});
  for (int i = 0; i < 4; ++i) glyph.ScanLine(1)[i * 3 + 1] = images[i];
  button->SetGlyph(std::move(glyph));
  button->SetNumGlyphs(4);
  const int cx = (25 - 3) / 2 + 1, cy = (24 - 3) / 2 + 1;
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(cx, cy), kRed);
  Press(2, 2);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(cx + 1, cy + 1), kBlue);
  Release(2, 2);
  button->SetGroupIndex(3);
  button->SetDown(true);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(cx + 1, cy + 1), 0x00FFFF);
  button->SetDown(false);
  button->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(cx, cy), kGreen);
  button->SetNumGlyphs(9);
  EXPECT_EQ(button->NumGlyphs(), 4);
  button->SetNumGlyphs(0);
  EXPECT_EQ(button->NumGlyphs(), 1);
}

// A loaded bitmap handle is taken over; replacing or clearing the glyph frees the bitmap it
// held (the leak checker of the sanitizer build watches this).
TEST_F(SpeedButtonFixture, GlyphHandleIsTakenOver) {
  button->SetGlyph(LoadBitmap(HInstance, "DropDown"));
  EXPECT_EQ(button->Glyph().Width(), 9);
  EXPECT_EQ(button->Glyph().Height(), 8);
  tt::ProcessMessages();
  // Only the black symbol shows; the olive background is transparent.
  int black = 0;
  for (int y = 0; y < button->Height(); ++y)
    for (int x = 0; x < button->Width(); ++x) {
      EXPECT_NE(Pixel(x, y), TColor(0x008080));
      black += Pixel(x, y) == 0;
    }
  EXPECT_GT(black, 10);
  button->SetGlyph(LoadBitmap(HInstance, "DropLeft"));
  EXPECT_EQ(button->Glyph().Height(), 9);
  button->SetGlyph(LoadBitmap(HInstance, "NoSuchBitmap"));
  EXPECT_EQ(button->Glyph().Width(), 0);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(12, 11), kFace);
}

// The face is kept as last drawn and copied while nothing it shows changes: through a run of
// changes, one input at a time (size, glyph, images, enabled, pressed, hot, down, flat, colour,
// caption), every frame equals that of a new button in the same state.
TEST_F(SpeedButtonFixture, PixelsMatchANewButtonThroughEveryChange) {
  enum class Pointer { Away, Over, Held };
  struct Settings {
    int W = 25, H = 24;
    int Glyph = 0;  // 0: none, else one of the glyphs below
    int NumGlyphs = 1;
    bool Enabled = true, Down = false, Flat = false;
    TColor Color = clBtnFace;
    std::string Caption;
    Pointer Where = Pointer::Away;
  };
  const auto glyph = [](int which) {
    switch (which) {
      case 1:
        return MakeGlyph(5, 4, kGreen, {{1, 1, kRed}, {2, 2, 0}});
      case 2:
        return MakeGlyph(5, 4, kGreen, {{3, 1, kBlue}, {1, 2, 0}});
      case 3:
        return MakeGlyph(10, 4, kGreen, {{1, 1, kRed}, {7, 2, kBlue}});
      default:
        return TBitmap();
    }
  };
  // `shown` is the glyph the button has: a glyph is set only when it changes, so that the face
  // kept from the last paint stays usable.
  const auto apply = [&](TSpeedButton& b, const Settings& s, int left, int& shown) {
    b.SetBounds(left, 50, s.W, s.H);
    if (s.Glyph != shown) b.SetGlyph(glyph(s.Glyph));
    shown = s.Glyph;
    b.SetNumGlyphs(s.NumGlyphs);
    b.SetEnabled(s.Enabled);
    b.SetGroupIndex(s.Down ? 1 : 0);
    b.SetDown(s.Down);
    b.SetFlat(s.Flat);
    b.SetColor(s.Color);
    b.SetCaption(s.Caption);
    // Away first: a flat button is hot only while the pointer is over it.
    tt::MouseMove(5, 5);
    const TPoint p = tt::ScreenPoint(b, 4, 4);
    if (s.Where != Pointer::Away) tt::MouseMove(p.X, p.Y);
    if (s.Where == Pointer::Held) tt::MouseDown(p.X, p.Y);
    tt::ProcessMessages();
  };
  const auto release = [](TSpeedButton& b, const Settings& s) {
    if (s.Where != Pointer::Held) return;
    const TPoint p = tt::ScreenPoint(b, 4, 4);
    tt::MouseUp(p.X, p.Y);
    tt::ProcessMessages();
  };
  const std::function<void(Settings&)> steps[] = {
      [](Settings&) {},
      [](Settings& s) { s.Glyph = 1; },
      [](Settings&) {},
      [](Settings& s) { s.Glyph = 2; },
      [](Settings& s) { s.Glyph = 1; },
      [](Settings& s) { s.Enabled = false; },
      [](Settings& s) { s.Glyph = 3; },
      [](Settings& s) { s.NumGlyphs = 2; },
      [](Settings& s) { s.Enabled = true; },
      [](Settings& s) { s.Where = Pointer::Held; },
      [](Settings& s) { s.Where = Pointer::Away; },
      [](Settings& s) { s.Down = true; },
      [](Settings& s) { s.Down = false; },
      [](Settings& s) { s.Flat = true; },
      [](Settings& s) { s.Where = Pointer::Over; },
      [](Settings& s) { s.Where = Pointer::Away; },
      [](Settings& s) { s.Flat = false; },
      [](Settings& s) { s.Color = 0x00C0FF; },
      [](Settings& s) { s.W = 30; },
      [](Settings& s) { s.H = 20; },
      [](Settings& s) { s.Caption = "Ab"; },
      [](Settings& s) { s.Caption.clear(); },
  };
  Settings settings;
  int buttonGlyph = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i](settings);
    apply(*button, settings, 40, buttonGlyph);
    std::vector<TColor> shown;
    for (int y = 0; y < settings.H; ++y)
      for (int x = 0; x < settings.W; ++x) shown.push_back(Pixel(x, y));
    release(*button, settings);
    auto* fresh = new TSpeedButton(form);
    fresh->SetParent(form);
    int freshGlyph = 0;
    apply(*fresh, settings, 200, freshGlyph);
    for (int y = 0; y < settings.H; ++y)
      for (int x = 0; x < settings.W; ++x)
        ASSERT_EQ(shown[std::size_t(y * settings.W + x)], tt::PixelAt(*fresh, x, y))
            << "at " << x << "," << y;
    release(*fresh, settings);
    delete fresh;
    tt::ProcessMessages();
  }
}

}  // namespace
