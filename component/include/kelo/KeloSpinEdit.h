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
#include <optional>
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
  /// The classic form constructor that reads no stored description; the spin edit creates its popup
  /// through it.
  static TPopupForm* CreateNew(tk::TComponent* owner) { return new TPopupForm(owner); }
  /// A window without a title, holding the slider.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::Window; }

  /// The class information of TPopupForm: its name and parent class, for the class registry.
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

  /// The class information of TKeloAGauge: its name and parent class (it publishes nothing of its
  /// own; the spin edit publishes the gauge's settings).
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  /// The bar's colour at the low end of the range (default clHighlight); the spin edit publishes it
  /// as GuageBeginColor.
  tk::TColor BeginColor() const { return FBeginColor; }
  /// Stores a different colour and invalidates the strip; an equal colour does nothing.
  void SetBeginColor(tk::TColor color);
  /// The bar's colour at the high end of the range (default clRed, 255); the spin edit publishes it
  /// as GuageEndColor. Its setter behaves as SetBeginColor.
  tk::TColor EndColor() const { return FEndColor; }
  /// Stores a different colour and invalidates the strip; an equal colour does nothing.
  void SetEndColor(tk::TColor color);
  /// The step that a drag on the strip or the popup snaps the value to; 0 (the default) does not
  /// snap. Setting it only stores it: nothing is redrawn.
  double IncrementGauge() const { return FIncrementGauge; }
  /// Stores the snapping step; nothing is redrawn.
  void SetIncrementGauge(double step) { FIncrementGauge = step; }
  /// The value from which a two-sided bar grows (default 0): a centre strictly inside the gauge's
  /// range draws the bar from it toward the value. The spin edit's setter repaints the strip.
  double AroundCenter() const { return FAroundCenter; }
  /// Stores the centre only; the spin edit's SetGaugeAroundCenter repaints too.
  void SetAroundCenter(double center) { FAroundCenter = center; }

  void Dispatch(tk::TMessage& message) override;
  /// Part of the spin button, which shows the value: not shown on its own.
  tk::TAccessibleRole AccessibleRole() const override { return tk::TAccessibleRole::None; }

 protected:
  /// Draws the strip from the current value, ranges and colours; it keeps nothing between paints.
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

// The property table keeps one row a line.
// clang-format off
/// A numeric spin edit: a one-line edit that holds a floating-point value as formatted text
/// ("5.00 mm"), with arrows that step it, a gauge strip along its bottom edge that shows it and
/// sets it by dragging, and a drop button that opens a popup track bar to sweep it.
///
/// \image html spin-unit.png "A spin edit with the unit mm at 62.5"
///
/// The value lives only in the text: Value parses it, SetValue clamps, formats and writes it. The
/// control owns its children (the button panel with the up-down and the drop button, the gauge and
/// the popup) and frees them with itself. Text is UTF-8; numbers use the locale's decimal
/// separator (tk::DecimalSeparator()).
///
/// \snippet getting-started/main.cpp code
///
/// **Published properties** (form descriptions store them in this order; a property with no
/// declared default is stored when it is not 0, not empty, or, for a Boolean, always):
///
/// | Property | Type | Default | Stored | What it does |
/// | --- | --- | --- | --- | --- |
/// | EditorEnabled | bool | false | always | allows cut and paste (typing, copying and stepping are never gated) |
/// | ValueUnit | string | empty | when not empty | text shown after the number; setting it writes Value again in the new form |
/// | Increment | double | 1 | when not 0 (so also at its default 1) | step of the arrows and the Up and Down keys |
/// | IncrementGauge | double | 0 | when not 0 | step that gauge and popup drags snap to; 0 does not snap |
/// | GaugeAroundCenter | double | 0 | when not 0 | centre of a two-sided gauge; repaints the gauge |
/// | MaxValue | double | 100 | when not 0 (so also at its default 100) | upper bound of Value; lowers Value into it |
/// | MinValue | double | 0 | when not 0 | lower bound of Value; raises Value into it |
/// | GaugeMaxValue | double | 0 | when not 0 | upper end of the gauge's range (both ends 0: MinValue..MaxValue) |
/// | GaugeMinValue | double | 0 | when not 0 | lower end of the gauge's range |
/// | Value | double | 0 | when not 0 | the number in the text: clamped, formatted and written; fires OnChange when it changed |
/// | GuageBeginColor | tk::TColor | clHighlight | when different | the bar's colour at the low end |
/// | GuageEndColor | tk::TColor | clRed (255) | when different | the bar's colour at the high end |
/// | TrackBarWidth | int | 150 | when different | the popup's length along its track, 50..300 |
/// | Precision | int | 2 | when different | decimals shown, -1 (general format) .. 6; writes Value again |
/// | TrackBarOrientation | tk::TTrackBarOrientation | trHorizontal | when different | the popup's direction, with the drop button's glyph |
/// | TrackBarEnabled | bool | true | when different | shows the drop button; hidden, the button panel narrows by its width |
/// | GuageHeight | int | 5 | when different | the gauge strip's height in pixels; lays the control out again |
///
/// It also publishes the edit's TabStop, Anchors, AutoSelect, AutoSize, Color, Constraints, Ctl3D,
/// DragCursor, DragMode, Enabled, Font, ParentColor, ParentCtl3D, ParentFont, ParentShowHint,
/// PopupMenu, ReadOnly, ShowHint, TabOrder and Visible, and the events OnChange, OnClick,
/// OnDblClick, OnDragDrop, OnDragOver, OnEndDrag, OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp,
/// OnMouseDown, OnMouseMove and OnMouseUp. The text itself is not stored: a description keeps the
/// value only as Value, read after the bounds and the unit. The constructor sets Cursor to crArrow,
/// so every stored spin edit carries Cursor, Increment and MaxValue unless they were changed.
///
/// \see \ref spin-edit-guide "The spin edit for its users"
class TKeloSpinEdit : public tk::TCustomEdit {
  // clang-format on
 public:
  /// Builds the whole control, children included, showing "0.00"; `owner` (normally the form)
  /// frees it.
  explicit TKeloSpinEdit(tk::TComponent* owner);
  /// Frees the children, each before the object that owns it.
  ~TKeloSpinEdit() override;

