#include "kelo/ValueText.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace kelo {
namespace {

// Shown digits are rounded from the first 18 significant digits of the value's decimal expansion,
// not from the exact binary value; the texts users have always seen depend on it.
constexpr int kExpansionDigits = 18;
// Fixed texts never show more significant digits than a double reliably holds.
constexpr int kFixedSignificant = 15;
constexpr int kGeneralSignificant = 4;

// A non-negative decimal 0.d1d2...dn x 10^(exp10 + 1); count 0 is zero. Trailing zeros of the
// held digits may be dropped: a digit beyond count reads as '0'.
struct Decimal {
  std::array<char, kExpansionDigits> digits{};
  int count = 0;
  int exp10 = 0;

  char Digit(int i) const {
    return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '0';
  }
};

// The 18-digit expansion of a finite magnitude: the exact binary value correctly rounded to 18
// significant digits by to_chars.
Decimal Expand(double magnitude) {
  Decimal d;
  if (magnitude == 0.0) return d;
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 kExpansionDigits - 1);
  // Layout: d.ddddddddddddddddde[+-]XX[X]
  d.digits[0] = buf[0];
  std::copy(buf + 2, buf + 1 + kExpansionDigits, d.digits.begin() + 1);
  d.count = kExpansionDigits;
  const char* p = buf + 1 + kExpansionDigits + 1;  // past the 'e'
  const bool negativeExp = *p == '-';
  int e = 0;
  std::from_chars(p + 1, res.ptr, e);
  d.exp10 = negativeExp ? -e : e;
  while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero on the held digits. keep 0 keeps
// nothing of the first digit's place and may still round up to one unit at the next place above.
Decimal RoundTo(const Decimal& d, int keep) {
  if (keep >= d.count) return d;
  Decimal r;
  if (keep < 0) return r;
  if (keep == 0) {
    if (d.digits[0] >= '5') {
      r.digits[0] = '1';
      r.count = 1;
      r.exp10 = d.exp10 + 1;
    }
    return r;
  }
  r = d;
  r.count = keep;
  if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits[0] = '1';
      r.count = 1;
      ++r.exp10;
    }
  }
  while (r.count > 0 && r.digits[static_cast<std::size_t>(r.count - 1)] == '0') --r.count;
  return r;
}

// Bounded output for one number text; the longest is a fixed text of 15 integer digits with sign,
// separator and 6 decimals, or a 15-digit scientific text with a three-digit exponent.
struct NumberText {
  std::array<char, 32> chars{};
  std::size_t size = 0;

  void Put(char c) { chars[size++] = c; }
  std::string_view View() const { return {chars.data(), size}; }
};

void WriteGeneral(NumberText& out, const Decimal& d, bool negative, int significant, char sep) {
  const Decimal r = RoundTo(d, significant);
  if (r.count == 0) {
    out.Put('0');
    return;
  }
  if (negative) out.Put('-');
  const int e = r.exp10;
  if (e >= -4 && e + 1 <= significant) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out.Put(r.Digit(i));
      if (r.count > e + 1) {
        out.Put(sep);
        for (int i = e + 1; i < r.count; ++i) out.Put(r.Digit(i));
      }
    } else {
      out.Put('0');
      out.Put(sep);
      for (int i = 0; i < -e - 1; ++i) out.Put('0');
      for (int i = 0; i < r.count; ++i) out.Put(r.Digit(i));
    }
    return;
  }
  out.Put(r.Digit(0));
  if (r.count > 1) {
    out.Put(sep);
    for (int i = 1; i < r.count; ++i) out.Put(r.Digit(i));
  }
  out.Put('E');
  if (e < 0) out.Put('-');
  char exp[8];
  const auto res = std::to_chars(exp, exp + sizeof exp, e < 0 ? -e : e);
  for (const char* p = exp; p != res.ptr; ++p) out.Put(*p);
}

void WriteFixed(NumberText& out, const Decimal& d, bool negative, int decimals, char sep) {
  const Decimal r =
      d.count == 0 ? d : RoundTo(d, std::min(d.exp10 + 1 + decimals, kFixedSignificant));
  // From 1E15 on the integer part alone would exceed the shown significant digits.
  if (r.count != 0 && r.exp10 >= kFixedSignificant) {
    WriteGeneral(out, d, negative, kFixedSignificant, sep);
    return;
  }
  if (negative && r.count != 0) out.Put('-');
  if (r.count == 0 || r.exp10 < 0) {
    out.Put('0');
  } else {
    for (int i = 0; i <= r.exp10; ++i) out.Put(r.Digit(i));
  }
  if (decimals > 0) {
    out.Put(sep);
    for (int j = 1; j <= decimals; ++j) out.Put(r.count == 0 ? '0' : r.Digit(r.exp10 + j));
  }
}

