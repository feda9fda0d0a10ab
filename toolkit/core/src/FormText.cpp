/*
 * Converts between the text form of a component tree and TFormNode. TTextParser is a
 * recursive-descent reader over a string_view that tracks line and column. TTextWriter prints a
 * tree with two spaces of indentation per level. The parser builds the same node and value types
 * as the binary reader, under the same kMaxFormItems and kMaxFormDepth limits, and its messages
 * carry the same component-and-property path but give line and column instead of an offset. A
 * value's spelling picks its type: quotes and # codes give strings, digits give integers or floats
 * chosen by suffix, brackets give sets, parentheses give lists and braces give binary data.
 */
#include "tk/core/FormText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "tk/core/Exceptions.h"
#include "tk/core/Utf8.h"

namespace tk {

namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Case folding covers ASCII letters only, so non-ASCII bytes must match exactly.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
// Returns the value of one hex digit, or -1 for any other character; -1 is what ends hex runs.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses one object block and allows nothing but whitespace after it. FAt is the cursor; the
// parser backs out of a lookahead by saving and restoring a copy of it.
class TTextParser {
 public:
  explicit TTextParser(std::string_view text) : FText(text) {}

  TFormNode Parse() {
    SkipSpace();
    TFormNode root = Object(0);
    SkipSpace();
    if (!AtEnd()) Fail("End of text expected");
    return root;
  }

 private:
  struct TState {
    std::size_t Pos = 0;
    int Line = 1;
    int Column = 1;
  };

  bool AtEnd() const { return FAt.Pos >= FText.size(); }
  char Peek() const { return AtEnd() ? '\0' : FText[FAt.Pos]; }
  // Lines are counted by \n only, and a \r just moves the column on. Advance must not be called at
  // the end of the text.
  void Advance() {
    if (FText[FAt.Pos] == '\n') {
      ++FAt.Line;
      FAt.Column = 1;
    } else {
      ++FAt.Column;
    }
    ++FAt.Pos;
  }
  TSourcePos Here() const { return {-1, FAt.Line, FAt.Column}; }

  [[noreturn]] void Fail(const std::string& message) { Fail(message, Here()); }
  // Messages follow the binary reader's form, such as "Error reading Form1.Button1.Caption: ...",
  // followed by the position text from at.Describe().
  [[noreturn]] void Fail(const std::string& message, TSourcePos at) {
    std::string where;
    for (const std::string& name : FPath) where += (where.empty() ? "" : ".") + name;
    if (!FProperty.empty()) where += (where.empty() ? "" : ".") + FProperty;
    const std::string text = where.empty() ? message : "Error reading " + where + ": " + message;
    throw EReadError(text + " (" + at.Describe() + ")");
  }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
      Advance();
  }
  void Expect(char c) {
    SkipSpace();
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    Advance();
  }
  // An identifier; with `dotted`, one made of several joined by dots (Font.Height).
  std::string Ident(const char* what, bool dotted = false) {
    SkipSpace();
    if (!IsIdentStart(Peek())) Fail(std::string(what) + " expected");
    std::string s;
    for (;;) {
      while (!AtEnd() && IsIdentChar(Peek())) {
        s += Peek();
        Advance();
      }
      // A dot continues the name only when an identifier start follows it, so a trailing dot is
      // left for the caller.
      if (!dotted || Peek() != '.' || FAt.Pos + 1 >= FText.size() ||
          !IsIdentStart(FText[FAt.Pos + 1]))
        break;
      s += '.';
      Advance();
    }
    // A name of more than 255 characters would not fit the binary form's one-byte length.
    if (s.size() > 255) Fail("Identifier too long");
    return s;
  }

  void CountItem() {
    if (++FItems > kMaxFormItems)
      Fail("Form too large: more than " + std::to_string(kMaxFormItems) + " values");
  }