  /// The class information of TKeloSpinEdit: its name, parent class and the published properties
  /// above; register it before reading a form description that names the class.
  static const tk::TClassInfo& StaticClass();
  const tk::TClassInfo& ClassType() const override { return StaticClass(); }

  /// The value, published as Value (default 0, stored when not 0; the text itself is not stored).
  /// Parses the text. An empty text is replaced by FormatValue(0) and 0 is returned, unclamped; a
  /// text that does not parse is replaced by FormatValue(MinValue) and MinValue is returned. Those
  /// writes are ordinary text changes: with a unit, the change handling re-formats the written
  /// text through the clamp, so the text then shows the clamped value (an inverted range shows
  /// MaxValue) while the value returned is still 0 or MinValue.
  double Value();
  /// Clamps, formats and writes the text; when the requested value differs from the value read
  /// before, also repaints the gauge and fires OnChange (never while loading).
  void SetValue(double value);

  /// Lower bound of Value (default 0, stored when not 0). The bounds, the gauge's ends and
  /// Increment are finite numbers: their setters ignore NaN and the infinities, from code and from
  /// a form alike, so the text always shows a number and the range stays one the value can be
  /// clamped to.
  double MinValue() const { return FMinValue; }
  /// When different: stores the bound, raises Value into it and repaints the gauge.
  void SetMinValue(double value);
  /// Upper bound of Value (default 100, stored).
  double MaxValue() const { return FMaxValue; }
  /// When different: stores the bound, lowers Value into it and repaints the gauge.
  void SetMaxValue(double value);
  /// Lower end of the gauge's display range (default 0, stored when not 0). With both ends 0 the
  /// gauge shows MinValue..MaxValue.
  double GaugeMinValue() const { return FGaugeMinValue; }
  /// When different: stores it and repaints the gauge.
  void SetGaugeMinValue(double value);
  /// Upper end of the gauge's display range (default 0, stored when not 0).
  double GaugeMaxValue() const { return FGaugeMaxValue; }
  /// When different: stores it and repaints the gauge.
  void SetGaugeMaxValue(double value);
  /// The unit is stored as UTF-8, the edit's text encoding: a unit that is not valid UTF-8 is
  /// read as Windows-1252 (so "\xB0" "C" becomes "°C"; see UnitText.h), and ValueUnit returns
  /// the converted text.
  const std::string& ValueUnit() const { return FValueUnit; }
  /// Stores the unit and writes Value again, so that the text shows it (default empty, stored when
  /// not empty).
  void SetValueUnit(const std::string& unit);
  /// The step of the arrows and of the Up and Down keys (default 1, stored).
  double Increment() const { return FIncrement; }
  /// Stores a finite step; nothing else happens.
  void SetIncrement(double step) {
    if (std::isfinite(step)) FIncrement = step;
  }
  /// Decimals shown (default 2, stored when different); -1 is the general format.
  int Precision() const { return FPrecision; }
  /// Limited to -1 (general format) .. 6 decimals.
  void SetPrecision(int precision);
  /// The gauge strip's height in pixels (default 5, stored when different).
  /// Kept on purpose: GuageHeight, GuageBeginColor and GuageEndColor keep the published "Guage"
  /// spelling that form descriptions store. Pinned by SpinEditPublished.PropertiesInStorageOrder.
  int GuageHeight() const { return FGuageHeight; }
  /// Lays the children out again for the new strip height; the control itself is not resized
  /// until its next size change.
  void SetGuageHeight(int height);
  /// Permission to cut and paste; typing, copying, undo and stepping are never gated.
  bool EditorEnabled() const { return FEditorEnabled; }
  /// Stores the permission (default false, always stored); nothing else happens.
  void SetEditorEnabled(bool enabled) { FEditorEnabled = enabled; }
  /// Whether the drop button, and with it the popup, is there (default true, stored when false).
  bool TrackBarEnabled() const { return FTrackBarEnabled; }
  /// Shows or hides the drop button and lays the control out again.
  void SetTrackBarEnabled(bool enabled);
  /// The popup's length along its track in pixels, limited to 50..300. Stored only: the popup
  /// takes it at the next ShowPopup or ApplyOrientation.
  int TrackBarWidth() const { return FTrackBarWidth; }
  /// Clamps to 50..300 and stores (default 150, stored when different).
  void SetTrackBarWidth(int width);
  /// Switches the track, the drop button's glyph and the popup's size at once.
  tk::TTrackBarOrientation TrackBarOrientation() const { return FTrackBarOrientation; }
  /// When different: stores it and applies it to the track, the glyph and the popup (default
  /// trHorizontal, stored when different).
  void SetTrackBarOrientation(tk::TTrackBarOrientation orientation);

