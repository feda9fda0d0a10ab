/*
 * Turns font keys (name, bold, italic, height) into metrics and rendered glyphs. ResolveFace maps
 * a name and style to a face id by trying the name, then sans-serif in the same style, then plain
 * sans-serif; each try asks the resolved-font cache first and starts fontconfig only on a miss,
 * storing its answer back. Faces are opened through a pread stream and kept for the engine's
 * lifetime, indexed by id in FFaces and FFaceSources. Instances and glyphs are cached in maps; the
 * public methods take FMutex, and the private ones take no lock and are called with it held.
 */
#include "FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tk::detail {

namespace {

// Classic dialog font names that name no installed file here; they mean "the sans font".
bool IsSansAlias(const std::string& name) {
  // Matching is exact and case-sensitive; any other name goes to fontconfig unchanged.
  return name == "MS Sans Serif" || name == "MS Shell Dlg" || name == "MS Shell Dlg 2" ||
         name == "Microsoft Sans Serif";
}

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

// Metrics used when no face could be opened; proportions of DejaVu Sans.
TTextMetric DefaultMetrics(int em) {
  TTextMetric m;
  // Example for em 11: ascent lround(10.21) = 10, descent lround(2.60) = 3, height 13, internal
  // leading 2, average width lround(5.5) = 6, max width 11.
  m.tmAscent = RoundToInt(em * 0.928);
  m.tmDescent = RoundToInt(em * 0.236);
  m.tmHeight = m.tmAscent + m.tmDescent;
  m.tmInternalLeading = m.tmHeight - em;
  m.tmAveCharWidth = RoundToInt(em / 2.0);
  m.tmMaxCharWidth = em;
  return m;
}

int DefaultEmForCell(int height) {
  // The inverse of DefaultMetrics' height: a cell of 13 pixels gives 13 / 1.164 = 11.17, so em 11.
  return RoundToInt(height / (0.928 + 0.236));
}

// The face's win ascent and descent in font units; hhea values when there is no OS/2 table.
void WinAscentDescent(FT_Face face, double& ascent, double& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // An OS/2 version of 0xFFFF or win values summing to zero fall back to hhea; FreeType's
  // descender is negative, hence the negation.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    descent = -face->descender;
  }
}

// Font files are read with pread rather than mapped (FT_New_Face maps them): the kernel maps a
// whole read-ahead window around every page touched, so a mapped 750 KiB face costs about
// 280 KiB of resident memory for the few tables a user interface needs, and FreeType keeps
// the tables it reads in its own small buffers anyway.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
  // A count of 0 is FreeType's seek request: 0 reports success for an offset within the file,
  // nonzero failure.
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 means it succeeded
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  // Loops over short reads and stops on error or end of file, returning the bytes actually read,
  // which can be fewer than asked.
  while (done < count) {
    const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void CloseFontFile(FT_Stream stream) {
  ::close(static_cast<int>(stream->descriptor.value));
  // The stream was allocated with new in OpenFaceFile, and the descriptor is closed with it.
  delete stream;
}

// FT_Open_Face on a read stream; the stream and its descriptor go with the face.
FT_Error OpenFaceFile(FT_Library library, const std::string& file, int index, FT_Face* face) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FT_Err_Cannot_Open_Resource;
  struct stat st {};
  // The stream's size comes from st_size, so directories, devices and empty files are refused
  // before FreeType sees them.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return FT_Err_Cannot_Open_Resource;
  }
  // From here FreeType owns the stream; nothing below closes fd on failure.
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(st.st_size);
  stream->descriptor.value = fd;
  stream->read = ReadFontFile;
  stream->close = CloseFontFile;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes the stream itself, also when the open fails.
  return FT_Open_Face(library, &args, index, face);
}

}  // namespace

// The key's Name views the font's own string, so the key must not outlive the font.
TFontKey KeyOf(const TFont& font) {
  return {font.Name(), font.Style().Contains(TFontStyle::fsBold),
          font.Style().Contains(TFontStyle::fsItalic), font.Height()};
}