  // Parses "object Name: Class [n]", where the name and colon may be absent: "object TForm1" gives
  // class TForm1 and an empty name. Properties come next, then child objects, then "end".
  TFormNode Object(int depth) {
    TFormNode node;
    node.Pos = Here();
    if (depth >= kMaxFormDepth) Fail("Form nesting too deep");
    CountItem();
    const std::string word = Ident("'object'");
    if (SameText(word, "inherited"))
      node.Flags = ffInherited;
    else if (SameText(word, "inline"))
      node.Flags = ffInline;
    else if (!SameText(word, "object"))
      Fail("'object' expected", node.Pos);
    node.Name = Ident("Component name");
    SkipSpace();
    if (Peek() == ':') {
      Advance();
      node.ClassName = Ident("Class name");
    } else {
      node.ClassName = std::move(node.Name);
      node.Name.clear();
    }
    SkipSpace();
    // An optional [n] gives the child position; it must be an integer literal, and it sets
    // ffChildPos.
    if (Peek() == '[') {
      Advance();
      SkipSpace();
      const TSourcePos at = Here();
      const TFormValue pos = Number();
      if (pos.Type != TValueType::vaInt8 && pos.Type != TValueType::vaInt16 &&
          pos.Type != TValueType::vaInt32 && pos.Type != TValueType::vaInt64)
        Fail("Integer expected", at);
      node.ChildPos = pos.Int;
      node.Flags |= ffChildPos;
      Expect(']');
    }
    FPath.push_back(node.Name.empty() ? "<" + node.ClassName + ">" : node.Name);
    for (;;) {
      SkipSpace();
      // The cursor is saved so that Object can read a child's keyword again.
      const TState before = FAt;
      const TSourcePos at = Here();
      if (AtEnd()) Fail("'end' expected");
      const std::string name = Ident("Property name or 'end'", true);
      if (SameText(name, "end")) break;
      SkipSpace();
      // The words object, inherited and inline start a child unless '=' follows; in that case the
      // word is a property of that name.
      if ((SameText(name, "object") || SameText(name, "inherited") || SameText(name, "inline")) &&
          Peek() != '=') {
        FAt = before;
        node.Children.push_back(Object(depth + 1));
        continue;
      }
      // All properties must come before the first child.
      if (!node.Children.empty()) Fail("'end' expected", at);
      FProperty = name;
      Expect('=');
      TFormProperty prop;
      prop.Name = name;
      prop.Pos = at;
      prop.Value = Value(depth + 1);
      FProperty.clear();
      node.Properties.push_back(std::move(prop));
    }
    FPath.pop_back();
    return node;
  }

  // Picks the syntax from the value's first character; each value and each set element counts
  // toward kMaxFormItems.
  TFormValue Value(int depth) {
    SkipSpace();
    if (depth >= kMaxFormDepth) Fail("Form nesting too deep");
    CountItem();
    const char c = Peek();
    TFormValue v;
    if (c == '[') {
      Advance();
      v.Type = TValueType::vaSet;
      SkipSpace();
      // An empty set [] is allowed, and the Advance after the loop consumes the closing bracket.
      if (Peek() != ']') {
        for (;;) {
          CountItem();
          v.Names.push_back(Ident("Set element"));
          SkipSpace();
          if (Peek() == ']') break;
          Expect(',');
        }
      }
      Advance();
    } else if (c == '(') {
      Advance();
      v.Type = TValueType::vaList;
      for (;;) {
        SkipSpace();
        if (Peek() == ')') break;
        // A list missing its closing parenthesis fails at the end of the text instead of looping.
        if (AtEnd()) Fail("')' expected");
        v.Items.push_back(Value(depth + 1));
      }
      Advance();
    } else if (c == '{') {
      Advance();
      v.Type = TValueType::vaBinary;
      int high = -1;
      // Hex digits pair into bytes and may be split by whitespace: {0A FF} gives the bytes 0x0A
      // and 0xFF, and an odd number of digits fails.
      for (;;) {
        SkipSpace();
        if (Peek() == '}') break;
        const int d = HexDigit(Peek());
        if (d < 0) Fail("Hexadecimal digit expected");
        Advance();
        if (high < 0) {
          high = d;
        } else {
          v.Str += static_cast<char>(high * 16 + d);
          high = -1;
        }
      }
      if (high >= 0) Fail("Hexadecimal digit expected");
      Advance();
    } else if (c == '\'' || c == '#') {
      v = String();
    } else if (c == '-' || c == '$' || IsDigit(c)) {
      v = Number();
    } else if (IsIdentStart(c)) {
      // True, False and nil are keywords matched case-insensitively; any other word is kept as an
      // identifier value.
      const std::string word = Ident("Value");
      if (SameText(word, "True"))
        v.Type = TValueType::vaTrue;
      else if (SameText(word, "False"))
        v.Type = TValueType::vaFalse;
      else if (SameText(word, "nil"))
        v.Type = TValueType::vaNil;
      else
        v = IdentValue(word);
    } else if (c == '<') {
      Fail("Collections are not supported");
    } else {
      Fail("Invalid property value");
    }
    return v;
  }

