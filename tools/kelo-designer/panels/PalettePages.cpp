/*
 * Sorts registered classes into palette pages and derives a class's glyph names. PalettePages
 * filters the classes down to the placeable ones and fills each named page from a fixed table, in
 * table order. Each class is removed from the pool once it is taken, so it appears only once. The
 * remainder goes on an alphabetical "Other" page. GlyphInitials gives the text of the drawn
 * fallback glyph, and GlyphResourceName gives the resource name that ClassGlyph looks up.
 */
#include "PalettePages.h"

#include <algorithm>
#include <cctype>

#include "tk/controls/Form.h"
#include "tk/controls/PopupMenu.h"
#include "tk/core/ClassInfo.h"

namespace kelo::designer {

namespace {

// One row of the page table: a page title and the class names on that page, in button order.
struct TPageTable {
  const char* Page;
  std::vector<std::string_view> Classes;
};

const std::vector<TPageTable>& PageTable() {
  // The table is built on the first call; names that are not registered are skipped, so pages hold
  // only what the registry offers.
  static const std::vector<TPageTable> table = {
      {"Standard",
       {"TMainMenu", "TPopupMenu", "TLabel", "TEdit", "TButton", "TCheckBox", "TRadioButton",
        "TListBox", "TComboBox", "TScrollBar", "TGroupBox", "TRadioGroup", "TPanel"}},
      {"Additional", {"TSpeedButton", "TTrackBar", "TUpDown"}},
      {"Kelo", {"TKeloSpinEdit"}},
  };
  return table;
}

// Forms are what is designed, and menu items are made inside their menu, not on a form.
bool Placeable(const tk::TClassInfo& cls) {
  // InheritsFrom also excludes every descendant of TForm or TMenuItem, and a class with no Factory
  // is left out as well.
  return cls.Factory() && !cls.InheritsFrom(tk::TForm::StaticClass()) &&
         !cls.InheritsFrom(tk::TMenuItem::StaticClass());
}

}  // namespace

std::vector<TPalettePage> PalettePages(const std::vector<const tk::TClassInfo*>& classes) {
  std::vector<TPalettePage> pages;
  std::vector<const tk::TClassInfo*> rest;
  for (const tk::TClassInfo* cls : classes)
    if (Placeable(*cls)) rest.push_back(cls);
  for (const TPageTable& entry : PageTable()) {
    TPalettePage page{entry.Page, {}};
    for (std::string_view name : entry.Classes) {
      const auto it = std::find_if(rest.begin(), rest.end(),
                                   [&](const tk::TClassInfo* c) { return c->Name() == name; });
      if (it == rest.end()) continue;
      page.Classes.push_back(*it);
      // Erasing the taken class keeps it off "Other"; a name listed twice in the table finds
      // nothing the second time.
      rest.erase(it);
    }
    // A page whose classes are all unregistered is dropped entirely.
    if (!page.Classes.empty()) pages.push_back(std::move(page));
  }
  std::sort(rest.begin(), rest.end(),
            [](const tk::TClassInfo* a, const tk::TClassInfo* b) { return a->Name() < b->Name(); });
  if (!rest.empty()) pages.push_back({"Other", std::move(rest)});
  return pages;
}

std::string GlyphInitials(std::string_view className) {
  // Only a leading T is dropped, and only when something follows it, so "T" stays "T".
  if (className.size() > 1 && className.front() == 'T') className.remove_prefix(1);
  std::string initials;
  for (char ch : className)
    if (std::isupper(static_cast<unsigned char>(ch)) && initials.size() < 3) initials += ch;
  // A name with no capitals uses its first character in upper case: "Tedit" becomes "edit", which
  // gives "E"; an empty name gives an empty string.
  if (initials.empty() && !className.empty())
    initials = static_cast<char>(std::toupper(static_cast<unsigned char>(className.front())));
  return initials;
}

std::string GlyphResourceName(std::string_view className) {
  std::string name(className);
  // Upper-cases byte by byte: "TLabel" becomes "TLABEL".
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

}  // namespace kelo::designer
