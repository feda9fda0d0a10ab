// A seeded random-interaction run: clicks, drags, keys, typed text, focus moves and property
// writes on a form of spin edits with different ranges, units and precisions, with handlers that
// free their own control (also while the focus moves), handlers that throw while a button is held
// and the pointer then leaves, and code that moves the capture during a drag. Invariants are
// checked after every event.
//
// Replay: MONKEY_SEED=<n> MONKEY_EVENTS=<count> component_tests --gtest_filter='Monkey.*'
// (a failure prints both, with the events that led to it). `make monkey EVENTS=100000` runs the
// long one under the sanitizers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kelo/KeloSpinEdit.h"
#include "kelo/ValueText.h"
#include "tk/app/Application.h"
#include "tk/controls/Button.h"
#include "tk/controls/CheckBox.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/GroupBox.h"
#include "tk/controls/Label.h"
#include "tk/controls/ListBox.h"
#include "tk/controls/MainMenu.h"
#include "tk/controls/RadioButton.h"
#include "tk/controls/RadioGroup.h"
#include "tk/controls/ScrollBar.h"
#include "tk/controls/UpDown.h"
#include "tk/core/ComponentTracker.h"
#include "tk/testing/Testing.h"

using namespace kelo;
namespace tt = tk::testing;

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoull(text, nullptr, 10);
}

// Every live monkey edit, so that a message reaching a freed one is caught even where the
// memory is not poisoned.
std::set<const void*>& LiveEdits() {
  static std::set<const void*> live;
  return live;
}

class TMonkeyEdit : public TKeloSpinEdit {
 public:
  explicit TMonkeyEdit(tk::TComponent* owner) : TKeloSpinEdit(owner) { LiveEdits().insert(this); }
  ~TMonkeyEdit() override { LiveEdits().erase(this); }
  void Dispatch(tk::TMessage& message) override {
    if (!LiveEdits().count(this)) {
      ADD_FAILURE() << "message " << message.Msg << " reached a freed spin edit";
      return;
    }
    TKeloSpinEdit::Dispatch(message);
  }
};

struct EditSetup {
  double minValue;
  double maxValue;
  int precision;
  const char* unit;
  double gaugeMin = 0;
  double gaugeMax = 0;
  double incrementGauge = 0;
};

// The ordinary cases, an inverted range, equal bounds (clamping off), general format, an 8-bit
// unit and a gauge with its own range and step.
const std::vector<EditSetup> kSetups = {
    {0, 100, 2, ""},
    {-50, 150, 1,
     "\xB0"
     "C"},
    {10, -10, 0, "mm"},
    {5, 5, -1, "N"},
    {0, 1e6, 6, "kg", -10, 10, 0.5},
    {-1e300, 1e300, 3, "%", 0, 0, std::numeric_limits<double>::infinity()},
};

// What the monkey's throwing handlers throw; the message loop reports it, and only it.
constexpr const char* kThrown = "monkey handler throws";

bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

class Monkey {
 public:
  Monkey(std::uint64_t seed, std::uint64_t events) : FRandom(seed), FEvents(events), FSeed(seed) {
    tk::Application->SetOnException([this](tk::TObject*, const std::exception& e) {
      if (FThrowing && std::string(e.what()) == kThrown) return;
      Fail("exception reached the message loop: ", e.what());
    });
    FForm->SetBounds(40, 40, 520, 420);
    FPlain->SetParent(FForm);
    FPlain->SetBounds(300, 20, 150, 21);
    CreateStockControls();
    FSlots.resize(kSetups.size());
    for (size_t i = 0; i < kSetups.size(); ++i) Create(i);
    CreateLists();
    FForm->Show();
    tt::ProcessMessages();
  }

  void Run() {
    for (FIndex = 0; FIndex < FEvents && !FFailed; ++FIndex) {
      TKeloSpinEdit* focusedBefore = FocusedEdit();
      std::unique_ptr<tk::TComponentTracker> watch;
      if (focusedBefore) watch = std::make_unique<tk::TComponentTracker>(focusedBefore);
      try {
        OneEvent();
      } catch (const std::exception& e) {
        Fail("exception escaped: ", e.what());
      }
      if (FFailed) break;
      FFreeing = false;
      if (focusedBefore && watch->Exists() && FocusedEdit() != focusedBefore)
        CheckClamped(*focusedBefore);
      CheckAll();
      CheckStockControls();
      FFreeing = true;
      for (size_t i = 0; i < FSlots.size(); ++i)
        if (!FSlots[i].edit || FSlots[i].alive->Deleted()) Create(i);
      CreateLists();
    }
  }

