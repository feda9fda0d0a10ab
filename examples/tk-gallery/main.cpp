// tk-gallery: the toolkit's stock controls in their states, to look at. With a display it runs
// in a real window; without one (or with an output path given) it renders the form headless to
// a PNG and says where.

#include <cstdio>
#include <exception>
#include <string>

#include "tk/accessibility/Accessibility.h"
#include "tk/app/Application.h"
#include "tk/app/ApplicationScope.h"
#include "tk/app/Resources.h"
#include "tk/backends/BackendFactory.h"
#include "tk/controls/Button.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/Edit.h"
#include "tk/controls/Form.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Label.h"
#include "tk/controls/ListBox.h"
#include "tk/controls/MainMenu.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/RadioGroup.h"
#include "tk/controls/ScrollBar.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/TrackBar.h"
#include "tk/controls/UpDown.h"
#include "tk/window/ScreenShot.h"

namespace {

struct TTrackBarSetup {
  int Left, Top;
  tk::TTrackBarOrientation Orientation;
  tk::TTickMark TickMarks;
  tk::TTickStyle TickStyle = tk::tsAuto;
  std::int32_t Position = 3;
  bool Enabled = true;
  bool SliderVisible = true;
};

// Track bars in both orientations with every tick setting, disabled, without a slider, and
// the popup's configuration (0..1000, a tick every 50, thumb length 15, ticks on top).
tk::TTrackBar* BuildTrackBars(tk::TForm* form) {
  const TTrackBarSetup setups[] = {
      {8, 8, tk::trHorizontal, tk::tmBottomRight},
      {166, 8, tk::trHorizontal, tk::tmTopLeft},
      {324, 8, tk::trHorizontal, tk::tmBoth},
      {482, 8, tk::trHorizontal, tk::tmBottomRight, tk::tsNone},
      {166, 61, tk::trHorizontal, tk::tmBottomRight, tk::tsAuto, 7, false},
      {324, 61, tk::trHorizontal, tk::tmBoth, tk::tsAuto, 5, true, false},
      {8, 122, tk::trVertical, tk::tmBottomRight},
      {61, 122, tk::trVertical, tk::tmTopLeft},
      {114, 122, tk::trVertical, tk::tmBoth},
      {167, 122, tk::trVertical, tk::tmBottomRight, tk::tsAuto, 6, false},
  };
  tk::TTrackBar* first = nullptr;
  int number = 1;
  for (const TTrackBarSetup& s : setups) {
    auto* bar = new tk::TTrackBar(form);
    bar->SetParent(form);
    // Controls without a caption are named for screen readers.
    bar->SetAccessibleName("Track bar " + std::to_string(number++));
    bar->SetLeft(s.Left);
    bar->SetTop(s.Top);
    bar->SetOrientation(s.Orientation);
    bar->SetTickMarks(s.TickMarks);
    bar->SetTickStyle(s.TickStyle);
    bar->SetPosition(s.Position);
    bar->SetEnabled(s.Enabled);
    bar->SetSliderVisible(s.SliderVisible);
    if (!first) first = bar;
  }
  // The focused one (the first, given the focus below) and the popup's track bar.
  auto* popup = new tk::TTrackBar(form);
  popup->SetParent(form);
  popup->SetAccessibleName("Popup track bar");
  popup->SetBounds(8, 61, 150, 45);
  popup->SetMax(1000);
  popup->SetFrequency(50);
  popup->SetTabStop(false);
  popup->SetBounds(240, 130, 140, 25);
  popup->SetThumbLength(15);
  popup->SetTickMarks(tk::tmTopLeft);
  popup->SetPosition(500);
  auto* popupVertical = new tk::TTrackBar(form);
  popupVertical->SetParent(form);
  popupVertical->SetAccessibleName("Vertical popup track bar");
  popupVertical->SetMax(1000);
  popupVertical->SetFrequency(50);
  popupVertical->SetTabStop(false);
  popupVertical->SetOrientation(tk::trVertical);
  popupVertical->SetBounds(400, 122, 25, 140);
  popupVertical->SetThumbLength(15);
  popupVertical->SetTickMarks(tk::tmTopLeft);
  popupVertical->SetPosition(250);
  return first;
}

// Shows a button or an arrow held down, as if the left button had been pressed at (x, y) and
// not released yet. The control gives up capturing the mouse for that, so that the next one
// held does not take the capture (and with it the press) away; a click on it in a real window
// releases it.
void HoldDown(tk::TControl* control, int x, int y) {
  control->SetControlStyle(control->ControlStyle() & ~tk::csCaptureMouse);
  control->Perform(tk::WM_LBUTTONDOWN, 0, tk::MakeMouseLParam(x, y));
}

// Speed buttons with the drop button's glyphs: up, held down, latched Down in a group,
// disabled, the other glyph, and a wider one with a caption, up and Down.
void BuildSpeedButtons(tk::TForm* form, int top) {
  struct TButtonSetup {
    int Left, Width;
    const char* Glyph;
    const char* Caption;
    bool Pressed, Down, Enabled;
  };
  const TButtonSetup setups[] = {
      {8, 23, "DropDown", "", false, false, true},
      {36, 23, "DropDown", "", true, false, true},
      {64, 23, "DropDown", "", false, true, true},
      {92, 23, "DropDown", "", false, false, false},
      {120, 23, "DropLeft", "", false, false, true},
      {148, 23, "DropLeft", "", false, false, false},
      {176, 60, "DropDown", "Open", false, false, true},
      {241, 60, "DropDown", "Open", false, true, true},
      {306, 60, "DropDown", "Open", false, false, false},
  };
  int group = 1;
  for (const TButtonSetup& s : setups) {
    auto* button = new tk::TSpeedButton(form);
    button->SetParent(form);
    button->SetBounds(s.Left, top, s.Width, 22);
    button->SetGlyph(tk::LoadBitmap(tk::HInstance, s.Glyph));
    button->SetCaption(s.Caption);
    if (!*s.Caption) button->SetAccessibleName(std::string(s.Glyph) + " " + std::to_string(group));
    button->SetGroupIndex(group++);
    button->SetAllowAllUp(true);
    button->SetDown(s.Down);
    button->SetEnabled(s.Enabled);
    if (s.Pressed) HoldDown(button, 5, 5);
  }
}

// Up-downs: vertical up, with the up arrow held, disabled, at the spin edit's 13 x 17 and a
// large one; horizontal up, with the right arrow held, disabled.
void BuildUpDowns(tk::TForm* form, int top) {
  struct TUpDownSetup {
    int Left, Width, Height;
    tk::TUDOrientation Orientation;
    bool Pressed, Enabled;
  };
  const TUpDownSetup setups[] = {
      {380, 16, 24, tk::udVertical, false, true},  {402, 16, 24, tk::udVertical, true, true},
      {424, 16, 24, tk::udVertical, false, false}, {446, 13, 17, tk::udVertical, false, true},
      {465, 24, 40, tk::udVertical, false, true},  {495, 32, 16, tk::udHorizontal, false, true},
      {533, 32, 16, tk::udHorizontal, true, true}, {571, 32, 16, tk::udHorizontal, false, false},
  };
  // The first up-down's position, shown on a caption beside the row, as it steps.
  auto* shown = new tk::TSpeedButton(form);
  shown->SetParent(form);
  shown->SetBounds(380, top + 28, 40, 22);
  shown->SetCaption("50");
  bool first = true;
  int number = 1;
  for (const TUpDownSetup& s : setups) {
    auto* updown = new tk::TUpDown(form);
    updown->SetAccessibleName("Up-down " + std::to_string(number++));
    if (first) {
      updown->SetOnClick([updown, shown](tk::TObject*, tk::TUDBtnType) {
        shown->SetCaption(std::to_string(updown->Position()));
      });
      first = false;
    }
    updown->SetParent(form);
    updown->SetOrientation(s.Orientation);
    updown->SetBounds(s.Left, top, s.Width, s.Height);
    updown->SetPosition(50);
    updown->SetEnabled(s.Enabled);
    // Held in the gallery only to be looked at: no steps while it stays down.
    if (s.Pressed) {
      updown->SetIncrement(0);
      const tk::TRect r = updown->ArrowRect(tk::btNext);
      HoldDown(updown, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
  }
}

// Scroll bars: horizontal, with the right arrow held, with the track paged, disabled; vertical
// with a page; list boxes: one that scrolls with a selection, a multiple selection, disabled, and
// owner-drawn swatches; combo boxes: with an edit, the list style, disabled.
void BuildLists(tk::TForm* form, int top) {
  struct TBarSetup {
    int Left, Top, Width, Height;
    tk::TScrollBarKind Kind;
    int Position, PageSize;
    bool Enabled;
  };
  const TBarSetup bars[] = {
      {8, top, 150, 16, tk::sbHorizontal, 30, 0, true},
      {8, top + 22, 150, 16, tk::sbHorizontal, 60, 0, true},
      {8, top + 44, 150, 16, tk::sbHorizontal, 20, 25, true},
      {8, top + 66, 150, 16, tk::sbHorizontal, 50, 0, false},
      {166, top, 16, 97, tk::sbVertical, 40, 20, true},
  };
  int index = 0;
  for (const TBarSetup& b : bars) {
    auto* bar = new tk::TScrollBar(form);
    bar->SetParent(form);
    bar->SetKind(b.Kind);
    bar->SetBounds(b.Left, b.Top, b.Width, b.Height);
    bar->SetPageSize(b.PageSize);
    bar->SetPosition(b.Position);
    bar->SetEnabled(b.Enabled);
    bar->SetTabStop(false);
    if (index == 1) HoldDown(bar, b.Width - 8, 8);
    if (index == 2) {
      bar->SetLargeChange(0);  // held on the track without moving, to show the paged look
      HoldDown(bar, b.Width - 30, 8);
    }
    ++index;
  }
  const char* const units[] = {"millimetre", "centimetre", "metre", "kilometre",    "inch",
                               "foot",       "yard",       "mile",  "nautical mile"};
  auto addList = [&](int left, int count) {
    auto* list = new tk::TListBox(form);
    list->SetParent(form);
    list->SetBounds(left, top, 110, 97);
    list->SetTabStop(false);
    for (int i = 0; i < count; ++i) list->Items().Add(units[i]);
    return list;
  };
  addList(190, 9)->SetItemIndex(2);
  auto* multi = addList(306, 5);
  multi->SetMultiSelect(true);
  multi->SetSelected(1, true);
  multi->SetSelected(3, true);
  auto* disabled = addList(422, 5);
  disabled->SetItemIndex(1);
  disabled->SetEnabled(false);
  auto* swatches = addList(538, 4);
  swatches->SetWidth(94);
  swatches->SetStyle(tk::lbOwnerDrawFixed);
  swatches->SetItemHeight(20);
  swatches->SetItemIndex(0);
  swatches->SetOnDrawItem([swatches](tk::TObject*, int i, const tk::TRect& r, tk::TOwnerDrawState) {
    static const tk::TColor colours[] = {tk::clRed, tk::clGreen, tk::clBlue, tk::clYellow};
    tk::TCanvas& canvas = swatches->Canvas();
    canvas.FillRect(r);
    const tk::TColor background = canvas.Brush().Color();
    canvas.Brush().SetColor(colours[i % 4]);
    canvas.FillRect({r.Left + 3, r.Top + 3, r.Left + 17, r.Bottom - 3});
    canvas.Brush().SetColor(background);
    canvas.Brush().SetStyle(tk::bsClear);
    canvas.TextOut(r.Left + 22, r.Top + 3, swatches->Items()[i]);
    canvas.Brush().SetStyle(tk::bsSolid);
  });
  swatches->Items().SetStrings({"red", "green", "blue", "yellow"});
  const int comboTop = top + 104;
  auto addCombo = [&](int left, tk::TComboBoxStyle style) {
    auto* combo = new tk::TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(left, comboTop, 145, combo->Height());
    combo->SetStyle(style);
    combo->SetTabStop(false);
    for (int i = 0; i < 9; ++i) combo->Items().Add(units[i]);
    return combo;
  };
  addCombo(8, tk::csDropDown)->SetText("12 furlongs");
  addCombo(161, tk::csDropDownList)->SetItemIndex(2);
  auto* off = addCombo(314, tk::csDropDownList);
  off->SetItemIndex(4);
  off->SetEnabled(false);
}

// Labels, edits, buttons, check boxes and radio buttons in their states: a label with an
// accelerator for the edit beside it, a disabled one; an edit, a password edit, a disabled one;
// the Default button, a plain one held down, a disabled one; check boxes unchecked, checked,
// grayed, held down, disabled; radio buttons in a group box, one checked, one disabled.
void BuildStandardControls(tk::TForm* form, int top) {
  auto place = [form](tk::TControl* c, int left, int y, int width, int height) {
    c->SetParent(form);
    c->SetBounds(left, y, width, height);
  };
  auto* name = new tk::TEdit(form);
  place(name, 56, top, 100, 21);
  name->SetText("Edit");
  auto* label = new tk::TLabel(form);
  place(label, 8, top + 3, 40, 13);
  label->SetCaption("&Name:");
  label->SetFocusControl(name);
  auto* password = new tk::TEdit(form);
  place(password, 164, top, 100, 21);
  password->SetPasswordChar(U'*');
  password->SetText("secret");
  auto* disabledEdit = new tk::TEdit(form);
  place(disabledEdit, 272, top, 100, 21);
  disabledEdit->SetText("Disabled");
  disabledEdit->SetEnabled(false);
  auto* disabledLabel = new tk::TLabel(form);
  place(disabledLabel, 380, top + 3, 60, 13);
  disabledLabel->SetCaption("Dis&abled");
  disabledLabel->SetEnabled(false);

  const int row = top + 30;
  auto* ok = new tk::TButton(form);
  place(ok, 8, row, 75, 25);
  ok->SetCaption("OK");
  ok->SetDefault(true);
  auto* held = new tk::TButton(form);
  place(held, 91, row, 75, 25);
  held->SetCaption("&Pressed");
  HoldDown(held, 5, 5);
  auto* off = new tk::TButton(form);
  place(off, 174, row, 75, 25);
  off->SetCaption("Disabled");
  off->SetEnabled(false);

  struct TCheckSetup {
    const char* Caption;
    tk::TCheckBoxState State;
    bool Pressed, Enabled;
  };
  const TCheckSetup checks[] = {
      {"&Unchecked", tk::cbUnchecked, false, true}, {"&Checked", tk::cbChecked, false, true},
      {"&Grayed", tk::cbGrayed, false, true},       {"Pressed", tk::cbUnchecked, true, true},
      {"Disabled", tk::cbChecked, false, false},
  };
  int y = row + 33;
  for (const TCheckSetup& s : checks) {
    auto* box = new tk::TCheckBox(form);
    place(box, 8, y, 97, 17);
    box->SetCaption(s.Caption);
    box->SetAllowGrayed(true);
    box->SetState(s.State);
    box->SetEnabled(s.Enabled);
    if (s.Pressed) HoldDown(box, 5, 5);
    y += 20;
  }

  auto* group = new tk::TGroupBox(form);
  place(group, 120, row + 33, 150, 95);
  group->SetCaption("&Group");
  const char* radios[] = {"&First", "&Second", "Disabled"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new tk::TRadioButton(form);
    radio->SetParent(group);
    radio->SetBounds(10, 20 + i * 22, 120, 17);
    radio->SetCaption(radios[i]);
    radio->SetChecked(i == 1);
    radio->SetEnabled(i != 2);
  }

  // Radio groups: two columns with the second item chosen, and a disabled one.
  auto* units = new tk::TRadioGroup(form);
  place(units, 280, row + 33, 170, 95);
  units->SetCaption("&Units");
  units->SetColumns(2);
  units->Items().SetStrings({"mm", "cm", "m", "in", "ft", "yd"});
  units->SetItemIndex(1);
  auto* offGroup = new tk::TRadioGroup(form);
  place(offGroup, 460, row + 33, 160, 95);
  offGroup->SetCaption("Disabled");
  offGroup->Items().SetStrings({"One", "Two", "Three"});
  offGroup->SetItemIndex(0);
  offGroup->SetEnabled(false);
}

// A menu bar over everything else: check marks, radio items, shortcuts, a disabled item and a
// submenu wait in its menus.
void BuildMenu(tk::TForm* form) {
  auto* menu = new tk::TMainMenu(form);
  auto add = [form](tk::TMenuItem* parent, const char* caption, tk::TShortCut keys = 0) {
    auto* item = new tk::TMenuItem(form);
    item->SetCaption(caption);
    item->SetShortCut(keys);
    parent->Add(item);
    return item;
  };
  tk::TMenuItem* file = add(menu->Items(), "&File");
  add(file, "&New", tk::scCtrl + 'N');
  add(file, "&Open...", tk::scCtrl + 'O');
  add(file, "-");
  tk::TMenuItem* recent = add(file, "&Recent");
  add(recent, "&1 gallery.form");
  add(recent, "&2 converter.form");
  add(file, "-");
  add(file, "E&xit")->SetOnClick([form](tk::TObject*) { form->Close(); });
  tk::TMenuItem* edit = add(menu->Items(), "&Edit");
  add(edit, "&Undo", tk::scCtrl + 'Z')->SetEnabled(false);
  add(edit, "&Wrap lines")->SetChecked(true);
  add(edit, "-");
  for (const char* caption : {"&Metric", "&Imperial"}) {
    tk::TMenuItem* item = add(edit, caption);
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
  }
  edit->Items(3)->SetChecked(true);
  add(menu->Items(), "&Help");
  add(menu->Items()->Items(2), "&About", tk::VK_F1);
  // The bar lies above the client area: the window grows by it and the controls stay put.
  form->SetMenu(menu);
}

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  try {
    tk::TApplicationScope app;
    tk::Application->Initialize(tk::CreateDefaultBackend());
    tk::EnableAccessibility();
    tk::TForm* form = nullptr;
    tk::Application->CreateForm(form);
    form->SetCaption("tk gallery");
    form->SetBounds(100, 100, 640, 690);
    tk::TTrackBar* focused = BuildTrackBars(form);
    BuildSpeedButtons(form, 282);
    BuildUpDowns(form, 282);
    BuildLists(form, 340);
    BuildStandardControls(form, 480);
    BuildMenu(form);
    form->Show();
    focused->SetFocus();
    const bool headless = tk::Application->Backend().Name() == "headless";
    if (headless || argc > 1) {
      const std::string png = argc > 1 ? argv[1] : "tk-gallery.png";
      tk::Application->ProcessMessages();
      tk::SaveScreenShot(*form, png);
      std::printf("%s the gallery to %s\n", headless ? "No display: rendered" : "Rendered",
                  png.c_str());
    } else {
      tk::Application->Run();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tk-gallery: %s\n", e.what());
    code = 1;
  }
  return code;
}
