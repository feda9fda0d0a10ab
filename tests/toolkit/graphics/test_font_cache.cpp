// The resolved-font cache: a valid file answers without fontconfig, and anything stale, corrupt
// or unwritable falls back to fontconfig's own answer.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FontCache.h"
#include "FontEngine.h"

namespace fs = std::filesystem;
using tk::detail::FontconfigEnvironment;
using tk::detail::ParseFontCache;
using tk::detail::TFontCacheData;
using tk::detail::TFontEngine;
using tk::detail::TFontKey;

namespace {

// Reads the whole file byte for byte, so the parser and the corrupt cases below see exactly the
// bytes the engine wrote.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Truncates before writing, so a shorter text fully replaces the old one; the temporary stream is
// flushed and closed at the end of the statement.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Moves a file's mtime by a second, as an edit or a package update would.
void Touch(const fs::path& path) {
  // Adds to the current mtime rather than setting it to now, so the recorded time differs even
  // when the file was written in the same second.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

// Sets an environment variable for the life of the object.
class TScopedEnv {
 public:
  // The old value is saved before anything changes; a null value unsets the variable, which is how
  // the path test models an absent variable.
  TScopedEnv(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the saved value, or unsets the variable if there was none, so each case starts from
  // the environment the test process had.
  ~TScopedEnv() {
    if (FOld) {
      setenv(FName.c_str(), FOld->c_str(), 1);
    } else {
      unsetenv(FName.c_str());
    }
  }
  // Copying is refused because two objects would each restore the variable.
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string FName;
  // Empty when the variable was unset at construction.
  std::optional<std::string> FOld;
};

// The regular, non-italic dialog font at height -11: the key that most cases prime and look up.
const TFontKey kDialog{"MS Sans Serif", false, false, -11};

// Each test gets a fresh temporary directory; the cache sits in a "cache" subdirectory that does
// not exist yet, so the engine has to create it.
class FontCacheTest : public ::testing::Test {
 public:  // the cases of a table change the fixture's files
  void SetUp() override {
    // mkdtemp fills in the Xs in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/tk-font-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FDir = pattern;
    FCachePath = FDir / "cache" / "tk-fonts";
  }
  void TearDown() override { fs::remove_all(FDir); }

  // fontconfig's own answer, without any cache.
  static std::pair<std::string, int> Fontconfig(const TFontKey& key) {
    TFontEngine engine("");
    return engine.FaceSource(key);
  }

  // A valid cache file holding the dialog font's answer.
  void PrimeCache() {
    // A single lookup must leave the file on disk; the assertion catches an engine that answers
    // but never writes.
    TFontEngine engine(FCachePath.string());
    ASSERT_FALSE(engine.FaceSource(kDialog).first.empty());
    ASSERT_TRUE(fs::exists(FCachePath));
  }

  TFontCacheData CacheData() {
    // On a parse failure the EXPECT reports the file's text and an empty value is returned, so the
    // test carries on instead of throwing.
    std::optional<TFontCacheData> data = ParseFontCache(ReadFile(FCachePath));
    EXPECT_TRUE(data.has_value()) << ReadFile(FCachePath);
    return data.value_or(TFontCacheData{});
  }

  // Points every entry of the cache at a copy of its font file, so that a hit is told from
  // fontconfig's answer by its path.
  fs::path RedirectToCopy() {
    // The copy has its own path, so an answer naming it can only have come from the cache; its
    // stat is taken after copying, so the entry stays valid until a case changes it.
    TFontCacheData data = CacheData();
    const fs::path copy = FDir / "copy.ttf";
    fs::copy_file(Fontconfig(kDialog).first, copy);
    for (auto& entry : data.Entries) entry.File = tk::detail::StatPath(copy.string());
    WriteFile(FCachePath, tk::detail::FormatFontCache(data));
    return copy;
  }

  fs::path FDir;
  fs::path FCachePath;
};

// For each key, the first engine must start fontconfig and write the answer; a second engine must
// give the same answer from the file alone. The unknown family still gets a non-empty fallback
// answer.
TEST_F(FontCacheTest, AnswersAsFontconfigAndLaterWithoutIt) {
  const TFontKey keys[] = {kDialog,
                           {"MS Sans Serif", true, false, -11},
                           {"MS Sans Serif", false, true, 13},
                           {"DejaVu Sans", true, true, -20},
                           {"No Such Family Anywhere", false, false, -11}};
  for (const TFontKey& key : keys) {
    SCOPED_TRACE(std::string(key.Name) + (key.Bold ? " bold" : "") + (key.Italic ? " italic" : ""));
    const auto expected = Fontconfig(key);
    ASSERT_FALSE(expected.first.empty());
    {
      TFontEngine first(FCachePath.string());
      EXPECT_EQ(first.FaceSource(key), expected);
      EXPECT_TRUE(first.FontconfigStarted());
    }
    TFontEngine second(FCachePath.string());
    EXPECT_EQ(second.FaceSource(key), expected);
    EXPECT_FALSE(second.FontconfigStarted());
  }
  // Every request is kept, not only the last one.
  TFontEngine all(FCachePath.string());
  // One engine asking for all five keys without starting fontconfig shows that each write added to
  // the earlier entries.
  for (const TFontKey& key : keys) all.FaceSource(key);
  EXPECT_FALSE(all.FontconfigStarted());
}

TEST_F(FontCacheTest, StaleAnswersFallBackToFontconfig) {
  struct TCase {
    const char* name;
    // Makes the redirected cache stale; gets the copy of the font file.
    std::function<void(FontCacheTest&, const fs::path&)> change;
  };
  // Each case makes one recorded stat or the recorded environment disagree with the present state,
  // after the redirected cache has been shown to hit.
  const TCase cases[] = {
      {"font file changed", [](FontCacheTest&, const fs::path& copy) { Touch(copy); }},
      {"font file rewritten with another size",
       [](FontCacheTest&, const fs::path& copy) { WriteFile(copy, "not a font"); }},
      {"font file removed", [](FontCacheTest&, const fs::path& copy) { fs::remove(copy); }},
      {"configuration changed",
       [](FontCacheTest& t, const fs::path&) {
         // A configuration file of the cache's own, recorded as fontconfig's are, then edited.
         const fs::path conf = t.FDir / "fonts.conf";
         WriteFile(conf, "<fontconfig/>");
         TFontCacheData data = t.CacheData();
         data.Dependencies.push_back(tk::detail::StatPath(conf.string()));
         WriteFile(t.FCachePath, tk::detail::FormatFontCache(data));
         {
           TFontEngine before(t.FCachePath.string());
           EXPECT_FALSE(before.FontconfigStarted());
           // Before the edit, a fresh engine still answers with the copy, so a different answer
           // from fontconfig proves the extra dependency did not already cause a miss.
           EXPECT_NE(before.FaceSource(kDialog), Fontconfig(kDialog)) << "the cache was not used";
         }
         Touch(conf);
       }},
      {"configuration created where there was none",
       [](FontCacheTest& t, const fs::path&) {
         // The stat is recorded while the file is absent, then the file is created, so appearing
         // counts as a change just as editing does.
         const fs::path conf = t.FDir / "local.conf";
         TFontCacheData data = t.CacheData();
         data.Dependencies.push_back(tk::detail::StatPath(conf.string()));
         WriteFile(t.FCachePath, tk::detail::FormatFontCache(data));
         WriteFile(conf, "<fontconfig/>");
       }},
      {"fontconfig version changed",
       [](FontCacheTest& t, const fs::path&) {
         TFontCacheData data = t.CacheData();
         // Replaces the recorded environment with one built from 0, which differs from the running
         // one.
         data.Environment = FontconfigEnvironment(0);
         WriteFile(t.FCachePath, tk::detail::FormatFontCache(data));
       }},
  };
  const auto expected = Fontconfig(kDialog);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty directory, so one case's rewritten cache cannot satisfy the
    // next.
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    PrimeCache();
    const fs::path copy = RedirectToCopy();
    {
      TFontEngine hit(FCachePath.string());
      // The path must be the copy while the second member stays fontconfig's, showing that only
      // the redirected field changed.
      ASSERT_EQ(hit.FaceSource(kDialog), std::make_pair(copy.string(), expected.second));
      ASSERT_FALSE(hit.FontconfigStarted());
    }
    c.change(*this, copy);
    TFontEngine engine(FCachePath.string());
    EXPECT_EQ(engine.FaceSource(kDialog), expected);
    EXPECT_TRUE(engine.FontconfigStarted());
    // The entry was rewritten with fontconfig's answer.
    const TFontCacheData data = CacheData();
    // Exactly one entry: the stale one was replaced, not kept beside the new one.
    ASSERT_EQ(data.Entries.size(), 1u);
    EXPECT_EQ(data.Entries[0].File.Path, expected.first);
    TFontEngine later(FCachePath.string());
    EXPECT_EQ(later.FaceSource(kDialog), expected);
    EXPECT_FALSE(later.FontconfigStarted());
  }
}

TEST_F(FontCacheTest, ChangedEnvironmentIsAMiss) {
  PrimeCache();
  // The FC_LANG change alters the environment the cache records, so the primed entry must miss;
  // the variable is restored when the test ends.
  TScopedEnv lang("FC_LANG", "fr");
  TFontEngine engine(FCachePath.string());
  EXPECT_EQ(engine.FaceSource(kDialog), Fontconfig(kDialog));
  EXPECT_TRUE(engine.FontconfigStarted());
}

TEST_F(FontCacheTest, CorruptFilesAreReplaced) {
  struct TCase {
    const char* name;
    std::function<std::string(const std::string&)> corrupt;
  };
  const TCase cases[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"binary junk",
       [](const std::string&) {
         return std::string(
             "\x7f"
             "ELF\0\1\2",
             7);
       }},
      {"cut before the end mark",
       [](const std::string& t) { return t.substr(0, t.rfind("end\n")); }},
      {"cut mid-line", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"end mark without line break",
       [](const std::string& t) { return t.substr(0, t.size() - 1); }},
      {"text after the end mark", [](const std::string& t) { return t + "font 0 0 0\n"; }},
      {"other format version",
       [](const std::string& t) { return "tk-fonts 2" + t.substr(t.find('\n')); }},
      {"number that is not one",
       [](const std::string& t) {
         std::string s = t;
         // Replaces a fixed 13-character run of the written format, turning one number into a
         // letter.
         s.replace(s.find("font 0 0 0 1 "), 13, "font 0 0 x 1 ");
         return s;
       }},
      {"negative face index",
       [](const std::string& t) {
         std::string s = t;
         // The replacement is longer than the 13 characters removed, so the rest of the line
         // shifts but stays whole.
         s.replace(s.find("font 0 0 0 1 "), 13, "font 0 0 -1 1 ");
         return s;
       }},
      {"field missing",
       [](const std::string& t) {
         std::string s = t;
         const std::size_t tab = s.rfind('\t');
         // Erases from the last tab to the end of its line, dropping that line's final field.
         return s.erase(tab, s.find('\n', tab) - tab);
       }},
  };
  const auto expected = Fontconfig(kDialog);
  PrimeCache();
  const std::string valid = ReadFile(FCachePath);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string corrupt = c.corrupt(valid);
    // The parser must reject the text itself; the engine must then fall back and write a valid
    // file over it.
    EXPECT_FALSE(ParseFontCache(corrupt).has_value());
    WriteFile(FCachePath, corrupt);
    {
      TFontEngine engine(FCachePath.string());
      EXPECT_EQ(engine.FaceSource(kDialog), expected);
      EXPECT_TRUE(engine.FontconfigStarted());
    }
    EXPECT_TRUE(ParseFontCache(ReadFile(FCachePath)).has_value()) << "not rewritten";
  }
}

