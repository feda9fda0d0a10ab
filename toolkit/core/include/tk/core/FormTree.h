#pragma once
/// \file
/// A form description as the streams hold it, independent of any class: components with their
/// flags, class and name, their properties (name and typed value) in stored order, and their
/// children. The binary ("TPF0") and text formats both read into and write from this tree, so a
/// file converts between them without the classes that it names.

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

/// The value types of the binary format, by their byte.
enum class TValueType : std::uint8_t {
  vaNull,
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,
  vaString,
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
  vaDouble,
};
/// The highest value type byte; readers refuse higher ones.
inline constexpr std::uint8_t kLastValueType = static_cast<std::uint8_t>(TValueType::vaDouble);

/// Where something was read: a byte offset in a binary stream, or a line and column (from 1) in
/// a text form.
struct TSourcePos {
  std::int64_t Offset = -1;  ///< the byte offset, -1 when not from a binary stream
  int Line = 0;              ///< the line, 0 when not from a text form
  int Column = 0;            ///< the column
  /// "at offset 23", "at line 3, column 5", or empty when unknown.
  std::string Describe() const;
};

/// A property value of a description, typed as the binary format types it.
struct TFormValue {
  TValueType Type = TValueType::vaNull;  ///< which of the members below holds the value
  /// Integers; currency as its scaled 64-bit integer (value x 10000).
  std::int64_t Int = 0;
  /// Extended, single, double and date values.
  long double Float = 0;
  /// String values (UTF-8 for wide and UTF-8 strings), identifiers, and binary data.
  std::string Str;
  /// Element names of a set.
  std::vector<std::string> Names;
  /// Items of a list.
  std::vector<TFormValue> Items;

  /// Values are equal when their type and every member are.
  bool operator==(const TFormValue&) const = default;
};

/// One stored property: its name, value and where it was read.
struct TFormProperty {
  std::string Name;  ///< dotted for a nested object's property: "Font.Height"
  TFormValue Value;  ///< the stored value
  TSourcePos Pos;    ///< where it was read
};

/// A component's flags in a description: from an ancestor form, with a child position, inline (a
/// frame).
enum TFilerFlag : std::uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

/// One component of a description: flags, class, name, properties in stored order and children.
struct TFormNode {
  std::uint8_t Flags = 0;                 ///< TFilerFlag bits
  std::int64_t ChildPos = 0;              ///< with ffChildPos
  std::string ClassName;                  ///< the class name, as registered
  std::string Name;                       ///< the component's name
  std::vector<TFormProperty> Properties;  ///< in stored order
  std::vector<TFormNode> Children;        ///< the nested components, in order
  TSourcePos Pos;                         ///< where the component starts
};

/// Streams deeper than this are refused: reading them would only exhaust the stack.
inline constexpr int kMaxFormDepth = 64;
/// Descriptions with more components, property values, list items and set elements together
/// than this are refused. Each costs a hundred bytes or more in the tree however few bytes it
/// takes in the file (a list item can be one byte), so the bound keeps a reader's memory in
/// proportion; real forms stay far below it.
inline constexpr int kMaxFormItems = 1'000'000;

/// Builders of values as the writers choose them.
TFormValue IntegerValue(std::int64_t value);          ///< the smallest integer type that holds it
TFormValue ExtendedValue(long double value);          ///< an 80-bit float
TFormValue StringValue(std::string text);             ///< UTF-8 string when not plain ASCII
TFormValue IdentValue(std::string ident);             ///< an identifier (clRed, trVertical)
TFormValue BoolValue(bool value);                     ///< vaTrue or vaFalse
TFormValue SetValue(std::vector<std::string> names);  ///< a set of element names

}  // namespace tk
