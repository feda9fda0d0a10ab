#pragma once
// kelo-form's files: reading an input of bounded size, and writing an output so that a failure
// never leaves a half-written file or a temporary behind.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelo::form {

// A file that cannot be read or written; what() is "PATH: what went wrong".
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No form comes near this size; a larger input (or an endless one, like /dev/zero) is refused
// before it is read whole.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// The whole file. Throws EFileError for a folder ("is a folder"), a file that cannot be opened
// or read (with the system's reason), or one longer than `limit` bytes.
std::vector<std::uint8_t> ReadInputFile(const std::string& path,
                                        std::size_t limit = kMaxInputBytes);

// Replaces `path` with `size` bytes at `data`: they go to a temporary file in the target's
// folder, which is flushed to disk and then renamed over the target, so the target is either
// the complete new file or untouched. A replaced file keeps its permission bits; a new one gets
// the usual ones (0666 less the umask). A symbolic link is followed and its target replaced.
// A target that is not a regular file (a device such as /dev/null, a pipe) is written directly.
// Throws EFileError naming `path` and the system's reason; nothing temporary is left behind.
void WriteOutputFile(const std::string& path, const void* data, std::size_t size);

// Writes all bytes to standard output; throws EFileError("standard output: ...") on failure.
void WriteStandardOutput(const void* data, std::size_t size);

}  // namespace kelo::form