void WriteNumber(NumberText& out, double value, int precision, char sep) {
  if (std::isnan(value)) {
    for (char c : std::string_view("NAN")) out.Put(c);
    return;
  }
  if (std::isinf(value)) {
    for (char c : std::string_view(value < 0 ? "-INF" : "INF")) out.Put(c);
    return;
  }
  const Decimal d = Expand(std::fabs(value));
  const bool negative = std::signbit(value);
  precision = LimitPrecision(precision);
  if (precision < 0) {
    WriteGeneral(out, d, negative, kGeneralSignificant, sep);
  } else {
    WriteFixed(out, d, negative, precision, sep);
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// First occurrence of a non-empty needle. Display texts and units are a few bytes long, where a
// plain scan beats the library's search with its calls per candidate.
std::size_t FindFirst(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return std::string_view::npos;
  const std::size_t last = text.size() - needle.size();
  const char first = needle[0];
  for (std::size_t i = 0; i <= last; ++i) {
    if (text[i] != first) continue;
    std::size_t k = 1;
    while (k < needle.size() && text[i + k] == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// A UTF-8 continuation byte: the rest of a character whose first byte came before it. Texts count
// characters (code points), so these bytes never count on their own.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether the text holds at least n characters; looks at no more than the bytes of n characters.
bool HasCharacters(std::string_view text, std::size_t n) {
  for (char c : text) {
    if (n == 0) return true;
    if (!IsContinuation(c)) --n;
  }
  return n == 0;
}

std::string_view StripUnitView(std::string_view text, std::string_view unit) {
  if (unit.empty()) return text;
  const std::size_t at = FindFirst(text, unit);
  // The unit counts from the third character on.
  if (at != std::string_view::npos && HasCharacters(text.substr(0, at), 2)) {
    std::string_view part = text.substr(0, at);
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!part.empty() && blank(part.front())) part.remove_prefix(1);
    while (!part.empty() && blank(part.back())) part.remove_suffix(1);
    return part;
  }
  const std::size_t space = text.find(' ');
  if (space != std::string_view::npos && space >= 1) return text.substr(0, space);
  return text;
}

// Exactly the scientific form FormatValue writes: [-]digits[<sep>digits]E[-]digits.
bool IsScientific(std::string_view s, char sep) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < n && IsDigit(s[i])) ++i;
    return i > start;
  };
  if (i < n && s[i] == '-') ++i;
  if (!digits()) return false;
  if (i < n && s[i] == sep) {
    ++i;
    if (!digits()) return false;
  }
  if (i >= n || s[i] != 'E') return false;
  ++i;
  if (i < n && s[i] == '-') ++i;
  if (!digits()) return false;
  return i == n;
}

// Marks a text that is not of the plain form below.
constexpr std::size_t kNotPlain = std::string_view::npos - 1;

// Position of the separator when s is [-]digits[<sep>digits] with at least one digit on each side
// of the separator (npos when it has none), else kNotPlain.
std::size_t PlainSeparatorAt(std::string_view s, char sep) {
  const std::size_t n = s.size();
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t intStart = i;
  while (i < n && IsDigit(s[i])) ++i;
  if (i == intStart) return kNotPlain;
  if (i == n) return std::string_view::npos;
  if (s[i] != sep) return kNotPlain;
  const std::size_t at = i++;
  const std::size_t fracStart = i;
  while (i < n && IsDigit(s[i])) ++i;
  return i == n && i > fracStart ? at : kNotPlain;
}

// Text being converted: on the stack for every text a person would type, on the heap beyond.
class ScratchText {
 public:
  explicit ScratchText(std::size_t capacity) {
    if (capacity > sizeof small_) {
      heap_.resize(capacity);
      data_ = heap_.data();
    }
  }
  ScratchText(const ScratchText&) = delete;
  ScratchText& operator=(const ScratchText&) = delete;

  void Put(char c) { data_[size_++] = c; }
  std::string_view View() const { return {data_, size_}; }

 private:
  char small_[64];
  std::string heap_;
  char* data_ = small_;
  std::size_t size_ = 0;
};

// Decimal exponent of the leading non-zero digit of a '.'-form number, saturated; used only to
// tell an overflow from an underflow when the conversion reports the result out of range.
long long LeadingExponent(std::string_view s) {
  long long pointPos = -1;
  long long firstNonZero = -1;
  long long pos = 0;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      pointPos = pos;
      continue;
    }
    if (firstNonZero < 0 && s[i] != '0') firstNonZero = pos;
    ++pos;
  }
  if (pointPos < 0) pointPos = pos;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    constexpr long long kCap = 1'000'000'000;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      exponent = std::min(kCap, exponent * 10 + (s[i] - '0'));
    }
    if (negative) exponent = -exponent;
  }
  if (firstNonZero < 0) return 0;
  return pointPos - firstNonZero - 1 + exponent;
}

