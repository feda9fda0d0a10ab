#pragma once
// Reads typed values off a fuzzer's byte string; past its end every read gives zero bytes, so
// every input, however short, is a complete case.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kelo::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  template <class T>
  T Take() {
    T value{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && FPos < FSize; ++i) bytes[i] = FData[FPos++];
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(FData) + FPos, FSize - FPos};
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

}  // namespace kelo::fuzz

// A property check that holds in every build type: prints what failed and aborts, which the
// fuzzer reports with the input that led there.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)
