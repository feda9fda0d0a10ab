// The published interface of the spin edit in storage order: form descriptions are written and
// read in this order, and each value read is applied through its writer at once. So the range is
// in place before Value, ValueUnit before Value, and Precision comes after them.

#include "kelo/KeloSpinEdit.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/IdentMaps.h"
#include "tk/window/FontProperties.h"

namespace kelo {

using namespace tk;

namespace {

using T = TKeloSpinEdit;

bool ColorStored(const TObject& o) {
  return !static_cast<const T&>(o).ParentColor();
}
bool Ctl3DStored(const TObject& o) {
  return !static_cast<const T&>(o).ParentCtl3D();
}
bool FontStored(const TObject& o) {
  return !static_cast<const T&>(o).ParentFont();
}
bool ShowHintStored(const TObject& o) {
  return !static_cast<const T&>(o).ParentShowHint();
}

// The limits of the control's size, stored as Constraints.MaxHeight and so on.
template <int TSizeConstraints::*Field>
TPropInfo ConstraintProperty(const char* name) {
  TPropInfo info;
  info.Name = name;
  info.Kind = TTypeKind::Integer;
  info.Default = TPropValue(std::int64_t{0});
  info.Get = [](TObject& o) {
    return TPropValue(std::int64_t{static_cast<T&>(o).Constraints().*Field});
  };
  info.Set = [](TObject& o, const TPropValue& v) {
    auto& control = static_cast<T&>(o);
    TSizeConstraints c = control.Constraints();
    c.*Field = static_cast<int>(std::get<std::int64_t>(v));
    control.SetConstraints(c);
  };
  return info;
}

TPropInfo ConstraintsProperty() {
  TPropInfo info;
  info.Name = "Constraints";
  info.Kind = TTypeKind::Class;
  info.SubProperties = {ConstraintProperty<&TSizeConstraints::MaxHeight>("MaxHeight"),
                        ConstraintProperty<&TSizeConstraints::MaxWidth>("MaxWidth"),
                        ConstraintProperty<&TSizeConstraints::MinHeight>("MinHeight"),
                        ConstraintProperty<&TSizeConstraints::MinWidth>("MinWidth")};
  return info;
}

// A reference to a popup menu of the form. Streams have no reference values yet, so it is never
// written; the control keeps the reference that code sets.
TPropInfo PopupMenuReference() {
  TPropInfo info;
  info.Name = "PopupMenu";
  info.Kind = TTypeKind::Class;
  info.Stored = [](const TObject&) { return false; };
  return info;
}

// The base edit's properties and events published again, each with the base's meaning and
// default; EditorEnabled is declared among them.
void RepublishedBeforePopupMenu(TPropertyList<T>& list) {
  list.Boolean("TabStop", &T::TabStop, &T::SetTabStop, true)
      .Set<TAnchors>("Anchors", &T::Anchors, &T::SetAnchors,
                     {"akLeft", "akTop", "akRight", "akBottom"}, kDefaultAnchors)
      .Boolean("AutoSelect", &T::AutoSelect, &T::SetAutoSelect, true)
      .Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, true)
      .Color<TColor>("Color", &T::Color, &T::SetColor, clWindow)
      .StoredIf(ColorStored);
}

void RepublishedFromCtl3DToParentShowHint(TPropertyList<T>& list) {
  list.Boolean("Ctl3D", &T::Ctl3D, &T::SetCtl3D, true)
      .StoredIf(Ctl3DStored)
      .Integer<TCursor>("DragCursor", &T::DragCursor, &T::SetDragCursor, crDrag)
      .Idents(CursorToIdent, IdentToCursor)
      .Enum<TDragMode>("DragMode", &T::DragMode, &T::SetDragMode, {"dmManual", "dmAutomatic"},
                       dmManual)
      // No declared default: written every time, also when False.
      .Boolean("EditorEnabled", &T::EditorEnabled, &T::SetEditorEnabled)
      .Boolean("Enabled", &T::Enabled, &T::SetEnabled, true)
      .Object<TFont>("Font", static_cast<TFont& (T::*)()>(&T::Font), FontProperties)
      .StoredIf(FontStored)
      .Boolean("ParentColor", &T::ParentColor, &T::SetParentColor, false)
      .Boolean("ParentCtl3D", &T::ParentCtl3D, &T::SetParentCtl3D, true)
      .Boolean("ParentFont", &T::ParentFont, &T::SetParentFont, true)
      .Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true);
}

