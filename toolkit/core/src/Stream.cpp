/*
 * Byte streams. TStream derives Size, exact reads and writes, and read-to-end from the virtual
 * Read, Write and Seek. The memory streams keep their bytes in FBytes with a cursor, FPosition,
 * while TFileStream wraps a stdio FILE. TCustomMemoryStream refuses writes by returning 0 and
 * clamps seeks to its size. TMemoryStream grows when written to and may seek past its end.
 * ReadBuffer and WriteBuffer turn a short transfer into an EStreamError.
 */
#include "tk/core/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tk/core/Exceptions.h"

namespace tk {

namespace {

// The new position of a seek over `size` bytes, clamped to the bytes there are.
std::size_t SeekWithin(std::size_t position, std::size_t size, std::int64_t offset,
                       TSeekOrigin origin, bool growable) {
  // soBeginning keeps base 0. Take position 10 and size 20: offset -5 with soEnd gives 15, and
  // offset -30 is clamped to 0. Offset 5 with soEnd gives 20 when the stream is not growable and
  // 25 when it is.
  std::int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = static_cast<std::int64_t>(position);
  if (origin == TSeekOrigin::soEnd) base = static_cast<std::int64_t>(size);
  std::int64_t target = base + offset;
  if (target < 0) target = 0;
  if (!growable) target = std::min<std::int64_t>(target, static_cast<std::int64_t>(size));
  return static_cast<std::size_t>(target);
}

}  // namespace

std::int64_t TStream::Size() {
  // The position is saved and restored, so measuring the size does not move the cursor.
  const std::int64_t here = Position();
  const std::int64_t end = Seek(0, TSeekOrigin::soEnd);
  SetPosition(here);
  return end;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  // A zero count never calls Read, and any short read throws, so on success the buffer is
  // completely filled.
  if (count != 0 && Read(buffer, count) != count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EStreamError("Stream write error");
}

std::vector<std::uint8_t> TStream::ReadToEnd() {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  // The loop stops only when Read returns 0, so a read shorter than 4096 bytes does not end it.
  for (std::size_t n; (n = Read(chunk, sizeof chunk)) != 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  return bytes;
}

std::size_t TCustomMemoryStream::Read(void* buffer, std::size_t count) {
  // Seek on this class clamps FPosition to the size, so the subtraction does not wrap around.
  const std::size_t n = std::min(count, FBytes.size() - FPosition);
  if (n != 0) std::memcpy(buffer, FBytes.data() + FPosition, n);
  FPosition += n;
  return n;
}

std::size_t TCustomMemoryStream::Write(const void*, std::size_t) {
  return 0;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  FPosition = SeekWithin(FPosition, FBytes.size(), offset, origin, false);
  return static_cast<std::int64_t>(FPosition);
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  // This guard is needed because a growable seek can leave FPosition past the end, where size
  // minus position would wrap.
  if (FPosition >= FBytes.size()) return 0;
  const std::size_t n = std::min(count, FBytes.size() - FPosition);
  if (n != 0) std::memcpy(buffer, FBytes.data() + FPosition, n);
  FPosition += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  // An empty write returns at once, so it never grows the buffer, even from a position past the
  // end.
  if (count == 0) return 0;
  // A position past the end (after a seek) leaves zero bytes in between.
  if (FBytes.size() < FPosition + count) FBytes.resize(FPosition + count);
  std::memcpy(FBytes.data() + FPosition, buffer, count);
  FPosition += count;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  FPosition = SeekWithin(FPosition, FBytes.size(), offset, origin, true);
  return static_cast<std::int64_t>(FPosition);
}

void TMemoryStream::Clear() {
  FBytes.clear();
  FPosition = 0;
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) {
  // fmCreate opens with "wb", which creates or truncates the file; every other mode opens
  // read-only with "rb".
  FFile = std::fopen(fileName.c_str(), mode == TFileMode::fmCreate ? "wb" : "rb");
  if (!FFile) {
    // errno is read right after the failing fopen, before any other call can change it.
    const char* reason = std::strerror(errno);
    throw EStreamError(
        (mode == TFileMode::fmCreate ? "Cannot create file \"" : "Cannot open file \"") + fileName +
        "\": " + reason);
  }
}

TFileStream::~TFileStream() {
  std::fclose(FFile);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  return std::fread(buffer, 1, count, FFile);
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  return std::fwrite(buffer, 1, count, FFile);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  std::fseek(FFile, static_cast<long>(offset), whence);
  // The result of fseek is not checked; the position returned is whatever ftell reports, which is
  // -1 on failure.
  return std::ftell(FFile);
}

}  // namespace tk
