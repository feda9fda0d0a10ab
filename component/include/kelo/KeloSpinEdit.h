#pragma once
/// \file
/// TKeloSpinEdit: a one-line edit that holds a floating-point value as formatted text, with a
/// gauge strip along its bottom edge (TKeloAGauge) that shows the value and sets it by dragging,
/// and a drop button that, while the left button is held on it, opens a borderless popup window
/// (TPopupForm) with a track bar over which the pointer sweeps the value.
///
/// The value lives nowhere but in the edit's text: reading Value parses the text, writing it
/// clamps, formats and writes the text.

#include <cmath>
#include <cstdint>
#include <string>

#include "tk/controls/CustomControl.h"
#include "tk/controls/CustomEdit.h"
#include "tk/controls/Form.h"
#include "tk/controls/Panel.h"
#include "tk/controls/SpeedButton.h"
#include "tk/controls/TrackBar.h"
#include "tk/controls/UpDown.h"
#include "tk/graphics/Bitmap.h"

namespace kelo {

/// Private message of the spin edit: puts the up-down arrows back to the middle of their range.
/// Kept on purpose: its number is $0A00, in the WM_USER range rather than among the toolkit's CM_
/// messages ($B000 on), as the control's description numbers it. Pinned by
/// SpinEditInput.StepFocusesSelectsAllAndPostsARecenter.
inline constexpr std::uint32_t CM_RECENTER = 0x0A00;

/// Which arrow a step comes from: the toolkit's up-down reports btNext for the up arrow and
/// btPrev for the down arrow.
using tk::btNext;
using tk::btPrev;
using tk::TUDBtnType;

class TKeloSpinEdit;

/// The popup window of the spin edit: a frameless tool window that stays above the others and is
/// placed on the desktop, so that its Left and Top are screen coordinates. It never takes the
/// focus; the spin edit keeps it while the popup is open.
class TPopupForm : public tk::TForm {
 public:
  /// A popup with no stored description.
  explicit TPopupForm(tk::TComponent* owner);
  static TPopupForm* CreateNew(tk::TComponent* owner) { return new TPopupForm(owner); }
  /// A window without a title, holding the slider.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::Window; }

  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

 protected:
  /// No caption, no frame, not a popup but a child (of the desktop), a topmost tool window.
  void CreateParams(tk::TCreateParams& params) override;
  /// Puts the new window on the desktop; runs each time the window is created.
  void CreateWnd() override;
};

/// The gauge strip: draws where the spin edit's value lies in a range, as a bar blended from
/// BeginColor to EndColor, and sets the value while the left button is pressed and dragged on it.
/// It reads the value, the ranges and the edit's colour at every paint and keeps no copy.
class TKeloAGauge : public tk::TCustomControl {
 public:
  /// The owner must be the spin edit that holds the gauge; any other class throws EInvalidCast.
  explicit TKeloAGauge(tk::TComponent* owner);

  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  tk::TColor BeginColor() const { return FBeginColor; }
  /// Stores a different colour and invalidates the strip; an equal colour does nothing.
  void SetBeginColor(tk::TColor color);
  tk::TColor EndColor() const { return FEndColor; }
  void SetEndColor(tk::TColor color);
  double IncrementGauge() const { return FIncrementGauge; }
  void SetIncrementGauge(double step) { FIncrementGauge = step; }
  double AroundCenter() const { return FAroundCenter; }
  void SetAroundCenter(double center) { FAroundCenter = center; }

  void Dispatch(tk::TMessage& message) override;
  /// Part of the spin button, which shows the value: not shown on its own.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::None; }

 protected:
  void Paint() override;

 private:
  // Sets the value from the pointer's client x (the signed 16-bit XPos of the mouse message)
  // while the capture is held; returns whether the message is to be passed on.
  bool ApplyPointer(int x);
  // The WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP steps; each returns whether the message
  // goes on to the inherited handling.
  bool PointerMoved(int x);
  bool PointerPressed(int x);
  bool PointerReleased(int x);

