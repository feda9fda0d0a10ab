#pragma once
// The font engine: font name matching (through the resolved-font cache, else fontconfig),
// FreeType faces and the rendered-glyph cache.
//
// Why one shared object: opening a face and rasterising a glyph cost far more than blending it,
// and every TFont and TCanvas asks for the same few faces and sizes, so faces and glyphs are kept
// once per process rather than per font object. It is the graphics layer's only process-wide
// state; FontEngine() creates it on first use, a mutex guards it, and it is torn down at exit.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FontCache.h"
#include "tk/core/Utf8.h"
#include "tk/graphics/Font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _FcConfig;

namespace tk::detail {

// A rendered glyph: 8-bit coverage rows, placed relative to the pen on the baseline.
struct TGlyph {
  int Left = 0;  // pixels right of the pen
  int Top = 0;   // pixels above the baseline of the first row
  int Width = 0;
  int Rows = 0;
  int Advance = 0;  // whole pixels
  std::vector<std::uint8_t> Coverage;
};

// What picks a font instance. Name refers to the font's own name: a key lives for one call.
struct TFontKey {
  std::string_view Name;
  bool Bold = false;
  bool Italic = false;
  int Height = -11;
};

TFontKey KeyOf(const TFont& font);

class TFontEngine {
 public:
  // Em sizes are clamped to this many pixels so absurd heights cannot exhaust memory.
  static constexpr int kMaxEm = 1024;
  // The glyph cache is emptied when it grows past this many glyphs.
  static constexpr std::size_t kMaxCachedGlyphs = 8192;

  // The process's engine uses DefaultFontCachePath(); an empty path means no cache.
  explicit TFontEngine(std::string cachePath);
  ~TFontEngine();
  TFontEngine(const TFontEngine&) = delete;
  TFontEngine& operator=(const TFontEngine&) = delete;

  TTextMetric Metrics(const TFontKey& key);

  // The font file and face index a font resolves to; an empty file when no face could be
  // opened.
  std::pair<std::string, int> FaceSource(const TFontKey& key);
  // Whether fontconfig had to be started (no valid cached answer for some request).
  bool FontconfigStarted();

  // Calls visit(const TGlyph&, int penX) for each code point of the UTF-8 text, penX counted
  // from 0, and returns the total advance. The engine stays locked during the calls, so visit
  // must not call back into the engine.
  template <class Visit>
  int ForEachGlyph(const TFontKey& key, std::string_view text, Visit&& visit) {
    TTextMetric metric;
    return ForEachGlyph(key, text, metric, visit);
  }
  // As above, with the font's metrics stored in metric before the first visit.
  template <class Visit>
  int ForEachGlyph(const TFontKey& key, std::string_view text, TTextMetric& metric, Visit&& visit) {
    std::lock_guard lock(FMutex);
    TInstance& instance = Instance(key);
    metric = instance.Metric;
    int penX = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const TGlyph& glyph = Glyph(instance, utf8::Next(text, pos));
      visit(glyph, penX);
      penX += glyph.Advance;
    }
    return penX;
  }

 private:
  struct TInstance {
    int FaceId = -1;  // -1: no usable face, the documented default metrics apply
    int Em = 0;
    TTextMetric Metric;
    // The ASCII glyphs as they are first drawn, so most text finds its glyphs without a
    // character map or hash lookup; valid while Generation is the engine's FGlyphGeneration.
    std::array<const TGlyph*, 128> Ascii{};
    std::uint64_t Generation = 0;
  };

  TInstance& Instance(const TFontKey& key);
  TInstance& FindInstance(const TFontKey& key);
  int ResolveFace(const std::string& name, bool bold, bool italic);
  int MatchAndOpen(const std::string& family, bool bold, bool italic);
  int OpenFace(const std::string& file, int index);
  bool StartFontconfig();
  const TGlyph& Glyph(TInstance& instance, char32_t cp);
  const TGlyph& LoadGlyph(const TInstance& instance, char32_t cp);

  std::mutex FMutex;
  FT_LibraryRec_* FLibrary = nullptr;
  _FcConfig* FConfig = nullptr;  // started on the first request the cache cannot answer
  bool FConfigTried = false;
  TFontCache FCache;
  std::vector<TPathState> FDependencies;                    // what fontconfig's answers depend on
  std::vector<FT_FaceRec_*> FFaces;                         // by face id
  std::vector<std::pair<std::string, int>> FFaceSources;    // by face id: (file, index)
  std::map<std::tuple<std::string, int>, int> FFaceByFile;  // (file, index) -> face id
  std::map<std::tuple<std::string, bool, bool>, int> FFaceByName;
  std::map<std::tuple<std::string, bool, bool, int>, TInstance> FInstances;
  std::unordered_map<std::uint64_t, TGlyph> FGlyphs;  // (face id, em, code point) -> glyph
  // Counts the times FGlyphs was emptied: pointers into it from an older count are stale.
  std::uint64_t FGlyphGeneration = 1;
  // The instance asked for last and its key: a window draws with one font most of the time.
  TInstance* FLastInstance = nullptr;
  std::string FLastName;
  bool FLastBold = false;
  bool FLastItalic = false;
  int FLastHeight = 0;
};

// The process's font engine; see the file comment for why it is shared.
TFontEngine& FontEngine();

}  // namespace tk::detail
