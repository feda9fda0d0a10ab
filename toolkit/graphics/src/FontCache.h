#pragma once
// The resolved-font cache: font requests (family, bold, italic) and the font file and face index
// fontconfig chose for them, kept in a small file between processes.
//
// Why: starting fontconfig parses every configuration file of the system (tens of millions of
// instructions, a third of a program's start-up) just to answer the same two or three requests
// every time. The file records what the answers depend on (fontconfig's version, the environment
// it reads, the mtimes and sizes of its configuration files, font and cache directories, and of
// each chosen font file); an answer is used only while all of that is unchanged, so it is never
// stale. Anything unreadable, malformed or different is a miss, and the caller asks fontconfig.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::detail {

// What stat() says about a path; a missing path is a state too (creating it is a change).
struct TPathState {
  std::string Path;
  bool Exists = false;
  std::int64_t MtimeNs = 0;
  std::int64_t Size = 0;
  bool operator==(const TPathState&) const = default;
};

TPathState StatPath(const std::string& path);

struct TFontRequest {
  std::string Family;
  bool Bold = false;
  bool Italic = false;
  bool operator==(const TFontRequest&) const = default;
};

struct TFontCacheEntry {
  TFontRequest Request;
  TPathState File;  // the chosen font file as it was when chosen
  int Index = 0;    // face index within the file
};

struct TFontCacheData {
  std::string Environment;               // fontconfig's version and the variables it reads
  std::vector<TPathState> Dependencies;  // configuration, font and cache paths
  std::vector<TFontCacheEntry> Entries;
};

// The file's text; ParseFontCache(FormatFontCache(d)) == d for every d whose strings hold no
// tab or line break (CanStore tells).
std::string FormatFontCache(const TFontCacheData& data);
// nullopt for anything that is not a complete file of this format.
std::optional<TFontCacheData> ParseFontCache(std::string_view text);
bool CanStore(std::string_view text);

// The environment a fontconfig answer depends on, as one string: its version and the variables
// that choose its configuration and the default language.
std::string FontconfigEnvironment(int fontconfigVersion);

// Configuration paths fontconfig reads when they exist but does not list when they do not: the
// user's configuration files and folders. Their absence is recorded so that creating one is seen.
std::vector<std::string> OptionalFontconfigPaths();

// $XDG_CACHE_HOME/tk-fonts (else ~/.cache/tk-fonts); empty when TK_FONT_CACHE is "0" or "off"
// or no home is known.
std::string DefaultFontCachePath();

// One process's view of the cache file at a path (empty path: no cache, every lookup misses).
class TFontCache {
 public:
  TFontCache(std::string path, std::string environment);

  // The file and face index for a request, when the file holds one that is still valid.
  std::optional<std::pair<std::string, int>> Find(const TFontRequest& request);

  // Records fontconfig's answer, with what all answers depend on now, and rewrites the file
  // (temporary file + rename, so a reader never sees half of it). Failures are ignored: the
  // cache only saves time.
  void Store(const TFontRequest& request, const std::string& file, int index,
             std::vector<TPathState> dependencies);

  const std::string& Path() const { return FPath; }

 private:
  void Load();
  void Write() const;

  std::string FPath;
  std::string FEnvironment;
  bool FLoaded = false;
  TFontCacheData FData;  // valid entries only
};

}  // namespace tk::detail