TFontEngine::TFontEngine(std::string cachePath)
    : FCache(std::move(cachePath), FontconfigEnvironment(FcGetVersion())) {
  // A failed init leaves FLibrary null: MatchAndOpen then returns -1 and every font gets
  // DefaultMetrics.
  if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
}

TFontEngine::~TFontEngine() {
  // Faces are released before the library that owns them.
  for (FT_Face face : FFaces) FT_Done_Face(face);
  if (FLibrary != nullptr) FT_Done_FreeType(FLibrary);
  if (FConfig != nullptr) FcConfigDestroy(FConfig);
}

TTextMetric TFontEngine::Metrics(const TFontKey& key) {
  std::lock_guard lock(FMutex);
  return Instance(key).Metric;
}

std::pair<std::string, int> TFontEngine::FaceSource(const TFontKey& key) {
  std::lock_guard lock(FMutex);
  const int id = Instance(key).FaceId;
  // A font with no face reports an empty file and index 0.
  return id < 0 ? std::pair<std::string, int>() : FFaceSources[id];
}

bool TFontEngine::FontconfigStarted() {
  std::lock_guard lock(FMutex);
  return FConfig != nullptr;
}

bool TFontEngine::StartFontconfig() {
  // fontconfig is started at most once; a failed start is not retried, and later misses give -1.
  if (FConfigTried) return FConfig != nullptr;
  FConfigTried = true;
  FConfig = FcInitLoadConfigAndFonts();
  if (FConfig == nullptr) return false;
  // Everything fontconfig read or would read: its files and folders of configuration, the font
  // folders it scanned and the caches it used, and the user's configuration that is absent now.
  std::vector<std::string> paths;
  for (FcStrList* list : {FcConfigGetConfigFiles(FConfig), FcConfigGetConfigDirs(FConfig),
                          FcConfigGetFontDirs(FConfig), FcConfigGetCacheDirs(FConfig)}) {
    if (list == nullptr) continue;
    while (FcChar8* path = FcStrListNext(list)) paths.emplace_back(reinterpret_cast<char*>(path));
    FcStrListDone(list);
  }
  for (std::string& path : OptionalFontconfigPaths()) paths.push_back(std::move(path));
  // Sorting and removing duplicates states each path once and keeps the list in a fixed order from
  // run to run.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  FDependencies.clear();
  // This snapshot, taken at start-up, is what every later Store records as the answers'
  // dependencies.
  for (const std::string& path : paths) FDependencies.push_back(StatPath(path));
  return true;
}

TFontEngine::TInstance& TFontEngine::Instance(const TFontKey& key) {
  // Height and flags are compared before the string, the cheap checks first.
  if (FLastInstance != nullptr && key.Height == FLastHeight && key.Bold == FLastBold &&
      key.Italic == FLastItalic && key.Name == FLastName) {
    return *FLastInstance;
  }
  TInstance& instance = FindInstance(key);
  // Instances are never removed, so the pointer stays valid.
  FLastInstance = &instance;
  // A copy: key.Name only views the caller's string for one call.
  FLastName = key.Name;
  FLastBold = key.Bold;
  FLastItalic = key.Italic;
  FLastHeight = key.Height;
  return instance;
}

