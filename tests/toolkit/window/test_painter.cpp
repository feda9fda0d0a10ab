// Painting: Repaint at once and Invalidate at the next turn, one present a turn, windowed children
// clipped out of their parent, paints that throw or free their control, and the invalidation's
// walk up through the levels.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WindowFixtures.h"
#include "tk/backends/HeadlessBackend.h"
#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/core/ComponentTracker.h"
#include "tk/testing/Testing.h"
#include "tk/window/PaintStruct.h"
#include "tk/window/ScreenShot.h"

using namespace tk;
namespace tt = tk::testing;

namespace {

using ProbeFixture = tt::ProbeFixture;
using ToolkitRobustness = tt::RobustnessFixture;
using tt::TPaintCounter;

// The form most tests paint in, not shown yet.
TForm* NewForm() {
  auto* form = new TForm(Application);
  form->SetBounds(100, 100, 320, 209);
  return form;
}

// An edit of the given class at fixed bounds (no auto size) in `parent`.
template <class TEditClass>
TEditClass* AddEdit(TWinControl& parent, const TRect& bounds) {
  auto* edit = new TEditClass(&parent);
  edit->SetParent(&parent);
  edit->SetAutoSize(false);
  edit->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  return edit;
}

// Guards against Repaint deferring, or Invalidate painting at once.
TEST_F(ProbeFixture, RepaintPaintsBeforeReturningAndInvalidateAtTheNextCycle) {
  const int before = probe->Paints;
  EXPECT_EQ(tt::PixelAt(*probe, 3, 3), clRed);

  probe->Invalidate();
  EXPECT_EQ(probe->Paints, before);
  tt::ProcessMessages();
  EXPECT_EQ(probe->Paints, before + 1);

  probe->Repaint();
  EXPECT_EQ(probe->Paints, before + 2);
}

// Guards against presenting every repaint (each a full transfer to the screen) or presenting
// none: the back buffer holds a repaint at once, the screen gets the turn's repaints together.
TEST_F(ProbeFixture, RepaintsOfOneTurnReachTheScreenOnceAtTheEndOfTheTurn) {
  THeadlessBackend& backend = app.Backend();
  const TSurfaceId surface = backend.StackingOrder().back();
  const int presents = backend.FindSurface(surface)->PresentCount;
  const TPoint at = probe->ClientToScreen({3, 3});
  ASSERT_EQ(backend.ScreenPixel(at), clRed);

  probe->Fill = clBlue;
  probe->Repaint();
  probe->Fill = clLime;
  probe->Repaint();
  EXPECT_EQ(ScreenShot(*probe).Canvas().Pixels(3, 3), clLime);
  EXPECT_EQ(backend.FindSurface(surface)->PresentCount, presents);
  EXPECT_EQ(backend.ScreenPixel(at), clRed);

  tt::ProcessMessages();
  EXPECT_EQ(backend.FindSurface(surface)->PresentCount, presents + 1);
  EXPECT_EQ(backend.ScreenPixel(at), clLime);
}

// A windowed child of an edit covers its own area: repainting the child must not repaint the
// edit under it (the edit clips its windowed children).
class TPaintLogEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  int Paints = 0;
  int Erases = 0;
  int FramePaints = 0;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_PAINT) ++Paints;
    if (m.Msg == WM_ERASEBKGND) ++Erases;
    if (m.Msg == WM_NCPAINT) ++FramePaints;
    TCustomEdit::Dispatch(m);
  }
};

