#include "tk/controls/CustomEdit.h"

#include <algorithm>

#include "tk/controls/PopupMenu.h"
#include "tk/core/ClassInfo.h"
#include "tk/core/ComponentTracker.h"
#include "tk/core/Utf8.h"
#include "tk/graphics/Metrics.h"
#include "tk/window/Clipboard.h"
#include "tk/window/PaintStruct.h"
#include "tk/window/Window.h"

namespace tk {

namespace {

// The gap between the formatting rectangle's left edge and the first character.
constexpr int kTextMargin = 1;

bool IsWordChar(std::string_view ch) {
  return !(ch.size() == 1 && (ch[0] == ' ' || ch[0] == '\t'));
}

}  // namespace

const TClassInfo& TCustomEdit::StaticClass() {
  using T = TCustomEdit;
  static const TClassInfo info(
      "TCustomEdit", &TWinControl::StaticClass(), {},
      TPropertyList<T>()
          .Boolean("AutoSelect", &T::AutoSelect, &T::SetAutoSelect, true)
          .Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, true)
          .Reference<TPopupMenu>("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
          .Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false)
          .Event("OnChange")
          .Take());
  return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks | csCaptureMouse);
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  SetColor(clWindow);
  SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() = default;

bool TCustomEdit::CanCut() const {
  return SelLength() > 0 && !FReadOnly && FPasswordChar == 0;
}

bool TCustomEdit::CanPaste() const {
  return !FReadOnly && !ClipboardText().empty();
}

void TCustomEdit::PopupStandardMenu(TPoint screen) {
  enum { kUndo, kSep1, kCut, kCopy, kPaste, kDelete, kSep2, kSelectAll };
  if (!FStandardMenu) {
    FStandardMenu = std::make_unique<TPopupMenu>(nullptr);
    // Each item is a request to the edit, so that a descendant can refuse it like any other.
    auto request = [this](std::uint32_t msg) {
      return [this, msg](TObject*) { SendMessage(Handle(), msg); };
    };
    FStandardMenu->AddItem("Undo", request(EM_UNDO));
    FStandardMenu->AddItem("-");
    FStandardMenu->AddItem("Cut", request(WM_CUT));
    FStandardMenu->AddItem("Copy", request(WM_COPY));
    FStandardMenu->AddItem("Paste", request(WM_PASTE));
    FStandardMenu->AddItem("Delete", request(WM_CLEAR));
    FStandardMenu->AddItem("-");
    FStandardMenu->AddItem("Select All", [this](TObject*) { SelectAll(); });
  }
  TMenuItem* items = FStandardMenu->Items();
  const bool selection = SelLength() > 0;
  items->Items(kUndo)->SetEnabled(CanUndo() && !FReadOnly);
  items->Items(kCut)->SetEnabled(CanCut());
  items->Items(kCopy)->SetEnabled(selection && FPasswordChar == 0);
  items->Items(kPaste)->SetEnabled(CanPaste());
  items->Items(kDelete)->SetEnabled(selection && !FReadOnly);
  items->Items(kSelectAll)->SetEnabled(!TextStore().empty());
  FStandardMenu->Popup(screen.X, screen.Y);
}

int TCustomEdit::TextLength() const {
  return utf8::Length(TextStore());
}

int TCustomEdit::ByteOffset(int charIndex) const {
  return utf8::ByteOffset(TextStore(), charIndex);
}

int TCustomEdit::SelStart() const {
  return std::min(FAnchor, FCaret);
}

int TCustomEdit::SelLength() const {
  return std::abs(FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(int index) {
  index = std::clamp(index, 0, TextLength());
  FTypingRun = false;
  FAnchor = FCaret = index;
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::CaretMoved);
}

void TCustomEdit::SetSelLength(int length) {
  const int start = SelStart();
  FAnchor = start;
  FCaret = std::clamp(start + std::max(0, length), 0, TextLength());
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::CaretMoved);
}

