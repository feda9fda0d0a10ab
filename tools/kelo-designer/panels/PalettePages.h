#pragma once
// Which palette page a component class is on, and the plain glyph text of a class without a
// glyph of its own.

#include <string>
#include <string_view>
#include <vector>

namespace tk {
class TClassInfo;
}

namespace kelo::designer {

struct TPalettePage {
  std::string Name;
  std::vector<const tk::TClassInfo*> Classes;
};

// The pages of the registered classes that can be placed on a form (created with an owner, not
// forms themselves): "Standard", "Additional", "Kelo" in that order and in the table's order of
// classes, then "Other" with the rest by name. Pages without classes are left out.
std::vector<TPalettePage> PalettePages(const std::vector<const tk::TClassInfo*>& classes);

// The fallback glyph's text: the capitals of the class name after its T, at most three
// ("TKeloSpinEdit" gives "KSE").
std::string GlyphInitials(std::string_view className);

// The name of a class's glyph resource: the class name in upper case, as palette bitmaps are
// stored.
std::string GlyphResourceName(std::string_view className);

}  // namespace kelo::designer