  TKeloSpinEdit* FEdit = nullptr;
  tk::TColor FBeginColor = tk::clHighlight;
  tk::TColor FEndColor = tk::clRed;
  double FIncrementGauge = 0;
  double FAroundCenter = 0;
  // The two bitmaps of the off-screen composition (used when the client rectangle is smaller
  // than the strip), kept from paint to paint: allocating them every time would cost more than
  // painting.
  tk::TBitmap FBackground;
  tk::TBitmap FDrawing;
};

class TKeloSpinEdit : public tk::TCustomEdit {
 public:
  explicit TKeloSpinEdit(tk::TComponent* owner);
  ~TKeloSpinEdit() override;

  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  /// Parses the text. An empty text is replaced by FormatValue(0) and 0 is returned, unclamped; a
  /// text that does not parse is replaced by FormatValue(MinValue) and MinValue is returned. Those
  /// writes are ordinary text changes: with a unit, the change handling re-formats the written
  /// text through the clamp, so the text then shows the clamped value (an inverted range shows
  /// MaxValue) while the value returned is still 0 or MinValue.
  double Value();
  /// Clamps, formats and writes the text; when the requested value differs from the value read
  /// before, also repaints the gauge and fires OnChange (never while loading).
  void SetValue(double value);

  /// The bounds, the gauge's ends and Increment are finite numbers: their setters ignore NaN and
  /// the infinities, from code and from a form alike, so the text always shows a number and the
  /// range stays one the value can be clamped to.
  double MinValue() const { return FMinValue; }
  void SetMinValue(double value);
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double value);
  double GaugeMinValue() const { return FGaugeMinValue; }
  void SetGaugeMinValue(double value);
  double GaugeMaxValue() const { return FGaugeMaxValue; }
  void SetGaugeMaxValue(double value);
  /// The unit is stored as UTF-8, the edit's text encoding: a unit that is not valid UTF-8 is
  /// read as Windows-1252 (so "\xB0" "C" becomes "°C"; see UnitText.h), and ValueUnit returns
  /// the converted text.
  const std::string& ValueUnit() const { return FValueUnit; }
  void SetValueUnit(const std::string& unit);
  double Increment() const { return FIncrement; }
  void SetIncrement(double step) {
    if (std::isfinite(step)) FIncrement = step;
  }
  int Precision() const { return FPrecision; }
  /// Limited to -1 (general format) .. 6 decimals.
  void SetPrecision(int precision);
  /// Kept on purpose: GuageHeight, GuageBeginColor and GuageEndColor keep the published "Guage"
  /// spelling that form descriptions store. Pinned by SpinEditPublished.PropertiesInStorageOrder.
  int GuageHeight() const { return FGuageHeight; }
  /// Lays the children out again for the new strip height; the control itself is not resized
  /// until its next size change.
  void SetGuageHeight(int height);
  /// Permission to cut and paste; typing, copying, undo and stepping are never gated.
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool enabled) { FEditorEnabled = enabled; }
  bool TrackBarEnabled() const { return FTrackBarEnabled; }
  /// Shows or hides the drop button and lays the control out again.
  void SetTrackBarEnabled(bool enabled);
  /// The popup's length along its track in pixels, limited to 50..300. Stored only: the popup
  /// takes it at the next ShowPopup or ApplyOrientation.
  int TrackBarWidth() const { return FTrackBarWidth; }
  void SetTrackBarWidth(int width);
  /// Switches the track, the drop button's glyph and the popup's size at once.
  tk::TTrackBarOrientation TrackBarOrientation() const { return FTrackBarOrientation; }
  void SetTrackBarOrientation(tk::TTrackBarOrientation orientation);

  double IncrementGauge() const;
  void SetIncrementGauge(double step);
  double GaugeAroundCenter() const;
  /// Stores the centre and repaints the gauge, also when unchanged.
  void SetGaugeAroundCenter(double center);
  tk::TColor GuageBeginColor() const;
  void SetGuageBeginColor(tk::TColor color);
  tk::TColor GuageEndColor() const;
  void SetGuageEndColor(tk::TColor color);

  /// The text routines, with this control's Precision, ValueUnit and the locale's separator.
  std::string FormatValue(double value) const;
  std::string StripUnit(const std::string& text) const;
  /// Throws tk::EConvertError when the text is not a number.
  double ParseValueText(const std::string& text) const;
  double ClampValue(double value) const;

  /// One arrow step: Button btNext steps up, btPrev down. Sender is not used.
  void StepValue(tk::TObject* sender, TUDBtnType button);

  /// The children, for tests and tools; the control owns them.
  TKeloAGauge* Gauge() const { return FGauge; }
  tk::TPanel* ButtonPanel() const { return FButtonPanel; }
  tk::TUpDown* UpDown() const { return FUpDown; }
  tk::TSpeedButton* DropButton() const { return FDropButton; }
  TPopupForm* Popup() const { return FPopup; }
  tk::TTrackBar* TrackBar() const { return FTrackBar; }
  /// The popup's size across its track: the track bar's default height less 10.
  int PopupThickness() const { return FPopupThickness; }
  /// Screen point of the last left-button press on the drop button.
  tk::TPoint DropOrigin() const { return FDropOrigin; }
  /// The least height that leaves room for one line of text and the gauge strip.
  int RequiredHeight() const;

  /// Places the children from the arguments before the control takes the new bounds, so every
  /// writer of the bounds (code, form reader, alignment) moves them too; the same bounds written
  /// again still place them anew.
  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(tk::TMessage& message) override;

  /// A spin button with the value interface (Value in MinValue..MaxValue by Increment) and the
  /// edit's text; its children are the up-down's two arrows and the drop button.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::SpinButton; }
  void AccessibleChildren(std::vector<tk::TAccessibleNode>& out) const override;
  bool AccessibleRange(tk::TAccessibleRange& range) const override;
  bool SetAccessibleValue(double value) override;

 protected:
  void CreateParams(tk::TCreateParams& params) override;
  void CreateWnd() override;
  void Change() override;
  /// The standard context menu shows Cut and Paste disabled where the gate would drop them.
  bool CanCut() const override;
  bool CanPaste() const override;
  void KeyDown(std::uint16_t& key, tk::TShiftState shift) override;

 private:
  // The formatting rectangle covers the whole client area and one row more: the children are
  // windows that the edit leaves unpainted, and text running under the buttons is hidden there.
  void UpdateEditRect();
  // Cut and paste requests pass only with EditorEnabled on a writable edit.
  bool ClipboardEditAllowed() const { return FEditorEnabled && !ReadOnly(); }
  // The WM_SIZE step: raises the control to RequiredHeight, or sets the formatting rectangle.
  void EnsureRequiredHeight();
  // The CM_EXIT step: clamps the typed value; false when a handler freed the control.
  bool ClampOnExit();
  // The CM_RECENTER step: the up-down back to the middle of its range.
  void Recenter();

  // The popup cycle: a left press on the drop button opens the popup with the thumb under the
  // pointer and latches the button; moves set the value; the left release (or the loss of the
  // capture) closes it.
  void ApplyOrientation();
  void ShowPopup();
  void PopupShow(tk::TObject* sender);
  void DropButtonMouseDown(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift,
                           int x, int y);
  void DropButtonMouseMove(tk::TObject* sender, tk::TShiftState shift, int x, int y);
  void DropButtonMouseUp(tk::TObject* sender, tk::TMouseButton button, tk::TShiftState shift, int x,
                         int y);
  void DropButtonCaptureLost();
  // Hides the popup and draws the drop button released.
  void CloseDropDown();
  tk::TRect TrackBarRect(std::uint32_t message);

  TPopupForm* FPopup = nullptr;
  tk::TTrackBar* FTrackBar = nullptr;
  TKeloAGauge* FGauge = nullptr;
  double FMinValue = 0;
  double FMaxValue = 100;
  double FGaugeMinValue = 0;
  double FGaugeMaxValue = 0;
  std::string FValueUnit;
  double FIncrement = 0;  // the constructor sets 1 as its last step
  bool FEditorEnabled = false;
  tk::TTrackBarOrientation FTrackBarOrientation = tk::trHorizontal;
  int FPrecision = 2;
  int FGuageHeight = 5;
  int FTrackBarWidth = 150;
  int FPopupThickness = 0;
  tk::TUpDown* FUpDown = nullptr;
  tk::TSpeedButton* FDropButton = nullptr;
  bool FTrackBarEnabled = true;
  tk::TPanel* FButtonPanel = nullptr;
  tk::TPoint FDropOrigin{0, 0};
};

}  // namespace kelo
