#pragma once
// The component palette: a page selector and, on the page shown, the arrow button followed by
// a button per class with the class's glyph. Pressing a class's button picks the class (the
// designer then places it); pressing the arrow drops the pick.

#include <functional>
#include <vector>

#include "PalettePages.h"
#include "tk/controls/CustomControl.h"

namespace tk {
class TClassRegistry;
class TComboBox;
class TSpeedButton;
class TBitmap;
}  // namespace tk

namespace kelo::designer {

class TComponentPalette : public tk::TCustomControl {
 public:
  // The size of a button; glyphs are 24 x 24 inside it.
  static constexpr int kButtonSize = 28;

  explicit TComponentPalette(tk::TComponent* owner);

  // Lists the classes of `classes` that can be placed (the application's registry by default).
  void SetClasses(const tk::TClassRegistry& classes);
  // Called with the class picked, or nullptr when the arrow drops the pick.
  std::function<void(const tk::TClassInfo*)> OnPick;
  // Drops the pick without calling OnPick (the designer placed the class).
  void ClearPick();
  // The class picked; nullptr while the arrow is down.
  const tk::TClassInfo* Picked() const { return FPicked; }

  const std::vector<TPalettePage>& Pages() const { return FPages; }
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int index);
  // The buttons of the page shown: the arrow first, then one per class.
  const std::vector<tk::TSpeedButton*>& Buttons() const { return FButtons; }

 protected:
  void Paint() override;

 private:
  void ShowPage();
  void Pick(const tk::TClassInfo* cls);

  std::vector<TPalettePage> FPages;
  int FPageIndex = -1;
  const tk::TClassInfo* FPicked = nullptr;
  tk::TComboBox* FPageSelector = nullptr;
  std::vector<tk::TSpeedButton*> FButtons;
};

// The glyph of a class: its bitmap resource when the program has one, else its initials drawn
// in a framed 24 x 24 square.
tk::TBitmap ClassGlyph(const tk::TClassInfo& cls);

}  // namespace kelo::designer
