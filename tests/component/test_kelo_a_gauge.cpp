// The gauge strip as a control on the headless screen: the painted pixels, dragging through real
// mouse input at screen coordinates, its construction and when its settings repaint it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/Exceptions.h"
#include "tk/graphics/Color.h"
#include "tk/testing/Testing.h"

using namespace tk;
namespace tt = tk::testing;
using kelo::TKeloAGauge;
using kelo::TKeloSpinEdit;

namespace {

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 255;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kWhite = 0xFFFFFF;

struct GaugeFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TKeloSpinEdit* edit = nullptr;
  TKeloAGauge* gauge = nullptr;

  GaugeFixture() {
    form->SetBounds(100, 100, 400, 300);
    edit = new TKeloSpinEdit(form);
    edit->SetParent(form);
    edit->SetBounds(16, 16, 217, 28);
    gauge = edit->Gauge();
    edit->SetGuageBeginColor(kBlue);
    edit->SetGuageEndColor(kRed);
    form->Show();
    tt::ProcessMessages();
  }

  TColor Pixel(int x, int y) const { return tt::PixelAt(*gauge, x, y); }

  // The picture the gauge must show: the frame on the border, the edit's colour inside, the bar
  // over columns [barLeft, barRight) and, when given, the centre line over everything but the
  // frame.
  std::string PictureMismatches(int barLeft, int barRight, TColor barColor,
                                std::optional<int> centerX) const {
    const TColor frame = ColorToRGB(clBtnFace);
    const TColor line = ColorToRGB(clWindowFrame);
    std::ostringstream out;
    int count = 0;
    const int w = gauge->Width();
    const int h = gauge->Height();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        TColor want = kWhite;
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
          want = frame;
        else if (centerX && x == *centerX)
          want = line;
        else if (x >= barLeft && x < barRight)
          want = barColor;
        const TColor got = Pixel(x, y);
        if (got != want && count++ < 8)
          out << " (" << x << "," << y << ") got " << std::hex << got << " want " << want
              << std::dec;
      }
    }
    if (count) out << " [" << count << " pixels differ]";
    return out.str();
  }

  TPoint At(int xPos) const { return tt::ScreenPoint(*gauge, xPos, 3); }
};

using GaugeGeometry = GaugeFixture;

// Guards against the layout giving the strip another size than the pixel cases assume.
TEST_F(GaugeGeometry, SpinEdit217By28HoldsA213By7Gauge) {
  EXPECT_EQ(gauge->Left(), 0);
  EXPECT_EQ(gauge->Top(), 28 - 5 - 5);
  EXPECT_EQ(gauge->Width(), 213);
  EXPECT_EQ(gauge->Height(), 7);
  EXPECT_EQ(edit->Height(), 28);
}

// ---------------------------------------------------------------------------------------------
// Painted pixels

struct PictureCase {
  const char* name;
  double minValue, maxValue;
  double gaugeMin, gaugeMax;
  double center;
  double value;
  int barLeft, barRight;  // visible bar columns [barLeft, barRight)
  TColor barColor;
  std::optional<int> centerX;
};

// The case's name in test listings and failures, instead of a dump of its bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

// Blends of blue (begin) into red (end) at the weights the cases produce.
constexpr TColor kE129 = RGB(128, 0, 127);
constexpr TColor kE65 = RGB(64, 0, 191);
constexpr TColor kE97 = RGB(96, 0, 159);
constexpr TColor kE2 = RGB(1, 0, 254);
constexpr TColor kE193 = RGB(192, 0, 63);