void RepublishedAfterPopupMenu(TPropertyList<T>& list) {
  list.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false)
      .Boolean("ShowHint", &T::ShowHint, &T::SetShowHint)
      .StoredIf(ShowHintStored)
      .Integer<std::int32_t>("TabOrder", &T::TabOrder, &T::SetTabOrder, -1)
      .Boolean("Visible", &T::Visible, &T::SetVisible, true)
      .Event("OnChange")
      .Event("OnClick")
      .Event("OnDblClick")
      .Event("OnDragDrop")
      .Event("OnDragOver")
      .Event("OnEndDrag")
      .Event("OnEnter")
      .Event("OnExit")
      .Event("OnKeyDown")
      .Event("OnKeyPress")
      .Event("OnKeyUp")
      .Event("OnMouseDown")
      .Event("OnMouseMove")
      .Event("OnMouseUp");
}

// The control's own properties. Those without a declared default follow the toolkit's rules:
// floats are written when not 0, strings when not empty.
void OwnProperties(TPropertyList<T>& list) {
  list.String("ValueUnit", &T::ValueUnit, &T::SetValueUnit)
      .Float("Increment", &T::Increment, &T::SetIncrement)
      .Float("IncrementGauge", &T::IncrementGauge, &T::SetIncrementGauge)
      .Float("GaugeAroundCenter", &T::GaugeAroundCenter, &T::SetGaugeAroundCenter)
      .Float("MaxValue", &T::MaxValue, &T::SetMaxValue)
      .Float("MinValue", &T::MinValue, &T::SetMinValue)
      .Float("GaugeMaxValue", &T::GaugeMaxValue, &T::SetGaugeMaxValue)
      .Float("GaugeMinValue", &T::GaugeMinValue, &T::SetGaugeMinValue)
      .Float("Value", &T::Value, &T::SetValue)
      // Kept on purpose: "Guage", the spelling form descriptions store. Pinned by
      // SpinEditPublished.PropertiesInStorageOrder.
      .Color<TColor>("GuageBeginColor", &T::GuageBeginColor, &T::SetGuageBeginColor, clHighlight)
      .Color<TColor>("GuageEndColor", &T::GuageEndColor, &T::SetGuageEndColor, clRed)
      .Integer("TrackBarWidth", &T::TrackBarWidth, &T::SetTrackBarWidth, 150)
      .Integer("Precision", &T::Precision, &T::SetPrecision, 2)
      .Enum("TrackBarOrientation", &T::TrackBarOrientation, &T::SetTrackBarOrientation,
            {"trHorizontal", "trVertical"}, trHorizontal)
      .Boolean("TrackBarEnabled", &T::TrackBarEnabled, &T::SetTrackBarEnabled, true)
      .Integer("GuageHeight", &T::GuageHeight, &T::SetGuageHeight, 5);
}

}  // namespace

const TClassInfo& TKeloSpinEdit::StaticClass() {
  static const TClassInfo info(
      "TKeloSpinEdit", &TCustomEdit::StaticClass(), [](TComponent* owner) { return new T(owner); },
      [] {
        TPropertyList<T> head;
        RepublishedBeforePopupMenu(head);
        std::vector<TPropInfo> properties = head.Take();
        properties.push_back(ConstraintsProperty());
        TPropertyList<T> middle;
        RepublishedFromCtl3DToParentShowHint(middle);
        for (TPropInfo& p : middle.Take()) properties.push_back(std::move(p));
        properties.push_back(PopupMenuReference());
        TPropertyList<T> tail;
        RepublishedAfterPopupMenu(tail);
        OwnProperties(tail);
        for (TPropInfo& p : tail.Take()) properties.push_back(std::move(p));
        return properties;
      }());
  return info;
}

}  // namespace kelo
