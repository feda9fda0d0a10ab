/*
 * Builds and runs a modal message box from a text, a caption and a flags word. The low four bits
 * of the flags choose the button set through ButtonsOf, the next four choose the icon, and the
 * default-button bits choose which button starts focused. CreateMessageForm lays out the optional
 * icon, the label and a centred button row, then hands the unowned form to the caller.
 * MessageDialog shows that form modally and frees it afterwards, unless something deleted it while
 * it was showing.
 */
#include "tk/controls/MessageDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tk/controls/Button.h"
#include "tk/controls/Form.h"
#include "tk/controls/GraphicControl.h"
#include "tk/controls/Label.h"
#include "tk/core/ComponentTracker.h"

namespace tk {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

struct TButtonSpec {
  const char* Caption;
  std::int32_t Result;
};

// Each button's result is what ShowModal returns when that button closes the form. Any value
// outside the five listed sets falls back to a single OK button.
std::vector<TButtonSpec> ButtonsOf(std::uint32_t flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO:
      return {{"&Yes", IDYES}, {"&No", IDNO}};
    case MB_RETRYCANCEL:
      return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    default:
      return {{"OK", IDOK}};
  }
}

// The message box's icon, 32 x 32: a red disc with a white cross (error), a white disc with a
// blue "?" (question) or "i" (information), a yellow triangle with a black "!" (warning).
class TMessageIcon : public TGraphicControl {
 public:
  // The parent form moves the icon afterwards; these bounds only fix its size.
  TMessageIcon(TComponent* owner, std::uint32_t kind) : TGraphicControl(owner), FKind(kind) {
    SetBounds(0, 0, kIconSize, kIconSize);
  }

 protected:
  void Paint() override {
    TCanvas& canvas = Canvas();
    TCanvasStateSaver saver(canvas);
    // The warning triangle is drawn as a polygon, and its mark is pushed 4 pixels down so that it
    // sits in the wider lower part of the triangle.
    if (FKind == MB_ICONWARNING) {
      canvas.Brush().SetColor(0x00FFFF);
      canvas.Pen().SetColor(0x000000);
      canvas.Polygon({{15, 1}, {30, 29}, {1, 29}});
      Symbol(canvas, "!", 0x000000, 4);
      return;
    }
    const TColor fill = FKind == MB_ICONERROR ? 0x0000FF : 0xFFFFFF;
    for (int y = 0; y < kIconSize; ++y)
      for (int x = 0; x < kIconSize; ++x) {
        // Coordinates are doubled around the centre 15.5 so that the test stays in integers. A
        // value of d up to 30*30 lies within 15 pixels of the centre, and the band from 28*28 up
        // to that is the outline. For example, x=1, y=15 gives d=842, which is an outline pixel,
        // while x=0 gives 962, which is outside the disc.
        const int dx = 2 * x - 31, dy = 2 * y - 31;
        const int d = dx * dx + dy * dy;
        if (d <= 30 * 30) canvas.SetPixel(x, y, d >= 28 * 28 ? 0x000000 : fill);
      }
    if (FKind == MB_ICONERROR) {
      canvas.Brush().SetColor(0xFFFFFF);
      // Two strokes of 2x2 squares run from 9 to 22 along both diagonals. The second stroke
      // mirrors the first, at x=30-i to 32-i.
      for (int i = 9; i < 23; ++i) {
        canvas.FillRect({i, i, i + 2, i + 2});
        canvas.FillRect({31 - i - 1, i, 31 - i + 1, i + 2});
      }
      return;
    }
    Symbol(canvas, FKind == MB_ICONQUESTION ? "?" : "i", 0xC00000, 0);
  }

