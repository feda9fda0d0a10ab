#pragma once
/// \file
/// TCustomEdit: a single-line edit as people expect one: caret, selection, typing over the
/// selection, keyboard and mouse editing, clipboard and undo, horizontal scrolling.
///
/// Text is UTF-8; the caret and selection move by whole characters and SelStart/SelLength count
/// characters. Writing the same text does nothing; writing a different text calls Change()
/// exactly once before returning, and so does every edit by the user.

#include <memory>
#include <string>

#include "tk/window/WinControl.h"

namespace tk {

/// The case an edit keeps its letters in: as typed, upper case or lower case.
enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };

/// The one-line edit: a UTF-8 text with a caret and a selection, typing, the clipboard, undo and a
/// standard context menu. TEdit publishes it; the spin edit builds on it.
class TCustomEdit : public TWinControl {
 public:
  /// Creates it owned by `owner`, which frees it with itself (nullptr: the caller frees it).
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;

  /// The class information of TCustomEdit: its name and parent class for the class
  /// registry, and the properties it publishes to form descriptions.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  /// Stores the text sanitised (see utf8::Sanitize), with the caret at its start.
  void SetText(const std::string& text) override;

  /// An editable text (read-only with ReadOnly); text written through assistive technology is
  /// typed, as the user types it.
  TAccessibleRole AccessibleRole() const override {
    return FPasswordChar != 0 ? TAccessibleRole::PasswordText : TAccessibleRole::Text;
  }
  void AccessibleStates(TAccessibleStates& states) const override;
  bool AccessibleHasText() const override { return true; }
  void AccessibleSelection(int& caret, int& start, int& end) const override;
  bool SetAccessibleSelection(int start, int end) override;
  bool AccessibleInsertText(int position, const std::string& text) override;
  bool AccessibleDeleteText(int start, int end) override;
  /// The text as drawn: a password edit shows its mask characters, never the text.
  std::string AccessibleText() const override;

  ///@{
  /// The character index where the selection starts (the caret when nothing is selected).
  int SelStart() const;
  /// An empty selection (the caret) at the character index.
  void SetSelStart(int index);
  ///@}
  ///@{
  /// The number of characters selected.
  int SelLength() const;
  /// Keeps the selection start and sets the length (negative selects to the left).
  void SetSelLength(int length);
  ///@}
  ///@{
  /// The selected text.
  std::string SelText() const;
  /// Replaces the selection by `text`, as if typed.
  void SetSelText(const std::string& text);
  ///@}
  /// Selects the whole text.
  void SelectAll();
  /// Deletes the selected text, as the Delete key does.
  void ClearSelection();
  ///@{
  /// The clipboard commands, as the keys and the context menu give them (WM_COPY, WM_CUT, WM_PASTE
  /// through Dispatch, so that a descendant can refuse them).
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  ///@}
  /// Takes back the last change of the text; a second Undo takes back the first (one level).
  void Undo();
  /// Whether Undo has something to take back.
  bool CanUndo() const { return FUndoValid; }
  ///@{
  /// Whether cutting / pasting would do something: the standard context menu shows the items
  /// disabled otherwise. A descendant that refuses WM_CUT or WM_PASTE says so here as well.
  virtual bool CanCut() const;
  virtual bool CanPaste() const;
  ///@}

  /// The standard context menu (Undo, Cut, Copy, Paste, Delete, Select All) that a right click
  /// opens when PopupMenu is not set; nullptr until first needed.
  TPopupMenu* StandardMenu() const { return FStandardMenu.get(); }
  /// Opens the standard menu at a screen point, its items enabled as a classic edit's are.
  void PopupStandardMenu(TPoint screen);

