/*
 * Provides test classes for the form reader and writer. TTestEdit exposes one published property
 * of each kind. Each setter, and Loaded, appends an entry to the optional Log vector, recording
 * whether csLoading was set at that call, so tests can check the order of property assignment
 * against the loading state. TTestForm publishes three typed fields for the loaded children to
 * fill. TestClasses gives a registry that combines the stock classes with TTestEdit.
 */
#pragma once
// Classes for the form reader and writer tests: an edit with one published property of every
// kind that logs what its writers and Loaded see, and a form class with published fields.

#include <string>
#include <vector>

#include "tk/app/Application.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/TrackBar.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/FontProperties.h"

namespace formtest {

enum TKind : std::uint8_t { tkOne, tkTwo, tkThree };

class TTestEdit : public tk::TCustomEdit {
 public:
  explicit TTestEdit(tk::TComponent* owner) : tk::TCustomEdit(owner) {}
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  int Count() const { return FCount; }
  void SetCount(int v) {
    Note("Count");
    FCount = v;
  }
  std::int64_t Big() const { return FBig; }
  void SetBig(std::int64_t v) {
    Note("Big");
    FBig = v;
  }
  double Ratio() const { return FRatio; }
  void SetRatio(double v) {
    Note("Ratio");
    FRatio = v;
  }
  const std::string& Label() const { return FLabel; }
  void SetLabel(const std::string& v) {
    Note("Label");
    FLabel = v;
  }
  TKind Kind() const { return FKind; }
  void SetKind(TKind v) {
    Note("Kind");
    FKind = v;
  }
  std::uint8_t Flags() const { return FFlags; }
  void SetFlags(std::uint8_t v) {
    Note("Flags");
    FFlags = v;
  }
  bool Checked() const { return FChecked; }
  void SetChecked(bool v) {
    Note("Checked");
    FChecked = v;
  }
  tk::TColor Shade() const { return FShade; }
  void SetShade(tk::TColor v) {
    Note("Shade");
    FShade = v;
  }

  // "Name:loading" for each property writer and "Loaded:loading" for Loaded, in call order.
  std::vector<std::string>* Log = nullptr;

 protected:
  void Loaded() override {
    // The entry is pushed before the base Loaded runs, so its flag shows the state on entry, not
    // whatever the base call changes afterwards.
    if (Log) Log->push_back(Name() + ".Loaded:" + (HasState(tk::csLoading) ? "1" : "0"));
    tk::TCustomEdit::Loaded();
  }

 private:
  // Each setter calls this before it assigns, so every call is logged, even one that writes the
  // value already held.
  void Note(const char* what) {
    if (Log) Log->push_back(std::string(what) + ":" + (HasState(tk::csLoading) ? "1" : "0"));
  }
  int FCount = 0;
  std::int64_t FBig = 0;
  double FRatio = 0;
  std::string FLabel;
  TKind FKind = tkOne;
  std::uint8_t FFlags = 0;
  bool FChecked = false;
  // This starts equal to the default listed for Shade, as Count, Big, Kind and Flags start at
  // their listed defaults.
  tk::TColor FShade = tk::clWindow;
};

// The class info is built once, in a function-local static. The StoredIf predicate follows the
// Font entry and returns true only while ParentFont() is false. Set gives three names for the bits
// of the uint8_t Flags. OnChange is listed by name only.
inline const tk::TClassInfo& TTestEdit::StaticClass() {
  using T = TTestEdit;
  static const tk::TClassInfo info(
      "TTestEdit", &tk::TCustomEdit::StaticClass(),
      [](tk::TComponent* owner) { return new T(owner); },
      tk::TPropertyList<T>()
          .Integer("Count", &T::Count, &T::SetCount, 0)
          .Int64("Big", &T::Big, &T::SetBig, 0)
          .Float("Ratio", &T::Ratio, &T::SetRatio)
          .String("Label", &T::Label, &T::SetLabel)
          .Enum("Kind", &T::Kind, &T::SetKind, {"tkOne", "tkTwo", "tkThree"}, tkOne)
          .Set("Flags", &T::Flags, &T::SetFlags, {"sfA", "sfB", "sfC"}, 0)
          .Boolean("Checked", &T::Checked, &T::SetChecked)
          .Color("Shade", &T::Shade, &T::SetShade, tk::clWindow)
          .Object<tk::TFont>("Font", static_cast<tk::TFont& (T::*)()>(&T::Font), tk::FontProperties)
          .StoredIf([](const tk::TObject& o) { return !static_cast<const T&>(o).ParentFont(); })
          .Event("OnChange")
          .Take());
  return info;
}

// A form class as a program declares one: published fields bound by component name.
class TTestForm : public tk::TForm {
 public:
  explicit TTestForm(tk::TComponent* owner) : tk::TForm(owner) {}
  static const tk::TClassInfo& StaticClass() {
    // The property list is empty; only the three fields are listed, each with the member it
    // writes.
    static const tk::TClassInfo info(
        "TTestForm", &tk::TForm::StaticClass(),
        [](tk::TComponent* owner) { return new TTestForm(owner); }, {},
        tk::TFieldList<TTestForm>()
            .Field("Panel1", &TTestForm::Panel1)
            .Field("Edit1", &TTestForm::Edit1)
            .Field("TrackBar1", &TTestForm::TrackBar1)
            .Take());
    return info;
  }
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  tk::TPanel* Panel1 = nullptr;
  TTestEdit* Edit1 = nullptr;
  tk::TTrackBar* TrackBar1 = nullptr;
};

// Each call builds a new registry by value. TTestForm is not registered in it.
inline tk::TClassRegistry TestClasses() {
  tk::TClassRegistry classes;
  tk::RegisterStockClasses(classes);
  classes.Register(TTestEdit::StaticClass());
  return classes;
}

}  // namespace formtest