TEST(ClipChildren, RepaintingAWindowedChildOfAnEditLeavesTheEditUnpainted) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  auto* edit = AddEdit<TPaintLogEdit>(*form, Bounds(10, 10, 140, 34));
  auto* child = new TPaintCounter(form);
  child->SetParent(edit);
  child->SetBounds(0, 20, 136, 7);
  form->Show();
  tt::ProcessMessages();
  EXPECT_NE(edit->WindowStyle() & WS_CLIPCHILDREN, 0u);
  const int paints = edit->Paints;
  const int erases = edit->Erases;
  const int childPaints = child->Paints;

  child->Fill = clBlue;
  child->Repaint();
  EXPECT_EQ(child->Paints, childPaints + 1);
  EXPECT_EQ(edit->Paints, paints);
  EXPECT_EQ(edit->Erases, erases);
  EXPECT_EQ(tt::PixelAt(*child, 5, 3), clBlue);

  // The edit's own repaint paints around the child; the child's pixels are still right and it
  // is left alone.
  edit->Repaint();
  EXPECT_EQ(edit->Paints, paints + 1);
  EXPECT_EQ(child->Paints, childPaints + 1);
  EXPECT_EQ(tt::PixelAt(*child, 5, 3), clBlue);
  EXPECT_EQ(tt::PixelAt(*edit, 100, 2), ColorToRGB(edit->Color()));
}

// An edit's text, selection and caret live inside its frame: their changes repaint the client
// area and leave the frame's pixels as they are; a whole invalidation repaints the frame too.
TEST(PainterInvalidate, AClientInvalidationLeavesTheFrame) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  auto* edit = AddEdit<TPaintLogEdit>(*form, Bounds(10, 10, 140, 34));
  form->Show();
  tt::ProcessMessages();
  const TColor frame = tt::PixelAt(*form, 10, 10);
  const int framePaints = edit->FramePaints;
  const int paints = edit->Paints;

  edit->SetText("12.5");
  edit->SelectAll();
  tt::ProcessMessages();
  EXPECT_EQ(edit->Paints, paints + 1);
  EXPECT_EQ(edit->FramePaints, framePaints);
  EXPECT_EQ(tt::PixelAt(*form, 10, 10), frame);

  edit->Invalidate();
  tt::ProcessMessages();
  EXPECT_EQ(edit->FramePaints, framePaints + 1);
  EXPECT_EQ(tt::PixelAt(*form, 10, 10), frame);
}

// A control's repaint paints its own window at once; what else is invalid waits for the loop
// (repainting one control must not cost the repaint of its siblings).
TEST(ClipChildren, RepaintPaintsOnlyItsOwnWindowAndLeavesTheRestToTheLoop) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  auto* first = new TPaintCounter(form);
  first->SetParent(form);
  first->SetBounds(10, 10, 50, 20);
  auto* second = new TPaintCounter(form);
  second->SetParent(form);
  second->SetBounds(10, 40, 50, 20);
  form->Show();
  tt::ProcessMessages();
  const int firstPaints = first->Paints;
  const int secondPaints = second->Paints;

  first->Fill = clBlue;
  first->Invalidate();
  second->Fill = clLime;
  second->Repaint();
  EXPECT_EQ(second->Paints, secondPaints + 1);
  EXPECT_EQ(tt::PixelAt(*second, 5, 5), clLime);
  EXPECT_EQ(first->Paints, firstPaints);

  tt::ProcessMessages();
  EXPECT_EQ(first->Paints, firstPaints + 1);
  EXPECT_EQ(second->Paints, secondPaints + 1);
  EXPECT_EQ(tt::PixelAt(*first, 5, 5), clBlue);
}

// A paint handler that runs the message loop (a nested turn) and then invalidates a window of
// another form: the outer turn still walks every top-level window it listed, so that window is
// painted before the outer call returns.
class TLoopingPaint : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TControl* Then = nullptr;  // invalidated after the nested turn
  int Paints = 0;

 protected:
  void Paint() override {
    if (++Paints > 1) return;
    Application->ProcessMessages();
    if (Then) Then->Invalidate();
  }
};

