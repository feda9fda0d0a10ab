// What the stock controls tell assistive technology (tk/Accessible.h): names and their fallbacks,
// roles, states, children and parts, the edit's text written as typing, the notifications a
// bridge hears, and the loop source sharing the headless backend's waits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "RecordingSink.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/TrackBar.h"
#include "tk/controls/UpDown.h"
#include "tk/testing/Testing.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

using tt::TRecordingSink;

// Shared fixture: a shown form holding two tab-stop edits, with a recording sink attached to the
// application's window context. Members are built in declaration order, so the headless app exists
// before the form is created.
struct AccessibleFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  TCustomEdit* edit = new TCustomEdit(form);
  TCustomEdit* second = new TCustomEdit(form);
  TRecordingSink sink;

  AccessibleFixture() {
    form->SetBounds(100, 100, 300, 200);
    form->SetCaption("Settings");
    for (TCustomEdit* e : {edit, second}) {
      e->SetParent(form);
      e->SetTabStop(true);
    }
    edit->SetBounds(10, 10, 120, 21);
    second->SetBounds(10, 40, 120, 21);
    form->Show();
    tt::ProcessMessages();
    // Attached only after the form is shown and its messages processed, so the sink's counts cover
    // what each test does, not the notifications raised while showing.
    Application->WindowContext().SetAccessibleSink(&sink);
  }
  // The destructor body runs before the members are destroyed, so the context drops its pointer
  // while the sink still exists.
  ~AccessibleFixture() override { Application->WindowContext().SetAccessibleSink(nullptr); }
};

TEST_F(AccessibleFixture, NameIsTheAccessibleNameElseTheHintElseTheName) {
  struct Case {
    std::string accessibleName, hint, name, expected;
  };
  const Case cases[] = {
      {"Width", "The width in mm", "WidthEdit", "Width"},
      {"", "The width in mm", "WidthEdit", "The width in mm"},
      {"", "", "WidthEdit", "WidthEdit"},
      {"", "", "", ""},
  };
  // Each case sets all three properties, so a previous case's values cannot leak into the fallback
  // checked here. The last case shows that with nothing set the label is empty.
  for (const Case& c : cases) {
    edit->SetAccessibleName(c.accessibleName);
    edit->SetHint(c.hint);
    edit->SetName(c.name);
    EXPECT_EQ(edit->AccessibleLabel(), c.expected) << c.accessibleName << "|" << c.hint;
  }
  // With no accessible name, the form's label falls back to its caption "Settings".
  EXPECT_EQ(form->AccessibleLabel(), "Settings");
  form->SetAccessibleName("Printer settings");
  EXPECT_EQ(form->AccessibleLabel(), "Printer settings");
  edit->SetAccessibleDescription("Paper width");
  EXPECT_EQ(edit->AccessibleDescription(), "Paper width");
}

TEST_F(AccessibleFixture, StockControlsHaveTheirRoles) {
  auto* panel = new TPanel(form);
  auto* bar = new TTrackBar(form);
  auto* updown = new TUpDown(form);
  auto* push = new TSpeedButton(form);
  auto* toggle = new TSpeedButton(form);
  // A group index is the only difference from the push button, and it turns the role into
  // ToggleButton.
  toggle->SetGroupIndex(1);
  const std::pair<TControl*, TAccessibleRole> cases[] = {
      {form, TAccessibleRole::Frame},          {edit, TAccessibleRole::Text},
      {panel, TAccessibleRole::Panel},         {bar, TAccessibleRole::Slider},
      {updown, TAccessibleRole::SpinButton},   {push, TAccessibleRole::PushButton},
      {toggle, TAccessibleRole::ToggleButton},
  };
  for (const auto& [control, role] : cases)
    EXPECT_EQ(control->AccessibleRole(), role) << control->ClassType().Name();
}

