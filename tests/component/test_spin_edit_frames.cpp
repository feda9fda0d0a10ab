// A spin edit painted a write at a time shows at every frame what a full repaint of its form
// shows: the paints a write makes leave nothing stale.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kelo/KeloSpinEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/TrackBar.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/Canvas.h"
#include "tk/graphics/Color.h"
#include "tk/testing/Testing.h"
#include "tk/window/WinControl.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

// Invalidates the control and every control inside it.
void InvalidateAll(TControl& c) {
  c.Invalidate();
  if (TWinControl* w = c.AsWinControl())
    for (int i = 0; i < w->ControlCount(); ++i) InvalidateAll(*w->Controls(i));
}

std::vector<std::uint32_t> FormPixels(TForm& form) {
  const TRect r{0, 0, form.ClientWidth(), form.ClientHeight()};
  TBitmap shot(r.Width(), r.Height());
  shot.Canvas().CopyRect(r, form.Canvas(), r);
  return {shot.Bits(), shot.Bits() + long(r.Width()) * r.Height()};
}

TEST(GaugePaintFrames, EveryWriteShowsWhatAFullRepaintShows) {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  form->SetBounds(50, 50, 300, 160);
  auto* one = new kelo::TKeloSpinEdit(form);
  one->SetParent(form);
  one->SetBounds(8, 8, 217, 28);
  one->SetValueUnit("mm");
  auto* two = new kelo::TKeloSpinEdit(form);
  two->SetParent(form);
  two->SetAutoSize(false);
  two->SetBounds(8, 60, 140, 34);
  two->SetMinValue(-100);
  two->SetMaxValue(100);
  two->SetPrecision(1);
  form->Show();
  tt::ProcessMessages();
  for (int i = 0; i < 600; ++i) {
    kelo::TKeloSpinEdit& edit = i % 3 == 0 ? *two : *one;
    // Values inside, at and beyond the range, repeated ones, and every tenth a text write.
    const double value = double((i * 7919) % 260) - 130 + (i % 4) * 0.25;
    if (i % 10 == 9)
      edit.SetText(std::to_string(i % 120));
    else
      edit.SetValue(value);
    if (i % 50 == 25) edit.SetGuageEndColor(i % 100 == 25 ? clLime : clRed);
    // As the benchmark paints (the whole control at once), or only what the write left invalid.
    if (i % 2 == 0) {
      InvalidateAll(edit);
      edit.Update();
    } else {
      form->Update();
    }
    const std::vector<std::uint32_t> frame = FormPixels(*form);
    InvalidateAll(*form);
    form->Update();
    ASSERT_EQ(frame, FormPixels(*form)) << "write " << i << " value " << value;
  }
}

// While the drop button is held, every pointer move along the popup's track bar writes a value:
// after each turn of the loop the popup (thumb moved) and the form (text and gauge) show what a
// full repaint of each shows, in both orientations.
TEST(PopupFrames, EveryDragStepShowsWhatAFullRepaintShows) {
  for (const TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
    SCOPED_TRACE(orientation == trVertical ? "vertical" : "horizontal");
    tt::HeadlessApp app;
    TForm* form = new TForm(Application);
    form->SetBounds(50, 50, 300, 160);
    auto* edit = new kelo::TKeloSpinEdit(form);
    edit->SetParent(form);
    edit->SetAutoSize(false);
    edit->SetBounds(8, 8, 140, 34);
    edit->SetTrackBarOrientation(orientation);
    form->Show();
    tt::ProcessMessages();
    const TPoint press = edit->DropButton()->ClientToScreen({4, 4});
    tt::MouseDown(press.X, press.Y);
    tt::ProcessMessages();
    ASSERT_TRUE(edit->Popup()->Visible());
    TTrackBar& bar = *edit->TrackBar();
    const TRect channel = bar.ChannelRect();
    const bool vertical = orientation == trVertical;
    const int length = vertical ? channel.Height() : channel.Width();
    ASSERT_GT(length, 1);
    for (int i = 0; i < 150; ++i) {
      // Along the channel and past both of its ends, one pixel across from its middle.
      const int along = (i * 37) % (length + 20) - 10;
      const TPoint p = vertical ? bar.ClientToScreen({channel.Left + 2, channel.Top + along})
                                : bar.ClientToScreen({channel.Left + along, channel.Top + 2});
      tt::MouseMove(p.X, p.Y);
      tt::ProcessMessages();
      for (TForm* shown : {form, static_cast<TForm*>(edit->Popup())}) {
        const std::vector<std::uint32_t> frame = FormPixels(*shown);
        InvalidateAll(*shown);
        shown->Update();
        ASSERT_EQ(frame, FormPixels(*shown)) << "step " << i << " text " << edit->Text();
      }
    }
    tt::MouseUp(press.X, press.Y);
    tt::ProcessMessages();
    EXPECT_FALSE(edit->Popup()->Visible());
  }
}

}  // namespace