// The paths cover a parent that is a plain file, a path that is already a directory, and a missing
// parent two levels deep. Two runs each check that a failed first write leaves nothing a second
// engine takes as a cache.
TEST_F(FontCacheTest, UnusableCachePathsOnlyCostTime) {
  const fs::path notADir = FDir / "plain-file";
  WriteFile(notADir, "x");
  const fs::path isADir = FDir / "a-folder";
  fs::create_directories(isADir / "tk-fonts");
  const std::string paths[] = {(notADir / "tk-fonts").string(), (isADir / "tk-fonts").string(),
                               (FDir / "missing" / "deeper" / "tk-fonts").string()};
  const auto expected = Fontconfig(kDialog);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    for (int run = 0; run < 2; ++run) {
      TFontEngine engine(path);
      EXPECT_EQ(engine.FaceSource(kDialog), expected);
      EXPECT_TRUE(engine.FontconfigStarted());
    }
  }
  // The directory sitting at the cache path must survive, not be removed to make room for a file.
  EXPECT_TRUE(fs::is_directory(isADir / "tk-fonts"));
  // No temporary file is left behind by a write that failed.
  for (const auto& entry : fs::recursive_directory_iterator(FDir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

// The cases cover XDG_CACHE_HOME taking precedence only when absolute, HOME/.cache otherwise, and
// "0" or "off" disabling the cache (empty path) while "1" does not; with neither XDG_CACHE_HOME
// nor HOME set the result is empty too.
TEST(FontCachePath, FollowsTheEnvironment) {
  struct TCase {
    const char* setting;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const TCase cases[] = {
      {nullptr, "/var/cache-x", "/home/u", "/var/cache-x/tk-fonts"},
      {nullptr, nullptr, "/home/u", "/home/u/.cache/tk-fonts"},
      {nullptr, "relative", "/home/u", "/home/u/.cache/tk-fonts"},  // XDG paths are absolute
      {"1", nullptr, "/home/u", "/home/u/.cache/tk-fonts"},
      {"0", "/var/cache-x", "/home/u", ""},
      {"off", nullptr, "/home/u", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const TCase& c : cases) {
    TScopedEnv setting("TK_FONT_CACHE", c.setting);
    TScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
    TScopedEnv home("HOME", c.home);
    EXPECT_EQ(tk::detail::DefaultFontCachePath(), c.expected)
        << (c.setting ? c.setting : "-") << " " << (c.xdg ? c.xdg : "-") << " "
        << (c.home ? c.home : "-");
  }
}

TEST(FontCacheFormat, NamesWithTabsOrLineBreaksAreNotStored) {
  // Not a fixture test, so it makes and removes its own temporary directory.
  char pattern[] = "/tmp/tk-font-cache-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const fs::path path = dir / "tk-fonts";
  for (const char* name : {"Bad\tName", "Bad\nName"}) {
    TFontEngine engine(path.string());
    engine.FaceSource({name, false, false, -11});
    TFontEngine later(path.string());
    later.FaceSource({name, false, false, -11});
    // Tabs and line breaks also appear in the file's layout, so such a name must never be answered
    // from the cache; if a file was written at all, it must still parse.
    EXPECT_TRUE(later.FontconfigStarted()) << "a broken name was answered from the cache";
    if (fs::exists(path)) {
      EXPECT_TRUE(ParseFontCache(ReadFile(path)).has_value());
    }
  }
  fs::remove_all(dir);
}

}  // namespace
