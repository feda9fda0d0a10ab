/*
 * Reads and writes a component tree (TFormNode) as a binary stream. The stream holds a four-byte
 * signature and then one component record: an optional flags prefix, the class name, the name, a
 * property list and the child records, with each list closed by a zero byte. TBinaryParser walks
 * the stream recursively and counts every component, value and set element against kMaxFormItems,
 * and nesting against kMaxFormDepth. It also keeps the path of component names and the current
 * property, so each error says where it happened and at which offset. TBinaryWriter emits the
 * layout the parser expects, in the same order. Multi-byte numbers are little-endian, and extended
 * floats use the 10-byte layout handled by EncodeExtended and DecodeExtended.
 */
#include "tk/core/FormBinary.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "tk/core/Exceptions.h"
#include "tk/core/Utf8.h"

namespace tk {

namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};

// Decodes UTF-16LE into UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
  std::string out;
  const auto put = [&out](std::uint32_t cp) { out += utf8::Encode(static_cast<char32_t>(cp)); };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t u = units[i];
    // A high surrogate followed by a low one combines into one code point: D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      put(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      put(0xFFFD);
    } else {
      put(u);
    }
  }
  return out;
}

// Encodes UTF-8 text as UTF-16 code units and splits code points at or above 0x10000 into a
// surrogate pair; 0x1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D and 0xDC00 + (0xF600 & 0x3FF) =
// 0xDE00.
std::vector<std::uint16_t> Utf8ToUtf16(const std::string& text) {
  std::vector<std::uint16_t> units;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint32_t cp = utf8::Next(text, i);
    if (cp >= 0x10000) {
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return units;
}

// Parses a binary form from the stream's current position; FStart is taken at construction, so
// offsets in messages count from the signature and not from the start of the stream. The list and
// child loops seek one byte back after peeking, so the stream must support relative seeks.
class TBinaryParser {
 public:
  explicit TBinaryParser(TStream& stream) : FStream(stream), FStart(stream.Position()) {}

  // The signature is checked before anything else; a short or different header fails at offset 0
  // with no path prefix.
  TFormNode Parse() {
    char signature[4];
    if (FStream.Read(signature, 4) != 4 || std::memcmp(signature, kSignature, 4) != 0)
      throw EReadError("Invalid stream format (at offset 0)");
    return ReadComponent(0);
  }

 private:
  std::int64_t Offset() { return FStream.Position() - FStart; }

  // Builds a message such as "Error reading Form1.Button1.Caption: Invalid property value (at
  // offset 57)" by joining the component path and the current property with dots; with neither,
  // only the bare message and offset are given.
  [[noreturn]] void Fail(const std::string& message, std::int64_t offset) {
    std::string where;
    for (const std::string& name : FPath) where += (where.empty() ? "" : ".") + name;
    if (!FProperty.empty()) where += (where.empty() ? "" : ".") + FProperty;
    std::string text = where.empty() ? message : "Error reading " + where + ": " + message;
    throw EReadError(text + " (at offset " + std::to_string(offset) + ")");
  }

  // Reads exactly count bytes or fails, and reports the offset where the read began rather than
  // where it stopped.
  void Bytes(void* buffer, std::size_t count) {
    const std::int64_t at = Offset();
    if (FStream.Read(buffer, count) != count) Fail("Stream read error", at);
  }
  std::uint8_t Byte() {
    std::uint8_t b;
    Bytes(&b, 1);
    return b;
  }
  // Assembles sizeof(I) little-endian bytes into u and then narrows it. For types under 8 bytes
  // the value passes through the unsigned type of the same width, so the bytes FF FF read as
  // std::int16_t become 65535 and then -1, whatever the host byte order.
  template <class I>
  I Fixed() {
    std::uint8_t b[sizeof(I)];
    Bytes(b, sizeof b);
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof(I); ++i) u |= std::uint64_t(b[i]) << (8 * i);
    I result;
    std::memcpy(&result, &u, sizeof result);  // the low bytes on a little-endian host
    if constexpr (sizeof(I) < 8) {
      using U = std::make_unsigned_t<I>;
      result = static_cast<I>(static_cast<U>(u));
    }
    return result;
  }
  std::string Chars(std::uint64_t count) {
    // The length comes from the input: read in chunks so that a huge claimed length fails at
    // the end of the data instead of allocating first.
    std::string s;
    const std::int64_t at = Offset();
    char chunk[4096];
    while (count > 0) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof chunk));
      if (FStream.Read(chunk, n) != n) Fail("Stream read error", at);
      s.append(chunk, n);
      count -= n;
    }
    return s;
  }
  // A length byte followed by that many bytes, so at most 255 characters; an empty result is how
  // property lists and sets end.
  std::string ShortString() { return Chars(Byte()); }

  // Accepts only the four integer value types; any other type is reported at offset at, where the
  // value began.
  std::int64_t IntegerOf(const TFormValue& v, std::int64_t at) {
    switch (v.Type) {
      case TValueType::vaInt8:
      case TValueType::vaInt16:
      case TValueType::vaInt32:
      case TValueType::vaInt64:
        return v.Int;
      default:
        Fail("Invalid property value", at);
    }
  }

  // Each component, value and set element adds one, so the work a stream can cause is bounded by
  // kMaxFormItems however its nesting is arranged.
  void CountItem(std::int64_t at) {
    if (++FItems > kMaxFormItems)
      Fail("Form too large: more than " + std::to_string(kMaxFormItems) + " values", at);
  }

  // Reads one tagged value. The type byte is checked against kLastValueType before the cast, so no
  // out-of-range enumerator is made; the payload layout then depends on the type.
  TFormValue ReadValue(int depth) {
    const std::int64_t at = Offset();
    CountItem(at);
    const std::uint8_t type = Byte();
    if (type > kLastValueType) Fail("Invalid property value", at);
    TFormValue v;
    v.Type = static_cast<TValueType>(type);
    switch (v.Type) {
      case TValueType::vaNull:
      case TValueType::vaFalse:
      case TValueType::vaTrue:
      case TValueType::vaNil:
        break;
      case TValueType::vaList:
        // Only lists nest among values, so the depth check sits on this case; each item is read at
        // depth + 1.
        if (depth >= kMaxFormDepth) Fail("Form nesting too deep", at);
        while (true) {
          const std::int64_t itemAt = Offset();
          std::uint8_t next;
          // Peeks the next byte: zero closes the list, and anything else is stepped back over and
          // read as the next item's type byte.
          if (FStream.Read(&next, 1) != 1) Fail("Stream read error", itemAt);
          if (next == 0) break;
          FStream.Seek(-1, TSeekOrigin::soCurrent);
          v.Items.push_back(ReadValue(depth + 1));
        }
        break;
      case TValueType::vaInt8:
        v.Int = Fixed<std::int8_t>();
        break;
      case TValueType::vaInt16:
        v.Int = Fixed<std::int16_t>();
        break;
      case TValueType::vaInt32:
        v.Int = Fixed<std::int32_t>();
        break;
      case TValueType::vaInt64:
      // Currency shares the 64-bit integer payload; FormReader and FormText treat it as the amount
      // times 10000.
      case TValueType::vaCurrency:
        v.Int = Fixed<std::int64_t>();
        break;
      case TValueType::vaExtended: {
        std::array<std::uint8_t, 10> b;
        Bytes(b.data(), b.size());
        v.Float = DecodeExtended(b);
        break;
      }
      case TValueType::vaSingle: {
        const std::uint32_t bits = Fixed<std::uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v.Float = f;
        break;
      }
      case TValueType::vaDouble:
      case TValueType::vaDate: {
        const std::uint64_t bits = Fixed<std::uint64_t>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v.Float = d;
        break;
      }
      case TValueType::vaString:
      case TValueType::vaIdent:
        v.Str = ShortString();
        break;
      case TValueType::vaLString:
      case TValueType::vaUTF8String:
      case TValueType::vaBinary:
        v.Str = Chars(Fixed<std::uint32_t>());
        break;
      case TValueType::vaWString: {
        // The count is in UTF-16 units of two bytes each; widening to 64 bits first keeps a count
        // near 2^32 from wrapping when doubled.
        const std::string raw = Chars(std::uint64_t{Fixed<std::uint32_t>()} * 2);
        std::vector<std::uint16_t> units(raw.size() / 2);
        // Each unit is stored low byte first, so the raw bytes 41 00 give unit 0x0041.
        for (std::size_t i = 0; i < units.size(); ++i)
          units[i] = static_cast<std::uint16_t>(std::uint8_t(raw[2 * i]) |
                                                (std::uint8_t(raw[2 * i + 1]) << 8));
        v.Str = Utf16ToUtf8(units);
        break;
      }
      case TValueType::vaSet:
        // A set is a run of short strings ended by an empty one; each name counts toward the item
        // limit, but any error is reported at the set's own offset.
        for (std::string name; !(name = ShortString()).empty();) {
          CountItem(at);
          v.Names.push_back(name);
        }
        break;
      case TValueType::vaCollection:
        Fail("Collections are not supported", at);
    }
    return v;
  }

  // Reads one component record and, recursively, its children. FPath holds the component path for
  // messages and is popped only on success, because a failure throws out of the whole parse.
  TFormNode ReadComponent(int depth) {
    TFormNode node;
    node.Pos.Offset = Offset();
    if (depth >= kMaxFormDepth) Fail("Form nesting too deep", node.Pos.Offset);
    CountItem(node.Pos.Offset);
    std::uint8_t first = Byte();
    // A first byte whose high nibble is F is a flags prefix, not a class name length: 0xF1 gives
    // flags 1, and the byte after it is then the length.
    if ((first & 0xF0) == 0xF0) {
      node.Flags = first & 0x0F;
      if (node.Flags & ~(ffInherited | ffChildPos | ffInline))
        Fail("Invalid stream format", node.Pos.Offset);
      // The child position follows the flags as an ordinary tagged value, which must be of an
      // integer type.
      if (node.Flags & ffChildPos) {
        const std::int64_t at = Offset();
        node.ChildPos = IntegerOf(ReadValue(depth + 1), at);
      }
      first = Byte();
    }
    // The class name's length byte was just read, so the name's record starts one byte back.
    const std::int64_t classAt = Offset() - 1;
    node.ClassName = Chars(first);
    if (node.ClassName.empty()) Fail("Invalid stream format", classAt);
    // An unnamed component appears as <ClassName> in messages; once a name is read, the name
    // replaces it.
    FPath.push_back("<" + node.ClassName + ">");
    node.Name = ShortString();
    if (!node.Name.empty()) FPath.back() = node.Name;
    // Properties run until an empty name. FProperty is set only while a value is read, so an error
    // inside that value names the property.
    for (;;) {
      TFormProperty prop;
      prop.Pos.Offset = Offset();
      prop.Name = ShortString();
      if (prop.Name.empty()) break;
      FProperty = prop.Name;
      prop.Value = ReadValue(depth + 1);
      FProperty.clear();
      node.Properties.push_back(std::move(prop));
    }
    // Children run until a zero byte, which is peeked and stepped back over as in lists.
    for (;;) {
      const std::int64_t at = Offset();
      std::uint8_t next;
      if (FStream.Read(&next, 1) != 1) Fail("Stream read error", at);
      if (next == 0) break;
      FStream.Seek(-1, TSeekOrigin::soCurrent);
      node.Children.push_back(ReadComponent(depth + 1));
    }
    FPath.pop_back();
    return node;
  }

  TStream& FStream;
  std::int64_t FStart;
  std::vector<std::string> FPath;
  std::string FProperty;
  int FItems = 0;
};