TEST(PaintLoop, APaintThatRunsTheLoopLeavesTheOuterTurnItsWindows) {
  tt::HeadlessApp app;
  std::vector<TPaintCounter*> counters;
  TLoopingPaint* looping = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* form = new TForm(Application);
    form->SetBounds(100 + 40 * i, 100, 200, 120);
    if (i == 0) {
      looping = new TLoopingPaint(form);
      looping->SetParent(form);
      looping->SetBounds(5, 5, 30, 20);
    }
    auto* counter = new TPaintCounter(form);
    counter->SetParent(form);
    counter->SetBounds(40, 5, 30, 20);
    counters.push_back(counter);
    form->Show();
  }
  tt::ProcessMessages();
  std::vector<int> before;
  for (TPaintCounter* c : counters) before.push_back(c->Paints);
  looping->Paints = 0;
  looping->Then = counters[2];
  counters[2]->Fill = clLime;

  looping->Invalidate();
  Application->ProcessMessages();
  EXPECT_EQ(looping->Paints, 1);
  EXPECT_EQ(counters[0]->Paints, before[0]);
  EXPECT_EQ(counters[1]->Paints, before[1]);
  EXPECT_EQ(counters[2]->Paints, before[2] + 1);
  EXPECT_EQ(tt::PixelAt(*counters[2], 3, 3), clLime);
}

// A control whose paint throws, or frees the control, as asked.
class TPaintProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  bool Throw = false;
  bool FreeSelf = false;

 protected:
  void Paint() override {
    ++Paints;
    if (FreeSelf)
      delete this;
    else if (Throw)
      throw EWindowError("paint");
  }
};

// Guards against a failing paint that escaped the loop and left its window marked as painting,
// so that it never painted again.
TEST_F(ToolkitRobustness, PaintExceptionIsReportedAndTheWindowPaintsAgain) {
  auto* probe = new TPaintProbe(form);
  probe->SetParent(form);
  probe->SetBounds(200, 150, 40, 40);
  tt::ProcessMessages();
  probe->Throw = true;
  probe->Invalidate();
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_EQ(errors, std::vector<std::string>{"paint"});
  probe->Throw = false;
  const int before = probe->Paints;
  probe->Invalidate();
  tt::ProcessMessages();
  EXPECT_EQ(probe->Paints, before + 1);
}

// Guards against the paint walk going on with a control that its own paint freed.
TEST_F(ToolkitRobustness, PaintThatFreesItsControlEndsThePaintCleanly) {
  auto* probe = new TPaintProbe(form);
  probe->SetParent(form);
  probe->SetBounds(200, 150, 40, 40);
  probe->FreeSelf = true;
  TComponentTracker alive(probe);
  probe->Invalidate();
  EXPECT_NO_THROW(tt::ProcessMessages());
  EXPECT_TRUE(alive.Deleted());
  ClickAt(*c);
  EXPECT_TRUE(c->Focused());
}

// A window that fills its client area with one colour and counts its paints.
class TFillWindow : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  TColor Fill = clRed;

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
  }
};

TFillWindow* AddFillWindow(TWinControl& parent, const TRect& bounds, TColor fill) {
  auto* window = new TFillWindow(&parent);
  window->SetParent(&parent);
  window->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  window->Fill = fill;
  return window;
}

