#pragma once
/// \file
/// The binary form description: the signature "TPF0", then one component. A component is an
/// optional flags byte (high nibble $F; inherited 1, child position 2 followed by an integer
/// value, inline 4), the class name and the component name as short strings, its properties
/// (short-string name, value) up to an empty name, and its children up to a 0 byte. A value is a
/// type byte (TValueType) and its data, little-endian; extended values are 80-bit floats.

#include <array>
#include <cstdint>

#include "tk/core/FormTree.h"
#include "tk/core/Stream.h"

namespace tk {

/// Reads a whole description from the stream's position. Malformed input throws EReadError
/// naming the problem, the component and the byte offset (from the stream's start).
TFormNode ReadBinaryForm(TStream& stream);
/// Writes the signature and the component tree. Throws EStreamError when a name does not fit a
/// short string.
void WriteBinaryForm(const TFormNode& root, TStream& stream);

/// Whether `bytes` start with the signature.
bool HasFormSignature(const std::uint8_t* bytes, std::size_t size);

/// The 80-bit extended encoding of the format (sign, 15-bit exponent, 64-bit mantissa with its
/// integer bit), little-endian.
std::array<std::uint8_t, 10> EncodeExtended(long double value);
/// The value of an 80-bit extended encoding.
long double DecodeExtended(const std::array<std::uint8_t, 10>& bytes);

}  // namespace tk