  // Pieces 'text' and #nn, directly after each other; '+' joins pieces across spaces and lines.
  TFormValue String() {
    const TSourcePos start = Here();
    std::string s;
    bool wide = false;
    for (;;) {
      const char c = Peek();
      // Inside quotes a doubled quote stands for one quote, and a line break is an error: 'It''s'
      // gives It's.
      if (c == '\'') {
        Advance();
        for (;;) {
          if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("Unterminated string");
          const char ch = Peek();
          Advance();
          if (ch == '\'') {
            if (Peek() != '\'') break;
            Advance();
          }
          if (static_cast<unsigned char>(ch) >= 0x80) wide = true;
          s += ch;
        }
      } else if (c == '#') {
        // #13 is decimal and #$0D is hex. The range check runs after every digit, so an overlong
        // code fails before the 32-bit sum can wrap.
        const TSourcePos at = Here();
        Advance();
        std::uint32_t code = 0;
        const bool hex = Peek() == '$';
        if (hex) Advance();
        int digits = 0;
        for (;; ++digits) {
          const int d = hex ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
          if (d < 0) break;
          code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
          if (code > 0x10FFFF) Fail("Character code out of range", at);
          Advance();
        }
        if (digits == 0) Fail("Character code expected");
        if (code >= 0x80) wide = true;
        // Codes under 0x80 become one byte; others are UTF-8 encoded and mark the string as wide.
        s += code < 0x80 ? std::string(1, static_cast<char>(code)) : utf8::Encode(code);
      } else {
        // After a piece, the string continues only if a '+' follows across whitespace; otherwise
        // the cursor goes back to just after the last piece.
        const TState before = FAt;
        SkipSpace();
        if (Peek() == '+') {
          Advance();
          SkipSpace();
          if (Peek() != '\'' && Peek() != '#') Fail("String expected");
          continue;
        }
        FAt = before;
        break;
      }
    }
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) Fail("String too long");
    // Text forms are UTF-8: bytes that do not decode would not survive a round trip.
    if (wide && utf8::Sanitize(s) != s) Fail("Invalid UTF-8 in string", start);
    TFormValue v = StringValue(std::move(s));
    // A string with any byte or code at 0x80 or above becomes vaUTF8String; any other string stays
    // as the type StringValue gives it.
    if (wide) v.Type = TValueType::vaUTF8String;
    return v;
  }

  // Reads an optionally negative number. Hex literals are always integers; a decimal literal is a
  // float when it has a fraction, an exponent or a type suffix, and an integer otherwise.
  TFormValue Number() {
    const TSourcePos at = Here();
    std::string digits;
    if (Peek() == '-') {
      digits += '-';
      Advance();
    }
    if (Peek() == '$') {
      Advance();
      std::uint64_t u = 0;
      int n = 0;
      for (int d; (d = HexDigit(Peek())) >= 0; ++n) {
        // If any of the top four bits is set, one more digit would overflow 64 bits, so at most 16
        // significant hex digits fit.
        if (u >> 60) Fail("Integer out of range", at);
        u = u * 16 + static_cast<std::uint64_t>(d);
        Advance();
      }
      if (n == 0) Fail("Hexadecimal digit expected");
      // Hex literals are bit patterns: $FFFFFFFF is a 32-bit -1 only when written negative.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Fail("Integer out of range", at);
      const std::int64_t value = static_cast<std::int64_t>(u);
      // -$10 gives -16. The sign is applied after the range check, so -$8000000000000000 is
      // refused as well.
      return IntegerValue(digits.empty() ? value : -value);
    }
    bool isFloat = false;
    while (IsDigit(Peek())) {
      digits += Peek();
      Advance();
    }
    if (digits.empty() || digits == "-") Fail("Number expected", at);
    // A '.' counts as a decimal point only when a digit follows it, so in "1." the dot is left for
    // the caller.
    if (Peek() == '.' && FAt.Pos + 1 < FText.size() && IsDigit(FText[FAt.Pos + 1])) {
      isFloat = true;
      digits += '.';
      Advance();
      while (IsDigit(Peek())) {
        digits += Peek();
        Advance();
      }
    }
    if (Peek() == 'e' || Peek() == 'E') {
      isFloat = true;
      digits += 'e';
      Advance();
      if (Peek() == '+' || Peek() == '-') {
        digits += Peek();
        Advance();
      }
      if (!IsDigit(Peek())) Fail("Exponent expected");
      while (IsDigit(Peek())) {
        digits += Peek();
        Advance();
      }
    }
    // The suffix s, c, d or f picks single, currency, date or double; with no suffix the type
    // stays extended, which is used only if a fraction or exponent made the literal a float.
    TValueType floatType = TValueType::vaExtended;
    switch (Peek()) {
      case 's':
      case 'S':
        floatType = TValueType::vaSingle;
        break;
      case 'c':
      case 'C':
        floatType = TValueType::vaCurrency;
        break;
      case 'd':
      case 'D':
        floatType = TValueType::vaDate;
        break;
      case 'f':
      case 'F':
        floatType = TValueType::vaDouble;
        break;
      default:
        break;
    }
    if (floatType != TValueType::vaExtended) {
      isFloat = true;
      Advance();
    }
    // A number that runs straight into letters or digits, such as 12px, is refused rather than
    // split.
    if (IsIdentChar(Peek())) Fail("Invalid number");
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!isFloat) {
      std::int64_t value = 0;
      const auto r = std::from_chars(first, last, value);
      if (r.ec != std::errc() || r.ptr != last) Fail("Integer out of range", at);
      return IntegerValue(value);
    }
    long double value = 0;
    const auto r = std::from_chars(first, last, value);
    if (r.ec != std::errc() || r.ptr != last) Fail("Number out of range", at);
    TFormValue v;
    v.Type = floatType;
    if (floatType == TValueType::vaCurrency) {
      // Currency keeps four decimal places as a scaled integer, so 1.5c gives 15000; the 9.2e18
      // bound keeps the result below the int64 limit of about 9.22e18.
      const long double scaled = std::round(value * 10000.0L);
      if (!(std::fabs(scaled) < 9.2e18L)) Fail("Number out of range", at);
      v.Int = static_cast<std::int64_t>(scaled);
    } else {
      // A value its type cannot hold would be written as an infinity that no reader takes back.
      // Up to half a unit past the type's largest value a number still rounds to that value.
      if (floatType != TValueType::vaExtended) {
        // For single, limit is (2 - 2^-24) * 2^127, halfway between the largest float, (2 - 2^-23)
        // * 2^127, and 2^128.
        const int mantissa = floatType == TValueType::vaSingle ? 24 : 53;
        const int top = floatType == TValueType::vaSingle ? 127 : 1023;
        const long double limit = std::ldexp(2.0L - std::ldexp(1.0L, -mantissa), top);
        if (!(std::fabs(value) < limit)) Fail("Invalid property value", at);
      }
      v.Float = value;
    }
    return v;
  }

  std::string_view FText;
  TState FAt;
  std::vector<std::string> FPath;
  std::string FProperty;
  int FItems = 0;
};

