/*
 * Builds tagged form values: each helper fills one TFormValue with a type tag and the payload
 * field that goes with that tag, and leaves the other fields at their defaults. IntegerValue picks
 * the narrowest integer tag that holds the number. StringValue picks between the plain, long and
 * UTF-8 string tags by looking at the bytes. TSourcePos::Describe formats a position for messages.
 */
#include "tk/core/FormTree.h"

#include <algorithm>
#include <limits>

namespace tk {

std::string TSourcePos::Describe() const {
  // A positive Line wins over Offset; when Line <= 0 and Offset < 0 the result is an empty string,
  // so callers can tell that no position is known.
  if (Line > 0) return "at line " + std::to_string(Line) + ", column " + std::to_string(Column);
  if (Offset >= 0) return "at offset " + std::to_string(Offset);
  return {};
}

TFormValue IntegerValue(std::int64_t value) {
  TFormValue v;
  v.Int = value;
  // The checks go from narrowest to widest, and the first range that holds the value wins: 100
  // gives vaInt8, 200 is past the int8 maximum of 127 and gives vaInt16, and 70000 gives vaInt32.
  if (value >= std::numeric_limits<std::int8_t>::min() &&
      value <= std::numeric_limits<std::int8_t>::max())
    v.Type = TValueType::vaInt8;
  else if (value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max())
    v.Type = TValueType::vaInt16;
  else if (value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max())
    v.Type = TValueType::vaInt32;
  else
    v.Type = TValueType::vaInt64;
  return v;
}

TFormValue ExtendedValue(long double value) {
  TFormValue v;
  v.Type = TValueType::vaExtended;
  v.Float = value;
  return v;
}

TFormValue StringValue(std::string text) {
  TFormValue v;
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Any byte of 0x80 or above makes the string vaUTF8String whatever its length; for ASCII text,
  // 255 bytes gives vaString and 256 gives vaLString.
  v.Type = !ascii               ? TValueType::vaUTF8String
           : text.size() <= 255 ? TValueType::vaString
                                : TValueType::vaLString;
  v.Str = std::move(text);
  return v;
}

TFormValue IdentValue(std::string ident) {
  TFormValue v;
  v.Type = TValueType::vaIdent;
  v.Str = std::move(ident);
  return v;
}

TFormValue BoolValue(bool value) {
  TFormValue v;
  // A boolean has no payload, because the tag alone carries the value.
  v.Type = value ? TValueType::vaTrue : TValueType::vaFalse;
  return v;
}

TFormValue SetValue(std::vector<std::string> names) {
  TFormValue v;
  v.Type = TValueType::vaSet;
  v.Names = std::move(names);
  return v;
}

}  // namespace tk
