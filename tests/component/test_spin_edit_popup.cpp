// The popup track bar under the user's hands: holding the left button on the drop button opens
// the popup with the thumb under the pointer, moves sweep the value, the release closes it.

#include <ostream>
#include <string>
#include <vector>

#include "SpinEditFixture.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/TrackBar.h"
#include "tk/window/Window.h"

namespace tk {
// Readable failures for the points and rectangles compared below.
inline void PrintTo(const TPoint& p, std::ostream* os) {
  *os << "(" << p.X << ", " << p.Y << ")";
}
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
}  // namespace tk

using namespace kelo;
using kelo::testing::SpinEditFixture;
namespace tt = tk::testing;

namespace {

// The geometry of the worked example: the button panel's client area at screen (600, 300), the
// drop button at 15, 1 in it, 13 x 20; TrackBarWidth 150; the value 50 in 0..100.
struct PopupFixture : SpinEditFixture {
  tk::TSpeedButton* button = nullptr;
  TPopupForm* popup = nullptr;
  tk::TTrackBar* track = nullptr;
  // The popup's place when it is shown, before PopupShow moves it.
  tk::TPoint firstPlacement{-1, -1};

  PopupFixture() {
    button = edit->DropButton();
    popup = edit->Popup();
    track = edit->TrackBar();
    button->SetHeight(20);
    const tk::TPoint origin = edit->ButtonPanel()->ClientOrigin();
    form->SetBounds(form->Left() + 600 - origin.X, form->Top() + 300 - origin.Y, form->Width(),
                    form->Height());
    tt::ProcessMessages();
    const tk::TNotifyEvent show = popup->OnShow();
    popup->SetOnShow([this, show](tk::TObject* sender) {
      firstPlacement = {popup->Left(), popup->Top()};
      show(sender);
    });
    Setup(0, 100, 2, 50);
  }

