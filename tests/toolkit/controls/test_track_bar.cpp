// TTrackBar on the headless screen: its limits, the thumb and channel rectangles it reports
// against the pixels it draws, tick marks, and keyboard and pointer input through the real
// input path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StockControlSupport.h"
#include "tk/controls/Form.h"
#include "tk/controls/TrackBar.h"
#include "tk/core/ClassInfo.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;
using stocktest::kFace;

struct TrackBarFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  // Created first, so that the form gives it the focus when it is shown.
  TTrackBar* other = new TTrackBar(form);
  TTrackBar* bar = new TTrackBar(form);
  int changes = 0;

  TrackBarFixture() {
    form->SetBounds(100, 100, 500, 400);
    other->SetParent(form);
    other->SetTop(300);
    bar->SetParent(form);
    bar->SetLeft(20);
    bar->SetTop(30);
    bar->SetOnChange([this](TObject*) { ++changes; });
    form->Show();
    tt::ProcessMessages();
  }

  TRect Reported(std::uint32_t msg) {
    TRect r;
    bar->Perform(msg, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  TColor Pixel(int x, int y) const { return tt::PixelAt(*bar, x, y); }
  // The bounding box of the client pixels for which `pick` holds.
  template <class Pick>
  TRect BoxOf(Pick pick) const {
    TRect box{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < bar->Height(); ++y)
      for (int x = 0; x < bar->Width(); ++x)
        if (pick(x, y))
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
    return box;
  }
  std::vector<TColor> Snapshot() const {
    std::vector<TColor> out;
    for (int y = 0; y < bar->Height(); ++y)
      for (int x = 0; x < bar->Width(); ++x) out.push_back(Pixel(x, y));
    return out;
  }
  void Press(int x, int y) {
    tt::MouseDown(tt::ScreenPoint(*bar, x, y).X, tt::ScreenPoint(*bar, x, y).Y);
  }
  void MoveTo(int x, int y) {
    tt::MouseMove(tt::ScreenPoint(*bar, x, y).X, tt::ScreenPoint(*bar, x, y).Y);
  }
  void Release(int x, int y) {
    tt::MouseUp(tt::ScreenPoint(*bar, x, y).X, tt::ScreenPoint(*bar, x, y).Y);
  }
};

// Guards against a registered default that a new track bar does not have (form files would
// then leave out values that differ, or store values that do not).
TEST_F(TrackBarFixture, PublishedDefaultsMatchANewTrackBar) {
  EXPECT_EQ(bar->Width(), 150);
  EXPECT_EQ(bar->Height(), 45);
  const TClassInfo& info = TTrackBar::StaticClass();
  for (const char* name :
       {"Min", "Max", "Position", "Frequency", "TickMarks", "TickStyle", "ThumbLength",
        "Orientation", "LineSize", "PageSize", "SliderVisible", "TabStop"}) {
    SCOPED_TRACE(name);
    const TPropInfo* prop = info.FindProperty(name);
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->Default.has_value());
    EXPECT_EQ(prop->Get(*bar), *prop->Default);
    EXPECT_FALSE(prop->IsStored(*bar));
  }
  EXPECT_EQ(bar->LineSize(), 1);
  EXPECT_EQ(bar->PageSize(), 2);
  EXPECT_EQ(bar->Max(), 10);
  EXPECT_EQ(bar->ThumbLength(), 20);
}

// Position stays within Min..Max whichever limit moves, and OnChange fires once per real change.
TEST_F(TrackBarFixture, PositionStaysWithinLimits) {
  bar->SetPosition(20);
  EXPECT_EQ(bar->Position(), 10);
  bar->SetPosition(-5);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(changes, 2);
  bar->SetPosition(0);
  EXPECT_EQ(changes, 2);
  bar->SetMin(4);
  EXPECT_EQ(bar->Position(), 4);
  bar->SetMax(2);  // below Min: Min follows
  EXPECT_EQ(bar->Min(), 2);
  EXPECT_EQ(bar->Position(), 2);
  bar->SetMin(30);  // above Max: Max follows
  EXPECT_EQ(bar->Max(), 30);
  EXPECT_EQ(bar->Position(), 30);
  bar->SetMax(1000);
  bar->SetMin(0);
  bar->SetPosition(1000);
  EXPECT_EQ(bar->Position(), 1000);
  EXPECT_EQ(changes, 6);
}

struct GeometryCase {
  const char* Name;
  TTrackBarOrientation Orientation;
  int Width, Height, ThumbLength;
  TTickMark Ticks;
  std::int32_t Max, Position;
  TRect Thumb;            // as reported
  TRect ReportedChannel;  // as reported (axes exchanged when vertical)
};

