// What the stock controls tell assistive technology: roles, names from captions and labels,
// the states a person sees, values, list items and menu items as parts, the actions that act as
// the user's click, and the changes a bridge hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RecordingSink.h"
#include "tk/controls/Button.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Label.h"
#include "tk/controls/ListBox.h"
#include "tk/controls/MainMenu.h"
#include "tk/controls/Panel.h"
#include "tk/controls/PopupMenu.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/ScrollBar.h"
#include "tk/testing/Testing.h"
#include "tk/window/WinControl.h"
#include "tk/window/Window.h"

namespace {

using namespace tk;
namespace tt = tk::testing;

// Each test gets a shown form captioned "Options", with the recording sink attached only after the
// form is on screen, so the counts the tests read start from there.
struct StockAccessibleFixture : ::testing::Test {
  tt::HeadlessApp app;
  TForm* form = new TForm(Application);
  tt::TRecordingSink sink;

  StockAccessibleFixture() {
    form->SetBounds(100, 100, 400, 300);
    form->SetCaption("Options");
    form->Show();
    tt::ProcessMessages();
    // Set after Show and ProcessMessages, so the events of creating and first showing the form
    // never reach the sink.
    Application->WindowContext().SetAccessibleSink(&sink);
  }
  // The body runs before the members are destroyed, and `sink` is destroyed before `app`; clearing
  // the pointer keeps the window context from holding a destroyed sink while the headless app
  // shuts down.
  ~StockAccessibleFixture() override { Application->WindowContext().SetAccessibleSink(nullptr); }