TEST_F(AccessibleFixture, StatesFollowTheControl) {
  TAccessibleStates s;
  edit->AccessibleStates(s);
  EXPECT_TRUE(s.Enabled && s.Focusable && s.Focused && s.Editable && s.Visible && s.Showing);
  s = {};
  form->AccessibleStates(s);
  // The edit is focused after the form is shown, so the form holding it reports Active.
  EXPECT_TRUE(s.Active) << "the form holds the focus";
  edit->SetReadOnly(true);
  edit->SetEnabled(false);
  s = {};
  edit->AccessibleStates(s);
  EXPECT_FALSE(s.Editable);
  EXPECT_FALSE(s.Enabled);
  s = {};
  form->AccessibleStates(s);
  // Disabling the focused edit moves the focus out of the form, which then stops being Active.
  EXPECT_FALSE(s.Active) << "the focus left with the disabled edit";
  form->Hide();
  s = {};
  second->AccessibleStates(s);
  // Hiding the parent form leaves the edit's own Visible set, while Showing follows the whole
  // chain of parents.
  EXPECT_TRUE(s.Visible);
  EXPECT_FALSE(s.Showing);
}

TEST_F(AccessibleFixture, ChildrenAreTheShownControlsAndTheParts) {
  auto* updown = new TUpDown(form);
  updown->SetParent(form);
  auto* hidden = new TPanel(form);
  hidden->SetParent(form);
  hidden->Hide();
  std::vector<TAccessibleNode> children;
  form->AccessibleChildren(children);
  // The hidden panel is left out. The up-down appears here as one node, and its parts are listed
  // only among its own children.
  EXPECT_EQ(children, (std::vector<TAccessibleNode>{{edit}, {second}, {updown}}));
  children.clear();
  updown->AccessibleChildren(children);
  EXPECT_EQ(children, (std::vector<TAccessibleNode>{{updown, 0}, {updown, 1}}));
  EXPECT_EQ(updown->AccessiblePartInfo(0).Name, "Up");
  EXPECT_EQ(updown->AccessiblePartInfo(1).Name, "Down");
  updown->SetOrientation(udHorizontal);
  EXPECT_EQ(updown->AccessiblePartInfo(0).Name, "Right");
  // Once the orientation is horizontal, part 1 covers the btPrev arrow.
  EXPECT_EQ(updown->AccessiblePartRect(1), updown->ArrowRect(btPrev));
}

TEST_F(AccessibleFixture, PartActionsAndValuesActAsTheUserAndTheProgram) {
  auto* updown = new TUpDown(form);
  updown->SetParent(form);
  updown->SetPosition(10);
  int clicks = 0;
  updown->SetOnClick([&](TObject*, TUDBtnType) { ++clicks; });
  // Part 0 acts like a click on the first arrow: the position goes from 10 to 11, OnClick fires
  // once and one ValueChanged is sent.
  EXPECT_TRUE(updown->DoAccessiblePartAction(0));
  EXPECT_EQ(updown->Position(), 11);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sink.Count(updown, TAccessibleEvent::ValueChanged), 1);
  TAccessibleRange range;
  ASSERT_TRUE(updown->AccessibleRange(range));
  EXPECT_EQ(range.Value, 11);
  EXPECT_EQ(range.Max, 100);
  EXPECT_TRUE(updown->SetAccessibleValue(500));
  EXPECT_EQ(updown->Position(), 100) << "clamped as SetPosition clamps";

  auto* bar = new TTrackBar(form);
  bar->SetParent(form);
  // 6.4 gives position 6, and the sink hears one ValueChanged.
  EXPECT_TRUE(bar->SetAccessibleValue(6.4));
  EXPECT_EQ(bar->Position(), 6);
  EXPECT_EQ(sink.Count(bar, TAccessibleEvent::ValueChanged), 1);

  auto* button = new TSpeedButton(form);
  button->SetParent(form);
  int pressed = 0;
  button->SetOnClick([&](TObject*) { ++pressed; });
  ASSERT_EQ(button->AccessibleActionCount(), 1);
  EXPECT_TRUE(button->DoAccessibleAction(0));
  EXPECT_EQ(pressed, 1);
  button->SetEnabled(false);
  // A disabled button refuses the action, and OnClick is not called.
  EXPECT_FALSE(button->DoAccessibleAction(0));
  EXPECT_EQ(pressed, 1);
}

TEST_F(AccessibleFixture, InsertedTextIsTypedAndReadOnlyRefusesIt) {
  edit->SetText("ac");
  EXPECT_TRUE(edit->AccessibleInsertText(1, "b"));
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_TRUE(edit->Modified()) << "typed, as by the user";
  // Removes two characters starting at index 0, so "abc" becomes "c".
  EXPECT_TRUE(edit->AccessibleDeleteText(0, 2));
  EXPECT_EQ(edit->Text(), "c");
  edit->SetMaxLength(2);
  // "c" leaves room for one more character under MaxLength 2, so only the "x" of "xyz" goes in,
  // giving "xc". The call still reports success.
  EXPECT_TRUE(edit->AccessibleInsertText(0, "xyz"));
  EXPECT_EQ(edit->Text(), "xc") << "MaxLength applies as to typing";
  edit->SetReadOnly(true);
  EXPECT_FALSE(edit->AccessibleInsertText(0, "q"));
  EXPECT_FALSE(edit->AccessibleDeleteText(0, 1));
  EXPECT_EQ(edit->Text(), "xc");
}