std::string TCustomEdit::SelText() const {
  const int from = ByteOffset(SelStart());
  const int to = ByteOffset(SelStart() + SelLength());
  return TextStore().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void TCustomEdit::SetSelText(const std::string& text) {
  ReplaceSelection(text, false);
}

void TCustomEdit::SelectAll() {
  FAnchor = 0;
  FCaret = TextLength();
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::CaretMoved);
}

void TCustomEdit::ClearSelection() {
  Perform(WM_CLEAR);
}
void TCustomEdit::CopyToClipboard() {
  Perform(WM_COPY);
}
void TCustomEdit::CutToClipboard() {
  Perform(WM_CUT);
}
void TCustomEdit::PasteFromClipboard() {
  Perform(WM_PASTE);
}
void TCustomEdit::Undo() {
  Perform(EM_UNDO);
}

void TCustomEdit::SetText(const std::string& text) {
  // Compared as it would be stored: a malformed text is stored cleaned up, and comparing the raw
  // text would find every rewrite of it a change.
  std::string stored = ApplyCharCase(utf8::Sanitize(text));
  if (stored == TextStore()) return;
  // A program's write resets the caret and forgets the undo state, as a new text would.
  FUndoValid = false;
  FModified = false;
  TextStore() = std::move(stored);
  FAnchor = FCaret = 0;
  FScrollX = 0;
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::TextChanged);
  Change();
}

void TCustomEdit::ReplaceSelection(const std::string& text, bool byUser, bool typed) {
  std::string insert = ApplyCharCase(utf8::Sanitize(text));
  if (FMaxLength > 0) {
    const int room = FMaxLength - (TextLength() - SelLength());
    if (room <= 0 && !insert.empty()) return;
    if (utf8::Length(insert) > room)
      insert.resize(static_cast<size_t>(utf8::ByteOffset(insert, room)));
  }
  const int start = SelStart();
  const int from = ByteOffset(start);
  const int to = ByteOffset(start + SelLength());
  if (insert.empty() && from == to) return;
  const bool extendsRun = typed && FTypingRun && FUndoValid && from == to &&
                          start == FUndoStart + utf8::Length(FUndoInserted);
  if (extendsRun) {
    FUndoInserted += insert;
  } else {
    FUndoStart = start;
    FUndoRemoved = TextStore().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    FUndoInserted = insert;
    FUndoValid = true;
  }
  FTypingRun = typed;
  TextStore().replace(static_cast<size_t>(from), static_cast<size_t>(to - from), insert);
  FAnchor = FCaret = start + utf8::Length(insert);
  if (byUser) FModified = true;
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::TextChanged);
  Change();
}

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::SetAutoSize(bool v) {
  if (v == FAutoSize) return;
  FAutoSize = v;
  if (v && HandleAllocated()) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
  const int edges = (Ctl3D() ? 8 : 6) * GetSystemMetrics(SM_CYBORDER);
  SetHeight(Font().GetTextMetrics().tmHeight + edges);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // Windows inside an edit (a spin edit's gauge, buttons) cover what is under them: the edit
  // does not paint there, so repainting such a child costs only the child.
  params.Style |= WS_CLIPCHILDREN;
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  if (FAutoSize) AdjustHeight();
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  if (FAutoSize && HandleAllocated()) AdjustHeight();
}

void TCustomEdit::SetFormattingRect(const TRect& rect) {
  // Without a repaint, as EM_SETRECTNP: the caller repaints when it is done laying out.
  FFormattingRect = rect;
  FHasFormattingRect = true;
}

TRect TCustomEdit::FormattingRect() const {
  return FHasFormattingRect ? FFormattingRect : ClientRect();
}

// Without a PasswordChar the edit shows its text itself (a view, no copy); with one, one mask per
// character, built into `masked`.
std::string_view TCustomEdit::Shown(std::string& masked) const {
  if (FPasswordChar == 0) return TextStore();
  const std::string mask = utf8::Encode(FPasswordChar);
  masked.clear();
  for (int i = TextLength(); i > 0; --i) masked += mask;
  return masked;
}