// A window's own invalidation leaves out the windows that lie over it at every level (a later
// sibling, a later sibling of its parent), with the window inside a parent that has a frame and
// lies away from the form's origin, so the area goes up through each level's position and
// insets: the covered pixels keep what the windows over it show, they are not painted again,
// and the rest shows the new paint.
TEST(PainterInvalidate, OwnAreaLeavesOutTheWindowsOverItAtEveryLevel) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  auto* edit = AddEdit<TCustomEdit>(*form, Bounds(20, 15, 160, 60));  // a two-pixel client edge
  TFillWindow* lower = AddFillWindow(*edit, Bounds(5, 5, 60, 30), clRed);
  TFillWindow* upper = AddFillWindow(*edit, Bounds(40, 10, 40, 20), clBlue);
  TFillWindow* cover = AddFillWindow(*form, Bounds(30, 25, 20, 20), clLime);
  form->Show();
  tt::ProcessMessages();
  const int lowerPaints = lower->Paints, upperPaints = upper->Paints, coverPaints = cover->Paints;

  lower->Fill = clYellow;
  upper->Fill = clFuchsia;  // neither of these two is invalidated
  cover->Fill = clAqua;
  lower->Invalidate();
  lower->Update();
  EXPECT_EQ(lower->Paints, lowerPaints + 1);
  EXPECT_EQ(upper->Paints, upperPaints);
  EXPECT_EQ(cover->Paints, coverPaints);
  struct TCase {
    int X, Y;
    TColor Expected;
  };
  // In the lower window's coordinates: the form's window covers (3..23, 3..23), its sibling
  // (35..60, 5..25).
  const TCase cases[] = {{0, 0, clYellow},   {2, 2, clYellow},   {3, 3, clLime},
                         {22, 22, clLime},   {23, 10, clYellow}, {34, 5, clYellow},
                         {35, 5, clBlue},    {59, 24, clBlue},   {40, 25, clYellow},
                         {59, 29, clYellow}, {10, 29, clYellow}};
  for (const TCase& c : cases)
    EXPECT_EQ(tt::PixelAt(*lower, c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

// A window that paints only the left half of its client and leaves the rest to what lies under
// it (it erases nothing).
class TLeftHalfWindow : public TFillWindow {
 public:
  using TFillWindow::TFillWindow;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_ERASEBKGND) {
      m.Result = 1;
      return;
    }
    TFillWindow::Dispatch(m);
  }

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect({0, 0, ClientWidth() / 2, ClientHeight()});
  }
};

// Updating one window paints what is invalid inside its area as a walk from the form would: a
// window over it that is invalid too is painted over it, not under it.
TEST(PainterUpdate, AWindowOverTheUpdatedOneThatIsInvalidTooIsPaintedOverIt) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  TFillWindow* lower = AddFillWindow(*form, Bounds(10, 10, 100, 60), clRed);
  TFillWindow* cover = AddFillWindow(*form, Bounds(50, 20, 30, 20), clLime);
  form->Show();
  tt::ProcessMessages();
  const int coverPaints = cover->Paints;

  lower->Fill = clYellow;
  cover->Fill = clBlue;
  cover->Invalidate();
  lower->Invalidate();
  lower->Update();
  EXPECT_EQ(cover->Paints, coverPaints + 1);
  EXPECT_EQ(tt::PixelAt(*lower, 5, 5), clYellow);
  EXPECT_EQ(tt::PixelAt(*lower, 45, 15), clBlue);
  EXPECT_EQ(tt::PixelAt(*cover, 29, 19), clBlue);
}

// A parent that does not clip its children paints under them first: updating a child that shows
// part of its parent shows the parent's new pixels there, and none of the parent's invalid area
// is dropped.
TEST(PainterUpdate, AParentThatDoesNotClipItsChildrenIsPaintedUnderTheUpdatedChild) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  TFillWindow* parent = AddFillWindow(*form, Bounds(10, 10, 200, 100), clRed);
  ASSERT_EQ(parent->WindowStyle() & WS_CLIPCHILDREN, 0u);
  auto* child = new TLeftHalfWindow(parent);
  child->SetParent(parent);
  child->SetBounds(20, 20, 100, 40);
  child->Fill = clYellow;
  form->Show();
  tt::ProcessMessages();

  parent->Fill = clLime;
  parent->Invalidate();
  child->Invalidate();
  child->Update();
  EXPECT_EQ(tt::PixelAt(*child, 10, 10), clYellow);
  EXPECT_EQ(tt::PixelAt(*child, 80, 10), clLime);
  tt::ProcessMessages();
  EXPECT_EQ(tt::PixelAt(*child, 80, 30), clLime);
  EXPECT_EQ(tt::PixelAt(*parent, 5, 5), clLime);
}

