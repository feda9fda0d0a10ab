#pragma once
// Bytes of binary form streams written out by hand, and the binary form writer and reader on
// memory, for the tests of the two form formats.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tk/core/FormBinary.h"
#include "tk/core/FormTree.h"
#include "tk/core/Stream.h"

namespace tk::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes B(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

inline Bytes Str(const std::string& s) {
  Bytes b{static_cast<std::uint8_t>(s.size())};
  b.insert(b.end(), s.begin(), s.end());
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline Bytes ToBinary(const TFormNode& node) {
  TMemoryStream s;
  WriteBinaryForm(node, s);
  return s.Bytes();
}

inline TFormNode FromBinary(const Bytes& bytes) {
  TCustomMemoryStream s(bytes);
  return ReadBinaryForm(s);
}

}  // namespace tk::testing
