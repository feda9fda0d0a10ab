/*
 * Implements TComboBox, an owner-drawn combo whose selection is FItemIndex into FItems, with a
 * TComboEdit child in csDropDown style and a lazily created TComboDropDown popup list.
 * Programmatic setters write text under FSettingText so the edit's change callback stays quiet,
 * while user paths (keys, wheel, typed letters, list choice) go through UserSelect, which raises
 * OnChange then OnSelect. Opening runs OnDropDown, then the popup captures mouse and keyboard;
 * choosing closes it, raising OnCloseUp, before the index comes back through ListChose. csSimple
 * is treated as csDropDown.
 */
#include "tk/controls/ComboBox.h"

#include <algorithm>
#include <utility>

#include "ArrowButton.h"
#include "Frame3D.h"
#include "ScrollBarPart.h"
#include "tk/controls/CustomEdit.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

const std::vector<std::string> kStyleNames{"csDropDown", "csSimple", "csDropDownList"};
// The Windows virtual-key code for F4, which toggles the list.
constexpr std::uint16_t kVkF4 = 0x73;

// The edit of a csDropDown combo: borderless inside the combo's field, handing the combo the
// keys that work the list.
class TComboEdit final : public TCustomEdit {
 public:
  TComboEdit(TComboBox& combo) : TCustomEdit(&combo), FCombo(combo) {}

 protected:
  // Drops the client edge and border so the edit sits flat inside the combo's own frame.
  void CreateParams(TCreateParams& params) override {
    TCustomEdit::CreateParams(params);
    params.ExStyle &= ~static_cast<std::uint32_t>(WS_EX_CLIENTEDGE);
    params.Style &= ~static_cast<std::uint32_t>(WS_BORDER);
  }
  // Keys the combo handles (arrows, page keys, F4, Alt+Up/Down) are zeroed so the edit doesn't
  // also act on them; Home and End fall through to the edit.
  void KeyDown(std::uint16_t& key, TShiftState shift) override {
    if (FCombo.HandleKey(key, shift)) {
      key = 0;
      return;
    }
    TCustomEdit::KeyDown(key, shift);
  }

 private:
  TComboBox& FCombo;
};

}  // namespace

// The open list: a popup below the combo that holds the pointer and the keyboard while open.
class TComboDropDown final : public TWinControl {
 public:
  // Made with no owner: the combo holds it through FDropDown. The bar state is computed on demand
  // from the current items, rows and FTop; with 20 items and DropDownCount 8 the range is {0, 19,
  // 8} and the large change 7.
  explicit TComboDropDown(TComboBox& combo)
      : TWinControl(nullptr), FCombo(combo), FBar(*this, [this] {
          TScrollBarState s;
          s.Bounds = BarRect();
          s.Vertical = true;
          s.Range = {0, std::max(0, Count() - 1), Rows()};
          s.Position = FTop;
          s.LargeChange = std::max(1, Rows() - 1);
          return s;
        }) {
    InitVisible(false);
    SetControlStyle(0);
    SetColor(clWindow);
    FBar.OnScroll = [this](TScrollCode code, std::int32_t position) {
      // Track, line and page codes scroll through SetTop, which clamps; the end and final-position
      // codes are ignored.
      if (code != scEndScroll && code != scPosition) SetTop(position);
    };
  }