// Converts a number written with '.' as separator. Out of range: an overflow fails, an underflow
// gives the nearest double, which is a signed zero once the conversion gives up.
std::optional<double> Convert(std::string_view s) {
  double v = 0.0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (res.ptr != s.data() + s.size()) return std::nullopt;
  if (res.ec == std::errc()) return v;
  if (res.ec != std::errc::result_out_of_range) return std::nullopt;
  if (LeadingExponent(s) >= 0) return std::nullopt;
  return !s.empty() && s.front() == '-' ? -0.0 : 0.0;
}

std::optional<double> ConvertScientific(std::string_view s, char sep) {
  ScratchText t(s.size());
  for (char c : s) t.Put(c == sep ? '.' : c);
  if (auto v = Convert(t.View())) return v;
  // FormatValue rounds the largest doubles up past the double range ('1.798E308'); such a text
  // stands for the largest double, so that it reads back instead of failing.
  for (int significant : {kGeneralSignificant, kFixedSignificant}) {
    for (double limit : {DBL_MAX, -DBL_MAX}) {
      NumberText written;
      WriteGeneral(written, Expand(DBL_MAX), limit < 0, significant, sep);
      if (written.View() == s) return limit;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string FormatValue(double value, int precision, std::string_view unit, char decimalSeparator) {
  NumberText number;
  WriteNumber(number, value, precision, decimalSeparator);
  std::string text;
  text.reserve(number.size + (unit.empty() ? 0 : unit.size() + 1));
  text.append(number.View());
  if (!unit.empty()) {
    text.push_back(' ');
    text.append(unit);
  }
  return text;
}

std::string StripUnit(std::string_view text, std::string_view unit) {
  return std::string(StripUnitView(text, unit));
}

std::optional<double> ParseValueText(std::string_view text, std::string_view unit,
                                     char decimalSeparator) {
  const std::string_view number = StripUnitView(text, unit);
  if (number.empty() || number == "-") return 0.0;
  // A unit that can begin inside a scientific number part ('E' in '1.235E4 E') cuts the number
  // short; a whole text of FormatValue's scientific form and its unit still reads back.
  if (!unit.empty() &&
      (unit[0] == 'E' || unit[0] == '-' || unit[0] == decimalSeparator || IsDigit(unit[0]))) {
    if (text.size() > unit.size() + 1 && text.ends_with(unit) &&
        text[text.size() - unit.size() - 1] == ' ') {
      const std::string_view head = text.substr(0, text.size() - unit.size() - 1);
      if (IsScientific(head, decimalSeparator)) return ConvertScientific(head, decimalSeparator);
    }
  }

  // Most texts are plain numbers with digits on both sides of any separator, as FormatValue
  // writes them; the repair below would leave them unchanged, so they convert without it.
  if (const std::size_t at = PlainSeparatorAt(number, decimalSeparator); at != kNotPlain) {
    if (at == std::string_view::npos || decimalSeparator == '.') return Convert(number);
    ScratchText t(number.size());
    for (std::size_t i = 0; i < number.size(); ++i) t.Put(i == at ? '.' : number[i]);
    return Convert(t.View());
  }
  if (IsScientific(number, decimalSeparator)) return ConvertScientific(number, decimalSeparator);

  // Repair: spaces go, every other character that cannot belong to a number becomes the
  // separator; each character is judged on its own, so the order of the walk does not matter.
  // A character of several bytes is one character: its continuation bytes are passed over.
  // The repaired text is accepted as [-]digits[<sep>digits] with at least one character after
  // the sign, a bare leading or trailing separator getting its '0'. It is written straight into
  // the '.' form for the conversion; the only failures are an empty text, a lone sign, a '-' past
  // the start and a second separator.
  ScratchText plain(number.size() + 2);
  bool any = false;
  bool separatorSeen = false;
  char last = 0;
  for (char c : number) {
    if (c == ' ' || IsContinuation(c)) continue;
    if (c == '-') {
      if (any) return std::nullopt;
      plain.Put('-');
    } else if (IsDigit(c)) {
      plain.Put(c);
    } else {
      if (separatorSeen) return std::nullopt;
      separatorSeen = true;
      if (!any) plain.Put('0');
      plain.Put('.');
      c = decimalSeparator;
    }
    any = true;
    last = c;
  }
  if (!any || (plain.View().size() == 1 && last == '-')) return std::nullopt;
  if (last == decimalSeparator) plain.Put('0');
  return Convert(plain.View());
}

double ClampValue(double x, double minValue, double maxValue) {
  if (maxValue == minValue) return x;
  const double y = x > minValue ? x : minValue;
  return y < maxValue ? y : maxValue;
}

int LimitPrecision(int precision) {
  return std::clamp(precision, -1, 6);
}

}  // namespace kelo