// Where an update of a window paints is kept while nothing moves; moving its parent moves the
// next update's paint with it.
TEST(PainterUpdate, AnUpdateAfterItsParentMovedPaintsWhereTheWindowIsNow) {
  tt::HeadlessApp app;
  TForm* form = NewForm();
  auto* edit = AddEdit<TCustomEdit>(*form, Bounds(20, 15, 160, 60));
  TFillWindow* inner = AddFillWindow(*edit, Bounds(5, 5, 60, 30), clRed);
  form->Show();
  tt::ProcessMessages();
  inner->Repaint();

  edit->SetBounds(60, 80, 160, 60);
  tt::ProcessMessages();
  inner->Fill = clBlue;
  inner->Repaint();
  EXPECT_EQ(tt::PixelAt(*inner, 0, 0), clBlue);
  EXPECT_EQ(tt::PixelAt(*inner, 59, 29), clBlue);
  EXPECT_EQ(tt::PixelAt(*form, 25, 20), ColorToRGB(form->Color()));
}

// A window that paints all of its area is not erased first; any other window is, once a paint.
TEST(PainterPaint, OnlyAWindowThatDoesNotPaintAllOfItsAreaIsErasedFirst) {
  class TEraseCounter : public TFillWindow {
   public:
    TEraseCounter(TComponent* owner, bool opaque) : TFillWindow(owner) {
      if (opaque) SetControlStyle(ControlStyle() | csOpaque);
    }
    int Erases = 0;
    void Dispatch(TMessage& m) override {
      if (m.Msg == WM_ERASEBKGND) ++Erases;
      TFillWindow::Dispatch(m);
    }
  };
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "not opaque");
    tt::HeadlessApp app;
    TForm* form = NewForm();
    auto* window = new TEraseCounter(form, opaque);
    window->SetParent(form);
    window->SetBounds(10, 10, 50, 20);
    form->Show();
    tt::ProcessMessages();
    window->Erases = 0;
    window->Fill = clBlue;
    window->Repaint();
    EXPECT_EQ(window->Paints, 2);
    EXPECT_EQ(window->Erases, opaque ? 0 : 1);
    EXPECT_EQ(tt::PixelAt(*window, 49, 19), clBlue);
  }
}

// A fill window that keeps the clip of its last paint (in back buffer coordinates).
class TClipLogWindow : public TFillWindow {
 public:
  using TFillWindow::TFillWindow;
  TRegion LastClip;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_PAINT) LastClip = PaintStructOf(m)->Clip;
    TFillWindow::Dispatch(m);
  }
};