  ///@{
  /// Whether entering the edit by keyboard selects the whole text (default true, stored when
  /// false).
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  ///@}
  ///@{
  /// Whether the edit's height follows its font (default true, stored when false).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  ///@}
  ///@{
  /// Whether the selection disappears while the edit does not show the focus (another control
  /// has it, or its window is inactive). Default true.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v) {
    if (v == FHideSelection) return;
    FHideSelection = v;
    Invalidate();
  }
  ///@}
  ///@{
  /// Whether typing, cutting and pasting are refused (default false, stored when true); selecting
  /// and copying still work.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  ///@}
  ///@{
  /// The most characters typing and pasting may leave in the text; 0 (the default) is no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v) { FMaxLength = v; }
  ///@}
  ///@{
  /// Whether the user changed the text since the program last cleared this flag.
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }
  ///@}
  ///@{
  /// Shown in place of every character when not 0 (the text itself is kept); such an edit
  /// refuses to copy or cut, so that what it hides does not reach the clipboard.
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t value);
  ///@}
  ///@{
  /// Letters typed, pasted or set are stored in this case (ASCII letters); setting it converts
  /// the text.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  ///@}

  ///@{
  /// The rectangle the text is laid out in, in client coordinates. SetFormattingRect does not
  /// repaint; EM_SETRECTNP (LParam: the rectangle's address) calls it for callers by handle.
  TRect FormattingRect() const;
  void SetFormattingRect(const TRect& rect);
  ///@}
  /// Character count of the text.
  int TextLength() const;
  /// The client x of the caret (for tests and hit-testing).
  int CaretX() const;
  /// Whether the caret is in the "on" half of its blink (it is drawn only while focused and
  /// nothing is selected).
  bool CaretShown() const { return FCaretShown; }

  /// The caret blinks at the system rate while the edit has the focus: on for this long, then off
  /// for as long. WM_TIMER with kCaretBlinkTimer on the edit's handle drives it.
  static constexpr unsigned kCaretBlinkMs = 530;
  /// The id of the caret's blink timer on the edit's window.
  static constexpr std::uintptr_t kCaretBlinkTimer = 0xCA7E7;

  ///@{
  /// Runs after every change of the text, by the user or the program, but not while loading.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  ///@}

  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

 protected:
  /// Called once for every change of the text; the base fires OnChange.
  virtual void Change();
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void PaintWindow(TCanvas& canvas) override;
  void FontChanged() override;
  /// The standard edit height for the font: text height plus the edges.
  void AdjustHeight();
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CaptureLost() override;

 private:
  // `typed`: one character typed at the keyboard; consecutive ones are undone as one run.
  void ReplaceSelection(const std::string& text, bool byUser, bool typed = false);
  void UndoLastEdit();
  void SetCaret(int index, bool extend);
  int CharIndexAt(int clientX) const;
  int ByteOffset(int charIndex) const;
  void ScrollToCaret();
  // The text as drawn (PasswordChar in place of each character), and its first `chars` characters.
  std::string_view Shown(std::string& masked) const;
  std::string ApplyCharCase(std::string text) const;
  void KeyNavigation(std::uint16_t key, TShiftState shift);
  void HandleChar(char32_t ch);
  void SelectWordAt(int index);
  // The default handling of WM_CUT, WM_PASTE (of `text`), EM_SETSEL, a left press and a right
  // release.
  void CutSelection();
  void PasteText(std::string text);
  void SelectRange(std::intptr_t start, std::intptr_t end);
  void PointerPress(const TWMMouse& mouse, bool doubleClick);
  void OpenContextMenu(TPoint client);
  // The control's PopupMenu, else the standard menu, at a screen point.
  void PopupContextMenu(TPoint screen);
  // Where a menu opened from the keyboard appears: under the caret.
  TPoint CaretScreenPoint() const;
  // Shows the caret solid and starts its blink again (focus gained, a key, a click).
  void RestartCaretBlink();
  void StopCaretBlink();

  // The selection runs between the anchor (its fixed end) and the caret (its moving end).
  int FAnchor = 0;
  int FCaret = 0;
  int FScrollX = 0;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  bool FReadOnly = false;
  bool FHideSelection = true;
  int FMaxLength = 0;
  bool FModified = false;
  char32_t FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FHasFormattingRect = false;
  TRect FFormattingRect;
  bool FMouseSelecting = false;
  bool FCaretShown = true;
  // The last edit as a replacement: at character FUndoStart, FUndoRemoved gave way to
  // FUndoInserted. Undo swaps the two back, so a second undo redoes the edit.
  int FUndoStart = 0;
  std::string FUndoRemoved;
  std::string FUndoInserted;
  bool FUndoValid = false;
  // The last edit is a run of typing that the next typed character at its end extends.
  bool FTypingRun = false;
  TNotifyEvent FOnChange;
  std::unique_ptr<TPopupMenu> FStandardMenu;
};

}  // namespace tk