  template <class T>
  T* Add(int top = 10) {
    // Owned by the form, so tests create controls with Add and never delete them, except where a
    // deletion is what they check.
    auto* control = new T(form);
    control->SetParent(form);
    // Every control gets left 10 and 120 x 21; tests pass 40, 70 or 100 as `top` to stack them
    // without overlap.
    control->SetBounds(10, top, 120, 21);
    return control;
  }
  // AccessibleStates fills an out-parameter; starting from a default-constructed set means each
  // call reads only what the control reports now.
  static TAccessibleStates States(const TControl& control) {
    TAccessibleStates s;
    control.AccessibleStates(s);
    return s;
  }
};

TEST_F(StockAccessibleFixture, EachStockControlHasItsRole) {
  auto* dialog = new TForm(Application);
  // The dialog border style alone makes the Dialog role; the fixture's form keeps the default
  // style and reports Frame.
  dialog->SetBorderStyle(bsDialog);
  const std::pair<TControl*, TAccessibleRole> cases[] = {
      {Add<TLabel>(), TAccessibleRole::Label},
      {Add<TEdit>(), TAccessibleRole::Text},
      {Add<TButton>(), TAccessibleRole::PushButton},
      {Add<TCheckBox>(), TAccessibleRole::CheckBox},
      {Add<TRadioButton>(), TAccessibleRole::RadioButton},
      {Add<TGroupBox>(), TAccessibleRole::Panel},
      {Add<TScrollBar>(), TAccessibleRole::ScrollBar},
      {Add<TListBox>(), TAccessibleRole::List},
      {Add<TComboBox>(), TAccessibleRole::ComboBox},
      {form, TAccessibleRole::Frame},
      {dialog, TAccessibleRole::Dialog},
  };
  // Streaming the class name identifies the failing case.
  for (const auto& [control, role] : cases)
    EXPECT_EQ(control->AccessibleRole(), role) << control->ClassType().Name();
  // The dialog is not created through Add, so the test frees it itself.
  delete dialog;
}

TEST_F(StockAccessibleFixture, CaptionsNameTheirControlsWithoutAcceleratorMarks) {
  auto* button = Add<TButton>();
  auto* check = Add<TCheckBox>();
  auto* radio = Add<TRadioButton>();
  auto* group = Add<TGroupBox>();
  auto* panel = Add<TPanel>();
  auto* label = Add<TLabel>();
  const std::pair<TControl*, std::string> captions[] = {
      {button, "&OK"},   {check, "&Snap to grid"}, {radio, "Metric && SI"},
      {group, "&Units"}, {panel, "Preview"},       {label, "&Width:"},
  };
  // A single & is dropped as an accelerator mark and && becomes one &, so "Metric && SI" reads
  // "Metric & SI".
  const std::string expected[] = {"OK",    "Snap to grid", "Metric & SI",
                                  "Units", "Preview",      "Width:"};
  for (size_t i = 0; i < std::size(captions); ++i) {
    // The names Control0, Control1, ... give the later fallback something to show; the button is
    // index 0.
    captions[i].first->SetName("Control" + std::to_string(i));
    captions[i].first->SetCaption(captions[i].second);
    EXPECT_EQ(captions[i].first->AccessibleLabel(), expected[i]) << captions[i].second;
  }
  // No caption: the hint, else the name, as for every control.
  button->SetCaption("");
  // With an empty caption and no hint, the label falls back to the name set in the loop.
  EXPECT_EQ(button->AccessibleLabel(), "Control0");
  // An accessible name set on the control takes precedence over the name.
  button->SetAccessibleName("Accept");
  EXPECT_EQ(button->AccessibleLabel(), "Accept");
}

// The order of sources for an edit's label: its own accessible name, then a label whose
// FocusControl it is, then its hint; the link is reported both ways.
TEST_F(StockAccessibleFixture, ALabelNamesItsFocusControlAndTheyPointAtEachOther) {
  auto* label = Add<TLabel>();
  auto* edit = Add<TEdit>(40);
  auto* other = Add<TEdit>(70);
  auto* group = Add<TGroupBox>(100);
  // Owned by the form but parented to the group box, so the label lookup must look inside
  // containers, not only at the form's direct children.
  auto* inner = new TEdit(form);
  inner->SetParent(group);
  edit->SetName("WidthEdit");
  edit->SetHint("in millimetres");
  label->SetCaption("&Width:");
  EXPECT_EQ(edit->AccessibleLabel(), "in millimetres") << "no label points at it yet";
  label->SetFocusControl(edit);
  EXPECT_EQ(edit->AccessibleLabel(), "Width:") << "the label comes before the hint";
  EXPECT_EQ(label->AccessibleLabelFor(), edit);
  EXPECT_EQ(edit->AccessibleLabelledBy(), label);
  // Only the control a label points at has LabelledBy set; another edit on the same form gets
  // nullptr.
  EXPECT_EQ(other->AccessibleLabelledBy(), nullptr);
  edit->SetAccessibleName("Paper width");
  EXPECT_EQ(edit->AccessibleLabel(), "Paper width") << "its own name comes first";
  label->SetFocusControl(inner);
  EXPECT_EQ(inner->AccessibleLabelledBy(), label) << "found across containers of the form";
  delete inner;
  // Deleting the focus control clears the label's link rather than leaving a pointer to the freed
  // edit.
  EXPECT_EQ(label->AccessibleLabelFor(), nullptr) << "the freed control is no longer named";
}

TEST_F(StockAccessibleFixture, APasswordEditShowsOnlyItsMask) {
  auto* edit = Add<TEdit>();
  // Without a password character the real text is exposed and the role stays Text.
  edit->SetText("s3cret");
  EXPECT_EQ(edit->AccessibleText(), "s3cret");
  EXPECT_EQ(edit->AccessibleRole(), TAccessibleRole::Text);
  edit->SetPasswordChar(U'*');
  EXPECT_EQ(edit->AccessibleRole(), TAccessibleRole::PasswordText);
  // One mask character per character of the text: "s3cret" has six, so six asterisks.
  EXPECT_EQ(edit->AccessibleText(), "******");
  edit->SetPasswordChar(U'\u25CF');
  // A mask outside ASCII is still repeated once per character of the text, six times here, not
  // once per byte.
  EXPECT_EQ(edit->AccessibleText(), "\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF");
}

TEST_F(StockAccessibleFixture, ButtonsShowDefaultAndPressAsTheUser) {
  auto* ok = Add<TButton>();
  auto* cancel = Add<TButton>(40);
  ok->SetDefault(true);
  // Exactly one StateChanged for the Default flag; the cancel button, not touched, stays without
  // it.
  EXPECT_EQ(sink.Count(ok, TAccessibleEvent::StateChanged), 1);
  EXPECT_TRUE(States(*ok).Default);
  EXPECT_FALSE(States(*cancel).Default);
  int clicks = 0;
  ok->SetOnClick([&](TObject*) { ++clicks; });
  // Set after OnClick, so the action below must take the same path as a real click for the form to
  // get mrOk.
  ok->SetModalResult(mrOk);
  ASSERT_EQ(ok->AccessibleActionCount(), 1);
  EXPECT_EQ(ok->AccessibleActionName(0), "press");
  EXPECT_TRUE(ok->DoAccessibleAction(0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrOk) << "as a click: the modal result reaches the form";
  ok->SetEnabled(false);
  // A disabled button refuses the action, and its OnClick does not run.
  EXPECT_FALSE(ok->DoAccessibleAction(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(StockAccessibleFixture, CheckBoxStatesAndItsClickCycle) {
  auto* check = Add<TCheckBox>();
  struct Case {
    TCheckBoxState state;
    bool checked, indeterminate;
  };
  const Case cases[] = {
      {cbUnchecked, false, false}, {cbChecked, true, false}, {cbGrayed, false, true}};
  for (const Case& c : cases) {
    check->SetState(c.state);
    const TAccessibleStates s = States(*check);
    // Checkable holds in all three states; grayed reports Indeterminate and not Checked.
    EXPECT_TRUE(s.Checkable);
    EXPECT_EQ(s.Checked, c.checked) << int(c.state);
    EXPECT_EQ(s.Indeterminate, c.indeterminate) << int(c.state);
  }
  check->SetState(cbUnchecked);
  check->SetAllowGrayed(true);
  // Cleared after the setup, so the count of 3 below covers only the three actions.
  sink.Events.clear();
  int clicks = 0;
  check->SetOnClick([&](TObject*) { ++clicks; });
  EXPECT_EQ(check->AccessibleActionName(0), "click");
  // As the user's clicks: unchecked, grayed, checked, unchecked.
  for (const TCheckBoxState next : {cbGrayed, cbChecked, cbUnchecked}) {
    EXPECT_TRUE(check->DoAccessibleAction(0));
    EXPECT_EQ(check->State(), next);
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(sink.Count(check, TAccessibleEvent::StateChanged), 3);
}

TEST_F(StockAccessibleFixture, RadioButtonClickChecksItAndUnchecksItsSibling) {
  auto* metric = Add<TRadioButton>();
  auto* imperial = Add<TRadioButton>(40);
  metric->SetChecked(true);
  // Cleared after checking metric, so each radio button's single StateChanged comes from the
  // action alone.
  sink.Events.clear();
  EXPECT_TRUE(imperial->DoAccessibleAction(0));
  EXPECT_TRUE(States(*imperial).Checked);
  EXPECT_FALSE(States(*metric).Checked);
  EXPECT_EQ(sink.Count(imperial, TAccessibleEvent::StateChanged), 1);
  EXPECT_EQ(sink.Count(metric, TAccessibleEvent::StateChanged), 1);
}

// With a page size, the reported maximum is the highest position the page can reach, Max -
// PageSize + 1: 100 - 10 + 1 = 91, and 9 - 10 + 1 = 0 when the page covers the range.
TEST_F(StockAccessibleFixture, ScrollBarValueIsThePositionInTheReachableRange) {
  auto* bar = Add<TScrollBar>();
  struct Case {
    int min, max, page, small;
    double top;
  };
  const Case cases[] = {
      {0, 100, 0, 1, 100},  // no page: Max itself
      {0, 100, 10, 5, 91},  // the last page shows Max
      {-50, 50, 1, 2, 50},
      {0, 9, 10, 1, 0},  // the page holds the whole range
  };
  for (const Case& c : cases) {
    bar->SetPageSize(0);
    // The first two arguments are both c.min, which is why the reported Value equals Min in every
    // case.
    bar->SetParams(c.min, c.min, c.max);
    bar->SetPageSize(c.page);
    bar->SetSmallChange(c.small);
    TAccessibleRange range;
    ASSERT_TRUE(bar->AccessibleRange(range));
    EXPECT_EQ(range.Min, c.min);
    EXPECT_EQ(range.Max, c.top) << c.min << ".." << c.max << " page " << c.page;
    // The step reported is SmallChange.
    EXPECT_EQ(range.Step, c.small);
    EXPECT_EQ(range.Value, c.min);
  }
  bar->SetParams(0, 0, 100);
  bar->SetPageSize(10);
  int changes = 0;
  bar->SetOnChange([&](TObject*) { ++changes; });
  sink.Events.clear();
  // A fractional value is accepted and lands on position 40, with one OnChange and one
  // ValueChanged.
  EXPECT_TRUE(bar->SetAccessibleValue(40.4));
  EXPECT_EQ(bar->Position(), 40);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sink.Count(bar, TAccessibleEvent::ValueChanged), 1);
  EXPECT_TRUE(bar->SetAccessibleValue(1000));
  // Any value beyond the top is clamped to 91, the same reachable top as AccessibleRange reports.
  EXPECT_EQ(bar->Position(), 91) << "clamped to the reachable top";
  // NaN is refused and the position is left as it was.
  EXPECT_FALSE(bar->SetAccessibleValue(std::nan("")));
  EXPECT_EQ(bar->Position(), 91);
  // A new bar is horizontal; SetKind switches the orientation state it reports.
  EXPECT_TRUE(States(*bar).Horizontal);
  bar->SetKind(sbVertical);
  EXPECT_TRUE(States(*bar).Vertical);
}

TEST_F(StockAccessibleFixture, ListItemsArePartsWithTheirSelection) {
  auto* list = Add<TListBox>();
  list->SetHeight(80);
  list->Items().SetStrings({"mm", "cm", "m"});
  std::vector<TAccessibleNode> children;
  list->AccessibleChildren(children);
  // Each item is a part of the list itself, a node of the list and an index, not a child control.
  EXPECT_EQ(children, (std::vector<TAccessibleNode>{{list, 0}, {list, 1}, {list, 2}}));
  const TAccessiblePart cm = list->AccessiblePartInfo(1);
  EXPECT_EQ(cm.Role, TAccessibleRole::ListItem);
  EXPECT_EQ(cm.Name, "cm");
  EXPECT_TRUE(cm.Selectable);
  EXPECT_FALSE(cm.Selected);
  // A part's rectangle is the item's drawn rectangle.
  EXPECT_EQ(list->AccessiblePartRect(1), list->ItemRect(1));

  sink.Events.clear();
  // Setting the index from code sends one SelectionChanged and marks the part as selected.
  list->SetItemIndex(1);
  EXPECT_TRUE(list->AccessiblePartInfo(1).Selected);
  EXPECT_EQ(sink.Count(list, TAccessibleEvent::SelectionChanged), 1);
  int clicks = 0;
  list->SetOnClick([&](TObject*) { ++clicks; });
  // The part action behaves as a click on the item: it moves the selection, clears the old one,
  // fires OnClick once and adds a second SelectionChanged.
  EXPECT_TRUE(list->DoAccessiblePartAction(2)) << "as a click on the item";
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_FALSE(list->AccessiblePartInfo(1).Selected);
  EXPECT_TRUE(list->AccessiblePartInfo(2).Selected);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sink.Count(list, TAccessibleEvent::SelectionChanged), 2);

  list->SetMultiSelect(true);
  // With MultiSelect, several parts report Selected at once.
  list->SetSelected(0, true);
  list->SetSelected(2, true);
  EXPECT_TRUE(list->AccessiblePartInfo(0).Selected && list->AccessiblePartInfo(2).Selected);
  list->Items().Add("km");
  // Adding an item sends at least one ChildrenChanged, and the part count follows the items, 4
  // here.
  EXPECT_GE(sink.Count(list, TAccessibleEvent::ChildrenChanged), 1);
  EXPECT_EQ(list->AccessiblePartCount(), 4);
}

TEST_F(StockAccessibleFixture, ComboShowsItsListAsAChildWhileOpen) {
  auto* combo = Add<TComboBox>();
  combo->Items().SetStrings({"mm", "cm", "m"});
  combo->SetItemIndex(1);
  EXPECT_TRUE(States(*combo).Expandable);
  EXPECT_FALSE(States(*combo).Expanded);
  std::vector<TAccessibleNode> closed;
  combo->AccessibleChildren(closed);
  // While closed the only child is the combo's edit; its text is the current item, "cm".
  EXPECT_EQ(closed, (std::vector<TAccessibleNode>{{combo->Edit()}}));
  EXPECT_EQ(combo->AccessibleText(), "cm");

  EXPECT_EQ(combo->AccessibleActionName(0), "press");
  EXPECT_TRUE(combo->DoAccessibleAction(0));
  ASSERT_TRUE(combo->DroppedDown());
  TWinControl* list = combo->DropDownWindow();
  EXPECT_TRUE(States(*combo).Expanded);
  EXPECT_GE(sink.Count(combo, TAccessibleEvent::StateChanged), 1);
  std::vector<TAccessibleNode> open;
  combo->AccessibleChildren(open);
  // While open, the drop-down window joins the edit as a second child, reports the combo as its
  // parent, and lists the three items as parts with the current one selected.
  EXPECT_EQ(open, (std::vector<TAccessibleNode>{{combo->Edit()}, {list}}));
  EXPECT_EQ(list->AccessibleRole(), TAccessibleRole::List);
  EXPECT_EQ(list->AccessibleParent(), combo);
  ASSERT_EQ(list->AccessiblePartCount(), 3);
  EXPECT_EQ(list->AccessiblePartInfo(2).Name, "m");
  EXPECT_TRUE(list->AccessiblePartInfo(1).Selected) << "the current item is highlighted";

  // Choosing a part closes the list and sets the item index and text, as a click on that item
  // would.
  EXPECT_TRUE(list->DoAccessiblePartAction(2));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "m");
  EXPECT_FALSE(States(*combo).Expanded);
  EXPECT_TRUE(combo->DoAccessibleAction(0));
  // The press action toggles: open, then closed again.
  EXPECT_TRUE(combo->DoAccessibleAction(0)) << "the second press closes it";
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(StockAccessibleFixture, AnOpenPopupMenuIsAMenuOfItems) {
  auto* menu = new TPopupMenu(form);
  int opened = 0;
  menu->AddItem("&Open", [&](TObject*) { ++opened; });
  menu->AddItem("-");
  menu->AddItem("Save")->SetEnabled(false);
  menu->Popup(200, 200);
  ASSERT_TRUE(menu->IsOpen());
  TWinControl* window = menu->MenuWindow();
  EXPECT_EQ(window->AccessibleRole(), TAccessibleRole::Menu);
  // The menu window has no accessible parent; it is a window of its own.
  EXPECT_EQ(window->AccessibleParent(), nullptr) << "a window of its own, under the application";
  std::vector<TAccessibleNode> items;
  window->AccessibleChildren(items);
  ASSERT_EQ(items.size(), 3u);
  struct Case {
    TAccessibleRole role;
    std::string name, action;
    bool enabled;
  };
  // The separator has no name and no action and still counts as enabled; a disabled item keeps its
  // action name but reports Enabled false.
  const Case cases[] = {{TAccessibleRole::MenuItem, "Open", "click", true},
                        {TAccessibleRole::Separator, "", "", true},
                        {TAccessibleRole::MenuItem, "Save", "click", false}};
  for (int i = 0; i < 3; ++i) {
    const TAccessiblePart part = window->AccessiblePartInfo(i);
    EXPECT_EQ(part.Role, cases[i].role) << i;
    EXPECT_EQ(part.Name, cases[i].name) << i;
    EXPECT_EQ(part.Action, cases[i].action) << i;
    EXPECT_EQ(part.Enabled, cases[i].enabled) << i;
  }
  EXPECT_LT(window->AccessiblePartRect(0).Bottom, window->AccessiblePartRect(2).Top)
      << "each item where it is drawn, the separator between";
  // The separator and the disabled item both return false and leave the menu open.
  EXPECT_FALSE(window->DoAccessiblePartAction(1)) << "a separator does nothing";
  EXPECT_FALSE(window->DoAccessiblePartAction(2)) << "a disabled item does nothing";
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(window->DoAccessiblePartAction(0));
  EXPECT_FALSE(menu->IsOpen());
  tt::ProcessMessages();
  // The item's handler has run after ProcessMessages, and only once.
  EXPECT_EQ(opened, 1) << "the item ran once the menu closed";
}

TEST_F(StockAccessibleFixture, AMainMenuIsABarOfItemsThatDropTheirMenus) {
  auto* menu = new TMainMenu(form);
  TMenuItem* file = menu->AddItem("&File");
  auto item = [&](const std::string& caption, bool checked, bool radio) {
    auto* sub = new TMenuItem(file);
    sub->SetCaption(caption);
    sub->SetChecked(checked);
    sub->SetRadioItem(radio);
    file->Add(sub);
  };
  item("&Open", false, false);
  item("&Wrap", true, false);
  item("&Metres", false, true);
  menu->AddItem("&Help")->SetEnabled(false);
  form->SetMenu(menu);
  tt::ProcessMessages();
  TWinControl* bar = form->MenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->AccessibleRole(), TAccessibleRole::MenuBar);
  ASSERT_EQ(bar->AccessiblePartCount(), 2);
  EXPECT_EQ(bar->AccessiblePartInfo(0).Name, "File");
  // Top-level items are parts of the bar, their captions without accelerator marks; the disabled
  // Help item refuses the action.
  EXPECT_FALSE(bar->AccessiblePartInfo(1).Enabled);
  EXPECT_FALSE(bar->DoAccessiblePartAction(1)) << "a disabled item drops nothing";

  ASSERT_TRUE(bar->DoAccessiblePartAction(0));
  tt::ProcessMessages();
  // The dropped item is reported as the bar's selected part.
  EXPECT_TRUE(bar->AccessiblePartInfo(0).Selected);
  TWinControl* drop = nullptr;
  // The open File menu is found as a visible top-level window with the Menu role other than the
  // form; if several match, the last one wins.
  for (TWinControl* w : TopLevelWindows())
    if (w != form && w->Visible() && w->AccessibleRole() == TAccessibleRole::Menu) drop = w;
  ASSERT_NE(drop, nullptr) << "the File menu is open";
  struct Case {
    TAccessibleRole role;
    bool checkable, checked;
  };
  const Case cases[] = {{TAccessibleRole::MenuItem, false, false},
                        {TAccessibleRole::CheckMenuItem, true, true},
                        {TAccessibleRole::CheckMenuItem, true, false}};
  for (int i = 0; i < 3; ++i) {
    const TAccessiblePart part = drop->AccessiblePartInfo(i);
    EXPECT_EQ(part.Role, cases[i].role) << i;
    EXPECT_EQ(part.Checkable, cases[i].checkable) << i;
    EXPECT_EQ(part.Checked, cases[i].checked) << i;
  }
  // Acting on the same bar item again closes its menu.
  ASSERT_TRUE(bar->DoAccessiblePartAction(0)) << "a second time closes it";
  tt::ProcessMessages();
  EXPECT_FALSE(drop->Visible());
}

TEST_F(StockAccessibleFixture, ChildrenComingAndGoingAreTold) {
  sink.Events.clear();
  auto* button = Add<TButton>();
  // Adding a control sends one ChildrenChanged to its parent.
  EXPECT_EQ(sink.Count(form, TAccessibleEvent::ChildrenChanged), 1);
  button->Hide();
  // Hiding sends a StateChanged on the control itself, not a children change on the form.
  EXPECT_EQ(sink.Count(button, TAccessibleEvent::StateChanged), 1);
  auto* group = Add<TGroupBox>(40);
  button->SetParent(group);
  // Three on the form: the button added, the group added, and the button leaving it for the group;
  // the group gets one for the button arriving.
  EXPECT_EQ(sink.Count(form, TAccessibleEvent::ChildrenChanged), 3) << "added, the group; left";
  EXPECT_EQ(sink.Count(group, TAccessibleEvent::ChildrenChanged), 1);
  // The address is kept before the delete so the check below compares pointers only and never
  // reads the freed control.
  TControl* gone = button;
  delete button;
  EXPECT_NE(std::find(sink.Gone.begin(), sink.Gone.end(), gone), sink.Gone.end());
}

}  // namespace