const PictureCase kPictures[] = {
    // One-sided, range 0..100.
    {"Half", 0, 100, 0, 0, 0, 50, 0, 107, kE129, {}},
    {"Quarter", 0, 100, 0, 0, 0, 25, 0, 54, kE65, {}},
    {"AtStartOnlyColumnZeroUnderFrame", 0, 100, 0, 0, 0, 0, 0, 1, kBlue, {}},
    {"AtEndFillsInteriorInEndColour", 0, 100, 0, 0, 0, 100, 0, 212, kRed, {}},
    // Gauge range 0..100 with MinValue -10 lets the value lie below the gauge's start.
    {"BelowStartNoBar", -10, 100, 0, 100, 0, -5, 0, 0, kBlue, {}},
    // Ties to even: 80.5 -> 80 for the position, 2.5 -> 2 for the weight.
    {"PositionTieToEven", 0, 100, 0, 8, 0, 3, 0, 80, kE97, {}},
    {"WeightTieToEven", 0, 100, 0, 0, 0, 0.5859375, 0, 2, kE2, {}},
    {"GaugeRangeWithOneEndZero", 0, 100, 0, 50, 0, 50, 0, 212, kRed, {}},
    // Span fallbacks: 100 from lo.
    {"EmptyValueRangeSpan100", 0, 0, 0, 0, 0, 50, 0, 107, kE129, {}},
    {"EmptyGaugeRangeSpan100FromLo", 0, 100, 10, 10, 0, 60, 0, 107, kE129, {}},
    {"ReversedGaugeRangeSpan100FromLo", 0, 100, 20, 0, 0, 70, 0, 107, kE129, {}},
    // Two-sided around 0 in -100..100: centre line at 107.
    {"TwoSidedAbove", -100, 100, 0, 0, 0, 50, 107, 160, kE129, 107},
    {"TwoSidedBelowSameColour", -100, 100, 0, 0, 0, -50, 54, 107, kE129, 107},
    {"TwoSidedAtCentreOnlyLine", -100, 100, 0, 0, 0, 0, 0, 0, kBlue, 107},
    {"TwoSidedAtStartEndColour", -100, 100, 0, 0, 0, -100, 1, 107, kRed, 107},
    {"CentreAtLoIsOneSided", -100, 100, 0, 0, -100, 50, 0, 160, kE193, {}},
    {"CentreAtHiIsOneSided", -100, 100, 0, 0, 100, 50, 0, 160, kE193, {}},
    {"CentreOutsideIsOneSided", -100, 100, 0, 0, 150, 50, 0, 160, kE193, {}},
    // xc saturates at W = 212, under the frame's right column.
    {"CentreLineUnderRightFrame", -100, 100, 0, 0, 99.9, 0, 107, 212, kE129, {}},
};

class GaugePicture : public GaugeFixture, public ::testing::WithParamInterface<PictureCase> {};