TEST_F(AccessibleFixture, SelectionAndCaretAreCharacterIndices) {
  // The text holds two non-ASCII characters, so the indices count characters, not bytes: the range
  // 1 to 3 selects "äö", and the caret lands at 3.
  edit->SetText("häöx");
  EXPECT_TRUE(edit->SetAccessibleSelection(1, 3));
  int caret = -1, start = -1, end = -1;
  edit->AccessibleSelection(caret, start, end);
  EXPECT_EQ(std::make_tuple(caret, start, end), std::make_tuple(3, 1, 3));
  EXPECT_EQ(edit->SelText(), "äö");
  EXPECT_GE(sink.Count(edit, TAccessibleEvent::CaretMoved), 1);
}

TEST_F(AccessibleFixture, TheSinkHearsFocusTextStateAndRemoval) {
  second->SetFocus();
  // The sink was attached after the edit got its first focus, so only this move is counted.
  EXPECT_EQ(sink.Count(second, TAccessibleEvent::Focus), 1);
  EXPECT_EQ(sink.Count(edit, TAccessibleEvent::Focus), 0);
  // The typed key goes to the focused second edit.
  tt::TypeText("7");
  EXPECT_EQ(sink.Count(second, TAccessibleEvent::TextChanged), 1);
  second->SetEnabled(false);
  EXPECT_EQ(sink.Count(second, TAccessibleEvent::StateChanged), 1);
  edit->SetAccessibleName("First");
  EXPECT_EQ(sink.Count(edit, TAccessibleEvent::NameChanged), 1);
  // Kept before the delete, so the check only compares pointers and never dereferences the deleted
  // control.
  TControl* gone = second;
  delete second;
  ASSERT_FALSE(sink.Gone.empty());
  for (TControl* c : sink.Gone) EXPECT_EQ(c, gone);
}

// A source with one descriptor, a pipe: the headless backend polls it and hands it the result.
struct TPipeSource : TLoopSource {
  // Pipe[0] is the read end that gets polled; Pipe[1] is the write end the test writes to.
  int Pipe[2] = {-1, -1};
  int Prepared = 0;
  std::vector<short> Reported;
  TPipeSource() { EXPECT_EQ(pipe(Pipe), 0); }
  ~TPipeSource() override {
    close(Pipe[0]);
    close(Pipe[1]);
  }
  // A zero timeout keeps the backend's poll from blocking, so the test never waits on the empty
  // pipe.
  void Prepare(std::vector<pollfd>& fds, int& timeoutMs) override {
    ++Prepared;
    fds.push_back({Pipe[0], POLLIN, 0});
    timeoutMs = 0;
  }
  // Records the revents of each descriptor handed back, so the test can see what poll reported.
  void Dispatch(std::span<const pollfd> fds) override {
    for (const pollfd& p : fds) Reported.push_back(p.revents);
  }
};

TEST_F(AccessibleFixture, HeadlessWaitsServeTheLoopSource) {
  TPipeSource source;
  app.Backend().SetLoopSource(&source);
  Application->ProcessMessages();
  ASSERT_GE(source.Prepared, 1);
  ASSERT_FALSE(source.Reported.empty());
  // Nothing has been written yet, so POLLIN must be clear.
  EXPECT_EQ(source.Reported.back() & POLLIN, 0);
  ASSERT_EQ(write(source.Pipe[1], "x", 1), 1);
  source.Reported.clear();
  // Writing one byte makes the read end readable, and the next wait must report it.
  Application->HandleMessage();
  ASSERT_FALSE(source.Reported.empty());
  EXPECT_NE(source.Reported.back() & POLLIN, 0) << "the readable pipe is reported";
  // Detached before the source goes out of scope, so the backend never polls a closed pipe through
  // a dangling pointer.
  app.Backend().SetLoopSource(nullptr);
}

}  // namespace