  int Count() const { return FCombo.Items().Count(); }
  // At least 1 so the division in RowAt never divides by zero.
  int RowHeight() const { return std::max(1, FCombo.Font().GetTextMetrics().tmHeight + 2); }
  // Between 1 and DropDownCount, so an empty list still has one row; 3 items with DropDownCount 8
  // give 3 rows.
  int Rows() const { return std::max(1, std::min(Count(), FCombo.DropDownCount())); }
  bool HasBar() const { return Count() > FCombo.DropDownCount(); }
  TRect BarRect() const {
    if (!HasBar()) return {};
    // Along the right edge inside the one-pixel frame, as wide as a system scroll bar.
    return {Width() - 1 - GetSystemMetrics(SM_CXVSCROLL), 1, Width() - 1, Height() - 1};
  }
  int Highlighted() const { return FHighlighted; }
  // Row rectangle in client coordinates, inside the one-pixel frame.
  TRect RowRect(int index) const {
    // Rows scrolled above FTop get tops above the client area; with FTop 5, index 7 and rows 15
    // high the top is 31.
    const int top = 1 + (index - FTop) * RowHeight();
    const int right = HasBar() ? BarRect().Left : Width() - 1;
    return {1, top, right, top + RowHeight()};
  }

  // The combo's list, shown under the combo while open: the items are its parts, the
  // highlighted one selected; "click" chooses one.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::List; }
  TControl* AccessibleParent() const override { return &FCombo; }
  int AccessiblePartCount() const override { return Count(); }
  TAccessiblePart AccessiblePartInfo(int part) const override {
    if (part < 0 || part >= Count()) return {};
    TAccessiblePart info;
    info.Role = TAccessibleRole::ListItem;
    info.Name = FCombo.Items()[part];
    info.Action = "click";
    info.Selectable = true;
    info.Selected = part == FHighlighted;
    return info;
  }
  TRect AccessiblePartRect(int part) const override { return RowRect(part); }
  bool DoAccessiblePartAction(int part) override {
    // Accessible clicks are refused while the list is closed.
    if (!FOpen || part < 0 || part >= Count()) return false;
    Choose(part);
    return true;
  }

  void Open() {
    // The combo's font is copied first so row heights here match the combo's.
    Font().Assign(FCombo.Font());
    // Plus 2 for the frame: 8 rows 15 high give 122.
    const int height = Rows() * RowHeight() + 2;
    // Under the combo's outer rectangle, as wide as it.
    const TRect outer = FCombo.BoundsRect();
    TPoint at = FCombo.Parent()->ClientToScreen({outer.Left, outer.Bottom});
    const TSize screen = GetScreenSize();
    // Above the combo where it would run off the bottom of the screen.
    if (screen.cy > 0 && at.Y + height > screen.cy)
      at.Y = FCombo.Parent()->ClientToScreen({outer.Left, outer.Top}).Y - height;
    FHighlighted = FCombo.ItemIndex();
    // Scrolls so the selected item is the top row, clamped so the last page stays full; 20 items,
    // 8 rows and index 17 give FTop 12, and no selection gives 0.
    FTop = std::clamp(FHighlighted, 0, std::max(0, Count() - Rows()));
    SetBounds(at.X, at.Y, FCombo.Width(), height);
    Show();
    HandleNeeded();
    Invalidate();
    // Marked open before capturing, so CaptureLost and Close treat the list as open from the
    // moment capture is taken.
    FOpen = true;
    SetMouseCapture(true);
    SetKeyboardCapture(this);
  }

  void Close() {
    // Releasing the capture reports CaptureLost here again: the flag closes only once.
    if (!FOpen) return;
    FOpen = false;
    if (GetKeyboardCapture() == this) SetKeyboardCapture(nullptr);
    if (MouseCapture()) SetMouseCapture(false);
    FBar.Cancel();
    Hide();
    // The combo hears of the close last, after the popup is hidden, and raises OnCloseUp from
    // there.
    FCombo.ListClosed();
  }