std::string TCustomEdit::ApplyCharCase(std::string text) const {
  if (FCharCase == ecNormal) return text;
  for (char& c : text) {
    if (FCharCase == ecUpperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (FCharCase == ecLowerCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void TCustomEdit::SetPasswordChar(char32_t value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  ScrollToCaret();
  InvalidateClient();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  std::string converted = ApplyCharCase(TextStore());
  if (converted == TextStore()) return;
  // Same length, same characters apart from case: the caret and selection stay.
  TextStore() = std::move(converted);
  InvalidateClient();
  Change();
}

// Texts are measured in place (views, no copies), each part once: a key typed into a long text
// costs a few passes over it, whatever its length.
int TCustomEdit::CaretX() const {
  std::string masked;
  const std::string_view shown = Shown(masked);
  const std::string_view prefix =
      shown.substr(0, static_cast<size_t>(utf8::ByteOffset(shown, FCaret)));
  return FormattingRect().Left + kTextMargin + Font().TextWidth(prefix) - FScrollX;
}

int TCustomEdit::CharIndexAt(int clientX) const {
  const int x = clientX - FormattingRect().Left - kTextMargin + FScrollX;
  // Widths add up character by character (no kerning), so one walk finds the nearest boundary.
  std::string masked;
  const std::string_view text = Shown(masked);
  int previous = 0;
  int index = 0;
  for (size_t pos = 0; pos < text.size(); ++index) {
    const size_t start = pos;
    utf8::Next(text, pos);
    const int w = previous + Font().TextWidth(text.substr(start, pos - start));
    if (x < (previous + w + 1) / 2) return index;
    previous = w;
  }
  return index;
}

void TCustomEdit::ScrollToCaret() {
  const TRect r = FormattingRect();
  const int visible = std::max(1, r.Width() - 2 * kTextMargin - 1);
  std::string masked;
  const std::string_view text = Shown(masked);
  const size_t at = static_cast<size_t>(utf8::ByteOffset(text, FCaret));
  const int caret = Font().TextWidth(text.substr(0, at));
  if (caret - FScrollX > visible) FScrollX = caret - visible;
  if (caret < FScrollX) FScrollX = caret;
  const int total = caret + Font().TextWidth(text.substr(at));
  // Never leave empty space at the right while text is scrolled out on the left.
  FScrollX = std::max(0, std::min(FScrollX, std::max(0, total - visible)));
}

void TCustomEdit::SetCaret(int index, bool extend) {
  // Typing elsewhere starts a new run, even back at the old place.
  FTypingRun = false;
  index = std::clamp(index, 0, TextLength());
  FCaret = index;
  if (!extend) FAnchor = index;
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::CaretMoved);
}

void TCustomEdit::UndoLastEdit() {
  // One level that undoes itself, as classic edits have: the caret goes to the end of what the
  // undo put back (the start of what it took away) and the view scrolls only to show it.
  const int from = ByteOffset(FUndoStart);
  const int to = ByteOffset(FUndoStart + utf8::Length(FUndoInserted));
  TextStore().replace(static_cast<size_t>(from), static_cast<size_t>(to - from), FUndoRemoved);
  std::swap(FUndoRemoved, FUndoInserted);
  FTypingRun = false;
  FAnchor = FCaret = FUndoStart + utf8::Length(FUndoInserted);
  ScrollToCaret();
  InvalidateClient();
  NotifyAccessible(*this, TAccessibleEvent::TextChanged);
  Change();
}

void TCustomEdit::SelectWordAt(int index) {
  const int count = TextLength();
  auto charAt = [this](int i) {
    const int from = ByteOffset(i);
    return std::string_view(TextStore())
        .substr(static_cast<size_t>(from), static_cast<size_t>(ByteOffset(i + 1) - from));
  };
  index = std::clamp(index, 0, count);
  if (index == count && index > 0) --index;
  if (count == 0) return;
  const bool word = IsWordChar(charAt(index));
  int from = index;
  int to = index;
  while (from > 0 && IsWordChar(charAt(from - 1)) == word) --from;
  while (to < count && IsWordChar(charAt(to)) == word) ++to;
  FAnchor = from;
  FCaret = to;
  ScrollToCaret();
  InvalidateClient();
}

void TCustomEdit::KeyNavigation(std::uint16_t key, TShiftState shift) {
  const bool extend = shift.Contains(ssShift);
  const bool word = shift.Contains(ssCtrl);
  const int count = TextLength();
  auto wordStep = [this, count](int i, int dir) {
    auto isSpace = [this](int k) {
      const int from = ByteOffset(k);
      return TextStore()[static_cast<size_t>(from)] == ' ';
    };
    if (dir < 0) {
      while (i > 0 && isSpace(i - 1)) --i;
      while (i > 0 && !isSpace(i - 1)) --i;
    } else {
      while (i < count && !isSpace(i)) ++i;
      while (i < count && isSpace(i)) ++i;
    }
    return i;
  };
  switch (key) {
    case VK_APPS:
    case VK_F10:
      // The Menu key and Shift+F10 open the context menu at the caret, as a right click does at
      // the pointer.
      if (key == VK_F10 && (!extend || word || shift.Contains(ssAlt))) break;
      PopupContextMenu(CaretScreenPoint());
      return;
    case VK_LEFT:
      if (!extend && SelLength() > 0 && !word)
        SetCaret(SelStart(), false);
      else
        SetCaret(word ? wordStep(FCaret, -1) : FCaret - 1, extend);
      break;
    case VK_RIGHT:
      if (!extend && SelLength() > 0 && !word)
        SetCaret(SelStart() + SelLength(), false);
      else
        SetCaret(word ? wordStep(FCaret, 1) : FCaret + 1, extend);
      break;
    case VK_HOME:
      SetCaret(0, extend);
      break;
    case VK_END:
      SetCaret(count, extend);
      break;
    case VK_DELETE:
      if (shift.Contains(ssShift)) {
        SendMessage(Handle(), WM_CUT);
      } else if (!FReadOnly) {
        if (SelLength() == 0) {
          if (FCaret >= count) break;
          FAnchor = FCaret + 1;
        }
        ReplaceSelection("", true);
      }
      break;
    case VK_INSERT:
      if (shift.Contains(ssCtrl)) SendMessage(Handle(), WM_COPY);
      if (shift.Contains(ssShift)) SendMessage(Handle(), WM_PASTE);
      break;
    default:
      break;
  }
}

void TCustomEdit::HandleChar(char32_t ch) {
  // Control characters arrive from Ctrl+letter; the clipboard ones go out as messages, so that
  // a descendant can refuse them.
  switch (ch) {
    case 0x01:
      SelectAll();
      return;
    case 0x03:
      SendMessage(Handle(), WM_COPY);
      return;
    case 0x16:
      SendMessage(Handle(), WM_PASTE);
      return;
    case 0x18:
      SendMessage(Handle(), WM_CUT);
      return;
    case 0x1A:
      SendMessage(Handle(), EM_UNDO);
      return;
    case 0x08:
      if (FReadOnly) return;
      if (SelLength() == 0) {
        if (FCaret == 0) return;
        FAnchor = FCaret - 1;
      }
      ReplaceSelection("", true);
      return;
    default:
      break;
  }
  if (ch < 0x20 || ch == 0x7F || FReadOnly) return;
  ReplaceSelection(utf8::Encode(ch), true, true);
}

void TCustomEdit::RestartCaretBlink() {
  FCaretShown = true;
  if (HandleAllocated() && Focused()) SetTimer(Handle(), kCaretBlinkTimer, kCaretBlinkMs);
  InvalidateClient();
}

void TCustomEdit::StopCaretBlink() {
  if (HandleAllocated()) KillTimer(Handle(), kCaretBlinkTimer);
  FCaretShown = true;
}

void TCustomEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_ENTER:
      // Entering by keyboard selects everything; a click leaves the caret where it lands.
      if (FAutoSelect && !(ControlState() & csLButtonDown)) SelectAll();
      break;
    case WM_KILLFOCUS:
      StopCaretBlink();
      break;
    case WM_TIMER:
      if (message.WParam == kCaretBlinkTimer) {
        // A tick that was queued before the focus left is dropped.
        if (!Focused()) {
          StopCaretBlink();
          return;
        }
        FCaretShown = !FCaretShown;
        InvalidateClient();
        return;
      }
      break;
    default:
      break;
  }
  // Input shows the caret solid before the handlers run: an edit that is freed or loses the
  // focus while handling it has stopped the blink by then.
  const bool input = message.Msg == WM_KEYDOWN || message.Msg == WM_CHAR ||
                     message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK ||
                     message.Msg == WM_RBUTTONDOWN;
  if (message.Msg == WM_SETFOCUS || (input && Focused())) RestartCaretBlink();
  TWinControl::Dispatch(message);
}

// The edit's default handling of its messages, each a call of typed code: it runs after the
// hooks of TWinControl (a key zeroed by OnKeyDown never gets here) and is what a descendant's
// handler hands WM_CUT or WM_PASTE to when it allows them.
void TCustomEdit::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
      return KeyNavigation(CrackKey(message).Key, GetKeyboardShift());
    case WM_CHAR:
      return HandleChar(CrackChar(message).Char);
    case WM_COPY:
      if (SelLength() > 0 && FPasswordChar == 0) SetClipboardText(SelText());
      return;
    case WM_CUT:
      return CutSelection();
    case WM_PASTE:
      return PasteText(ClipboardText());
    case WM_CLEAR:
      if (SelLength() > 0 && !FReadOnly) ReplaceSelection("", true);
      return;
    case EM_UNDO:
    case WM_UNDO:
      if (!FUndoValid || FReadOnly) return;
      UndoLastEdit();
      message.Result = 1;
      return;
    case EM_SETSEL:
      return SelectRange(static_cast<std::intptr_t>(message.WParam), message.LParam);
    case EM_SETRECTNP:
      if (const TRect* r = CrackRect(message)) SetFormattingRect(*r);
      return;
    // Presses run before capture and OnMouseDown (and a double click's OnDblClick): the focus
    // and the caret are in place when the user's handlers see the press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return PointerPress(CrackMouse(message), message.Msg == WM_LBUTTONDBLCLK);
    case WM_RBUTTONUP:
      return OpenContextMenu(CrackMouse(message).Pos);
    default:
      TWinControl::DefaultHandler(message);
  }
}

