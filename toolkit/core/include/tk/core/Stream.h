#pragma once
/// \file
/// Byte streams: the common interface of the form readers and writers, over memory, a file or
/// (tk/ResourceStream.h) an embedded resource.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace tk {

/// What Seek's offset counts from.
enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

/// A sequence of bytes with a position, read and written in blocks: the base of memory, file and
/// resource streams.
class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  ///@{
  /// Reads or writes up to `count` bytes and returns how many it did.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  ///@}
  /// Moves the position (clamped to 0..Size for reading streams) and returns it.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  /// The position.
  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  /// Moves to `position` from the start.
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  /// The number of bytes; the position stays where it was.
  std::int64_t Size();

  ///@{
  /// All or nothing: fewer bytes than asked throw EStreamError ("Stream read error", "Stream
  /// write error").
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
  ///@}
  /// Writes all of `bytes`, as WriteBuffer above.
  void WriteBuffer(std::span<const std::uint8_t> bytes) { WriteBuffer(bytes.data(), bytes.size()); }
  /// The bytes from the position to the end.
  std::vector<std::uint8_t> ReadToEnd();
};

/// Reads bytes that someone else keeps alive for the stream's lifetime; writing fails.
class TCustomMemoryStream : public TStream {
 public:
  /// Reads `bytes`, which must outlive the stream.
  explicit TCustomMemoryStream(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  /// The bytes read.
  std::span<const std::uint8_t> Memory() const { return FBytes; }

 protected:
  /// Points the stream at other bytes.
  void SetMemory(std::span<const std::uint8_t> bytes) { FBytes = bytes; }

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPosition = 0;
};

/// Bytes in memory that grow as they are written past the end.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  /// A stream holding `bytes`, positioned at the start.
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  /// The bytes held.
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  /// Empties the stream and moves to the start.
  void Clear();

 private:
  std::vector<std::uint8_t> FBytes;
  std::size_t FPosition = 0;
};

/// Open an existing file for reading, or create (truncate) one for writing.
enum class TFileMode { fmOpenRead, fmCreate };

/// A file, opened for reading or created (truncated) for writing. Opening failures throw
/// EStreamError naming the file and the system's reason.
class TFileStream : public TStream {
 public:
  /// Opens or creates `fileName`; throws EStreamError naming it and the system's reason.
  TFileStream(const std::string& fileName, TFileMode mode);
  ~TFileStream() override;
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

 private:
  std::FILE* FFile = nullptr;
};

}  // namespace tk
