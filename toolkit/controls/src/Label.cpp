/*
 * Implements a static text control that lays its caption out in lines, optionally word-wrapped,
 * and may resize itself to fit. Lines strips the accelerator markers and splits the text;
 * AdjustBounds uses those lines to size the control, and Paint uses them to draw, putting the
 * marker back on the line that holds the accelerator. Caption, font, wrap and load changes run
 * AdjustBounds, which does nothing unless AutoSize is on and loading is over. Alt with the
 * accelerator key moves focus to FocusControl, which is forgotten when that control is freed.
 */
#include "tk/controls/Label.h"

#include <algorithm>

#include "CaptionText.h"
#include "tk/core/ClassInfo.h"
#include "tk/window/WinControl.h"

namespace tk {

namespace {

// Splits at line breaks, and with `wrap` at the last space that keeps a line within `width`
// (a word longer than the width stands on a line of its own).
std::vector<std::string> SplitLines(const TFont& font, const std::string& text, bool wrap,
                                    int width) {
  // Each pass takes one paragraph up to the next '\n'; an empty text, or a trailing break, still
  // yields one empty line.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string para =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // CR LF breaks leave a '\r' that is dropped here.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (!wrap) {
      lines.push_back(para);
    } else {
      // For "aa bb cc" when only "aa bb" fits: the last space (at 5) gives a prefix that fits, so
      // "aa bb" is pushed and "cc" goes on. If no space gives a fitting prefix, the first space is
      // cut instead; with no space at all the loop stops and the overlong rest becomes one line.
      while (font.TextWidth(para) > width) {
        size_t cut = para.rfind(' ');
        while (cut != std::string::npos && cut > 0 && font.TextWidth(para.substr(0, cut)) > width)
          cut = para.rfind(' ', cut - 1);
        if (cut == std::string::npos || cut == 0) cut = para.find(' ');
        if (cut == std::string::npos) break;
        lines.push_back(para.substr(0, cut));
        // Only the one space at the cut is dropped; further spaces stay at the start of the next
        // line.
        para.erase(0, cut + 1);
      }
      lines.push_back(para);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

const TClassInfo& TLabel::StaticClass() {
  using T = TLabel;
  static const TClassInfo info(
      "TLabel", &TGraphicControl::StaticClass(),
      [](TComponent* owner) { return new TLabel(owner); },
      TPropertyList<T>()
          .Enum("Alignment", &T::Alignment, &T::SetAlignment,
                {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify)
          .Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, true)
          .String("Caption", &T::Caption, &T::SetCaption)
          .Reference("FocusControl", &T::FocusControl, &T::SetFocusControl)
          .Enum("Layout", &T::Layout, &T::SetLayout, {"tlTop", "tlCenter", "tlBottom"}, tlTop)
          // A label takes its parent's colour unless told otherwise.
          .Boolean("ParentColor", static_cast<bool (T::*)() const>(&T::ParentColor),
                   static_cast<void (T::*)(bool)>(&T::SetParentColor), true)
          .Boolean("Transparent", &T::Transparent, &T::SetTransparent, false)
          .Boolean("WordWrap", &T::WordWrap, &T::SetWordWrap, false)
          .Take());
  return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // With csOpaque set, a new label is not transparent: Transparent() reads only that style bit.
  SetControlStyle(csClickEvents | csDoubleClicks | csSetCaption | csOpaque);
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

bool TLabel::Transparent() const {
  return (ControlStyle() & csOpaque) == 0;
}

void TLabel::SetTransparent(bool value) {
  if (value == Transparent()) return;
  SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* control) {
  if (control == FFocusControl) return;
  // Moves the free notification from the old control to the new one, so Notification can clear the
  // pointer when the control is destroyed.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = control;
  if (control) control->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

bool TLabel::DialogKey(std::uint16_t key, TShiftState shift) {
  // Only Alt plus the caption's accelerator key is taken, and only when the focus control can take
  // focus; otherwise the key is left unhandled.
  if (!shift.Contains(ssAlt) || !IsAccelerator(key, Caption())) return false;
  if (!FFocusControl || !FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

std::vector<std::string> TLabel::Lines(int width) const {
  return SplitLines(Font(), ParseAccelerator(Caption()).Text, FWordWrap, width);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::TextChanged() {
  AdjustBounds();
  TGraphicControl::TextChanged();
}

void TLabel::FontChanged() {
  AdjustBounds();
  TGraphicControl::FontChanged();
}

void TLabel::AdjustBounds() {
  // Skipped while loading; Loaded calls it once loading ends.
  if (!FAutoSize || (ComponentState() & csLoading)) return;
  const int lineHeight = Font().GetTextMetrics().tmHeight;
  if (FWordWrap) {
    // The width stays; the height follows the wrapped lines.
    const int lines = static_cast<int>(Lines(Width()).size());
    SetBounds(Left(), Top(), Width(), std::max(1, lines) * lineHeight);
    return;
  }
  int widest = 0;
  const std::vector<std::string> lines = Lines(0);
  for (const std::string& line : lines) widest = std::max(widest, Font().TextWidth(line));
  const int width = widest;
  const int height = static_cast<int>(lines.size()) * lineHeight;
  // A right-aligned label keeps its right edge, a centred one its middle.
  int left = Left();
  // A label 65 wide shrinking to 40: right-justified, it moves right by 25; centred, by 12.
  if (FAlignment == taRightJustify) left += Width() - width;
  if (FAlignment == taCenter) left += (Width() - width) / 2;
  SetBounds(left, Top(), width, height);
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  TCanvasStateSaver saver(canvas);
  const TRect client = ClientRect();
  if (!Transparent()) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
  }
  canvas.Font().Assign(Font());
  const int lineHeight = canvas.Font().GetTextMetrics().tmHeight;
  // The accelerator is underlined on the line that holds it: lay out the caption with its
  // markers, line by line.
  const std::vector<std::string> shown = Lines(client.Width());
  const int block = static_cast<int>(shown.size()) * lineHeight;
  int y = client.Top;
  // A block taller than the client gives a negative shift for centre and bottom, so the text
  // starts above the top.
  if (FLayout == tlCenter) y += (client.Height() - block) / 2;
  if (FLayout == tlBottom) y += client.Height() - block;
  const TAccelText parsed = ParseAccelerator(Caption());
  size_t offset = 0;  // where the current line starts in the shown text
  for (const std::string& line : shown) {
    const int width = canvas.TextWidth(line);
    int x = client.Left;
    if (FAlignment == taRightJustify) x += client.Width() - width;
    if (FAlignment == taCenter) x += (client.Width() - width) / 2;
    // Re-mark the accelerator when it falls on this line.
    std::string marked = line;
    // Literal ampersands are doubled so that only the one inserted below marks the accelerator.
    for (size_t i = marked.size(); i-- > 0;)
      if (marked[i] == '&') marked.insert(i, 1, '&');
    // Wrapping drops the space at each cut, so the line's start in the parsed text is searched for
    // from the end of the previous line rather than summed.
    const size_t at = parsed.Text.find(line, offset);
    if (parsed.AccelPos != std::string::npos && at != std::string::npos && parsed.AccelPos >= at &&
        parsed.AccelPos < at + line.size()) {
      size_t pos = parsed.AccelPos - at;
      // Each "&" before it in the line was doubled above.
      for (size_t i = 0; i < parsed.AccelPos - at; ++i)
        if (line[i] == '&') ++pos;
      marked.insert(pos, 1, '&');
    }
    if (at != std::string::npos) offset = at + line.size();
    DrawCaption(canvas, x, y, marked, Enabled());
    y += lineHeight;
  }
}

}  // namespace tk