  void Dispatch(TMessage& message) override {
    switch (message.Msg) {
      case WM_MOUSEMOVE:
        // The bar takes moves first; otherwise hovering a row highlights it, and moving off the
        // rows keeps the last highlight.
        if (HasBar() && FBar.Handle(message)) return;
        if (const int i = RowAt(CrackMouse(message).Pos); i >= 0) SetHighlighted(i);
        return;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        const TPoint p = CrackMouse(message).Pos;
        // A press outside closes the list (and goes nowhere else).
        if (!ClientRect().Contains(p)) {
          Close();
          return;
        }
        // Presses on rows do nothing; a row is chosen on release.
        if (HasBar()) FBar.Handle(message);
        return;
      }
      case WM_LBUTTONUP: {
        // Release off the rows leaves the list open.
        if (HasBar() && FBar.Handle(message)) return;
        const int i = RowAt(CrackMouse(message).Pos);
        if (i >= 0) Choose(i);
        return;
      }
      case WM_MOUSEWHEEL: {
        // The signed wheel delta is the high word of WParam; each 120 units scroll 3 rows, so -240
        // moves FTop forward by 6, and deltas under 120 in size scroll nothing.
        const auto delta =
            static_cast<std::int16_t>(static_cast<std::uint32_t>(message.WParam) >> 16);
        SetTop(FTop - delta / 120 * 3);
        return;
      }
      case WM_KEYDOWN:
        switch (CrackKey(message).Key) {
          case VK_UP:
            Move(FHighlighted - 1);
            break;
          case VK_DOWN:
            // Down with nothing highlighted goes to the first row.
            Move(FHighlighted < 0 ? 0 : FHighlighted + 1);
            break;
          case VK_PRIOR:
            // Page keys move one row less than a page; with 8 rows, Page Down from row 2
            // highlights row 9.
            Move(FHighlighted - (Rows() - 1));
            break;
          case VK_NEXT:
            Move(FHighlighted + (Rows() - 1));
            break;
          case VK_HOME:
            Move(0);
            break;
          case VK_END:
            Move(Count() - 1);
            break;
          case VK_RETURN:
            // Return with nothing highlighted closes without choosing.
            if (FHighlighted >= 0)
              Choose(FHighlighted);
            else
              Close();
            break;
          case VK_ESCAPE:
          case kVkF4:
            Close();
            break;
          default:
            // Alt+Up or Alt+Down closes it too, choosing the highlighted row as the classic one
            // does.
            break;
        }
        return;
      default:
        TWinControl::Dispatch(message);
    }
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    // A top-level popup, replacing the inherited style; the visible bit follows the current state.
    params.Style = WS_POPUP | (Visible() ? WS_VISIBLE : 0u);
    // A topmost tool window that doesn't take activation, so the form keeps its focus.
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  }
  void CaptureLost() override {
    // Closes only when capture is really gone while open.
    if (FOpen && !MouseCapture()) Close();
  }
  // Nothing erased; PaintWindow covers the whole client area.
  void EraseBackground(TCanvas&) override {}
  void PaintWindow(TCanvas& canvas) override {
    TCanvasStateSaver saver(canvas);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWindowFrame);
    // The whole area in the frame colour, then the inside in the window colour, leaving a
    // one-pixel frame.
    canvas.FillRect(ClientRect());
    const int right = HasBar() ? BarRect().Left : Width() - 1;
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect({1, 1, right, Height() - 1});
    canvas.Font().Assign(Font());
    for (int i = FTop; i < Count() && i < FTop + Rows(); ++i) {
      const TRect r = RowRect(i);
      const bool lit = i == FHighlighted;
      canvas.Brush().SetColor(lit ? clHighlight : clWindow);
      canvas.FillRect(r);
      // Clear for the text, then solid again for the next row's fill.
      canvas.Brush().SetStyle(bsClear);
      canvas.Font().SetColor(lit ? clHighlightText : clWindowText);
      canvas.TextOut(r.Left + 2, r.Top + 1, FCombo.Items()[i]);
      canvas.Brush().SetStyle(bsSolid);
    }
    if (HasBar()) FBar.Paint(canvas, true, false);
  }

 private:
  int RowAt(TPoint p) const {
    // Off the frame, over the bar, or past the last item gives -1.
    if (p.X < 1 || p.Y < 1 || p.Y >= Height() - 1) return -1;
    if (HasBar() ? p.X >= BarRect().Left : p.X >= Width() - 1) return -1;
    // With FTop 4 and rows 15 high, y 31 gives item 6.
    const int i = FTop + (p.Y - 1) / RowHeight();
    return i < Count() ? i : -1;
  }
  void SetHighlighted(int index) {
    if (index == FHighlighted) return;
    FHighlighted = index;
    Invalidate();
    NotifyAccessible(*this, TAccessibleEvent::SelectionChanged);
  }
  void SetTop(int top) {
    // Clamped so the last page stays full; a short list keeps FTop 0.
    top = std::clamp(top, 0, std::max(0, Count() - Rows()));
    if (top == FTop) return;
    FTop = top;
    Invalidate();
  }
  void Move(int index) {
    // An empty list has nothing to highlight.
    if (Count() == 0) return;
    index = std::clamp(index, 0, Count() - 1);
    SetHighlighted(index);
    // Scrolls just enough to keep the highlighted row in view.
    if (index < FTop) SetTop(index);
    if (index >= FTop + Rows()) SetTop(index - Rows() + 1);
  }
  void Choose(int index) {
    // The reference is taken before Close so nothing of this popup is read after Close's callbacks
    // run; OnCloseUp therefore fires before the choice's OnChange and OnSelect.
    TComboBox& combo = FCombo;
    Close();
    combo.ListChose(index);
  }

  TComboBox& FCombo;
  TScrollBarPart FBar;
  int FHighlighted = -1;
  int FTop = 0;
  bool FOpen = false;
};

