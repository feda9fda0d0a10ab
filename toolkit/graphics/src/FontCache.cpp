/*
 * Keeps a text cache of which font file and face index answered each font request. The file holds
 * a magic line, an environment line, dep lines with the state of configuration paths, font lines
 * with each chosen file's state, and an end mark. FormatFontCache writes this format and
 * ParseFontCache reads it back strictly. TFontCache loads the file lazily on the first Find or
 * Store and ignores all of it when the environment or any dependency differs. Every Store rewrites
 * the whole file through a temporary file.
 */
#include "FontCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tk::detail {

namespace {

constexpr std::string_view kMagic = "tk-fonts 1";
// Guards against reading a huge or foreign file that happens to sit at the path.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : std::string();
}

std::string HomeDir() {
  return Env("HOME");
}

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known.
std::string ConfigHome() {
  const std::string xdg = Env("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored.
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  const std::string home = HomeDir();
  return home.empty() ? std::string() : home + "/.config";
}

// Splits off the next field up to `sep`; false when there is none.
bool NextField(std::string_view& rest, char sep, std::string_view& field) {
  const std::size_t at = rest.find(sep);
  if (at == std::string_view::npos) return false;
  field = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return true;
}

template <class Int>
bool ParseInt(std::string_view text, Int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFlag(std::string_view text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

void AppendState(std::string& out, const TPathState& s) {
  // Writes the form ParseState reads back, for example "1 5000 81920" for an existing file.
  out += s.Exists ? '1' : '0';
  out += ' ';
  out += std::to_string(s.MtimeNs);
  out += ' ';
  out += std::to_string(s.Size);
}

// "<exists> <mtime> <size>" into s.
bool ParseState(std::string_view text, TPathState& s) {
  std::string_view exists, mtime;
  return NextField(text, ' ', exists) && NextField(text, ' ', mtime) &&
         ParseFlag(exists, s.Exists) && ParseInt(mtime, s.MtimeNs) && ParseInt(text, s.Size);
}

// "dep <state>\t<path>"
bool ParseDependency(std::string_view rest, TPathState& s) {
  std::string_view state;
  // The path is everything after the tab, so it may contain spaces but must not be empty.
  if (!NextField(rest, '\t', state) || !ParseState(state, s) || rest.empty()) return false;
  s.Path = rest;
  return true;
}

// "font <bold> <italic> <index> <state>\t<family>\t<file>"
bool ParseEntry(std::string_view rest, TFontCacheEntry& e) {
  std::string_view head, family;
  // For "font 1 0 2 1 5000 81920\tSans\t/f.ttc", the head splits on spaces into bold, italic,
  // index 2 and the file state. The family lies between the tabs, and the path is the rest.
  // Negative indices are refused.
  if (!NextField(rest, '\t', head) || !NextField(rest, '\t', family) || rest.empty()) return false;
  std::string_view bold, italic, index;
  if (!NextField(head, ' ', bold) || !NextField(head, ' ', italic) || !NextField(head, ' ', index))
    return false;
  if (!ParseFlag(bold, e.Request.Bold) || !ParseFlag(italic, e.Request.Italic) ||
      !ParseInt(index, e.Index) || e.Index < 0 || !ParseState(head, e.File))
    return false;
  e.Request.Family = family;
  e.File.Path = rest;
  return true;
}

// The whole file, or nullopt when it cannot be read or is too large to be ours.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  // Only a non-empty regular file of at most kMaxFileSize bytes is read. Reads repeat until the
  // buffer is full, and a short read yields nullopt. Once the file is open, the descriptor is
  // closed on every path.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::size_t>(st.st_size) <= kMaxFileSize) {
    std::string buffer(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done == buffer.size()) text = std::move(buffer);
  }
  ::close(fd);
  return text;
}

}  // namespace

TPathState StatPath(const std::string& path) {
  TPathState s;
  s.Path = path;
  struct stat st {};
  // A path that cannot be stat'ed returns with only Path set.
  if (::stat(path.c_str(), &st) != 0) return s;
  s.Exists = true;
  // Storing nanoseconds means that a rewrite within the same second still changes the state.
  s.MtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.Size = st.st_size;
  return s;
}

