// TScrollBar on the headless screen: the classic look of its arrows, track and thumb in each
// state, its range and page arithmetic, and its keyboard and pointer behaviour with the scroll
// codes it reports, through the real input path.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tk/controls/ButtonBehavior.h"
#include "tk/controls/Form.h"
#include "tk/controls/ScrollBar.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/FormReader.h"
#include "tk/core/FormText.h"
#include "tk/core/FormWriter.h"
#include "tk/testing/Testing.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

using Event = std::pair<TScrollCode, int>;

struct ScrollBarFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TScrollBar* other = new TScrollBar(form);
  TScrollBar* bar = new TScrollBar(form);
  std::vector<Event> events;
  int changes = 0;

  ScrollBarFixture() {
    form->SetBounds(100, 100, 400, 300);
    other->SetParent(form);
    other->SetTop(200);
    bar->SetParent(form);
    bar->SetLeft(20);
    bar->SetTop(30);
    bar->SetOnScroll([this](TObject*, TScrollCode code, int& pos) {
      events.push_back({code, pos});
    });
    bar->SetOnChange([this](TObject*) { ++changes; });
    form->Show();
    tt::ProcessMessages();
  }

  TColor Pixel(int x, int y) const { return tt::PixelAt(*bar, x, y); }
  bool Has(TColor color, const TRect& r) const {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (Pixel(x, y) == ColorToRGB(color)) return true;
    return false;
  }
  void Press(int x, int y) {
    const TPoint p = tt::ScreenPoint(*bar, x, y);
    tt::MouseDown(p.X, p.Y);
  }
  void MoveTo(int x, int y) {
    const TPoint p = tt::ScreenPoint(*bar, x, y);
    tt::MouseMove(p.X, p.Y);
  }
  void Release(int x, int y) {
    const TPoint p = tt::ScreenPoint(*bar, x, y);
    tt::MouseUp(p.X, p.Y);
  }
};

TEST_F(ScrollBarFixture, PublishedDefaultsAndTheDefaultFormEntry) {
  EXPECT_EQ(bar->Width(), 121);
  EXPECT_EQ(bar->Height(), 16);
  EXPECT_TRUE(bar->TabStop());
  const TClassInfo& info = TScrollBar::StaticClass();
  for (const char* name :
       {"Kind", "Min", "Max", "Position", "SmallChange", "LargeChange", "TabStop"}) {
    SCOPED_TRACE(name);
    const TPropInfo* prop = info.FindProperty(name);
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->IsStored(*bar));
  }
  // The classic scroll bar writes its PageSize even when 0, and nothing else of its own.
  TScrollBar* fresh = new TScrollBar(form);
  fresh->SetName("ScrollBar1");
  fresh->SetParent(form);
  const std::string text = WriteTextForm(DescribeComponent(*form));
  const std::size_t at = text.find("object ScrollBar1: TScrollBar");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string entry = text.substr(at, text.find("end", at) - at);
  EXPECT_NE(entry.find("PageSize = 0"), std::string::npos) << entry;
  for (const char* absent : {"Max", "Min", "Position", "Kind", "SmallChange", "LargeChange"})
    EXPECT_EQ(entry.find(absent), std::string::npos) << absent << " in " << entry;
}