  tk::TRect Rect(std::uint32_t message) {
    tk::TRect r{};
    tk::SendMessage(track->Handle(), message, 0, reinterpret_cast<tk::LPARAM>(&r));
    return r;
  }
  // Presses the left button at (6, 10) on the drop button: screen (621, 311).
  void Press(tk::TMouseButton which = tk::mbLeft) { tt::MouseDown(621, 311, which); }
  bool Latched() const { return button->Down() && button->GroupIndex() == 333553; }
  bool Released() const {
    return !button->Down() && button->GroupIndex() == 0 && button->Enabled();
  }
};

using Popup = PopupFixture;

// Guards against a popup placed from the wrong corner, a thumb not brought under the pointer, or
// a drop button that does not stay down while the popup is open.
TEST_F(Popup, LeftPressOpensAtTheComputedPlaceHorizontal) {
  ASSERT_EQ(edit->ButtonPanel()->ClientOrigin(), (tk::TPoint{600, 300}));
  Press();
  EXPECT_EQ(edit->DropOrigin(), (tk::TPoint{621, 311}));
  ASSERT_TRUE(popup->Visible());
  EXPECT_EQ(firstPlacement, (tk::TPoint{615, 321}));
  EXPECT_EQ(track->Position(), 500);
  EXPECT_EQ(popup->Width(), 150);
  EXPECT_EQ(popup->Height(), 35);
  EXPECT_EQ(track->ClientWidth(), 140);
  EXPECT_EQ(track->ClientHeight(), 25);
  const tk::TRect thumb = Rect(tk::TBM_GETTHUMBRECT);
  EXPECT_EQ(thumb, (tk::TRect{66, 8, 74, 23}));
  // 621 - 66 - 8 div 2 - 4.
  EXPECT_EQ(popup->Left(), 547);
  EXPECT_EQ(popup->Top(), 321);
  EXPECT_TRUE(Latched());
  // The focus stays with the edit, which shows no selection while the value is swept.
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
  tt::MouseUp(621, 311);
}

TEST_F(Popup, LeftPressOpensAtTheComputedPlaceVertical) {
  edit->SetTrackBarOrientation(tk::trVertical);
  Press();
  ASSERT_TRUE(popup->Visible());
  EXPECT_EQ(firstPlacement, (tk::TPoint{628, 321}));
  EXPECT_EQ(popup->Width(), 35);
  EXPECT_EQ(popup->Height(), 150);
  EXPECT_EQ(track->Position(), 500);
  EXPECT_EQ(Rect(tk::TBM_GETTHUMBRECT), (tk::TRect{8, 66, 23, 74}));
  // 311 - 66 - 8 div 2 - 4.
  EXPECT_EQ(popup->Top(), 237);
  EXPECT_EQ(popup->Left(), 628);
  EXPECT_TRUE(Latched());
  tt::MouseUp(621, 311);
}

struct SweepCase {
  tk::TTrackBarOrientation orientation;
  double increment;
  int along;  // the pointer's x (horizontal) or y (vertical) on the screen
  const char* text;
  int position;
};

// Guards against moves that map the pointer on the wrong axis or the wrong way, skip snapping,
// or leave the thumb behind the value. The channel lies 8..132 along the track bar, the thumb is
// 8 long: with the popup at 547 (horizontal) the usable length runs from x 563 to 679; at 237
// (vertical) from y 369 up to 253.
TEST_F(Popup, MovesSetTheValueAndTheThumbFollows) {
  const std::vector<SweepCase> cases = {
      {tk::trHorizontal, 0, 592, "25.00", 250},  // n 29 of 116
      {tk::trHorizontal, 0, 679, "100.00", 1000},
      {tk::trHorizontal, 0, 400, "0.00", 0},      // before the start
      {tk::trHorizontal, 0, 600, "31.90", 319},   // n 37: 31.896...
      {tk::trHorizontal, 20, 592, "20.00", 200},  // 25 / 20 = 1.25 snaps to 1
      {tk::trHorizontal, 1, 600, "32.00", 320},
      {tk::trVertical, 0, 340, "25.00", 750},  // n = 369 - 340
      {tk::trVertical, 0, 253, "100.00", 0},
      {tk::trVertical, 0, 500, "0.00", 1000},  // below the lower end
      {tk::trVertical, 20, 340, "20.00", 800},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.orientation == tk::trVertical ? "vertical " : "horizontal ") << c.along
                 << " inc " << c.increment);
    edit->SetTrackBarOrientation(c.orientation);
    edit->SetIncrementGauge(c.increment);
    Setup(0, 100, 2, 50);
    Press();
    ASSERT_TRUE(popup->Visible());
    if (c.orientation == tk::trVertical)
      tt::MouseMove(700, c.along);
    else
      tt::MouseMove(c.along, 500);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(track->Position(), c.position);
    EXPECT_EQ(changes, 2);  // the text change, then the write of a different value
    // The popup stays where it opened; only the thumb moves.
    EXPECT_EQ(popup->Left(), c.orientation == tk::trVertical ? 628 : 547);
    EXPECT_EQ(popup->Top(), c.orientation == tk::trVertical ? 237 : 321);
    EXPECT_TRUE(Latched());
    tt::MouseUp(621, 311);
    EXPECT_FALSE(popup->Visible());
  }
}

// Guards against a thumb that follows only the pointer: a value written by code while the popup
// is open moves it too, and the popup takes a new TrackBarWidth then.
TEST_F(Popup, ValueWrittenWhileOpenMovesTheThumb) {
  Press();
  edit->SetTrackBarWidth(200);
  edit->SetValue(75);
  EXPECT_EQ(track->Position(), 750);
  EXPECT_EQ(popup->Width(), 200);
  EXPECT_EQ(popup->Left(), 547);  // not moved again
  tt::MouseUp(621, 311);
  edit->SetValue(10);
  EXPECT_FALSE(popup->Visible());
  EXPECT_EQ(track->Position(), 750);
}