TFontEngine::TInstance& TFontEngine::FindInstance(const TFontKey& key) {
  const auto tuple = std::make_tuple(std::string(key.Name), key.Bold, key.Italic, key.Height);
  if (auto it = FInstances.find(tuple); it != FInstances.end()) return it->second;

  TInstance instance;
  instance.FaceId = ResolveFace(std::get<0>(tuple), key.Bold, key.Italic);
  const int h = key.Height;
  if (instance.FaceId < 0) {
    // A negative height is the em itself; a positive one is a cell height, converted with the
    // default proportions. Both are clamped to 1..kMaxEm.
    instance.Em = std::clamp(h < 0 ? -h : DefaultEmForCell(h), 1, kMaxEm);
    instance.Metric = DefaultMetrics(instance.Em);
  } else {
    FT_Face face = FFaces[instance.FaceId];
    double ascent = 0, descent = 0;
    WinAscentDescent(face, ascent, descent);
    const double upm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    // Example: height 13, upm 2048, ascent 1901, descent 483 gives 13 * 2048 / 2384 = 11.17, so em
    // 11; then ascent 10.21 -> 10, descent 2.59 -> 3, tmHeight 13.
    const double em = h < 0 ? -static_cast<double>(h) : h * upm / std::max(ascent + descent, 1.0);
    instance.Em = std::clamp(RoundToInt(em), 1, kMaxEm);
    const double scale = instance.Em / upm;
    TTextMetric& m = instance.Metric;
    m.tmAscent = RoundToInt(ascent * scale);
    m.tmDescent = RoundToInt(descent * scale);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = m.tmHeight - instance.Em;
    // face->height is the font's line spacing; any spacing beyond ascent plus descent is external
    // leading, and a negative gap counts as 0.
    const double lineGap = face->height - (ascent + descent);
    m.tmExternalLeading = std::max(0, RoundToInt(lineGap * scale));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    m.tmAveCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0
                           ? RoundToInt(os2->xAvgCharWidth * scale)
                           : RoundToInt(instance.Em / 2.0);
    m.tmMaxCharWidth = RoundToInt(face->max_advance_width * scale);
  }
  return FInstances.emplace(tuple, instance).first->second;
}

int TFontEngine::ResolveFace(const std::string& name, bool bold, bool italic) {
  const auto key = std::make_tuple(name, bold, italic);
  if (auto it = FFaceByName.find(key); it != FFaceByName.end()) return it->second;
  // Failures (-1) are cached too, so a missing name does not ask the cache or fontconfig again.
  int id = MatchAndOpen(IsSansAlias(name) ? "sans-serif" : name, bold, italic);
  if (id < 0) id = MatchAndOpen("sans-serif", bold, italic);
  if (id < 0) id = MatchAndOpen("sans-serif", false, false);
  FFaceByName.emplace(key, id);
  return id;
}

int TFontEngine::MatchAndOpen(const std::string& family, bool bold, bool italic) {
  if (FLibrary == nullptr) return -1;
  const TFontRequest request{family, bold, italic};
  // A cached answer counts only if its face opens; otherwise fontconfig is asked as if there were
  // no cache.
  if (auto cached = FCache.Find(request)) {
    const int id = OpenFace(cached->first, cached->second);
    if (id >= 0) return id;
  }
  if (!StartFontconfig()) return -1;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return -1;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only scalable faces are asked for, matching OpenFace's refusal of bitmap-only faces.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's substitutions come before the defaults, and both before matching.
  FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FConfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return -1;
  int id = -1;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    const std::string path = reinterpret_cast<const char*>(file);
    id = OpenFace(path, index);
    // Only answers whose face opened are stored, with the dependency snapshot from
    // StartFontconfig.
    if (id >= 0) FCache.Store(request, path, index, FDependencies);
  }
  FcPatternDestroy(match);
  return id;
}

int TFontEngine::OpenFace(const std::string& file, int index) {
  const auto key = std::make_tuple(file, index);
  // Failed opens are remembered as -1 as well, so a bad file is opened once.
  if (auto it = FFaceByFile.find(key); it != FFaceByFile.end()) return it->second;
  FT_Face face = nullptr;
  int id = -1;
  if (OpenFaceFile(FLibrary, file, index, &face) == 0) {
    // Only outline faces can be scaled to any em; bitmap-only faces are refused.
    if (FT_IS_SCALABLE(face)) {
      // A face's id is its position in FFaces; FFaces and FFaceSources grow together, so both
      // index by the same id.
      id = static_cast<int>(FFaces.size());
      FFaces.push_back(face);
      FFaceSources.emplace_back(file, index);
    } else {
      FT_Done_Face(face);
    }
  }
  FFaceByFile.emplace(key, id);
  return id;
}