void TCustomEdit::CutSelection() {
  if (SelLength() == 0 || FReadOnly || FPasswordChar != 0) return;
  SetClipboardText(SelText());
  ReplaceSelection("", true);
}

void TCustomEdit::PasteText(std::string text) {
  if (FReadOnly) return;
  // A single-line edit takes the first line.
  const size_t eol = text.find_first_of("\r\n");
  if (eol != std::string::npos) text.resize(eol);
  if (!text.empty() || SelLength() > 0) ReplaceSelection(text, true);
}

void TCustomEdit::SelectRange(std::intptr_t start, std::intptr_t end) {
  // Negative ends stand for the end of the text.
  const int count = TextLength();
  FTypingRun = false;
  FAnchor = start < 0 ? count : std::clamp(static_cast<int>(start), 0, count);
  FCaret = end < 0 ? count : std::clamp(static_cast<int>(end), 0, count);
  ScrollToCaret();
  InvalidateClient();
}

void TCustomEdit::PointerPress(const TWMMouse& mouse, bool doubleClick) {
  if (!Focused() && CanFocus()) SetFocus();
  const int index = CharIndexAt(mouse.Pos.X);
  if (doubleClick) {
    SelectWordAt(index);
    FMouseSelecting = false;
  } else {
    SetCaret(index, mouse.Keys.Contains(ssShift));
    FMouseSelecting = true;
  }
}

