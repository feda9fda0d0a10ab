#pragma once
/// \file
/// The published properties of a font, for classes that publish a Font property: form
/// descriptions store them as Font.Charset, Font.Color, Font.Height, Font.Name and Font.Style,
/// each one always (a font has no declared defaults).

#include "tk/core/ClassInfo.h"
#include "tk/graphics/Font.h"

namespace tk {

/// Adds the font's published properties to `list`.
void FontProperties(TPropertyList<TFont>& list);

}  // namespace tk
