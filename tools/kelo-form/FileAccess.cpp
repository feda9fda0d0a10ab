#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kelo::form {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw EFileError(path + ": " + what + ": " + std::strerror(error));
}

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : FFd(fd) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  int Get() const { return FFd; }
  // Closes now, so that an error of the last write reported by close is seen; 0 or errno.
  int Close() {
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int FFd;
};

// Writes everything, retrying short writes and interruptions; 0 or errno.
int WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The temporary file beside the target; removed unless it was renamed into place.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    FPath = folder + "." + name + ".XXXXXX";
    FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
    if (FFd < 0) FPath.clear();
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FPath.empty()) ::unlink(FPath.c_str());
  }
  bool Opened() const { return FFd >= 0; }
  int Fd() const { return FFd; }
  // Closes the file; 0 or errno.
  int Close() {
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  // Renames the closed file over `target`; 0 or errno. Afterwards there is nothing to remove.
  int RenameTo(const std::string& target) {
    if (::rename(FPath.c_str(), target.c_str()) != 0) return errno;
    FPath.clear();
    return 0;
  }

 private:
  std::string FPath;
  int FFd = -1;
};

mode_t NewFileMode() {
  // umask can only be read by setting it; the tool has one thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void WriteDirectly(const std::string& path, const void* data, std::size_t size) {
  TDescriptor out(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (out.Get() < 0) Fail(path, "Cannot open file", errno);
  if (const int e = WriteAll(out.Get(), data, size)) Fail(path, "Cannot write file", e);
  if (const int e = out.Close()) Fail(path, "Cannot write file", e);
}

}  // namespace

std::vector<std::uint8_t> ReadInputFile(const std::string& path, std::size_t limit) {
  TDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) Fail(path, "Cannot open file", errno);
  struct stat st {};
  if (::fstat(in.Get(), &st) != 0) Fail(path, "Cannot read file", errno);
  if (S_ISDIR(st.st_mode)) throw EFileError(path + ": is a folder");
  const std::string tooLarge = path + ": larger than " +
                               (limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                       : std::to_string(limit) + " bytes") +
                               ", too large for a form";
  std::vector<std::uint8_t> bytes;
  if (S_ISREG(st.st_mode)) {
    if (static_cast<std::uint64_t>(st.st_size) > limit) throw EFileError(tooLarge);
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  // Devices and pipes tell no size: read in chunks and stop one byte past the limit.
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(in.Get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "Cannot read file", errno);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) throw EFileError(tooLarge);
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

void WriteOutputFile(const std::string& path, const void* data, std::size_t size) {
  std::string target = path;
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) throw EFileError(path + ": is a folder");
  if (exists && !S_ISREG(st.st_mode)) return WriteDirectly(path, data, size);

  TTemporaryFile temp(target);
  if (!temp.Opened()) Fail(path, "Cannot write file", errno);
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  if (::fchmod(temp.Fd(), mode) != 0) Fail(path, "Cannot write file", errno);
  if (const int e = WriteAll(temp.Fd(), data, size)) Fail(path, "Cannot write file", e);
  // The data must be on disk before the rename makes it the target. Some file systems cannot
  // sync at all (EINVAL); their writes are as done as they get.
  if (::fsync(temp.Fd()) != 0 && errno != EINVAL) Fail(path, "Cannot write file", errno);
  if (const int e = temp.Close()) Fail(path, "Cannot write file", e);
  if (const int e = temp.RenameTo(target)) Fail(path, "Cannot write file", e);
}

void WriteStandardOutput(const void* data, std::size_t size) {
  if (const int e = WriteAll(STDOUT_FILENO, data, size)) Fail("standard output", "Cannot write", e);
}

}  // namespace kelo::form