// The shortest text that reads back as the same value, always with a '.' or an exponent so
// that it reads as a float.
template <class F>
std::string FloatText(F value) {
  // Infinity and NaN are refused because the parser has no spelling for them.
  if (!std::isfinite(value))
    throw EStreamError("A value that is not a finite number has no text form");
  char buffer[128];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string s(buffer, r.ptr);
  // The value 3 prints as "3" and becomes "3.0"; "1e+20" already has an exponent and is left as it
  // is.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// Prints a currency amount stored times 10000 with four decimals and the c suffix: -12345 gives
// -1.2345c. Negating in unsigned arithmetic keeps the int64 minimum from overflowing.
std::string CurrencyText(std::int64_t scaled) {
  const bool negative = scaled < 0;
  const std::uint64_t u =
      negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::string frac = std::to_string(u % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  return (negative ? "-" : "") + std::to_string(u / 10000) + "." + frac + "c";
}

// Builds the text in FOut; Take moves it out, leaving the writer empty.
class TTextWriter {
 public:
  std::string Take() { return std::move(FOut); }

  void Component(const TFormNode& node, int level) {
    Indent(level);
    // inherited wins when both flags are set; ffChildPos prints as [n] after the class name.
    FOut += node.Flags & ffInherited ? "inherited " : node.Flags & ffInline ? "inline " : "object ";
    if (!node.Name.empty()) FOut += node.Name + ": ";
    FOut += node.ClassName;
    if (node.Flags & ffChildPos) FOut += " [" + std::to_string(node.ChildPos) + "]";
    FOut += '\n';
    for (const TFormProperty& p : node.Properties) {
      Indent(level + 1);
      FOut += p.Name + " = ";
      Value(p.Value, level + 1);
      FOut += '\n';
    }
    for (const TFormNode& child : node.Children) Component(child, level + 1);
    Indent(level);
    FOut += "end\n";
  }

 private:
  void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, ' '); }

  // Writes one value with no line break after it; lists and binary data add their own lines,
  // indented one level deeper than level.
  void Value(const TFormValue& v, int level) {
    switch (v.Type) {
      case TValueType::vaInt8:
      case TValueType::vaInt16:
      case TValueType::vaInt32:
      case TValueType::vaInt64:
        FOut += std::to_string(v.Int);
        break;
      case TValueType::vaExtended:
        FOut += FloatText(v.Float);
        break;
      case TValueType::vaSingle:
        // The suffix keeps the float type when the text is read back: s for single, f for double,
        // d for date and none for extended.
        FOut += FloatText(static_cast<float>(v.Float)) + "s";
        break;
      case TValueType::vaDouble:
        FOut += FloatText(static_cast<double>(v.Float)) + "f";
        break;
      case TValueType::vaDate:
        FOut += FloatText(static_cast<double>(v.Float)) + "d";
        break;
      case TValueType::vaCurrency:
        FOut += CurrencyText(v.Int);
        break;
      case TValueType::vaString:
      case TValueType::vaLString:
      case TValueType::vaWString:
      case TValueType::vaUTF8String:
        String(v.Str, level);
        break;
      case TValueType::vaIdent:
        FOut += v.Str;
        break;
      case TValueType::vaFalse:
        FOut += "False";
        break;
      case TValueType::vaTrue:
        FOut += "True";
        break;
      case TValueType::vaNil:
        FOut += "nil";
        break;
      case TValueType::vaSet:
        FOut += '[';
        for (std::size_t i = 0; i < v.Names.size(); ++i) FOut += (i ? ", " : "") + v.Names[i];
        FOut += ']';
        break;
      case TValueType::vaList:
        FOut += '(';
        for (const TFormValue& item : v.Items) {
          FOut += '\n';
          Indent(level + 1);
          Value(item, level + 1);
        }
        FOut += ')';
        break;
      case TValueType::vaBinary: {
        static const char kHex[] = "0123456789ABCDEF";
        FOut += '{';
        for (std::size_t i = 0; i < v.Str.size(); ++i) {
          // Binary data is written 32 bytes, or 64 hex digits, to a line.
          if (i % 32 == 0) {
            FOut += '\n';
            Indent(level + 1);
          }
          const auto b = static_cast<unsigned char>(v.Str[i]);
          FOut += kHex[b >> 4];
          FOut += kHex[b & 15];
        }
        FOut += '}';
        break;
      }
      case TValueType::vaNull:
      case TValueType::vaCollection:
        throw EStreamError("A value of type " + std::to_string(static_cast<int>(v.Type)) +
                           " has no text form");
    }
  }

  // Printable ASCII in quotes, everything else as #code point; long texts go on in pieces
  // joined by '+' on the next lines.
  void String(const std::string& s, int level) {
    if (s.empty()) {
      FOut += "''";
      return;
    }
    bool quoted = false;
    std::size_t lineChars = 0;
    std::size_t i = 0;
    while (i < s.size()) {
      // After 64 characters the open quote is closed and the text goes on after " +" on the next
      // line, so a 70-character text becomes pieces of 64 and 6 characters.
      if (lineChars >= 64) {
        if (quoted) FOut += '\'';
        quoted = false;
        FOut += " +\n";
        Indent(level + 1);
        lineChars = 0;
      }
      const std::size_t start = i;
      const char32_t cp = utf8::Next(s, i);
      (void)start;
      if (cp >= 32 && cp < 127) {
        if (!quoted) FOut += '\'';
        quoted = true;
        FOut += static_cast<char>(cp);
        // A quote inside the text is doubled, as the parser expects.
        if (cp == '\'') FOut += '\'';
      } else {
        if (quoted) FOut += '\'';
        quoted = false;
        // Code points are printed in decimal: a line feed is #10 and é is #233; each one counts as
        // one character toward the line limit.
        FOut += '#' + std::to_string(static_cast<std::uint32_t>(cp));
      }
      ++lineChars;
    }
    if (quoted) FOut += '\'';
  }

  std::string FOut;
};

}  // namespace

// Parses text holding exactly one object block; anything but whitespace after its end fails.
TFormNode ReadTextForm(std::string_view text) {
  return TTextParser(text).Parse();
}

// Writes the tree from indent level 0, ending each line with a newline.
std::string WriteTextForm(const TFormNode& root) {
  TTextWriter writer;
  writer.Component(root, 0);
  return writer.Take();
}

}  // namespace tk