// Writes a TFormNode tree in the layout TBinaryParser reads. It throws EStreamError for a string
// too long for its length field and for a collection.
class TBinaryWriter {
 public:
  explicit TBinaryWriter(TStream& stream) : FStream(stream) {}

  void Byte(std::uint8_t b) { FStream.WriteBuffer(&b, 1); }
  // Writes the bytes of value low byte first, whatever the host order; float and double values go
  // out as their bit pattern.
  template <class I>
  void Fixed(I value) {
    std::uint8_t b[sizeof(I)];
    std::uint64_t u = 0;
    std::memcpy(&u, &value, sizeof value);
    for (std::size_t i = 0; i < sizeof(I); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
    FStream.WriteBuffer(b, sizeof b);
  }
  // Refuses strings over 255 bytes, quoting their first 32 bytes, because the length must fit in
  // one byte.
  void ShortString(const std::string& s) {
    if (s.size() > 255) throw EStreamError("\"" + s.substr(0, 32) + "...\" is too long for a form");
    Byte(static_cast<std::uint8_t>(s.size()));
    FStream.WriteBuffer(s.data(), s.size());
  }
  void LongString(const std::string& s) {
    if (s.size() > std::numeric_limits<std::uint32_t>::max())
      throw EStreamError("A value is too long for a form");
    Fixed<std::uint32_t>(static_cast<std::uint32_t>(s.size()));
    FStream.WriteBuffer(s.data(), s.size());
  }

  // Writes the type byte and then the payload the parser expects for that type; lists and sets end
  // with a zero byte.
  void Value(const TFormValue& v) {
    Byte(static_cast<std::uint8_t>(v.Type));
    switch (v.Type) {
      case TValueType::vaNull:
      case TValueType::vaFalse:
      case TValueType::vaTrue:
      case TValueType::vaNil:
        break;
      case TValueType::vaList:
        for (const TFormValue& item : v.Items) Value(item);
        Byte(0);
        break;
      case TValueType::vaInt8:
        Fixed(static_cast<std::int8_t>(v.Int));
        break;
      case TValueType::vaInt16:
        Fixed(static_cast<std::int16_t>(v.Int));
        break;
      case TValueType::vaInt32:
        Fixed(static_cast<std::int32_t>(v.Int));
        break;
      case TValueType::vaInt64:
      case TValueType::vaCurrency:
        Fixed(v.Int);
        break;
      case TValueType::vaExtended: {
        const auto b = EncodeExtended(v.Float);
        FStream.WriteBuffer(b.data(), b.size());
        break;
      }
      case TValueType::vaSingle:
        Fixed(static_cast<float>(v.Float));
        break;
      case TValueType::vaDouble:
      case TValueType::vaDate:
        Fixed(static_cast<double>(v.Float));
        break;
      case TValueType::vaString:
      case TValueType::vaIdent:
        ShortString(v.Str);
        break;
      case TValueType::vaLString:
      case TValueType::vaUTF8String:
      case TValueType::vaBinary:
        LongString(v.Str);
        break;
      case TValueType::vaWString: {
        const std::vector<std::uint16_t> units = Utf8ToUtf16(v.Str);
        // The count written is in UTF-16 units, not bytes, which matches the doubling in the
        // parser.
        Fixed<std::uint32_t>(static_cast<std::uint32_t>(units.size()));
        for (std::uint16_t u : units) Fixed(u);
        break;
      }
      case TValueType::vaSet:
        for (const std::string& name : v.Names) ShortString(name);
        Byte(0);
        break;
      case TValueType::vaCollection:
        throw EStreamError("Collections are not supported");
    }
  }

  // Writes the optional flags prefix and child position, the class name, the name, the properties
  // closed by a zero byte, and then the children closed by another zero byte.
  void Component(const TFormNode& node) {
    // A class name of 240 characters or more has a length byte that reads as a flags byte:
    // such a name gets the (empty) flags byte in front of it.
    if (node.Flags != 0 || node.ClassName.size() >= 0xF0) {
      Byte(static_cast<std::uint8_t>(0xF0 | (node.Flags & 0x0F)));
      if (node.Flags & ffChildPos) Value(IntegerValue(node.ChildPos));
    }
    ShortString(node.ClassName);
    ShortString(node.Name);
    for (const TFormProperty& p : node.Properties) {
      ShortString(p.Name);
      Value(p.Value);
    }
    Byte(0);
    for (const TFormNode& child : node.Children) Component(child);
    Byte(0);
  }

 private:
  TStream& FStream;
};

}  // namespace