// The reported rectangles, and that they are exactly what is drawn: the thumb is what appears
// when the slider is shown, the channel is all that is drawn without slider and ticks.
TEST_F(TrackBarFixture, RectanglesAreWhatIsDrawn) {
  const std::vector<GeometryCase> cases{
      {"default",
       trHorizontal,
       150,
       45,
       20,
       tmBottomRight,
       10,
       5,
       {70, 8, 81, 28},
       {8, 16, 142, 20}},
      {"popup horizontal",
       trHorizontal,
       140,
       25,
       15,
       tmTopLeft,
       1000,
       500,
       {66, 8, 74, 23},
       {8, 13, 132, 17}},
      {"popup vertical",
       trVertical,
       25,
       140,
       15,
       tmTopLeft,
       1000,
       500,
       {8, 66, 23, 74},
       {8, 13, 132, 17}},
      {"wide, square thumb",
       trHorizontal,
       260,
       60,
       30,
       tmBoth,
       100,
       100,
       {236, 8, 252, 38},
       {8, 21, 252, 25}},
      {"vertical default",
       trVertical,
       45,
       150,
       20,
       tmBottomRight,
       10,
       0,
       {8, 8, 28, 19},
       {8, 16, 142, 20}},
      {"vertical end",
       trVertical,
       45,
       200,
       20,
       tmBoth,
       10,
       10,
       {8, 181, 28, 192},
       {8, 16, 192, 20}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bar->SetOrientation(c.Orientation);
    bar->SetBounds(20, 30, c.Width, c.Height);
    bar->SetThumbLength(c.ThumbLength);
    bar->SetTickMarks(c.Ticks);
    bar->SetMax(c.Max);
    bar->SetPosition(c.Position);
    bar->SetSliderVisible(true);
    bar->SetTickStyle(tsAuto);
    tt::ProcessMessages();
    const TRect thumb = Reported(TBM_GETTHUMBRECT);
    const TRect reported = Reported(TBM_GETCHANNELRECT);
    EXPECT_EQ(thumb, c.Thumb);
    EXPECT_EQ(reported, c.ReportedChannel);
    const TRect channel = c.Orientation == trVertical
                              ? TRect{reported.Top, reported.Left, reported.Bottom, reported.Right}
                              : reported;

    const std::vector<TColor> withThumb = Snapshot();
    bar->SetSliderVisible(false);
    tt::ProcessMessages();
    const std::vector<TColor> withoutThumb = Snapshot();
    bar->SetTickStyle(tsNone);
    tt::ProcessMessages();
    const std::vector<TColor> bare = Snapshot();
    const auto w = std::size_t(bar->Width());
    auto at = [w](const std::vector<TColor>& picture, int x, int y) {
      return picture[std::size_t(y) * w + std::size_t(x)];
    };
    EXPECT_EQ(BoxOf([&](int x, int y) { return at(withThumb, x, y) != at(withoutThumb, x, y); }),
              thumb);
    EXPECT_EQ(BoxOf([&](int x, int y) { return at(bare, x, y) != kFace; }), channel);
    // Sunken: shadow on the top-left corner, highlight on the bottom-right one.
    EXPECT_EQ(at(bare, channel.Left, channel.Top), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(bare, channel.Left + 1, channel.Top + 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(at(bare, channel.Right - 1, channel.Bottom - 1), ColorToRGB(clBtnHighlight));
    // Raised: highlight on the thumb's top or left side, dark shadow on the opposite side.
    const int midX = (thumb.Left + thumb.Right) / 2, midY = (thumb.Top + thumb.Bottom) / 2;
    const bool horizontal = c.Orientation == trHorizontal;
    EXPECT_EQ(horizontal ? at(withThumb, thumb.Left, midY) : at(withThumb, midX, thumb.Top),
              ColorToRGB(clBtnHighlight));
    EXPECT_EQ(
        horizontal ? at(withThumb, thumb.Right - 1, midY) : at(withThumb, midX, thumb.Bottom - 1),
        ColorToRGB(cl3DDkShadow));
  }
}

// The thumb points toward the tick marks: the far corners of its rectangle stay background on
// the pointed side, and both ends are square with ticks on both sides.
TEST_F(TrackBarFixture, ThumbPointsTowardTheTicks) {
  struct Case {
    TTrackBarOrientation Orientation;
    TTickMark Ticks;
    bool Pointed[4];  // corners left-top, right-top, left-bottom, right-bottom cut off
  };
  const std::vector<Case> cases{
      {trHorizontal, tmBottomRight, {false, false, true, true}},
      {trHorizontal, tmTopLeft, {true, true, false, false}},
      {trHorizontal, tmBoth, {false, false, false, false}},
      {trVertical, tmBottomRight, {false, true, false, true}},
      {trVertical, tmTopLeft, {true, false, true, false}},
      {trVertical, tmBoth, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Orientation) + "/" + std::to_string(c.Ticks));
    bar->SetOrientation(c.Orientation);
    bar->SetTickMarks(c.Ticks);
    bar->SetPosition(5);
    tt::ProcessMessages();
    const TRect t = bar->ThumbRect();
    const TPoint corners[4] = {
        {t.Left, t.Top}, {t.Right - 1, t.Top}, {t.Left, t.Bottom - 1}, {t.Right - 1, t.Bottom - 1}};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Pixel(corners[i].X, corners[i].Y) == kFace, c.Pointed[i]) << "corner " << i;
  }
}

// Ticks every Frequency positions plus both ends, beside the thumb on the chosen sides.
TEST_F(TrackBarFixture, TickMarks) {
  auto ticksInRow = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < bar->Width(); ++x)
      if (Pixel(x, y) == ColorToRGB(clBtnText)) xs.push_back(x);
    return xs;
  };
  // 150 wide: travel 134 - 11 = 123 pixels from x 8, ticks under the thumb's middle column.
  const int below = 28 + 2, above = 8 - 2 - 3;
  EXPECT_EQ(ticksInRow(below).size(), 11u);
  EXPECT_EQ(ticksInRow(below).front(), 13);
  EXPECT_EQ(ticksInRow(below).back(), 136);
  EXPECT_TRUE(ticksInRow(above).empty());
  bar->SetFrequency(3);  // 0, 3, 6, 9 and the end
  bar->SetTickMarks(tmBoth);
  tt::ProcessMessages();
  const std::vector<int> expected{13, 13 + 37, 13 + 74, 13 + 111, 136};
  EXPECT_EQ(ticksInRow(below), expected);
  EXPECT_EQ(ticksInRow(above), expected);
  bar->SetTickStyle(tsNone);
  tt::ProcessMessages();
  EXPECT_TRUE(ticksInRow(below).empty());
  // A range far larger than the travel marks each pixel once instead of looping over positions.
  bar->SetTickStyle(tsAuto);
  bar->SetMax(2000000000);
  bar->SetFrequency(1);
  tt::ProcessMessages();
  EXPECT_EQ(ticksInRow(below).size(), 124u);
}