bool CanStore(std::string_view text) {
  // Tabs and line breaks separate fields and lines in the file, so values holding them cannot be
  // stored.
  return text.find_first_of("\t\n\r") == std::string_view::npos;
}

std::string FormatFontCache(const TFontCacheData& data) {
  std::string out;
  out += kMagic;
  out += "\nenv ";
  out += data.Environment;
  out += '\n';
  for (const TPathState& dep : data.Dependencies) {
    out += "dep ";
    AppendState(out, dep);
    out += '\t';
    out += dep.Path;
    out += '\n';
  }
  for (const TFontCacheEntry& e : data.Entries) {
    out += "font ";
    out += e.Request.Bold ? '1' : '0';
    out += ' ';
    out += e.Request.Italic ? '1' : '0';
    out += ' ';
    out += std::to_string(e.Index);
    out += ' ';
    AppendState(out, e.File);
    out += '\t';
    out += e.Request.Family;
    out += '\t';
    out += e.File.Path;
    out += '\n';
  }
  out += "end\n";
  return out;
}

std::optional<TFontCacheData> ParseFontCache(std::string_view text) {
  TFontCacheData data;
  std::string_view line;
  // The first two lines must be the magic line and the environment line; anything else rejects the
  // whole file.
  if (!NextField(text, '\n', line) || line != kMagic) return std::nullopt;
  if (!NextField(text, '\n', line) || !line.starts_with("env ")) return std::nullopt;
  data.Environment = line.substr(4);
  bool ended = false;
  while (NextField(text, '\n', line)) {
    if (ended) return std::nullopt;  // nothing may follow the end mark
    if (line == "end") {
      ended = true;
    } else if (line.starts_with("dep ")) {
      if (!data.Entries.empty()) return std::nullopt;  // dependencies come first
      TPathState dep;
      if (!ParseDependency(line.substr(4), dep)) return std::nullopt;
      data.Dependencies.push_back(std::move(dep));
    } else if (line.starts_with("font ")) {
      TFontCacheEntry entry;
      if (!ParseEntry(line.substr(5), entry)) return std::nullopt;
      data.Entries.push_back(std::move(entry));
    } else {
      return std::nullopt;
    }
  }
  // A file cut short lacks the end mark (or its line break).
  if (!ended || !text.empty()) return std::nullopt;
  return data;
}

std::string FontconfigEnvironment(int fontconfigVersion) {
  // The variables fontconfig reads for its configuration and for the default language
  // (FcDefaultSubstitute adds it to every request), plus the homes the user paths hang from.
  static constexpr const char* kNames[] = {"FONTCONFIG_FILE",
                                           "FONTCONFIG_PATH",
                                           "FONTCONFIG_SYSROOT",
                                           "FC_LANG",
                                           "LC_ALL",
                                           "LC_CTYPE",
                                           "LANG",
                                           "HOME",
                                           "XDG_CONFIG_HOME",
                                           "XDG_DATA_HOME",
                                           "XDG_CACHE_HOME"};
  // Each variable is written as NAME=value when set and as a bare NAME when unset, so an unset
  // variable and an empty one give different strings.
  std::string out = "fontconfig=" + std::to_string(fontconfigVersion);
  for (const char* name : kNames) {
    // The unit separator keeps one variable's value from reading as another variable.
    out += '\x1f';
    out += name;
    const char* value = std::getenv(name);
    if (value != nullptr) {
      out += '=';
      out += value;
    }
  }
  return out;
}

std::vector<std::string> OptionalFontconfigPaths() {
  // User paths are added only when a config home or home directory is known; with neither, just
  // the two system paths remain.
  std::vector<std::string> paths = {"/etc/fonts", "/etc/fonts/local.conf"};
  const std::string config = ConfigHome();
  if (!config.empty()) {
    paths.push_back(config + "/fontconfig");
    paths.push_back(config + "/fontconfig/fonts.conf");
    paths.push_back(config + "/fontconfig/conf.d");
  }
  const std::string home = HomeDir();
  if (!home.empty()) {
    paths.push_back(home + "/.fonts.conf");
    paths.push_back(home + "/.fonts.conf.d");
  }
  return paths;
}

