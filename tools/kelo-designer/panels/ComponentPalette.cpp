/*
 * Builds the palette's strip of buttons. The constructor creates a drop-down page selector and,
 * when an application object exists, fills the pages from its class registry. SetClasses groups
 * the classes into pages and shows the first. SetPageIndex shows a page by deleting the old
 * buttons and creating an arrow button followed by one button per class, all in one group.
 * Clicking a button records its class in FPicked and calls OnPick, while ClearPick presses the
 * arrow again without calling OnPick. Each glyph comes from a bitmap resource named after its
 * class, or else is drawn from the class's initials.
 */
#include "ComponentPalette.h"

#include "tk/app/Application.h"
#include "tk/app/Resources.h"
#include "tk/controls/ComboBox.h"
#include "tk/controls/SpeedButton.h"
#include "tk/core/ComponentTracker.h"
#include "tk/graphics/Bitmap.h"
#include "tk/graphics/BitmapHandle.h"
#include "tk/graphics/Color.h"

// The class glyphs "TKELOSPINEDIT", "TLABEL", ..., generated from resources/palette at build
// time; part of this object, so that the palette always finds them.
#include "PaletteGlyphs.inc"

namespace kelo::designer {

namespace {

// Both glyph makers draw squares of this side, and it must stay below kButtonSize (28) for the
// glyph to fit inside its button.
constexpr int kGlyph = 24;
// Width of the page drop-down; the first button starts 10 px to its right, at x = 106.
constexpr int kSelectorWidth = 96;

// The arrow of the selection tool, drawn as classic palettes draw it.
tk::TBitmap ArrowGlyph() {
  tk::TBitmap glyph(kGlyph, kGlyph);
  tk::TCanvas& c = glyph.Canvas();
  c.Brush().SetColor(tk::clBtnFace);
  c.FillRect({0, 0, kGlyph, kGlyph});
  c.Brush().SetColor(tk::clBlack);
  // Each row is a run starting at x = 8 whose right edge grows with the row: row 0 ends at 9 and
  // row 11 ends at 9 + 77/11 = 16, which forms the triangular head from y = 5 to 16.
  for (int row = 0; row < 12; ++row) c.FillRect({8, 5 + row, 9 + row * 7 / 11, 6 + row});
  // These two small rectangles form the tail, stepping down and to the right below the head.
  c.FillRect({11, 15, 13, 20});
  c.FillRect({13, 18, 15, 21});
  glyph.SetTransparent(true);
  return glyph;
}

}  // namespace

// Tries the resource first, under the upper-cased name, so TLabel looks for TLABEL; a zero handle
// falls through to the drawn glyph.
tk::TBitmap ClassGlyph(const tk::TClassInfo& cls) {
  if (tk::HBITMAP handle = tk::LoadBitmap(tk::HInstance, GlyphResourceName(cls.Name())))
    return tk::TakeBitmapHandle(handle);
  tk::TBitmap glyph(kGlyph, kGlyph);
  tk::TCanvas& c = glyph.Canvas();
  c.Brush().SetColor(tk::clBtnFace);
  c.FillRect({0, 0, kGlyph, kGlyph});
  c.Brush().SetColor(tk::clWhite);
  // A white square inset 2 px, framed in gray, leaves a 20 px area for the text.
  c.FillRect({2, 2, kGlyph - 2, kGlyph - 2});
  c.Brush().SetColor(tk::clGray);
  c.FrameRect({2, 2, kGlyph - 2, kGlyph - 2});
  const std::string initials = GlyphInitials(cls.Name());
  c.Font().SetName("MS Sans Serif");
  // Three initials get the smaller height (-8) so they fit the 20 px inner square; one or two get
  // -10.
  c.Font().SetHeight(initials.size() > 2 ? -8 : -10);
  c.Font().SetColor(tk::clNavy);
  // A clear brush keeps the text's background from painting over the white fill.
  c.Brush().SetStyle(tk::bsClear);
  const tk::TSize size = c.TextExtent(initials);
  // Centres the text: a 14 px wide string starts at x = (24 - 14) / 2 = 5.
  c.TextOut((kGlyph - size.cx) / 2, (kGlyph - size.cy) / 2, initials);
  glyph.SetTransparent(true);
  return glyph;
}

// A height of 36 leaves 4 px above and below the 28 px buttons, which sit at y = 4.
TComponentPalette::TComponentPalette(tk::TComponent* owner) : tk::TCustomControl(owner) {
  SetColor(tk::clBtnFace);
  SetHeight(kButtonSize + 8);
  FPageSelector = new tk::TComboBox(this);
  FPageSelector->SetStyle(tk::csDropDownList);
  FPageSelector->SetBounds(4, 6, kSelectorWidth, FPageSelector->Height());
  FPageSelector->SetParent(this);
  // Choosing an item in the drop-down shows that page, because item positions match FPages
  // indexes.
  FPageSelector->SetOnSelect([this](tk::TObject*) { SetPageIndex(FPageSelector->ItemIndex()); });
  // Without an application object the palette stays empty until SetClasses is called.
  if (tk::Application) SetClasses(tk::Application->Classes());
}

void TComponentPalette::SetClasses(const tk::TClassRegistry& classes) {
  FPages = PalettePages(classes.List());
  FPageSelector->Items().Clear();
  for (const TPalettePage& page : FPages) FPageSelector->Items().Add(page.Name);
  // Resetting to -1 makes the next call a real change, so page 0 is rebuilt even if it was already
  // showing with other classes.
  FPageIndex = -1;
  SetPageIndex(FPages.empty() ? -1 : 0);
}

void TComponentPalette::SetPageIndex(int index) {
  // Accepts -1 (no page, arrow only) up to the last page; any other value is ignored.
  if (index < -1 || index >= static_cast<int>(FPages.size())) return;
  // Showing the current page again is skipped only while buttons exist, so the first call, with
  // FButtons empty, always builds them.
  if (index == FPageIndex && !FButtons.empty()) return;
  FPageIndex = index;
  FPageSelector->SetItemIndex(index);
  ShowPage();
}

void TComponentPalette::ShowPage() {
  // The old page's buttons are deleted and the pick is dropped, so Picked() never names a class
  // whose button is gone.
  for (tk::TSpeedButton* button : FButtons) delete button;
  FButtons.clear();
  FPicked = nullptr;
  // The list starts with a null entry, which becomes the arrow button; the page's classes follow
  // it.
  std::vector<const tk::TClassInfo*> classes{nullptr};
  if (FPageIndex >= 0) {
    const auto& page = FPages[static_cast<std::size_t>(FPageIndex)].Classes;
    classes.insert(classes.end(), page.begin(), page.end());
  }
  int left = kSelectorWidth + 10;
  for (const tk::TClassInfo* cls : classes) {
    auto* button = new tk::TSpeedButton(this);
    button->SetBounds(left, 4, kButtonSize, kButtonSize);
    // All buttons share group 1, so pressing one releases the one that was down.
    button->SetGroupIndex(1);
    button->SetGlyph(cls ? ClassGlyph(*cls) : ArrowGlyph());
    button->SetHint(cls ? cls->Name() : "Select");
    button->SetShowHint(true);
    button->SetDown(cls == nullptr);
    // The arrow's click calls Pick(nullptr), which drops the pick and reports nullptr to OnPick.
    button->SetOnClick([this, cls](tk::TObject*) { Pick(cls); });
    button->SetParent(this);
    FButtons.push_back(button);
    // Only the arrow is followed by a 6 px gap: the arrow sits at 106, the first class at 140 and
    // the next at 168.
    left += kButtonSize + (cls ? 0 : 6);
  }
}

void TComponentPalette::Pick(const tk::TClassInfo* cls) {
  FPicked = cls;
  if (OnPick) OnPick(cls);
}

void TComponentPalette::ClearPick() {
  FPicked = nullptr;
  // The arrow is always the first button; pressing it down releases any class button through the
  // group.
  if (!FButtons.empty()) FButtons.front()->SetDown(true);
}

// Only the background is filled here; the drop-down and the buttons paint themselves.
void TComponentPalette::Paint() {
  tk::TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(tk::clBtnFace);
  canvas.FillRect(ClientRect());
}

}  // namespace kelo::designer