// Focused: a dotted rectangle on the outermost ring; disabled: a checkered thumb face.
TEST_F(TrackBarFixture, FocusAndDisabledLook) {
  EXPECT_EQ(Pixel(0, 0), kFace);
  bar->SetFocus();
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(0, 0), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(1, 0), kFace);
  EXPECT_EQ(Pixel(2, 0), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(0, 1), kFace);
  EXPECT_EQ(Pixel(0, 2), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(149, 44), kFace);
  EXPECT_EQ(Pixel(149, 43), ColorToRGB(clBtnText));
  const TRect t = bar->ThumbRect();
  EXPECT_EQ(Pixel(t.Left + 4, t.Top + 4), kFace);
  bar->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(t.Left + 4, t.Top + 4), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(t.Left + 4, t.Top + 5), kFace);
}

// Keys move the focused track bar by LineSize, PageSize and to the ends; vertical ones too.
TEST_F(TrackBarFixture, Keyboard) {
  bar->SetMax(20);
  bar->SetLineSize(3);
  bar->SetPageSize(5);
  bar->SetFocus();
  struct Step {
    std::uint16_t Key;
    std::int32_t Expected;
  };
  const std::vector<Step> steps{{VK_RIGHT, 3}, {VK_DOWN, 6},   {VK_LEFT, 3},  {VK_UP, 0},
                                {VK_UP, 0},    {VK_NEXT, 5},   {VK_NEXT, 10}, {VK_PRIOR, 5},
                                {VK_END, 20},  {VK_RIGHT, 20}, {VK_HOME, 0}};
  for (TTrackBarOrientation o : {trHorizontal, trVertical}) {
    bar->SetOrientation(o);
    bar->SetPosition(0);
    changes = 0;
    int expectedChanges = 0;
    std::int32_t before = 0;
    for (const Step& s : steps) {
      tt::KeyPress(s.Key);
      EXPECT_EQ(bar->Position(), s.Expected) << "key " << s.Key;
      if (s.Expected != before) ++expectedChanges;
      before = s.Expected;
    }
    EXPECT_EQ(changes, expectedChanges);
  }
}