void TCustomEdit::OpenContextMenu(TPoint client) {
  // The control's own menu, or the standard edit menu.
  if (!Focused() && CanFocus()) SetFocus();
  const TPoint screen = ClientToScreen(client);
  PopupContextMenu(screen);
}

void TCustomEdit::PopupContextMenu(TPoint screen) {
  // The control's own menu, or the standard edit menu.
  if (PopupMenu())
    PopupMenu()->Popup(screen.X, screen.Y);
  else
    PopupStandardMenu(screen);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  if (FMouseSelecting && shift.Contains(ssLeft)) SetCaret(CharIndexAt(x), true);
  TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FMouseSelecting = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::CaptureLost() {
  FMouseSelecting = false;
  TWinControl::CaptureLost();
}

TPoint TCustomEdit::CaretScreenPoint() const {
  // Below the caret's line, so that the menu leaves the text it works on in view.
  const TRect r = Intersect(FormattingRect(), ClientRect());
  const int x = std::clamp(CaretX(), r.Left, std::max(r.Left, r.Right - 1));
  return ClientToScreen({x, std::min(r.Bottom, r.Top + 1 + Font().GetTextMetrics().tmHeight)});
}

void TCustomEdit::PaintWindow(TCanvas& canvas) {
  const TRect r = Intersect(FormattingRect(), ClientRect());
  const int x0 = r.Left + kTextMargin - FScrollX;
  const int y = r.Top + 1;
  const bool focused = Focused();
  std::string masked;
  const std::string_view text = Shown(masked);
  const int selFrom = utf8::ByteOffset(text, SelStart());
  const int selTo = utf8::ByteOffset(text, SelStart() + SelLength());
  const std::string_view before = text.substr(0, static_cast<size_t>(selFrom));
  const std::string_view selected =
      text.substr(static_cast<size_t>(selFrom), static_cast<size_t>(selTo - selFrom));
  const std::string_view after = text.substr(static_cast<size_t>(selTo));

  TCanvasStateSaver saver(canvas);
  canvas.Font().Assign(Font());
  // A disabled edit shows its text in the gray text colour, as the classic edit control does.
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.Brush().SetStyle(bsClear);
  // An edit that is not focused (or whose window is inactive) hides its selection unless
  // HideSelection is off.
  if ((!focused && FHideSelection) || selected.empty()) {
    canvas.TextRect(r, x0, y, text);
  } else {
    const int wBefore = canvas.TextWidth(before);
    const int wSel = canvas.TextWidth(selected);
    canvas.TextRect(r, x0, y, before);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(
        Intersect(r, {x0 + wBefore, y, x0 + wBefore + wSel, y + canvas.TextHeight("")}));
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(clHighlightText);
    canvas.TextRect(r, x0 + wBefore, y, selected);
    canvas.Font().SetColor(Font().Color());
    canvas.TextRect(r, x0 + wBefore + wSel, y, after);
  }
  if (focused && selected.empty() && FCaretShown) {
    const int cx = CaretX();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWindowText);
    canvas.FillRect(Intersect(r, {cx, y, cx + 1, y + canvas.TextHeight("")}));
  }
}