// Guards against wrong bar columns, colours, frame, interior or centre line on screen.
TEST_P(GaugePicture, PaintsExactPixels) {
  const PictureCase& c = GetParam();
  edit->SetMinValue(c.minValue);
  edit->SetMaxValue(c.maxValue);
  edit->SetGaugeMinValue(c.gaugeMin);
  edit->SetGaugeMaxValue(c.gaugeMax);
  edit->SetGaugeAroundCenter(c.center);
  // The value lives in the text, and Precision 2 would round away the seven decimals some cases
  // need; without a unit the text is read as written.
  char text[64];
  std::snprintf(text, sizeof text, "%.7f", c.value);
  edit->SetText(text);
  tt::ProcessMessages();
  ASSERT_EQ(edit->Value(), c.value);
  EXPECT_EQ(PictureMismatches(c.barLeft, c.barRight, c.barColor, c.centerX), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GaugePicture, ::testing::ValuesIn(kPictures),
                         [](const auto& p) { return std::string(p.param.name); });

// Guards against the interior not following the spin edit's own colour.
TEST_F(GaugeGeometry, InteriorFollowsTheEditColour) {
  edit->SetValue(50);
  edit->SetColor(kGreen);
  gauge->Repaint();
  EXPECT_EQ(Pixel(150, 3), kGreen);
  EXPECT_EQ(Pixel(50, 3), kE129);
  EXPECT_EQ(Pixel(0, 3), ColorToRGB(clBtnFace));
}

// ---------------------------------------------------------------------------------------------
// Dragging

using GaugeDrag = GaugeFixture;

struct DragCase {
  const char* name;
  int editWidth;
  double minValue, maxValue;
  double gaugeMin, gaugeMax;
  double increment;
  int xPos;
  const char* text;  // the edit's text after the press (Precision 2)
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

const DragCase kDrags[] = {
    {"LeftEdgeIsStart", 217, 0, 100, 0, 0, 0, 0, "0.00"},
    {"FirstColumnSkipsOneStep", 217, 0, 100, 0, 0, 0, 1, "0.95"},
    {"FirstColumnSnapped", 217, 0, 100, 0, 0, 1, 1, "1.00"},
    {"MiddleUnsnapped", 217, 0, 100, 0, 0, 0, 104, "49.76"},
    {"MiddleSnapped", 217, 0, 100, 0, 0, 1, 104, "50.00"},
    {"NegativeStepLeavesUnsnapped", 217, 0, 100, 0, 0, -1, 104, "49.76"},
    {"RightEndExact", 217, 0, 100, 0, 0, 0, 210, "100.00"},
    {"PastRightEndClamped", 217, 0, 100, 0, 0, 0, 211, "100.00"},
    {"PastRightEndSnappedThenClamped", 217, 0, 100, 0, 0, 1, 211, "100.00"},
    // Gauge 202 wide: 12.5 / 5 = 2.5 -> 2; 17.5 / 5 = 3.5 -> 4.
    {"SnapTieDown", 206, 0, 100, 0, 0, 5, 24, "10.00"},
    {"SnapTieUp", 206, 0, 100, 0, 0, 5, 34, "20.00"},
    {"OffGridStartNotSnapped", 217, 0, 100, 0.3, 100.3, 1, 0, "0.30"},
    {"OffGridStartNextColumnSnapped", 217, 0, 100, 0.3, 100.3, 1, 1, "1.00"},
    {"NegativeStartSnapsToZero", 217, -100, 100, 0, 0, 1, 104, "0.00"},
};

class GaugeDragCase : public GaugeFixture, public ::testing::WithParamInterface<DragCase> {};

// Guards against a wrong pointer-to-value mapping, snapping or clamping, and against the press not
// setting the value at once or the release not applying its own position.
TEST_P(GaugeDragCase, PressSetsValueAndReleaseKeepsIt) {
  const DragCase& c = GetParam();
  edit->SetBounds(16, 16, c.editWidth, 28);
  ASSERT_EQ(gauge->Width(), c.editWidth - 4);
  edit->SetMinValue(c.minValue);
  edit->SetMaxValue(c.maxValue);
  edit->SetGaugeMinValue(c.gaugeMin);
  edit->SetGaugeMaxValue(c.gaugeMax);
  edit->SetIncrementGauge(c.increment);
  edit->SetValue(c.minValue + 37);
  const TPoint p = At(c.xPos);
  tt::MouseDown(p.X, p.Y);
  EXPECT_EQ(edit->Text(), c.text) << "after the press";
  tt::MouseUp(p.X, p.Y);
  EXPECT_EQ(edit->Text(), c.text) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(Cases, GaugeDragCase, ::testing::ValuesIn(kDrags),
                         [](const auto& p) { return std::string(p.param.name); });

// Guards against an unsnapped value computed coarsely: XPos 1 gives 2 x 100 / 211 = 0.947867...
TEST_F(GaugeDrag, UnsnappedValueAtSixDecimals) {
  edit->SetPrecision(6);
  const TPoint p = At(1);
  tt::MouseDown(p.X, p.Y);
  tt::MouseUp(p.X, p.Y);
  EXPECT_EQ(edit->Text(), "0.947867");
}

// Guards against moves being ignored while captured, in particular outside the strip, and against
// the release not ending the drag.
TEST_F(GaugeDrag, MovesDragWhileCapturedAlsoOutside) {
  const TPoint start = At(104);
  tt::MouseDown(start.X, start.Y);
  EXPECT_EQ(edit->Text(), "49.76");
  EXPECT_TRUE(gauge->MouseCapture());

  tt::MouseMove(At(210).X, At(210).Y);
  EXPECT_EQ(edit->Text(), "100.00");
  // Left of the strip and far below it: still dragging, x <= 0 writes the start.
  const TPoint left = tt::ScreenPoint(*gauge, -7, 40);
  tt::MouseMove(left.X, left.Y);
  EXPECT_EQ(edit->Text(), "0.00");
  // Right of the strip and above it: clamped to MaxValue.
  const TPoint right = tt::ScreenPoint(*gauge, 300, -30);
  tt::MouseMove(right.X, right.Y);
  EXPECT_EQ(edit->Text(), "100.00");

  tt::MouseUp(At(52).X, At(52).Y);
  EXPECT_EQ(edit->Text(), "25.12");  // 53 x 100 / 211 = 25.118...
  EXPECT_FALSE(gauge->MouseCapture());

  tt::MouseMove(At(150).X, At(150).Y);
  EXPECT_EQ(edit->Text(), "25.12") << "a move after the release must not drag";
}

// Guards against a move with the button up setting the value.
TEST_F(GaugeDrag, HoverDoesNotChangeValue) {
  edit->SetValue(42);
  tt::MouseMove(At(104).X, At(104).Y);
  tt::MouseMove(At(10).X, At(10).Y);
  EXPECT_EQ(edit->Text(), "42.00");
}

// Guards against a release at the left edge or beyond not applying its position.
TEST_F(GaugeDrag, ReleaseLeftOfStripWritesStart) {
  edit->SetValue(42);
  tt::MouseDown(At(104).X, At(104).Y);
  const TPoint left = At(-7);
  tt::MouseUp(left.X, left.Y);
  EXPECT_EQ(edit->Text(), "0.00");
  EXPECT_FALSE(gauge->MouseCapture());
}

// Guards against a selection during the drag and a missing SelectAll after it when AutoSelect is
// on.
TEST_F(GaugeDrag, SelectionEmptyWhileHeldAndWholeTextAfterRelease) {
  ASSERT_TRUE(edit->AutoSelect());
  tt::MouseDown(At(104).X, At(104).Y);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
  tt::MouseMove(At(150).X, At(150).Y);
  EXPECT_EQ(edit->SelLength(), 0);
  tt::MouseUp(At(150).X, At(150).Y);
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
  EXPECT_EQ(edit->SelText(), edit->Text());
}

// Guards against selecting the text on release although AutoSelect is off.
TEST_F(GaugeDrag, NoSelectionAfterReleaseWithoutAutoSelect) {
  edit->SetAutoSelect(false);
  tt::MouseDown(At(104).X, At(104).Y);
  tt::MouseUp(At(150).X, At(150).Y);
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->Text(), "71.56");  // 151 x 100 / 211 = 71.563...
}

// Guards against dragging on an empty range (no fallback span here, unlike drawing).
TEST_F(GaugeDrag, EmptyRangeChangesNothing) {
  edit->SetMaxValue(0);
  edit->SetValue(50);
  ASSERT_EQ(edit->Text(), "50.00");
  tt::MouseDown(At(104).X, At(104).Y);
  tt::MouseMove(At(20).X, At(20).Y);
  tt::MouseMove(At(-7).X, At(-7).Y);
  tt::MouseUp(At(200).X, At(200).Y);
  EXPECT_EQ(edit->Text(), "50.00");
}

// Guards against the press painting the old value: the strip shows the new bar after the press.
TEST_F(GaugeDrag, PressRepaintsTheBar) {
  edit->SetValue(0);
  tt::ProcessMessages();
  ASSERT_EQ(Pixel(50, 3), kWhite);
  edit->SetIncrementGauge(1);
  tt::MouseDown(At(104).X, At(104).Y);
  EXPECT_EQ(edit->Text(), "50.00");
  EXPECT_EQ(PictureMismatches(0, 107, kE129, {}), "");
  tt::MouseUp(At(104).X, At(104).Y);
}

// ---------------------------------------------------------------------------------------------
// Construction and settings

using GaugeSettings = GaugeFixture;

// Guards against accepting an owner that is not a spin edit, or leaving it in the owner's list.
TEST_F(GaugeSettings, OwnerOtherThanSpinEditIsInvalidCast) {
  const int before = form->ComponentCount();
  try {
    new TKeloAGauge(form);
    FAIL() << "no exception";
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
  EXPECT_EQ(form->ComponentCount(), before);
  for (int i = 0; i < form->ComponentCount(); ++i)
    EXPECT_EQ(dynamic_cast<TKeloAGauge*>(form->Components(i)), nullptr);
}

// Guards against construction values other than clHighlight, red, 0 and 0.
TEST_F(GaugeSettings, ConstructionValues) {
  TKeloSpinEdit* fresh = new TKeloSpinEdit(form);
  EXPECT_EQ(fresh->GuageBeginColor(), clHighlight);
  EXPECT_EQ(fresh->GuageEndColor(), 255u);
  EXPECT_EQ(fresh->IncrementGauge(), 0.0);
  EXPECT_EQ(fresh->GaugeAroundCenter(), 0.0);
}

// Guards against skipping the repaint when GaugeAroundCenter is written with its current value.
TEST_F(GaugeSettings, SameCentreStillRepaints) {
  edit->SetValue(50);
  tt::ProcessMessages();
  ASSERT_EQ(Pixel(50, 3), kE129);
  // The colour change alone waits for the next paint cycle...
  edit->SetGuageEndColor(kGreen);
  ASSERT_EQ(Pixel(50, 3), kE129);
  // ...which writing the unchanged centre brings forward.
  edit->SetGaugeAroundCenter(0);
  EXPECT_EQ(Pixel(50, 3), RGB(0, 128, 127));
}

// Guards against IncrementGauge repainting the strip.
TEST_F(GaugeSettings, IncrementGaugeNeverRepaints) {
  edit->SetValue(50);
  tt::ProcessMessages();
  edit->SetGuageEndColor(kGreen);
  edit->SetIncrementGauge(1);
  edit->SetIncrementGauge(5);
  EXPECT_EQ(Pixel(50, 3), kE129);
  EXPECT_EQ(edit->IncrementGauge(), 5.0);
}

// Guards against a colour change painting at once or never: it must wait for the paint cycle.
TEST_F(GaugeSettings, ColourChangeOnlyInvalidates) {
  edit->SetValue(50);
  tt::ProcessMessages();
  edit->SetGuageBeginColor(kGreen);
  EXPECT_EQ(Pixel(50, 3), kE129) << "painted before the paint cycle";
  tt::ProcessMessages();
  // Green into red at weight 129: red 128, green 255 - 128.
  EXPECT_EQ(Pixel(50, 3), RGB(128, 127, 0));
  EXPECT_EQ(edit->GuageBeginColor(), kGreen);
}

// Guards against an equal colour invalidating: the gauge's own centre setter changes the drawing
// without painting, so only an invalidation would bring the centre line to the screen.
TEST_F(GaugeSettings, EqualColourDoesNothing) {
  edit->SetMinValue(-100);
  edit->SetGaugeAroundCenter(-100);
  edit->SetValue(50);
  tt::ProcessMessages();
  ASSERT_EQ(PictureMismatches(0, 160, kE193, {}), "");
  gauge->SetAroundCenter(0);
  edit->SetGuageBeginColor(kBlue);
  edit->SetGuageEndColor(kRed);
  tt::ProcessMessages();
  EXPECT_EQ(PictureMismatches(0, 160, kE193, {}), "");
  // A different colour does reach the screen, with the two-sided picture.
  edit->SetGuageEndColor(kGreen);
  tt::ProcessMessages();
  EXPECT_EQ(PictureMismatches(107, 160, RGB(0, 128, 127), 107), "");
}

}  // namespace