// A window's own area is kept between invalidations while nothing moves: each change of the
// layout (bounds, visibility, a window added over it or freed, its parent moved) is seen by the
// next invalidation, which paints exactly the area a first invalidation would.
TEST(PainterInvalidate, OwnAreaFollowsEveryChangeOfTheLayout) {
  struct TWindows {
    TForm* Form;
    TCustomEdit* Edit;
    TClipLogWindow* Lower;
    TFillWindow* Upper;
    TFillWindow* Cover;
    TFillWindow* Added = nullptr;
  };
  struct TPointCase {
    int X, Y;  // in the lower window's coordinates
    bool Painted;
  };
  struct TCase {
    const char* Name;
    void (*Change)(TWindows&);
    std::vector<TPointCase> Points;
  };
  // Before any change, in the lower window's coordinates: the form's window covers (3..23,
  // 3..23), its sibling (35..60, 5..25).
  const TCase cases[] = {
      {"nothing changes", [](TWindows&) {}, {{40, 10, false}, {10, 10, false}, {30, 2, true}}},
      {"a window over it moves",
       [](TWindows& w) { w.Upper->SetBounds(5, 25, 20, 10); },
       {{40, 10, true}, {2, 27, false}, {10, 10, false}}},
      {"a window over it is hidden",
       [](TWindows& w) { w.Upper->SetVisible(false); },
       {{40, 10, true}, {10, 10, false}}},
      {"a window over it is freed",
       [](TWindows& w) {
         delete w.Upper;
         w.Upper = nullptr;
       },
       {{40, 10, true}}},
      {"a window is added over it",
       [](TWindows& w) { w.Added = AddFillWindow(*w.Edit, Bounds(10, 30, 20, 10), clGray); },
       {{10, 27, false}, {30, 27, true}, {40, 10, false}}},
      {"it grows",
       [](TWindows& w) { w.Lower->SetBounds(5, 5, 100, 40); },
       {{80, 30, true}, {70, 10, false}, {30, 32, true}}},
      {"its parent moves",
       [](TWindows& w) { w.Edit->SetBounds(30, 15, 160, 60); },
       {{18, 10, true}, {5, 10, false}, {55, 2, true}}},
      {"the window over its parent is hidden",
       [](TWindows& w) { w.Cover->SetVisible(false); },
       {{10, 10, true}, {40, 10, false}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tt::HeadlessApp app;
    TWindows w{};
    w.Form = NewForm();
    w.Edit = AddEdit<TCustomEdit>(*w.Form, Bounds(20, 15, 160, 60));  // a two-pixel client edge
    w.Lower = new TClipLogWindow(w.Edit);
    w.Lower->SetParent(w.Edit);
    w.Lower->SetBounds(5, 5, 60, 30);
    w.Upper = AddFillWindow(*w.Edit, Bounds(40, 10, 40, 20), clBlue);
    w.Cover = AddFillWindow(*w.Form, Bounds(30, 25, 20, 20), clLime);
    w.Form->Show();
    tt::ProcessMessages();
    // The first invalidation finds the area; the change must not leave it as it was.
    w.Lower->Invalidate();
    w.Lower->Update();
    c.Change(w);
    tt::ProcessMessages();
    w.Lower->LastClip.Clear();
    // The windows over it keep their pixels: none of them is painted again.
    std::vector<std::pair<TFillWindow*, int>> over;
    for (TFillWindow* window : {w.Upper, w.Cover, w.Added})
      if (window) over.emplace_back(window, window->Paints);
    w.Lower->Invalidate();
    w.Lower->Update();
    for (const auto& [window, paints] : over) EXPECT_EQ(window->Paints, paints);
    const TPoint origin = w.Lower->ClientOrigin();
    const TPoint form = w.Form->ClientOrigin();
    for (const TPointCase& p : c.Points)
      EXPECT_EQ(w.Lower->LastClip.Contains({origin.X - form.X + p.X, origin.Y - form.Y + p.Y}),
                p.Painted)
          << p.X << "," << p.Y;
  }
}

// What a paint message's canvas held when a handler asked for it.
struct TCanvasSeen {
  TColor BrushColor;
  TBrushStyle BrushStyle;
  TColor PenColor;
  int PenWidth;
  std::uint32_t CopyMode;
  TPoint PenPos;
  TColor FontColor;
  int FontHeight;
  TRect Clip;
  TColor PixelAt00;  // drawn at the receiver's (0, 0): the canvas's origin
};

TCanvasSeen SeenOn(TCanvas& canvas) {
  canvas.SetPixel(0, 0, clFuchsia);
  return {canvas.Brush().Color(), canvas.Brush().Style(), canvas.Pen().Color(),
          canvas.Pen().Width(),   canvas.CopyMode(),      canvas.PenPos(),
          canvas.Font().Color(),  canvas.Font().Height(), canvas.ClipRect(),
          canvas.Pixels(0, 0)};
}

// Leaves the canvas as unlike a new one as it can.
void Scribble(TCanvas& canvas) {
  canvas.Brush().SetColor(clNavy);
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().SetColor(clMaroon);
  canvas.Pen().SetWidth(3);
  canvas.SetCopyMode(SRCINVERT);
  canvas.SetPenPos({7, 9});
  canvas.Font().SetColor(clOlive);
  canvas.Font().SetHeight(-30);
  canvas.ClearTarget();
}

// A window that records the canvas of its erase and paint messages; its erase may leave the
// canvas alone (most handlers draw on a canvas of their own) or draw on it and ask again.
class TCanvasProbe : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool EraseDraws = true;
  std::vector<TCanvasSeen> Erases, Paints;
  std::vector<TCanvasSeen> ErasesAskedAgain;

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_ERASEBKGND && EraseDraws) {
      TCanvas* canvas = PaintCanvasOf(m);
      ASSERT_NE(canvas, nullptr);
      Erases.push_back(SeenOn(*canvas));
      Scribble(*canvas);
      // Asked again within one message: what the handler left stays.
      ErasesAskedAgain.push_back(SeenOn(*PaintCanvasOf(m)));
      m.Result = 1;
      return;
    }
    if (m.Msg == WM_ERASEBKGND) {
      m.Result = 1;
      return;
    }
    TWinControl::Dispatch(m);
  }

 protected:
  void PaintWindow(TCanvas& canvas) override {
    Paints.push_back(SeenOn(canvas));
    Scribble(canvas);
  }
};