const TClassInfo& TComboBox::StaticClass() {
  static const TClassInfo info(
      "TComboBox", &TCustomControl::StaticClass(),
      [](TComponent* owner) { return new TComboBox(owner); },
      TPropertyList<TComboBox>()
          .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, kStyleNames, csDropDown)
          .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
          .Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
          .Boolean("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true)
          .String("Text", &TComboBox::Text, &TComboBox::SetText)
          .Object<TStrings>("Items", static_cast<TStrings& (TComboBox::*)()>(&TComboBox::Items),
                            StringsProperties)
          // After Items, so that the index read has its item.
          .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
          .Event("OnChange")
          .Event("OnSelect")
          .Event("OnDropDown")
          .Event("OnCloseUp")
          .Take());
  return info;
}

TComboBox::TComboBox(TComponent* owner) : TCustomControl(owner) {
  // Opaque, and without the inherited click and double-click events.
  SetControlStyle((ControlStyle() | csOpaque) &
                  ~static_cast<TControlStyle>(csClickEvents | csDoubleClicks));
  SetColor(clWindow);
  SetTabStop(true);
  // Default height fits one text line plus 8 pixels of frame and margin.
  SetBounds(Left(), Top(), 145, Font().GetTextMetrics().tmHeight + 8);
  FItems.OnChange = [this](TObject*) { ItemsChanged(); };
  // The pair leaves the combo in csDropDown with its edit created and laid out, whatever FStyle
  // started as.
  SetStyle(csDropDownList);
  SetStyle(csDropDown);
}

TComboBox::~TComboBox() {
  // The popup holds a reference to the combo, so it is destroyed first, while the combo is still
  // whole.
  FDropDown.reset();
}

void TComboBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // Keeps the combo's painting off its edit child.
  params.Style |= WS_CLIPCHILDREN;
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TComboBox::SetStyle(TComboBoxStyle value) {
  if (value == csSimple) value = csDropDown;
  // Returns early unless the style changes or a csDropDown combo still lacks its edit.
  if (value == FStyle && (value == csDropDownList || FEdit)) return;
  FStyle = value;
  if (FStyle == csDropDown && !FEdit) {
    FEdit = new TComboEdit(*this);
    FEdit->SetParent(this);
    FEdit->SetOnChange([this](TObject*) { EditChanged(); });
    // FSettingText keeps EditChanged from raising OnChange for this copy of the text.
    FSettingText = true;
    FEdit->SetText(Text());
    FSettingText = false;
    LayoutEdit();
  } else if (FStyle == csDropDownList && FEdit) {
    // FEdit is cleared before the delete so EditChanged, if reached meanwhile, finds no edit.
    TCustomEdit* edit = FEdit;
    FEdit = nullptr;
    delete edit;
    // List style shows only an item's text, so the text is reset to the selected item's or
    // emptied.
    ShowItemText();
  }
  Invalidate();
}

TRect TComboBox::ButtonRect() const {
  const TRect c = ClientRect();
  // The right-hand strip, a scroll bar wide, never left of the client's left edge.
  return {std::max(c.Left, c.Right - GetSystemMetrics(SM_CXVSCROLL)), c.Top, c.Right, c.Bottom};
}

void TComboBox::LayoutEdit() {
  if (!FEdit) return;
  const TRect c = ClientRect();
  // The edit fills the field inside a one-pixel margin up to the button; with the button at x 124
  // the edit is 122 wide.
  FEdit->SetBounds(1, 1, std::max(0, ButtonRect().Left - 2), std::max(0, c.Height() - 2));
}

void TComboBox::BoundsChanged(const TRect& oldBounds) {
  TCustomControl::BoundsChanged(oldBounds);
  LayoutEdit();
}

void TComboBox::FontChanged() {
  TCustomControl::FontChanged();
  if (FEdit) FEdit->SetFont(Font());
}

void TComboBox::Loaded() {
  TCustomControl::Loaded();
  // The index stored during loading is taken and cleared, then applied now that the items are
  // read.
  if (FPendingIndex) SetItemIndex(*std::exchange(FPendingIndex, std::nullopt));
  LayoutEdit();
}

void TComboBox::ItemsChanged() {
  // A selection beyond the shrunk list is dropped.
  if (FItemIndex >= Count()) FItemIndex = -1;
  if (FStyle == csDropDownList) ShowItemText();
  if (FDropDown && FDropDown->Visible()) FDropDown->Invalidate();
  Invalidate();
}

int TComboBox::Count() const {
  return FItems.Count();
}

void TComboBox::ShowItemText() {
  const std::string text = FItemIndex >= 0 ? FItems[FItemIndex] : std::string();
  FSettingText = true;
  if (FEdit) {
    FEdit->SetText(text);
    // Selecting all of it lets typing replace a chosen item's text.
    FEdit->SelectAll();
  }
  TextStore() = text;
  FSettingText = false;
  Invalidate();
}

void TComboBox::SetItemIndex(int index) {
  // A form may store the index before the items it indexes: it is applied once all is read.
  if (HasState(csLoading)) {
    FPendingIndex = index;
    return;
  }
  // Out-of-range values become -1.
  if (index < -1 || index >= Count()) index = -1;
  // The same index is applied again when the text no longer matches its item, as after typing.
  if (index == FItemIndex && (index < 0 || Text() == FItems[index])) return;
  FItemIndex = index;
  // A csDropDown combo keeps its typed text when the selection is cleared.
  if (index >= 0 || FStyle == csDropDownList) ShowItemText();
  Invalidate();
}

void TComboBox::SetText(const std::string& text) {
  if (FStyle == csDropDownList) {
    // Only an item's text can show: the text picks the item.
    const int index = FItems.IndexOf(text);
    if (index >= 0) SetItemIndex(index);
    return;
  }
  FSettingText = true;
  if (FEdit) FEdit->SetText(text);
  FSettingText = false;
  TextStore() = text;
  // The index follows where the text appears in the items.
  FItemIndex = FItems.IndexOf(text);
  // Raises the inherited text-change handling, not OnChange: only typing and user selection raise
  // OnChange.
  TCustomControl::TextChanged();
}