// Guards against a release that leaves the popup up or the button latched, and against a
// selection that ignores AutoSelect.
TEST_F(Popup, ReleaseClosesReleasesAndSelects) {
  for (const bool autoSelect : {true, false}) {
    SCOPED_TRACE(autoSelect);
    edit->SetAutoSelect(autoSelect);
    Setup(0, 100, 2, 50);
    Press();
    tt::MouseMove(592, 500);
    ASSERT_EQ(edit->Text(), "25.00");
    tt::MouseUp(592, 500);
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(Released());
    EXPECT_TRUE(edit->Focused());
    if (autoSelect)
      EXPECT_TRUE(WholeTextSelected());
    else
      EXPECT_EQ(edit->SelLength(), 0);
    // The next press opens and latches it again.
    Press();
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(Latched());
    tt::MouseUp(621, 311);
    EXPECT_FALSE(popup->Visible());
  }
}

// Guards against other buttons opening, closing or moving anything, and against moves that set
// the value while the popup is closed.
TEST_F(Popup, OtherButtonsAndClosedMovesChangeNothing) {
  for (const tk::TMouseButton which : {tk::mbRight, tk::mbMiddle}) {
    Press(which);
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(edit->DropOrigin(), (tk::TPoint{0, 0}));
    tt::MouseUp(621, 311, which);
  }
  // Moves over the button (and with the left button held elsewhere) while closed.
  tt::MouseMove(618, 305);
  tt::MouseMove(625, 315);
  EXPECT_EQ(edit->Text(), "50.00");
  EXPECT_EQ(changes, 0);

  Press();
  for (const tk::TMouseButton which : {tk::mbRight, tk::mbMiddle}) {
    tt::MouseDown(650, 500, which);
    tt::MouseUp(650, 500, which);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(Latched());
    EXPECT_EQ(edit->DropOrigin(), (tk::TPoint{621, 311}));
  }
  tt::MouseUp(621, 311);
  EXPECT_FALSE(popup->Visible());
}

// Guards against a popup stuck open when another control takes the mouse capture before the
// release: it closes and the button is released, and later moves change nothing.
TEST_F(Popup, CaptureLossClosesThePopup) {
  Press();
  ASSERT_TRUE(popup->Visible());
  tk::SetCaptureControl(other);
  EXPECT_FALSE(popup->Visible());
  EXPECT_TRUE(Released());
  tk::SetCaptureControl(nullptr);
  changes = 0;
  tt::MouseMove(592, 311);
  tt::MouseUp(592, 311);
  EXPECT_EQ(edit->Text(), "50.00");
  EXPECT_EQ(changes, 0);
  // Hiding the spin edit while the button is held takes the capture as well.
  Press();
  ASSERT_TRUE(popup->Visible());
  edit->Hide();
  EXPECT_FALSE(popup->Visible());
  EXPECT_TRUE(Released());
}

// Guards against a popup that takes the focus or shows up without the window styles of a
// frameless topmost tool window on the desktop.
TEST_F(Popup, PopupWindowIsAFramelessTopmostToolWindowOnTheDesktop) {
  other->SetFocus();
  Press();
  EXPECT_TRUE(edit->Focused());
  ASSERT_TRUE(popup->HandleAllocated());
  EXPECT_EQ(tk::GetParent(popup->Handle()), tk::GetDesktopWindow());
  const std::uint32_t style = popup->WindowStyle();
  EXPECT_EQ(style & (tk::WS_POPUP | tk::WS_CAPTION | tk::WS_THICKFRAME), 0u);
  EXPECT_NE(style & tk::WS_CHILD, 0u);
  EXPECT_EQ(popup->WindowExStyle() & tk::WS_EX_PALETTEWINDOW, tk::WS_EX_PALETTEWINDOW);
  EXPECT_EQ(popup->ClientOrigin(), (tk::TPoint{547, 321}));
  tt::MouseUp(621, 311);
}

}  // namespace