TEST_F(ScrollBarFixture, FormRoundTripKeepsChangedProperties) {
  bar->SetName("Bar");
  bar->SetKind(sbVertical);
  bar->SetMax(500);
  bar->SetPageSize(50);
  bar->SetPosition(120);
  bar->SetLargeChange(40);
  const std::string text = WriteTextForm(DescribeComponent(*form));
  TForm* copy = new TForm(Application);
  ReadComponent(ReadTextForm(text), *copy, Application->Classes());
  auto* read = dynamic_cast<TScrollBar*>(copy->FindComponent("Bar"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Kind(), sbVertical);
  EXPECT_EQ(read->Width(), 16);  // the kind read from a form does not turn the bounds again
  EXPECT_EQ(read->Height(), 121);
  EXPECT_EQ(read->Max(), 500);
  EXPECT_EQ(read->PageSize(), 50);
  EXPECT_EQ(read->Position(), 120);
  EXPECT_EQ(read->LargeChange(), 40);
}

TEST_F(ScrollBarFixture, PositionStaysInTheScrollableRange) {
  bar->SetPosition(150);
  EXPECT_EQ(bar->Position(), 100);
  bar->SetPageSize(10);  // the last page shows Max: 91..100
  EXPECT_EQ(bar->Position(), 91);
  bar->SetPageSize(1000);  // at most the whole range
  EXPECT_EQ(bar->PageSize(), 101);
  EXPECT_EQ(bar->Position(), 0);
  bar->SetPageSize(0);
  bar->SetMin(200);  // above Max: Max follows
  EXPECT_EQ(bar->Max(), 200);
  EXPECT_EQ(bar->Position(), 200);
  EXPECT_EQ(changes, 4);
  bar->SetPosition(200);
  EXPECT_EQ(changes, 4);
}

// Default bar, 121 x 16, Position 50: 16-pixel arrows at both ends, a 16-pixel thumb at
// 16 + 50 * 73 / 100 = 52 on a checkered track.
TEST_F(ScrollBarFixture, NormalLookHasRaisedArrowsCheckeredTrackAndThumb) {
  bar->SetPosition(50);
  tt::ProcessMessages();
  EXPECT_EQ(bar->ArrowRect(false), (TRect{0, 0, 16, 16}));
  EXPECT_EQ(bar->ArrowRect(true), (TRect{105, 0, 121, 16}));
  EXPECT_EQ(bar->TrackRect(), (TRect{16, 0, 105, 16}));
  EXPECT_EQ(bar->ThumbRect(), (TRect{52, 0, 68, 16}));
  for (int arrowLeft : {0, 105}) {
    EXPECT_EQ(Pixel(arrowLeft, 0), ColorToRGB(cl3DLight));
    EXPECT_EQ(Pixel(arrowLeft + 1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Pixel(arrowLeft + 14, 14), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Pixel(arrowLeft + 15, 15), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(Pixel(arrowLeft + 7, 7), ColorToRGB(clBtnText));  // the triangle's middle
  }
  EXPECT_EQ(Pixel(16, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(17, 0), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(17, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(52, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(Pixel(53, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(66, 14), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(67, 15), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(60, 8), ColorToRGB(clBtnFace));
  EXPECT_FALSE(Has(clBtnText, {54, 2, 66, 14}));  // no focus dots when not focused
}

TEST_F(ScrollBarFixture, FocusedThumbShowsDottedRectangle) {
  bar->SetFocus();
  tt::ProcessMessages();
  // Inside the thumb's bevel: (2, 2)..(13, 13) of the thumb at 16.
  EXPECT_EQ(Pixel(18, 2), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(19, 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(18, 4), ColorToRGB(clBtnText));
}

TEST_F(ScrollBarFixture, PressedArrowIsFlatWithTheTriangleShifted) {
  bar->SetPosition(50);
  Press(110, 8);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(105, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(120, 15), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(106, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(113, 8), ColorToRGB(clBtnText));
  Release(110, 8);
  tt::ProcessMessages();
  EXPECT_EQ(Pixel(105, 0), ColorToRGB(cl3DLight));
}

TEST_F(ScrollBarFixture, PagedTrackShowsDarkWhileHeld) {
  bar->SetPosition(50);
  Press(90, 8);
  tt::ProcessMessages();
  EXPECT_EQ(bar->Position(), 51);
  EXPECT_EQ(bar->ThumbRect().Left, 16 + 51 * 73 / 100);
  const TRect t = bar->ThumbRect();
  EXPECT_TRUE(Has(cl3DDkShadow, {t.Right, 4, 105, 12}));
  EXPECT_FALSE(Has(clBtnHighlight, {t.Right, 4, 105, 12}));
  Release(90, 8);
}

TEST_F(ScrollBarFixture, DisabledLookHasGrayedArrowsAndNoThumb) {
  bar->SetPosition(50);
  bar->SetEnabled(false);
  tt::ProcessMessages();
  EXPECT_FALSE(Has(clBtnText, {0, 0, 121, 16}));
  EXPECT_TRUE(Has(clBtnShadow, {4, 4, 12, 12}));
  EXPECT_TRUE(Has(clBtnHighlight, {4, 4, 12, 12}));   // the engraved triangle's light copy
  EXPECT_FALSE(Has(cl3DDkShadow, {16, 0, 105, 16}));  // no thumb on the track
  Press(110, 8);
  Release(110, 8);
  EXPECT_TRUE(events.empty());
}

struct KeyCase {
  const char* Name;
  std::uint16_t Key;
  TScrollCode Code;
  int Position;
};

// Position 50, SmallChange 2, LargeChange 10, PageSize 5 (scrolling ends at 96); each key is one
// scroll followed by scEndScroll.
TEST_F(ScrollBarFixture, KeysScrollWithTheirCodes) {
  const std::vector<KeyCase> cases{
      {"Left", VK_LEFT, scLineUp, 48},     {"Up", VK_UP, scLineUp, 48},
      {"Right", VK_RIGHT, scLineDown, 52}, {"Down", VK_DOWN, scLineDown, 52},
      {"PgUp", VK_PRIOR, scPageUp, 40},    {"PgDn", VK_NEXT, scPageDown, 60},
      {"Home", VK_HOME, scTop, 0},         {"End", VK_END, scBottom, 96},
  };
  bar->SetSmallChange(2);
  bar->SetLargeChange(10);
  bar->SetPageSize(5);
  bar->SetFocus();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bar->SetPosition(50);
    events.clear();
    tt::KeyPress(c.Key);
    EXPECT_EQ(events, (std::vector<Event>{{c.Code, c.Position}, {scEndScroll, c.Position}}));
    EXPECT_EQ(bar->Position(), c.Position);
  }
  bar->SetPosition(96);
  events.clear();
  tt::KeyPress(VK_NEXT);  // at the end: stays
  EXPECT_EQ(bar->Position(), 96);
}

TEST_F(ScrollBarFixture, HandlerChangesTheScrollPosition) {
  bar->SetOnScroll([](TObject*, TScrollCode code, int& pos) {
    if (code == scLineDown) pos = 70;
  });
  bar->SetFocus();
  tt::KeyPress(VK_RIGHT);
  EXPECT_EQ(bar->Position(), 70);
}

TEST_F(ScrollBarFixture, HeldArrowRepeatsWhilePressedOverIt) {
  Press(110, 8);
  EXPECT_EQ(events, (std::vector<Event>{{scLineDown, 1}}));
  tt::AdvanceClock(TButtonBehavior::kRepeatDelayMs);
  tt::AdvanceClock(TButtonBehavior::kRepeatIntervalMs * 2);
  EXPECT_EQ(bar->Position(), 4);
  MoveTo(60, 8);  // off the arrow: the repeat waits
  tt::AdvanceClock(TButtonBehavior::kRepeatIntervalMs * 3);
  EXPECT_EQ(bar->Position(), 4);
  Release(60, 8);
  EXPECT_EQ(events.back(), (Event{scEndScroll, 4}));
  Press(5, 8);
  Release(5, 8);
  EXPECT_EQ(bar->Position(), 3);
  EXPECT_EQ(events[events.size() - 2], (Event{scLineUp, 3}));
}

// An OnScroll handler that frees the bar during a press on either arrow or the track: the press
// ends there, with nothing of the bar touched afterwards (ASan and valgrind catch a stray read).
TEST_F(ScrollBarFixture, HandlerThatFreesTheBarDuringAPressEndsItCleanly) {
  for (const int x : {5, 110, 60}) {
    auto* doomed = new TScrollBar(form);
    doomed->SetParent(form);
    doomed->SetLeft(20);
    doomed->SetTop(100);
    doomed->SetOnScroll([doomed](TObject*, TScrollCode, int&) { delete doomed; });
    tk::TComponentTracker alive(doomed);
    const TPoint p = tt::ScreenPoint(*doomed, x, 8);
    tt::MouseDown(p.X, p.Y);
    tt::MouseUp(p.X, p.Y);
    tt::ProcessMessages();
    EXPECT_TRUE(alive.Deleted()) << "press at " << x;
  }
  EXPECT_EQ(bar->Position(), 0);
}

TEST_F(ScrollBarFixture, TrackPressPagesUntilTheThumbReachesThePointer) {
  bar->SetLargeChange(20);
  // Thumb at 16..32; the press at x 80 pages down, repeating while the thumb is short of it.
  Press(80, 8);
  EXPECT_EQ(bar->Position(), 20);
  for (int i = 0; i < 10; ++i) tt::AdvanceClock(TButtonBehavior::kRepeatDelayMs);
  // 60 puts the thumb at 16 + 60 * 73 / 100 = 59..75, past which 80 is still; 80 covers it.
  EXPECT_EQ(bar->Position(), 80);
  EXPECT_TRUE(bar->ThumbRect().Contains({80, 8}));
  Release(80, 8);
  std::vector<TScrollCode> codes;
  for (const Event& e : events) codes.push_back(e.first);
  EXPECT_EQ(codes, (std::vector<TScrollCode>{scPageDown, scPageDown, scPageDown, scPageDown,
                                             scEndScroll}));
  Press(20, 8);  // left of the thumb: pages up
  Release(20, 8);
  EXPECT_EQ(bar->Position(), 60);
}

TEST_F(ScrollBarFixture, ThumbDragTracksThenSetsThePosition) {
  // The thumb at 16..32 is grabbed at its middle; 73 pixels of travel cover 0..100.
  Press(24, 8);
  MoveTo(24 + 73, 8);
  EXPECT_EQ(bar->Position(), 100);
  MoveTo(24 + 36, 12);
  EXPECT_EQ(bar->Position(), 49);
  MoveTo(0, 8);  // past the start
  EXPECT_EQ(bar->Position(), 0);
  MoveTo(24 + 37, 8);
  Release(24 + 37, 8);
  EXPECT_EQ(events, (std::vector<Event>{{scTrack, 100},
                                        {scTrack, 49},
                                        {scTrack, 0},
                                        {scTrack, 51},
                                        {scPosition, 51},
                                        {scEndScroll, 51}}));
  EXPECT_EQ(bar->ThumbRect().Left, 16 + 51 * 73 / 100);
}

TEST_F(ScrollBarFixture, VerticalBarRunsTopToBottomAndSizesThumbByPage) {
  bar->SetKind(sbVertical);
  EXPECT_EQ(bar->Width(), 16);
  EXPECT_EQ(bar->Height(), 121);
  bar->SetMax(99);
  bar->SetPageSize(25);  // a quarter of the range: 89 / 4 = 22 pixels
  EXPECT_EQ(bar->ThumbRect(), (TRect{0, 16, 16, 38}));
  bar->SetPosition(75);  // the last page
  EXPECT_EQ(bar->ThumbRect(), (TRect{0, 83, 16, 105}));
  tt::ProcessMessages();
  EXPECT_TRUE(Has(clBtnText, bar->ArrowRect(false)));  // the up arrow's triangle
  EXPECT_EQ(Pixel(0, 83), ColorToRGB(cl3DLight));
  Press(8, 110);
  Release(8, 110);
  EXPECT_EQ(bar->Position(), 75);  // already at the end
  Press(8, 5);
  Release(8, 5);
  EXPECT_EQ(bar->Position(), 74);
}

}  // namespace