// Dragging the thumb follows the pointer, also far outside while the button is held; a press
// beside the thumb pages toward the pointer and takes the focus.
TEST_F(TrackBarFixture, PointerDragsAndPages) {
  // 0..10 over 123 pixels of travel: 12.3 pixels a position.
  bar->SetPosition(2);
  tt::ProcessMessages();
  const TRect t = bar->ThumbRect();
  const int cy = (t.Top + t.Bottom) / 2;
  Press(t.Left + 3, cy);
  EXPECT_TRUE(bar->Focused());
  MoveTo(t.Left + 3 + 37, cy);  // 3 positions to the right
  EXPECT_EQ(bar->Position(), 5);
  MoveTo(900, 500);
  EXPECT_EQ(bar->Position(), 10);
  MoveTo(-900, cy);
  EXPECT_EQ(bar->Position(), 0);
  Release(-900, cy);
  MoveTo(100, cy);
  EXPECT_EQ(bar->Position(), 0);

  bar->SetPosition(5);
  tt::ProcessMessages();
  const TRect mid = bar->ThumbRect();
  Press(mid.Left - 10, cy);
  Release(mid.Left - 10, cy);
  EXPECT_EQ(bar->Position(), 3);
  Press(140, 40);
  Release(140, 40);
  EXPECT_EQ(bar->Position(), 5);

  // Vertical: the position grows downward.
  bar->SetOrientation(trVertical);
  tt::ProcessMessages();
  const TRect v = bar->ThumbRect();
  Press(18, v.Bottom + 20);
  Release(18, v.Bottom + 20);
  EXPECT_EQ(bar->Position(), 7);
  const TRect v2 = bar->ThumbRect();
  Press(18, v2.Top + 2);
  MoveTo(18, v2.Top + 2 - 25);  // two positions up
  Release(18, v2.Top + 2 - 25);
  EXPECT_EQ(bar->Position(), 5);
}

// The track and the thumb are kept as last drawn and copied while nothing they show changes:
// through a run of changes, one input at a time, every frame equals that of a new track bar with
// the same settings.
TEST_F(TrackBarFixture, PixelsMatchANewTrackBarThroughEveryChange) {
  struct Settings {
    TTrackBarOrientation Orientation = trHorizontal;
    int W = 150, H = 45;
    std::int32_t Min = 0, Max = 10, Position = 0, Frequency = 1;
    TTickMark TickMarks = tmBottomRight;
    TTickStyle TickStyle = tsAuto;
    int ThumbLength = 20;
    bool Enabled = true, SliderVisible = true;
    TColor Color = clBtnFace;
  };
  const auto apply = [](TTrackBar& b, const Settings& s, int left, int top) {
    b.SetOrientation(s.Orientation);
    b.SetBounds(left, top, s.W, s.H);
    b.SetMin(s.Min);
    b.SetMax(s.Max);
    b.SetPosition(s.Position);
    b.SetFrequency(s.Frequency);
    b.SetTickMarks(s.TickMarks);
    b.SetTickStyle(s.TickStyle);
    b.SetThumbLength(s.ThumbLength);
    b.SetEnabled(s.Enabled);
    b.SetSliderVisible(s.SliderVisible);
    b.SetColor(s.Color);
  };
  const std::function<void(Settings&)> steps[] = {
      [](Settings&) {},
      [](Settings& s) { s.Position = 5; },
      [](Settings&) {},
      [](Settings& s) { s.Min = 2; },
      [](Settings& s) { s.Max = 30; },
      [](Settings& s) { s.Frequency = 5; },
      [](Settings& s) { s.TickMarks = tmTopLeft; },
      [](Settings& s) { s.TickMarks = tmBoth; },
      [](Settings& s) { s.TickStyle = tsNone; },
      [](Settings& s) { s.ThumbLength = 15; },
      [](Settings& s) { s.Enabled = false; },
      [](Settings& s) { s.Position = 29; },
      [](Settings& s) { s.Enabled = true; },
      [](Settings& s) { s.Color = 0x00C0FF; },
      [](Settings& s) { s.W = 120; },
      [](Settings& s) { s.H = 40; },
      [](Settings& s) {
        s.Orientation = trVertical;
        s.W = 45;
        s.H = 150;
      },
      [](Settings& s) { s.TickMarks = tmTopLeft; },
      [](Settings& s) { s.Position = 20; },
      [](Settings& s) { s.SliderVisible = false; },
      [](Settings& s) { s.SliderVisible = true; },
  };
  Settings settings;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i](settings);
    apply(*bar, settings, 20, 30);
    tt::ProcessMessages();
    auto* fresh = new TTrackBar(form);
    fresh->SetParent(form);
    apply(*fresh, settings, 300, 30);
    tt::ProcessMessages();
    ASSERT_EQ(bar->Width(), settings.W);
    for (int y = 0; y < settings.H; ++y)
      for (int x = 0; x < settings.W; ++x)
        ASSERT_EQ(Pixel(x, y), tt::PixelAt(*fresh, x, y)) << "at " << x << "," << y;
    delete fresh;
    tt::ProcessMessages();
  }
}

}  // namespace