// Reads from the stream's current position and throws EReadError on malformed or truncated input.
TFormNode ReadBinaryForm(TStream& stream) {
  return TBinaryParser(stream).Parse();
}

// The signature goes first, so the result passes HasFormSignature and ReadBinaryForm.
void WriteBinaryForm(const TFormNode& root, TStream& stream) {
  stream.WriteBuffer(kSignature, sizeof kSignature);
  TBinaryWriter(stream).Component(root);
}

// True when the buffer starts with the four signature bytes; a buffer of fewer than four bytes
// never matches.
bool HasFormSignature(const std::uint8_t* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, kSignature, 4) == 0;
}

// Uses the 80-bit extended layout: a 64-bit mantissa with an explicit integer bit in bytes 0-7,
// then the sign and a 15-bit exponent (bias 16383) in bytes 8-9. For 1.0, frexp gives 0.5 and 1,
// so the exponent field is 16383 and the mantissa is 0.5 * 2^64 = 0x8000000000000000.
std::array<std::uint8_t, 10> EncodeExtended(long double value) {
  std::uint16_t signExp = std::signbit(value) ? 0x8000 : 0;
  std::uint64_t mantissa = 0;
  const long double a = std::fabs(value);
  // NaN is written as a quiet NaN with the top two mantissa bits set; infinity has only the
  // integer bit set.
  if (std::isnan(value)) {
    signExp |= 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    signExp |= 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (a != 0) {
    int e = 0;
    const long double m = std::frexp(a, &e);  // a = m * 2^e, m in [0.5, 1)
    int biased = e - 1 + 16383;
    // A value beyond the largest exponent is written as infinity of the same sign.
    if (biased >= 0x7FFF) {
      signExp |= 0x7FFF;
      mantissa = 0x8000000000000000ull;
    } else if (biased <= 0) {
      // Denormal: exponent field 0 means 2^-16382 with no integer bit.
      mantissa = static_cast<std::uint64_t>(std::ldexp(a, 16382 + 63));
    } else {
      mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
      signExp |= static_cast<std::uint16_t>(biased);
    }
  }
  std::array<std::uint8_t, 10> b{};
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  b[8] = static_cast<std::uint8_t>(signExp);
  b[9] = static_cast<std::uint8_t>(signExp >> 8);
  return b;
}

// Reverses EncodeExtended: the value is mantissa * 2^(exponent - 16383 - 63), with an exponent
// field of 0 read as 1 so that denormals line up. For example, 16383 and 0x8000000000000000 give
// 2^63 * 2^-63 = 1.
long double DecodeExtended(const std::array<std::uint8_t, 10>& b) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t(b[i]) << (8 * i);
  const int signExp = b[8] | (b[9] << 8);
  const bool negative = (signExp & 0x8000) != 0;
  const int exponent = signExp & 0x7FFF;
  long double value;
  // An all-ones exponent means infinity when the mantissa bits below the integer bit are zero, and
  // NaN otherwise.
  if (exponent == 0x7FFF)
    value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  else
    value =
        std::ldexp(static_cast<long double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  return negative ? -value : value;
}

}  // namespace tk
