// FormatValue and ParseValueText against the standard conversions they build on, on the same
// values. The goal is no more than 3x the standard conversion's time.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kelo/ValueText.h"

namespace {

// Fixed seed 7, so every run and every benchmark sees the same 1000 values: magnitudes spread
// evenly in exponent from 10^-3 to 10^6, each negated when the generator's next draw is odd.
std::vector<double> Values() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-3.0, 6.0);
  std::vector<double> values(1000);
  for (double& v : values) {
    v = std::pow(10.0, exponent(rng));
    if (rng() & 1) v = -v;
  }
  return values;
}

const std::vector<double>& SharedValues() {
  // A function-local static, built on the first call only, so formatting, parsing and their
  // baselines all work on one identical set of inputs.
  static const std::vector<double> values = Values();
  return values;
}

// Parse benchmarks read exactly what FormatValue writes for the shared values, with the given
// precision and unit and '.' as separator.
std::vector<std::string> Texts(int precision, const char* unit) {
  std::vector<std::string> texts;
  for (double v : SharedValues()) texts.push_back(kelo::FormatValue(v, precision, unit, '.'));
  return texts;
}

void BM_FormatValue(benchmark::State& state) {
  // range(0) is the precision: 2 and -1 are run, matching the baseline's two cases.
  const int precision = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (double v : SharedValues()) {
      std::string text = kelo::FormatValue(v, precision, "", '.');
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SharedValues().size()));
}
BENCHMARK(BM_FormatValue)->Arg(2)->Arg(-1);

// The baseline: the standard conversion with the same digits, into a string as FormatValue gives.
void BM_ToChars(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  // Negative precision maps to general format with 4 significant digits, otherwise fixed with that
  // many decimals; e.g. 2 gives fixed with 2 decimals.
  const auto format = precision < 0 ? std::chars_format::general : std::chars_format::fixed;
  const int digits = precision < 0 ? 4 : precision;
  for (auto _ : state) {
    for (double v : SharedValues()) {
      char buf[64];
      const auto res = std::to_chars(buf, buf + sizeof buf, v, format, digits);
      // The string copy mirrors FormatValue returning a std::string, so allocation cost counts on
      // both sides.
      std::string text(buf, res.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SharedValues().size()));
}
BENCHMARK(BM_ToChars)->Arg(2)->Arg(-1);

void BM_ParseValueText(benchmark::State& state) {
  // The texts are built before the timed loop, so only parsing is measured.
  const std::vector<std::string> texts = Texts(static_cast<int>(state.range(0)), "");
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(kelo::ParseValueText(t, "", '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseValueText)->Arg(2)->Arg(-1);

void BM_ParseValueTextWithUnit(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(static_cast<int>(state.range(0)), "mm");
  for (auto _ : state) {
    for (const std::string& t : texts) {
      benchmark::DoNotOptimize(kelo::ParseValueText(t, "mm", '.'));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseValueTextWithUnit)->Arg(2)->Arg(-1);

// The baseline: from_chars on the same texts (written with '.', so they convert as they stand).
void BM_FromChars(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(static_cast<int>(state.range(0)), "");
  for (auto _ : state) {
    for (const std::string& t : texts) {
      // from_chars leaves v untouched when it fails, so starting at 0 keeps DoNotOptimize reading
      // a defined value.
      double v = 0;
      std::from_chars(t.data(), t.data() + t.size(), v);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_FromChars)->Arg(2)->Arg(-1);

}  // namespace

BENCHMARK_MAIN();