void TCustomEdit::AccessibleStates(TAccessibleStates& states) const {
  TWinControl::AccessibleStates(states);
  states.Editable = !FReadOnly;
}

std::string TCustomEdit::AccessibleText() const {
  std::string masked;
  return std::string(Shown(masked));
}

void TCustomEdit::AccessibleSelection(int& caret, int& start, int& end) const {
  caret = FCaret;
  start = SelStart();
  end = start + SelLength();
}

bool TCustomEdit::SetAccessibleSelection(int start, int end) {
  SetCaret(start, false);
  SetCaret(end, true);
  return true;
}

bool TCustomEdit::AccessibleInsertText(int position, const std::string& text) {
  // Typed character by character, so that every gate of typing applies (ReadOnly, a subclass's
  // KeyPress, MaxLength); refused when nothing of it went in.
  const std::string before = TextStore();
  SetCaret(position, false);
  TComponentTracker alive(this);
  for (size_t i = 0; i < text.size() && !alive.Deleted();) {
    const char32_t ch = utf8::Next(text, i);
    Perform(WM_CHAR, static_cast<WPARAM>(ch));
  }
  return !alive.Deleted() && TextStore() != before;
}

bool TCustomEdit::AccessibleDeleteText(int start, int end) {
  // The Delete key on the selection, as the user would remove it.
  const std::string before = TextStore();
  SetCaret(start, false);
  SetCaret(end, true);
  Perform(WM_KEYDOWN, VK_DELETE);
  return TextStore() != before;
}

}  // namespace tk