 private:
  // Centres the text on the icon's measured extent; `down` then moves it below the centre.
  void Symbol(TCanvas& canvas, const char* symbol, TColor color, int down) {
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetHeight(-20);
    canvas.Font().SetStyle({TFontStyle::fsBold});
    canvas.Font().SetColor(color);
    canvas.Brush().SetStyle(bsClear);
    const TSize size = canvas.TextExtent(symbol);
    canvas.TextOut((kIconSize - size.cx) / 2, (kIconSize - size.cy) / 2 + down, symbol);
  }

  std::uint32_t FKind;
};

}  // namespace

TForm* CreateMessageForm(TComponent* owner, const std::string& text, const std::string& caption,
                         std::uint32_t flags) {
  // Held in a unique_ptr so that an exception during the build frees the form. The icon, label and
  // buttons are all created with the form as their owner.
  auto form = std::make_unique<TForm>(owner);
  form->SetCaption(caption);
  form->SetPosition(poScreenCenter);
  const std::uint32_t iconKind = flags & 0xF0;
  int textLeft = kMargin;
  int iconBottom = 0;
  if (iconKind != 0) {
    auto* icon = new TMessageIcon(form.get(), iconKind);
    icon->SetParent(form.get());
    icon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
    textLeft += kIconSize + kMargin;
    iconBottom = kMargin + kIconSize;
  }
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  // "&" in a message is text, not an accelerator.
  std::string shown;
  for (char c : text) shown += c == '&' ? std::string("&&") : std::string(1, c);
  label->SetCaption(shown);
  // Beside an icon, the label is centred on the icon's height but never sits above the margin. For
  // example, a label 15 high gets a top of 12+(32-15)/2=20.
  const int textTop =
      iconKind != 0 ? std::max(kMargin, kMargin + (kIconSize - label->Height()) / 2) : kMargin;
  label->SetLeft(textLeft);
  label->SetTop(textTop);

  const std::vector<TButtonSpec> buttonKinds = ButtonsOf(flags);
  const int count = static_cast<int>(buttonKinds.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // The form is as wide as the widest of the text, the button row and a 160-pixel floor. For
  // example, three buttons give a row of 3*75+2*6=237, so the form needs at least 261.
  const int clientWidth =
      std::max({label->Left() + label->Width() + kMargin, rowWidth + 2 * kMargin, 160});
  const int rowTop = std::max(iconBottom, label->Top() + label->Height()) + 2 * kMargin;
  // The default-button bits, shifted down by 8, become a zero-based index. The index is capped at
  // the last button, so a two-button box asked for a third default gets its second.
  const int defaultIndex =
      std::min(count - 1, static_cast<int>((flags & (MB_DEFBUTTON2 | MB_DEFBUTTON3)) >> 8));
  int x = (clientWidth - rowWidth) / 2;
  for (int i = 0; i < count; ++i) {
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(x, rowTop, kButtonWidth, kButtonHeight);
    button->SetCaption(buttonKinds[static_cast<size_t>(i)].Caption);
    button->SetModalResult(buttonKinds[static_cast<size_t>(i)].Result);
    button->SetDefault(i == defaultIndex);
    const std::int32_t result = buttonKinds[static_cast<size_t>(i)].Result;
    // A lone button also acts as the cancel button, so every box has one, even a box without a
    // Cancel button.
    button->SetCancel(result == IDCANCEL || count == 1);
    if (i == defaultIndex) form->SetActiveControl(button);
    x += kButtonWidth + kButtonGap;
  }
  form->SetClientSize(clientWidth, rowTop + kButtonHeight + kMargin);
  return form.release();
}

std::int32_t MessageDialog(TComponent* owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags) {
  TForm* form = CreateMessageForm(owner, text, caption, flags);
  // The modal loop may free the form. The tracker keeps the form from being deleted twice, both on
  // a normal return and when ShowModal throws.
  const TComponentTracker alive(form);
  std::int32_t result = IDCANCEL;
  try {
    result = form->ShowModal();
  } catch (...) {
    if (!alive.Deleted()) delete form;
    throw;
  }
  if (!alive.Deleted()) delete form;
  return result;
}

}  // namespace tk