const TGlyph& TFontEngine::Glyph(TInstance& instance, char32_t cp) {
  const bool ascii = cp < instance.Ascii.size();
  // A pointer in Ascii is used only while its instance's generation matches the engine's.
  if (ascii && instance.Generation == FGlyphGeneration && instance.Ascii[cp] != nullptr) {
    return *instance.Ascii[cp];
  }
  const TGlyph& glyph = LoadGlyph(instance, cp);
  if (ascii) {
    // Checked after LoadGlyph because that call may itself empty FGlyphs and move the generation
    // on; all older pointers are wiped before the new one is kept.
    if (instance.Generation != FGlyphGeneration) {
      instance.Ascii.fill(nullptr);
      instance.Generation = FGlyphGeneration;
    }
    // The map's nodes stay put until it is emptied, which moves FGlyphGeneration on.
    instance.Ascii[cp] = &glyph;
  }
  return glyph;
}

const TGlyph& TFontEngine::LoadGlyph(const TInstance& instance, char32_t cp) {
  if (instance.FaceId < 0) {
    // No face: nothing to draw, but text still advances so layouts keep their shape.
    const std::uint64_t key = (std::uint64_t{0xFFFF} << 48) | (std::uint64_t(instance.Em) << 32);
    TGlyph& g = FGlyphs[key];
    g.Advance = instance.Metric.tmAveCharWidth;
    return g;
  }
  FT_Face face = FFaces[instance.FaceId];
  const FT_UInt glyphIndex = FT_Get_Char_Index(face, cp);
  // Bits 48 up hold the face id, 32 to 47 the em (at most 1024), the low 32 the glyph index; code
  // points sharing a glyph share an entry.
  const std::uint64_t key =
      (std::uint64_t(instance.FaceId) << 48) | (std::uint64_t(instance.Em) << 32) | glyphIndex;
  if (auto it = FGlyphs.find(key); it != FGlyphs.end()) return it->second;
  // Emptying the map invalidates every reference into it; the generation step tells each
  // instance's Ascii table.
  if (FGlyphs.size() >= kMaxCachedGlyphs) {
    FGlyphs.clear();
    ++FGlyphGeneration;
  }

  TGlyph glyph;
  // Faces are shared by all ems, so the size is set before each load.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(instance.Em)) == 0 &&
      FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) ==
          0) {
    const FT_GlyphSlot slot = face->glyph;
    // The advance is in 26.6 fixed point; adding 32 rounds to the nearest pixel, e.g. 480 (7.5 px)
    // gives 512 >> 6 = 8.
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
      glyph.Left = slot->bitmap_left;
      glyph.Top = slot->bitmap_top;
      glyph.Width = static_cast<int>(bitmap.width);
      glyph.Rows = static_cast<int>(bitmap.rows);
      glyph.Coverage.resize(std::size_t(glyph.Width) * glyph.Rows);
      // Scales coverage from 0..num_grays-1 to 0..255; with 256 grays maxValue is 255 and values
      // stay as they are.
      const int maxValue = std::max(1, static_cast<int>(bitmap.num_grays) - 1);
      for (int y = 0; y < glyph.Rows; ++y) {
        // With a negative pitch the buffer starts at the bottom row, so top row y is read from row
        // Rows - 1 - y.
        const unsigned char* row =
            bitmap.pitch >= 0 ? bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch
                              : bitmap.buffer + std::ptrdiff_t(glyph.Rows - 1 - y) * -bitmap.pitch;
        for (int x = 0; x < glyph.Width; ++x) {
          glyph.Coverage[std::size_t(y) * glyph.Width + x] =
              static_cast<std::uint8_t>(row[x] * 255 / maxValue);
        }
      }
    }
  }
  // A failed size or load is cached too, as an empty glyph with zero advance.
  return FGlyphs.emplace(key, std::move(glyph)).first->second;
}

TFontEngine& FontEngine() {
  // A function-local static: created on the first call, once even with several threads, and
  // destroyed at exit.
  static TFontEngine engine(DefaultFontCachePath());
  return engine;
}

}  // namespace tk::detail