void TComboBox::EditChanged() {
  if (FSettingText || !FEdit) return;
  // Typing updates the text and the matching index, then raises OnChange; it never raises
  // OnSelect.
  TextStore() = FEdit->Text();
  FItemIndex = FItems.IndexOf(FEdit->Text());
  Change();
}

void TComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

void TComboBox::Select() {
  if (FOnSelect) FOnSelect(this);
}

void TComboBox::UserSelect(int index) {
  // Clamps into range and fires nothing when the index doesn't change, so Up on item 0 stays put.
  // OnSelect is skipped if an OnChange handler deleted the combo.
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  if (index == FItemIndex) return;
  FItemIndex = index;
  ShowItemText();
  TComponentTracker alive(this);
  Change();
  if (alive.Deleted()) return;
  Select();
}

TWinControl* TComboBox::DropDownWindow() const {
  return FDropDown.get();
}

bool TComboBox::DroppedDown() const {
  return FDropDown && FDropDown->Visible();
}

void TComboBox::SetDroppedDown(bool value) {
  if (value == DroppedDown()) return;
  if (!value) {
    // Closing goes through the popup, which reports back through ListClosed.
    FDropDown->Close();
    return;
  }
  // No list for an unparented or disabled combo.
  if (!Parent() || !Enabled()) return;
  TComponentTracker alive(this);
  // OnDropDown runs before the popup is created or opened, so it may fill the items; if it deletes
  // the combo nothing more happens.
  if (FOnDropDown) FOnDropDown(this);
  if (alive.Deleted()) return;
  // Made once and reused for each opening.
  if (!FDropDown) FDropDown = std::make_unique<TComboDropDown>(*this);
  FDropDown->Open();
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
}

void TComboBox::ListChose(int index) {
  TComponentTracker alive(this);
  UserSelect(index);
  if (alive.Deleted()) return;
  // Focus returns to the edit after a choice.
  if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
}

void TComboBox::ListClosed() {
  FButtonPressed = false;
  Invalidate();
  NotifyAccessible(*this, TAccessibleEvent::StateChanged);
  if (FOnCloseUp) FOnCloseUp(this);
}

bool TComboBox::HandleKey(std::uint16_t key, TShiftState shift) {
  const bool alt = shift.Contains(ssAlt);
  // F4 and Alt+Up/Down toggle the list whether or not it is open.
  if (key == kVkF4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  if (alt) return false;
  switch (key) {
    case VK_UP:
      // Up with no selection selects the first item; UserSelect clamps every step below.
      UserSelect(FItemIndex < 0 ? 0 : FItemIndex - 1);
      return true;
    case VK_DOWN:
      UserSelect(FItemIndex + 1);
      return true;
    case VK_PRIOR:
      // Page keys step DropDownCount-1 items; from item 10 with DropDownCount 8, Page Up goes to
      // 3.
      UserSelect(FItemIndex - (FDropDownCount - 1));
      return true;
    case VK_NEXT:
      UserSelect(FItemIndex + (FDropDownCount - 1));
      return true;
    case VK_HOME:
      if (FEdit) return false;  // the edit's own caret key
      UserSelect(0);
      return true;
    case VK_END:
      if (FEdit) return false;
      UserSelect(Count() - 1);
      return true;
    default:
      return false;
  }
}

void TComboBox::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // Only keys the base left unconsumed.
  if (key != 0 && HandleKey(key, shift)) key = 0;
}