std::string DefaultFontCachePath() {
  const std::string setting = Env("TK_FONT_CACHE");
  // Setting TK_FONT_CACHE to 0 or off returns an empty path, which makes Load and Store do
  // nothing.
  if (setting == "0" || setting == "off") return {};
  const std::string xdg = Env("XDG_CACHE_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/tk-fonts";
  const std::string home = HomeDir();
  return home.empty() ? std::string() : home + "/.cache/tk-fonts";
}

TFontCache::TFontCache(std::string path, std::string environment)
    : FPath(std::move(path)), FEnvironment(std::move(environment)) {
  // The environment is set up front, so a Store without any loaded file still writes the current
  // environment.
  FData.Environment = FEnvironment;
}

void TFontCache::Load() {
  // Marking the cache loaded before any check means an unreadable, stale or foreign file is tried
  // only once, and the cache then starts empty.
  FLoaded = true;
  if (FPath.empty()) return;
  const std::optional<std::string> text = ReadSmallFile(FPath);
  if (!text) return;
  std::optional<TFontCacheData> data = ParseFontCache(*text);
  // A single mismatch in the environment, or in any dependency's existence, mtime or size,
  // discards the whole file.
  if (!data || data->Environment != FEnvironment) return;
  for (const TPathState& dep : data->Dependencies) {
    if (StatPath(dep.Path) != dep) return;
  }
  FData = std::move(*data);
}

std::optional<std::pair<std::string, int>> TFontCache::Find(const TFontRequest& request) {
  if (!FLoaded) Load();
  for (const TFontCacheEntry& e : FData.Entries) {
    if (e.Request == request) {
      // The first matching entry decides: if its file changed after it was stored, the lookup
      // misses instead of returning a stale file.
      if (StatPath(e.File.Path) != e.File) return std::nullopt;
      return std::make_pair(e.File.Path, e.Index);
    }
  }
  return std::nullopt;
}

void TFontCache::Store(const TFontRequest& request, const std::string& file, int index,
                       std::vector<TPathState> dependencies) {
  if (!FLoaded) Load();
  // Without a path nothing is stored. A tab or line break in the family, the file or any
  // dependency path skips the store, so the file stays parseable.
  if (FPath.empty() || !CanStore(request.Family) || !CanStore(file)) return;
  for (const TPathState& dep : dependencies) {
    if (!CanStore(dep.Path)) return;
  }
  // Entries recorded under other dependencies were chosen by another configuration.
  if (dependencies != FData.Dependencies) {
    FData.Entries.clear();
    FData.Dependencies = std::move(dependencies);
  }
  // Removes every earlier entry for this request and every entry whose file changed, so the
  // request ends with exactly one entry.
  std::erase_if(FData.Entries, [&](const TFontCacheEntry& e) {
    return e.Request == request || StatPath(e.File.Path) != e.File;
  });
  FData.Entries.push_back({request, StatPath(file), index});
  Write();
}

void TFontCache::Write() const {
  const std::size_t slash = FPath.rfind('/');
  // The slash > 0 test skips a path directly under the root; a failing mkdir, such as for an
  // existing folder, is ignored.
  if (slash != std::string::npos && slash > 0) {
    // The cache folder may not exist yet (a fresh home); one level is made, never more.
    ::mkdir(FPath.substr(0, slash).c_str(), 0700);
  }
  // The process id keeps concurrent writers from sharing a temporary file, and the rename swaps in
  // a complete file, so readers see either the old text or the new.
  const std::string temp = FPath + ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    const std::string text = FormatFontCache(FData);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // A failed write or flush removes the temporary file and leaves the cache file as it was.
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return;
    }
  }
  if (std::rename(temp.c_str(), FPath.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace tk::detail