// A paint message's canvas is set up only when a handler asks for it: whether the message before
// drew on it or not, the handler gets it as a new canvas on its area (pen, brush, copy mode, pen
// position, the receiver's font and colour, clip and origin), and a handler that asks twice keeps
// what it drew with.
TEST(PaintCanvas, EachMessageGetsANewCanvasWhenItsHandlerAsksForIt) {
  for (const bool eraseDraws : {true, false}) {
    SCOPED_TRACE(eraseDraws ? "erase draws" : "erase leaves the canvas alone");
    tt::HeadlessApp app;
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 200, 120);
    auto* probe = new TCanvasProbe(form);
    probe->SetParent(form);
    probe->SetBounds(12, 8, 50, 30);
    probe->SetColor(clTeal);
    probe->Font().SetColor(clGreen);
    probe->Font().SetHeight(-17);
    probe->EraseDraws = eraseDraws;
    form->Show();
    tt::ProcessMessages();
    probe->Erases.clear();
    probe->Paints.clear();
    probe->ErasesAskedAgain.clear();

    probe->Repaint();
    probe->Repaint();
    const TPen pen;
    const TBrush brush;
    const TCanvasSeen fresh{clTeal, brush.Style(), pen.Color(), pen.Width(),    SRCCOPY,
                            {0, 0}, clGreen,       -17,         {0, 0, 50, 30}, clFuchsia};
    const auto expectFresh = [&fresh](const TCanvasSeen& seen) {
      EXPECT_EQ(seen.BrushColor, fresh.BrushColor);
      EXPECT_EQ(seen.BrushStyle, fresh.BrushStyle);
      EXPECT_EQ(seen.PenColor, fresh.PenColor);
      EXPECT_EQ(seen.PenWidth, fresh.PenWidth);
      EXPECT_EQ(seen.CopyMode, fresh.CopyMode);
      EXPECT_EQ(seen.PenPos, fresh.PenPos);
      EXPECT_EQ(seen.FontColor, fresh.FontColor);
      EXPECT_EQ(seen.FontHeight, fresh.FontHeight);
      EXPECT_EQ(seen.Clip, fresh.Clip);
      EXPECT_EQ(seen.PixelAt00, fresh.PixelAt00);
    };
    ASSERT_EQ(probe->Paints.size(), 2u);
    for (const TCanvasSeen& seen : probe->Paints) expectFresh(seen);
    ASSERT_EQ(probe->Erases.size(), eraseDraws ? 2u : 0u);
    for (const TCanvasSeen& seen : probe->Erases) expectFresh(seen);
    for (const TCanvasSeen& seen : probe->ErasesAskedAgain) {
      EXPECT_EQ(seen.BrushColor, clNavy);
      EXPECT_EQ(seen.PenWidth, 3);
      EXPECT_EQ(seen.CopyMode, std::uint32_t(SRCINVERT));
      EXPECT_EQ(seen.FontHeight, -30);
      EXPECT_TRUE(seen.Clip.IsEmpty());
    }
    EXPECT_EQ(tt::PixelAt(*probe, 0, 0), clFuchsia);
  }
}

}  // namespace