  /// The gauge's snapping step, kept in the gauge (default 0: no snapping; stored when not 0).
  double IncrementGauge() const;
  /// Stores the step in the gauge; nothing is redrawn.
  void SetIncrementGauge(double step);
  /// The centre of a two-sided gauge, kept in the gauge (default 0, stored when not 0): a centre
  /// strictly inside the gauge's range makes the bar grow from it to either side.
  double GaugeAroundCenter() const;
  /// Stores the centre and repaints the gauge, also when unchanged.
  void SetGaugeAroundCenter(double center);
  /// The bar's colour at the low end, kept in the gauge (default clHighlight, stored when
  /// different).
  tk::TColor GuageBeginColor() const;
  /// When different: stores it in the gauge and invalidates the gauge.
  void SetGuageBeginColor(tk::TColor color);
  /// The bar's colour at the high end, kept in the gauge (default clRed, stored when different).
  tk::TColor GuageEndColor() const;
  /// When different: stores it in the gauge and invalidates the gauge.
  void SetGuageEndColor(tk::TColor color);

  /// The text routines, with this control's Precision, ValueUnit and the locale's separator.
  std::string FormatValue(double value) const;
  /// The text without the unit after the number, as parsing reads it.
  std::string StripUnit(const std::string& text) const;
  /// Throws tk::EConvertError when the text is not a number.
  double ParseValueText(const std::string& text) const;
  /// The value limited to MinValue..MaxValue (an inverted range gives MaxValue).
  double ClampValue(double value) const;

  /// One arrow step: Button btNext steps up, btPrev down. Sender is not used.
  void StepValue(tk::TObject* sender, TUDBtnType button);

  /// The children, for tests and tools; the control owns them.
  TKeloAGauge* Gauge() const { return FGauge; }
  /// The panel at the right edge that holds the up-down and the drop button.
  tk::TPanel* ButtonPanel() const { return FButtonPanel; }
  /// The up and down arrows; their position carries no value.
  tk::TUpDown* UpDown() const { return FUpDown; }
  /// The button that opens the popup while the left button is held on it.
  tk::TSpeedButton* DropButton() const { return FDropButton; }
  /// The popup window that holds the track bar.
  TPopupForm* Popup() const { return FPopup; }
  /// The track bar in the popup, over which the pointer sweeps the value.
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
  /// The up-down's two arrows and the drop button, as push buttons.
  void AccessibleChildren(std::vector<tk::TAccessibleNode>& out) const override;
  bool AccessibleRange(tk::TAccessibleRange& range) const override;
  /// Sets Value as the program would (clamped, OnChange); assistive technology calls it.
  bool SetAccessibleValue(double value) override;

 protected:
  /// The edit's window clips its children, so that the text never paints over the buttons or gauge.
  void CreateParams(tk::TCreateParams& params) override;
  /// Sets the formatting rectangle once the window exists.
  void CreateWnd() override;
  void Change() override;
  /// The standard context menu shows Cut and Paste disabled where the gate would drop them.
  bool CanCut() const override;
  /// False unless EditorEnabled is true and the edit is not ReadOnly.
  bool CanPaste() const override;
  /// Up and Down step the value (with any modifiers) and reach OnKeyDown as 0; other keys pass on.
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
  // The last text parsed by reading Value, with the unit and separator it was parsed under and
  // the result: a write's text is read by the write, the gauge's paint and the popup, and is
  // parsed once.
  struct TParsedText {
    std::string Text;
    std::string Unit;
    char Separator = 0;
    std::optional<double> Value;
  };
  TParsedText FParsed;
};

}  // namespace kelo