 private:
  struct Slot {
    TMonkeyEdit* edit = nullptr;
    std::unique_ptr<tk::TComponentTracker> alive;
  };

  // Reports a failure with everything needed to replay it.
  template <class... Parts>
  void Fail(const Parts&... parts) {
    FFailed = true;
    std::ostringstream what;
    (what << ... << parts);
    std::ostringstream recent;
    for (const std::string& e : FLog) recent << "\n  " << e;
    ADD_FAILURE() << what.str() << "\nMONKEY_SEED=" << FSeed << " MONKEY_EVENTS=" << FEvents
                  << ", at event " << FIndex << "; the last events:" << recent.str();
  }

  void Log(std::string text) {
    FLog.push_back(std::to_string(FIndex) + ": " + std::move(text));
    if (FLog.size() > 12) FLog.pop_front();
  }

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }
  bool Chance(int percent) { return Int(0, 99) < percent; }

  double AnyValue() {
    static const double special[] = {0,
                                     -0.0,
                                     1,
                                     -1,
                                     0.5,
                                     99.995,
                                     100,
                                     1e15,
                                     5e-5,
                                     1e300,
                                     -1e300,
                                     4.9e-324,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
    if (Chance(40)) return special[Int(0, std::size(special) - 1)];
    return std::uniform_real_distribution<double>(-200, 200)(FRandom);
  }

  // The form controls beside the spin edits: a label for the plain edit, radio buttons in a group
  // box, a check box with a grayed state, a Default and a Cancel button that toggle it.
  void CreateStockControls() {
    auto place = [this](tk::TControl* c, tk::TWinControl* parent, int x, int y, int w, int h,
                        const char* caption) {
      c->SetParent(parent);
      c->SetBounds(x, y, w, h);
      c->SetCaption(caption);
      FStock.push_back(c);
    };
    auto* label = new tk::TLabel(FForm);
    place(label, FForm, 260, 22, 36, 13, "&Plain");
    label->SetFocusControl(FPlain);
    FGroup = new tk::TGroupBox(FForm);
    place(FGroup, FForm, 300, 60, 200, 100, "&Group");
    const char* radios[] = {"&Alpha", "&Beta", "Gamma"};
    for (int i = 0; i < 3; ++i)
      place(new tk::TRadioButton(FForm), FGroup, 10, 18 + 24 * i, 150, 17, radios[i]);
    FCheck = new tk::TCheckBox(FForm);
    place(FCheck, FForm, 300, 170, 150, 17, "&Check");
    FCheck->SetAllowGrayed(true);
    auto* ok = new tk::TButton(FForm);
    place(ok, FForm, 300, 200, 75, 25, "&OK");
    ok->SetDefault(true);
    auto* cancel = new tk::TButton(FForm);
    place(cancel, FForm, 385, 200, 75, 25, "Cancel");
    cancel->SetCancel(true);
    ok->SetOnClick([this](tk::TObject*) { FCheck->SetChecked(!FCheck->Checked()); });
    cancel->SetOnClick([this](tk::TObject*) { FCheck->SetEnabled(!FCheck->Enabled()); });
    FUnits = new tk::TRadioGroup(FForm);
    place(FUnits, FForm, 300, 300, 200, 80, "&Units");
    FUnits->Items().SetStrings({"&mm", "&in", "&ft"});
    FUnits->SetColumns(2);
    CreateMenu();
  }

  // A menu bar: an item with a shortcut that toggles the check box, a submenu, a separator, a
  // disabled item and radio items.
  void CreateMenu() {
    auto* menu = new tk::TMainMenu(FForm);
    auto add = [this](tk::TMenuItem* parent, const char* caption, tk::TShortCut keys = 0) {
      auto* item = new tk::TMenuItem(FForm);
      item->SetCaption(caption);
      item->SetShortCut(keys);
      parent->Add(item);
      return item;
    };
    tk::TMenuItem* file = add(menu->Items(), "&File");
    add(file, "&Toggle", tk::scCtrl + 'T')->SetOnClick([this](tk::TObject*) {
      FCheck->SetChecked(!FCheck->Checked());
    });
    tk::TMenuItem* sub = add(file, "&Sub");
    add(sub, "&One");
    add(sub, "T&wo");
    add(file, "-");
    add(file, "&Disabled")->SetEnabled(false);
    tk::TMenuItem* radio = add(menu->Items(), "&Radio");
    for (const char* caption : {"&Left", "Ri&ght"}) {
      tk::TMenuItem* item = add(radio, caption);
      item->SetRadioItem(true);
      item->SetOnClick([item](tk::TObject*) { item->SetChecked(true); });
    }
    FForm->SetMenu(menu);
    FStock.push_back(FForm->MenuBar());
  }

  void CheckStockControls() {
    int checked = 0;
    for (int i = 0; i < FGroup->ControlCount(); ++i)
      if (auto* r = dynamic_cast<tk::TRadioButton*>(FGroup->Controls(i)); r && r->Checked())
        ++checked;
    if (checked > 1) Fail("radio buttons checked in one group: ", checked);
    if (FCheck->State() > tk::cbGrayed) Fail("check box state ", int(FCheck->State()));
    int units = 0;
    for (int i = 0; i < FUnits->Items().Count(); ++i)
      if (FUnits->Buttons(i)->Checked()) {
        ++units;
        if (i != FUnits->ItemIndex())
          Fail("radio group button ", i, " checked at ItemIndex ", FUnits->ItemIndex());
      }
    if (units > 1) Fail("radio group buttons checked: ", units);
    // The keyboard is held only by a menu that shows (a dropped menu or the selected bar).
    if (tk::TWinControl* capture = tk::GetKeyboardCapture(); capture && !capture->Visible())
      Fail("a hidden control holds the keyboard capture");
  }

  void Create(size_t i) {
    const EditSetup& s = kSetups[i];
    auto* e = new TMonkeyEdit(FForm);
    e->SetParent(FForm);
    e->SetBounds(20, 20 + static_cast<int>(i) * 60, 217, 28);
    e->SetMaxValue(1e308);
    e->SetMinValue(-1e308);
    e->SetValueUnit(s.unit);
    e->SetPrecision(s.precision);
    e->SetMaxValue(s.maxValue);
    e->SetMinValue(s.minValue);
    e->SetGaugeMinValue(s.gaugeMin);
    e->SetGaugeMaxValue(s.gaugeMax);
    e->SetIncrementGauge(s.incrementGauge);
    e->SetOnChange([this](tk::TObject* sender) {
      if (FThrowing && Chance(50)) throw std::runtime_error(kThrown);
      MaybeFree(sender, FFocusMoving ? 30 : 2);
    });
    e->SetOnExit([this](tk::TObject* sender) { MaybeFree(sender, 5); });
    e->SetOnEnter([this](tk::TObject* sender) { MaybeFree(sender, FFocusMoving ? 10 : 0); });
    e->SetOnKeyDown(
        [this](tk::TObject* sender, std::uint16_t&, tk::TShiftState) { MaybeFree(sender, 1); });
    FSlots[i].edit = e;
    FSlots[i].alive = std::make_unique<tk::TComponentTracker>(e);
  }

  // The handlers that free their own control.
  void MaybeFree(tk::TObject* sender, int percent) {
    if (!FFreeing || !Chance(percent)) return;
    Log("  handler frees " + std::to_string(reinterpret_cast<std::uintptr_t>(sender) % 10007));
    delete sender;
  }

  TMonkeyEdit* AnyEdit() {
    Slot& s = FSlots[static_cast<size_t>(Int(0, static_cast<int>(FSlots.size()) - 1))];
    return s.alive->Exists() ? s.edit : nullptr;
  }

  TKeloSpinEdit* FocusedEdit() const {
    for (const Slot& s : FSlots)
      if (s.alive->Exists() && s.edit->Focused()) return s.edit;
    return nullptr;
  }

  void PointAt(const tk::TControl& c, int& x, int& y) {
    const tk::TPoint p = tt::ScreenPoint(c, Int(-3, c.Width() + 2), Int(-3, c.Height() + 2));
    x = p.X;
    y = p.Y;
  }

  void OneEvent() {
    static const char* const kTyped[] = {"0",        "1",    "5",   "9",    "-",  ".",    ",",
                                         "e",        "E",    " ",   "m",    "x",  "12,5", "1e400",
                                         "\xC2\xB0", "\xB0", "NAN", "-INF", "  ", "007"};
    static const std::uint16_t kKeys[] = {tk::VK_UP,   tk::VK_DOWN,   tk::VK_LEFT, tk::VK_RIGHT,
                                          tk::VK_HOME, tk::VK_END,    tk::VK_BACK, tk::VK_DELETE,
                                          tk::VK_TAB,  tk::VK_RETURN, 'A',         'C',
                                          'V',         'X',           'Z'};
    TMonkeyEdit* e = AnyEdit();
    const int kind = Int(0, 22);
    int x = 0;
    int y = 0;
    switch (kind) {
      case 0:
      case 1: {  // a click somewhere on or near a control
        const tk::TControl* target = e ? static_cast<tk::TControl*>(e) : FPlain;
        if (e && Chance(50)) target = e->Gauge();
        PointAt(*target, x, y);
        Log("click " + std::to_string(x) + "," + std::to_string(y));
        tt::AdvanceClock(static_cast<std::uint64_t>(Int(0, 700)));
        tt::Click(x, y, Chance(85) ? tk::mbLeft : tk::mbRight);
        break;
      }
      case 2: {  // a drag, mostly along a gauge strip
        if (!e) break;
        PointAt(*e->Gauge(), x, y);
        Log("drag from " + std::to_string(x) + "," + std::to_string(y));
        tt::MouseDown(x, y);
        for (int n = Int(1, 6); n > 0; --n) {
          x += Int(-80, 80);
          y += Int(-4, 4);
          tt::MouseMove(x, y);
        }
        tt::MouseUp(x, y);
        break;
      }
      case 3:
      case 4:
      case 5: {
        const std::uint16_t key = kKeys[Int(0, std::size(kKeys) - 1)];
        const tk::TShiftState shift(static_cast<std::uint8_t>(
            (Chance(20) ? tk::ssShift : 0) | (key >= 'A' || Chance(10) ? tk::ssCtrl : 0)));
        Log("key " + std::to_string(key) + " shift " + std::to_string(shift.Bits()));
        tt::KeyPress(key, shift);
        break;
      }
      case 6:
      case 7:
      case 8: {
        const char* text = kTyped[Int(0, std::size(kTyped) - 1)];
        Log(std::string("type '") + text + "'");
        tt::TypeText(text);
        break;
      }
      case 9:
        if (!e || !e->CanFocus()) break;
        Log("focus");
        e->SetFocus();
        break;
      case 10: {
        if (!e) break;
        const double v = AnyValue();
        Log("SetValue " + std::to_string(v));
        e->SetValue(v);
        break;
      }
      case 11: {
        if (!e) break;
        const double v = AnyValue();
        const bool lower = Chance(50);
        Log(std::string(lower ? "SetMinValue " : "SetMaxValue ") + std::to_string(v));
        if (lower)
          e->SetMinValue(v);
        else
          e->SetMaxValue(v);
        break;
      }
      case 12: {
        if (!e) break;
        static const char* const kUnits[] = {"",
                                             "mm",
                                             "N",
                                             "\xB0"
                                             "C",
                                             "\xC2\xB5m",
                                             "%"};
        const int which = Int(0, 2);
        Log("setting " + std::to_string(which));
        if (which == 0) e->SetPrecision(Int(-3, 9));
        if (which == 1) e->SetValueUnit(kUnits[Int(0, std::size(kUnits) - 1)]);
        if (which == 2) e->SetIncrement(Chance(20) ? AnyValue() : Int(1, 20) / 4.0);
        break;
      }
      case 13: {
        if (!e) break;
        const int which = Int(0, 3);
        Log("gauge setting " + std::to_string(which));
        if (which == 0) e->SetIncrementGauge(Chance(30) ? AnyValue() : Int(0, 8) / 2.0);
        if (which == 1) e->SetGaugeMinValue(Chance(50) ? 0 : AnyValue());
        if (which == 2) e->SetGaugeMaxValue(Chance(50) ? 0 : AnyValue());
        if (which == 3) e->SetGaugeAroundCenter(AnyValue());
        break;
      }
      case 14: {
        if (!e) break;
        const bool visible = Chance(50);
        Log(visible ? "toggle enabled" : "toggle visible");
        if (visible)
          e->SetVisible(!e->Visible());
        else
          e->SetEnabled(!e->Enabled());
        break;
      }
      case 15:
        HoldWhileHandlersThrow(e);
        break;
      case 16:
        DragWhileCodeMovesTheCapture(e);
        break;
      case 17:
        MoveFocusWhileHandlersFree(e);
        break;
      case 18:
      case 19:
        ListEvent();
        break;
      case 20:
      case 21: {  // a click on a form control, or a dialog key
        if (Chance(50)) {
          PointAt(*FStock[static_cast<size_t>(Int(0, static_cast<int>(FStock.size()) - 1))], x, y);
          Log("stock click " + std::to_string(x) + "," + std::to_string(y));
          tt::Click(x, y);
        } else if (Chance(40)) {
          // The menu's keys: Alt alone, F10, moving, choosing, leaving, letters, a shortcut.
          static const std::uint16_t kMenuKeys[] = {
              tk::VK_MENU, tk::VK_F10,    tk::VK_LEFT,   tk::VK_RIGHT, tk::VK_DOWN,
              tk::VK_UP,   tk::VK_RETURN, tk::VK_ESCAPE, 'O',          'W',
              'S',         'T',           'L',           'G'};
          const std::uint16_t key = kMenuKeys[Int(0, std::size(kMenuKeys) - 1)];
          const tk::TShiftState shift =
              key == 'T' && Chance(50) ? tk::TShiftState(tk::ssCtrl) : tk::TShiftState();
          Log("menu key " + std::to_string(key));
          tt::KeyPress(key, shift);
        } else {
          static const std::uint16_t kDialogKeys[] = {
              tk::VK_SPACE, tk::VK_RETURN, tk::VK_ESCAPE, tk::VK_UP, 'A', 'B', 'C', 'G',
              'O',          'P',           'F',           'R',       'U', 'M', 'I'};
          const std::uint16_t key = kDialogKeys[Int(0, std::size(kDialogKeys) - 1)];
          const tk::TShiftState shift = key >= 'A' ? tk::TShiftState(tk::ssAlt) : tk::TShiftState();
          Log("dialog key " + std::to_string(key));
          tt::KeyPress(key, shift);
        }
        break;
      }
      default:
        Log("process messages");
        tt::ProcessMessages();
        break;
    }
    tt::ProcessMessages();
  }

  // A press on an arrow, the drop button or the gauge strip while OnChange throws, then the pointer
  // leaves and the button is released: afterwards nothing holds the capture, and the clock moves
  // no value (a repeat never outlives its press).
  void HoldWhileHandlersThrow(TMonkeyEdit* e) {
    if (!e || !NoMenuOpen()) return;
    const int part = Int(0, 2);
    tk::TControl* target = part == 0   ? static_cast<tk::TControl*>(e->UpDown())
                           : part == 1 ? static_cast<tk::TControl*>(e->DropButton())
                                       : static_cast<tk::TControl*>(e->Gauge());
    int x = 0, y = 0;
    PointAt(*target, x, y);
    const tk::TPoint away = tt::ScreenPoint(*FPlain, Int(0, 149), Int(0, 20));
    Log("hold " + std::to_string(part) + " at " + std::to_string(x) + "," + std::to_string(y) +
        " while handlers throw");
    FThrowing = true;
    tt::MouseDown(x, y);
    tt::AdvanceClock(static_cast<std::uint64_t>(Int(0, 600)));
    tt::MouseMove(away.X, away.Y, {tk::ssLeft});
    tt::MouseUp(away.X, away.Y);
    FThrowing = false;
    tt::ProcessMessages();
    if (tk::TControl* holder = tk::GetCaptureControl())
      Fail("a ", holder->ClassName(), " keeps the capture after the release");
    // Texts that a read of Value would repair are repaired first, with no handler freeing.
    const bool freeing = FFreeing;
    FFreeing = false;
    for (const Slot& s : FSlots)
      if (s.alive->Exists()) s.edit->Value();
    tt::ProcessMessages();
    const std::vector<std::string> before = Texts();
    tt::AdvanceClock(static_cast<std::uint64_t>(Int(100, 2000)));
    tt::ProcessMessages();
    if (Texts() != before) Fail("a value moved after the button was released");
    FFreeing = freeing;
  }

  // A drag on a gauge strip (or a drag-and-drop drag of a spin edit) during which code gives the
  // capture to another control: the release ends every capture.
  void DragWhileCodeMovesTheCapture(TMonkeyEdit* e) {
    if (!e || !NoMenuOpen()) return;
    int x = 0, y = 0;
    PointAt(*e->Gauge(), x, y);
    Log("drag from " + std::to_string(x) + "," + std::to_string(y) + " moving the capture");
    const tk::TComponentTracker alive(e);
    tt::MouseDown(x, y);
    // The press may have run a handler that freed the edit.
    if (alive.Exists() && Chance(30)) e->BeginDrag(Chance(50));
    for (int n = Int(1, 5); n > 0; --n) {
      x += Int(-80, 80);
      y += Int(-20, 20);
      tt::MouseMove(x, y, {tk::ssLeft});
      if (Chance(40)) {
        TMonkeyEdit* other = AnyEdit();
        tk::TControl* holder = !other       ? static_cast<tk::TControl*>(FPlain)
                               : Chance(50) ? static_cast<tk::TControl*>(other->Gauge())
                                            : static_cast<tk::TControl*>(FForm);
        Log("  capture to " + std::to_string(reinterpret_cast<std::uintptr_t>(holder) % 10007));
        tk::SetCaptureControl(holder);
      }
    }
    tt::MouseUp(x, y);
    tt::ProcessMessages();
    if (tk::TControl* holder = tk::GetCaptureControl())
      Fail("a ", holder->ClassName(), " keeps the capture after the drag");
  }

  // Focus moves (to a spin edit, to the plain edit, by Tab) while OnChange, OnEnter and OnExit
  // free their controls more often.
  void MoveFocusWhileHandlersFree(TMonkeyEdit* e) {
    const int how = Int(0, 2);
    Log("focus move " + std::to_string(how) + " while handlers free");
    FFocusMoving = true;
    if (how == 0 && e && e->CanFocus()) e->SetFocus();
    if (how == 1 && FPlain->CanFocus()) FPlain->SetFocus();
    if (how == 2)
      tt::KeyPress(tk::VK_TAB,
                   tk::TShiftState(static_cast<std::uint8_t>(Chance(50) ? tk::ssShift : 0)));
    FFocusMoving = false;
  }

  // A context menu opened by an earlier right click holds the capture while it is open; Escape
  // closes it, so that a capture left after the next release is the release's own.
  bool NoMenuOpen() {
    if (tk::GetCaptureControl()) tt::KeyPress(tk::VK_ESCAPE);
    return tk::GetCaptureControl() == nullptr;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Slot& s : FSlots) texts.push_back(s.alive->Exists() ? s.edit->Text() : "<freed>");
    return texts;
  }

  // Clamped as far as the text can show it: a bound with more decimals than Precision is written
  // rounded (MinValue 32.9024 with one decimal shows "32.9"), so the value read back may be the
  // clamped value formatted and parsed again. A clamp to an infinity (an inverted range whose
  // MaxValue is infinite) writes "-INF", which reads as the fallback, MinValue. A NaN bound is a
  // setting the control does not validate: every clamp then gives NaN, so it is not checked.
  void CheckClamped(TKeloSpinEdit& e) {
    if (std::isnan(e.MinValue()) || std::isnan(e.MaxValue())) return;
    const double v = e.Value();
    const auto shown = [&e](double x) {
      return kelo::ParseValueText(e.FormatValue(x), e.ValueUnit(), tk::DecimalSeparator());
    };
    const double clamped = e.ClampValue(v);
    std::vector<std::optional<double>> accepted = {clamped, shown(clamped)};
    if (!std::isfinite(clamped)) {
      accepted.emplace_back(e.MinValue());
      accepted.push_back(shown(e.MinValue()));
    }
    for (const std::optional<double>& a : accepted)
      if (a && Same(v, *a)) return;
    Fail("a control that lost the focus holds ", v, " outside ", e.MinValue(), "..", e.MaxValue(),
         " (text '", e.Text(), "')");
  }

  // The list-like controls, created again once a handler has freed one.
  void CreateLists() {
    if (!FListAlive || FListAlive->Deleted()) {
      FList = new tk::TListBox(FForm);
      FList->SetParent(FForm);
      FList->SetBounds(300, 60, 150, 90);
      FList->SetOnClick([this](tk::TObject* sender) { MaybeFree(sender, 2); });
      FListAlive = std::make_unique<tk::TComponentTracker>(FList);
    }
    if (!FComboAlive || FComboAlive->Deleted()) {
      FCombo = new tk::TComboBox(FForm);
      FCombo->SetParent(FForm);
      FCombo->SetBounds(300, 160, 150, 21);
      FCombo->SetOnChange([this](tk::TObject* sender) { MaybeFree(sender, 2); });
      FComboAlive = std::make_unique<tk::TComponentTracker>(FCombo);
    }
    if (!FBarAlive || FBarAlive->Deleted()) {
      FBar = new tk::TScrollBar(FForm);
      FBar->SetParent(FForm);
      FBar->SetBounds(300, 200, 150, 16);
      FBar->SetOnScroll([this](tk::TObject* sender, tk::TScrollCode, int& pos) {
        if (Chance(10)) pos = Int(-50, 150);
        MaybeFree(sender, 1);
      });
      FBarAlive = std::make_unique<tk::TComponentTracker>(FBar);
    }
  }

  // Pointer, keys and settings on the list box, the combo box or the scroll bar.
  void ListEvent() {
    static const char* const kItems[] = {"alpha", "Beta", "beta", "", "gamma", "\xC2\xB5m", "z"};
    tk::TControl* target = nullptr;
    const int which = Int(0, 2);
    if (which == 0 && FListAlive->Exists()) target = FList;
    if (which == 1 && FComboAlive->Exists()) target = FCombo;
    if (which == 2 && FBarAlive->Exists()) target = FBar;
    if (!target) return;
    tk::TStrings* items = which == 0 ? &FList->Items() : which == 1 ? &FCombo->Items() : nullptr;
    int x = 0;
    int y = 0;
    switch (Int(0, 7)) {
      case 0: {  // press, move and release, a held press now and then
        PointAt(*target, x, y);
        Log("list drag from " + std::to_string(x) + "," + std::to_string(y));
        // The button pressed is the one released: a right button left down would keep every
        // later capture past its release.
        const tk::TMouseButton button = Chance(85) ? tk::mbLeft : tk::mbRight;
        tt::MouseDown(x, y, button);
        if (Chance(30)) tt::AdvanceClock(static_cast<std::uint64_t>(Int(0, 900)));
        for (int n = Int(0, 3); n > 0; --n) tt::MouseMove(x + Int(-60, 60), y + Int(-60, 60));
        tt::MouseUp(x + Int(-5, 5), y + Int(-5, 5), button);
        break;
      }
      case 1: {
        Log("list items");
        if (!items) break;
        if (Chance(20)) {
          items->Clear();
        } else if (Chance(50) && items->Count() > 0) {
          items->Delete(Int(0, items->Count() - 1));
        } else {
          for (int n = Int(1, 12); n > 0; --n) items->Add(kItems[Int(0, std::size(kItems) - 1)]);
        }
        break;
      }
      case 2:
        Log("list index");
        if (which == 0) FList->SetItemIndex(Int(-2, FList->Count() + 1));
        if (which == 1) FCombo->SetItemIndex(Int(-2, FCombo->Count() + 1));
        if (which == 2) FBar->SetPosition(Int(-20, 120));
        break;
      case 3:
        Log("list setting");
        if (which == 0) {
          FList->SetMultiSelect(Chance(50));
          FList->SetExtendedSelect(Chance(50));
          FList->SetSorted(Chance(30));
          FList->SetTopIndex(Int(-2, 20));
        }
        if (which == 1) {
          FCombo->SetStyle(Chance(50) ? tk::csDropDown : tk::csDropDownList);
          FCombo->SetDropDownCount(Int(-1, 10));
          if (Chance(30)) FCombo->SetText(kItems[Int(0, std::size(kItems) - 1)]);
        }
        if (which == 2) {
          FBar->SetKind(Chance(50) ? tk::sbHorizontal : tk::sbVertical);
          FBar->SetPageSize(Int(-5, 150));
          FBar->SetMin(Int(-10, 10));
          FBar->SetMax(Int(-10, 200));
        }
        break;
      case 4:
        Log("list drop down");
        if (which == 1) FCombo->SetDroppedDown(!FCombo->DroppedDown());
        if (which != 1 && target->AsWinControl()->CanFocus()) target->AsWinControl()->SetFocus();
        break;
      case 5:
        Log("list wheel");
        target->Perform(
            tk::WM_MOUSEWHEEL,
            static_cast<tk::WPARAM>(static_cast<std::uint16_t>(Chance(50) ? 120 : -120)) << 16, 0);
        break;
      case 6:
        Log("list enabled");
        target->SetEnabled(!target->Enabled());
        break;
      default:
        if (target->AsWinControl()->CanFocus()) target->AsWinControl()->SetFocus();
        Log("list keys");
        for (int n = Int(1, 4); n > 0; --n) {
          static const std::uint16_t kListKeys[] = {tk::VK_UP,    tk::VK_DOWN,   tk::VK_PRIOR,
                                                    tk::VK_NEXT,  tk::VK_HOME,   tk::VK_END,
                                                    tk::VK_SPACE, tk::VK_ESCAPE, tk::VK_RETURN};
          const tk::TShiftState shift(static_cast<std::uint8_t>((Chance(20) ? tk::ssShift : 0) |
                                                                (Chance(15) ? tk::ssCtrl : 0) |
                                                                (Chance(15) ? tk::ssAlt : 0)));
          tt::KeyPress(kListKeys[Int(0, std::size(kListKeys) - 1)], shift);
          if (Chance(30)) tt::TypeText(kItems[Int(0, std::size(kItems) - 1)]);
        }
        break;
    }
  }

  void CheckLists() {
    if (FListAlive->Exists()) {
      const int n = FList->Count();
      if (FList->ItemIndex() < -1 || FList->ItemIndex() >= n)
        Fail("list ItemIndex ", FList->ItemIndex(), " of ", n);
      if (FList->TopIndex() < 0 || (n > 0 && FList->TopIndex() >= n) ||
          (n == 0 && FList->TopIndex() != 0))
        Fail("list TopIndex ", FList->TopIndex(), " of ", n);
    }
    if (FComboAlive->Exists()) {
      const int i = FCombo->ItemIndex();
      if (i < -1 || i >= FCombo->Count()) Fail("combo ItemIndex ", i, " of ", FCombo->Count());
      if (FCombo->Style() == tk::csDropDownList &&
          FCombo->Text() != (i < 0 ? std::string() : FCombo->Items()[i]))
        Fail("combo text '", FCombo->Text(), "' for item ", i);
    }
    if (FBarAlive->Exists()) {
      const int p = FBar->Position();
      const int limit = FBar->Max() - std::max(FBar->PageSize() - 1, 0);
      if (p < FBar->Min() || p > std::max(FBar->Min(), limit))
        Fail("scroll bar position ", p, " in ", FBar->Min(), "..", FBar->Max(), " page ",
             FBar->PageSize());
    }
  }

  void CheckAll() {
    CheckLists();
    for (const Slot& s : FSlots) {
      if (!s.alive->Exists()) continue;
      TKeloSpinEdit& e = *s.edit;
      const std::string text = e.Text();
      const std::optional<double> parsed =
          kelo::ParseValueText(text, e.ValueUnit(), tk::DecimalSeparator());
      const double expected = text.empty() ? 0 : parsed ? *parsed : e.MinValue();
      const double v = e.Value();
      if (!Same(v, expected)) Fail("Value() ", v, " for text '", text, "', expected ", expected);
      const std::string now = e.Text();
      if (!e.ValueUnit().empty()) {
        const std::string number = e.StripUnit(now);
        const std::string suffix = " " + e.ValueUnit();
        if (!number.empty() && number.back() >= '0' && number.back() <= '9' &&
            (now.size() < suffix.size() ||
             now.compare(now.size() - suffix.size(), suffix.size(), suffix) != 0))
          Fail("text '", now, "' does not end with '", suffix, "'");
      }
    }
  }

  tk::TForm* FForm = new tk::TForm(tk::Application);
  tk::TCustomEdit* FPlain = new tk::TCustomEdit(FForm);
  std::vector<tk::TControl*> FStock;
  tk::TGroupBox* FGroup = nullptr;
  tk::TCheckBox* FCheck = nullptr;
  tk::TRadioGroup* FUnits = nullptr;
  std::vector<Slot> FSlots;
  tk::TListBox* FList = nullptr;
  tk::TComboBox* FCombo = nullptr;
  tk::TScrollBar* FBar = nullptr;
  std::unique_ptr<tk::TComponentTracker> FListAlive;
  std::unique_ptr<tk::TComponentTracker> FComboAlive;
  std::unique_ptr<tk::TComponentTracker> FBarAlive;
  std::mt19937_64 FRandom;
  std::uint64_t FEvents;
  std::uint64_t FSeed;
  std::uint64_t FIndex = 0;
  std::deque<std::string> FLog;
  bool FFailed = false;
  bool FFreeing = true;
  bool FThrowing = false;
  bool FFocusMoving = false;
};

// Guards against crashes, escaped exceptions and broken value rules under random use.
TEST(Monkey, RandomEventsKeepTheInvariants) {
  const std::uint64_t seed = EnvNumber("MONKEY_SEED", 20261216);
  const std::uint64_t events = EnvNumber("MONKEY_EVENTS", 1500);
  tt::HeadlessApp app;
  Monkey monkey(seed, events);
  monkey.Run();
}

}  // namespace