void TComboBox::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // Letter search only in list style, for printable characters, with items to search.
  if (FStyle != csDropDownList || key < 0x20 || key == 0x7F || Count() == 0) return;
  // A letter goes to the next item that starts with it.
  const std::string typed = std::string(1, static_cast<char>(key < 0x80 ? key : '?'));
  for (int n = 1; n <= Count(); ++n) {
    // Starts after the current item and wraps: from item 2 of 5 it tries 3, 4, 0, 1, 2; with none
    // selected it tries 0 to 4.
    const int i = (std::max(FItemIndex, 0) + n - (FItemIndex < 0 ? 1 : 0)) % Count();
    if (!FItems[i].empty() && CompareText(FItems[i].substr(0, 1), typed) == 0) {
      UserSelect(i);
      break;
    }
  }
  // Every printable key is consumed in list style, matched or not.
  key = 0;
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    // A list-style combo takes focus itself; a csDropDown combo gives it to its edit.
    if (FStyle == csDropDownList && !Focused() && CanFocus()) SetFocus();
    if (FEdit && !FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
    // List style opens from anywhere in the control, csDropDown only from the button.
    if (FStyle == csDropDownList || ButtonRect().Contains({x, y})) {
      // The button is drawn pressed only if the press was on it.
      FButtonPressed = ButtonRect().Contains({x, y});
      TComponentTracker alive(this);
      SetDroppedDown(true);
      if (alive.Deleted()) return;
      Invalidate();
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Release with the list closed lifts the button; while open, ListClosed does it.
  if (button == mbLeft && FButtonPressed && !DroppedDown()) {
    FButtonPressed = false;
    Invalidate();
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TComboBox::CaptureLost() {
  if (!DroppedDown()) FButtonPressed = false;
  TCustomControl::CaptureLost();
}

void TComboBox::Dispatch(TMessage& message) {
  if (message.Msg == WM_MOUSEWHEEL && !DroppedDown()) {
    const auto delta = static_cast<std::int16_t>(static_cast<std::uint32_t>(message.WParam) >> 16);
    // A closed combo steps the selection, wheel up giving the previous item; the message is
    // consumed either way.
    if (delta != 0 && Enabled()) UserSelect(FItemIndex + (delta > 0 ? -1 : 1));
    message.Result = 0;
    return;
  }
  TCustomControl::Dispatch(message);
}

void TComboBox::DoEnter() {
  TCustomControl::DoEnter();
  // The combo itself never keeps the focus when it has an edit.
  if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
  Invalidate();
}

void TComboBox::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

void TComboBox::EnabledChanged() {
  // A disabled combo closes its list, and the edit follows its enabled state.
  if (!Enabled()) SetDroppedDown(false);
  if (FEdit) FEdit->SetEnabled(Enabled());
  TCustomControl::EnabledChanged();
}

void TComboBox::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  canvas.Brush().SetStyle(bsSolid);
  const TRect c = ClientRect();
  const TRect button = ButtonRect();
  // The field area in the control colour, or the face colour when disabled.
  canvas.Brush().SetColor(Enabled() ? Color() : clBtnFace);
  canvas.FillRect({c.Left, c.Top, button.Left, c.Bottom});
  DrawArrowButton(canvas, button, TArrowDirection::Down, FButtonPressed && DroppedDown(), Enabled(),
                  clBtnFace);
  // With an edit, the edit shows the text; only the list style draws it here.
  if (FEdit) return;
  // The list style's field: the chosen text, highlighted while focused, with a focus rectangle.
  const TRect field{c.Left + 1, c.Top + 1, button.Left - 1, c.Bottom - 1};
  const bool lit = Focused() && !DroppedDown() && Enabled();
  if (lit) {
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(field);
  }
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(!Enabled() ? clGrayText : lit ? clHighlightText : clWindowText);
  canvas.Brush().SetStyle(bsClear);
  const int th = Font().GetTextMetrics().tmHeight;
  // Text is centred vertically in the field.
  canvas.TextOut(field.Left + 2, field.Top + (field.Height() - th) / 2, Text());
  canvas.Brush().SetStyle(bsSolid);
  // Dots in the highlight text colour, to show over the highlight fill.
  if (Focused() && !DroppedDown()) DrawFocusDots(canvas, field, clHighlightText);
}

}  // namespace tk
