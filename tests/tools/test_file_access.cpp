// kelo-form's files: bounded reads and outputs that are replaced whole or not at all.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FileAccess.h"

namespace {

namespace fs = std::filesystem;
using kelo::form::EFileError;

class FileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() /
           ("kelo-form-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  std::string Path(const std::string& name) const { return (FDir / name).string(); }
  void Put(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(FDir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string ErrorOf(const std::function<void()>& f) const {
    try {
      f();
    } catch (const EFileError& e) {
      return e.what();
    }
    return "(no error)";
  }

  fs::path FDir;
};

// Guards against a failed write destroying the file it was to replace, or leaving its
// temporary file behind: a file size limit stops the write half-way.
TEST_F(FileAccessTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  Put("out.bin", "the old content");
  const std::string data(100000, 'x');
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error =
      ErrorOf([&] { kelo::form::WriteOutputFile(Path("out.bin"), data.data(), data.size()); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, Path("out.bin") + ": Cannot write file: File too large");
  EXPECT_EQ(Get("out.bin"), "the old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.bin"});
}

// Guards against a replaced file losing its permissions, a new file getting the temporary
// file's 0600, and a symbolic link being replaced instead of the file it points to.
TEST_F(FileAccessTest, ReplacesWholeKeepingModeAndLinks) {
  Put("kept.txt", "old");
  ::chmod(Path("kept.txt").c_str(), 0640);
  kelo::form::WriteOutputFile(Path("kept.txt"), "new", 3);
  EXPECT_EQ(Get("kept.txt"), "new");
  EXPECT_EQ(fs::status(Path("kept.txt")).permissions(), fs::perms(0640));

  const mode_t mask = ::umask(022);
  kelo::form::WriteOutputFile(Path("fresh.txt"), "abc", 3);
  ::umask(mask);
  EXPECT_EQ(fs::status(Path("fresh.txt")).permissions(), fs::perms(0644));

  fs::create_symlink("kept.txt", Path("link.txt"));
  kelo::form::WriteOutputFile(Path("link.txt"), "via link", 8);
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Get("kept.txt"), "via link");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fresh.txt", "kept.txt", "link.txt"}));
}

// Guards against output errors without the path or the reason, and against a folder taken
// for an output file.
TEST_F(FileAccessTest, OutputErrorsNameThePathAndTheReason) {
  fs::create_directory(Path("folder"));
  EXPECT_EQ(ErrorOf([&] { kelo::form::WriteOutputFile(Path("folder"), "x", 1); }),
            Path("folder") + ": is a folder");
  EXPECT_EQ(ErrorOf([&] { kelo::form::WriteOutputFile(Path("none/x.bin"), "x", 1); }),
            Path("none/x.bin") + ": Cannot write file: No such file or directory");
  EXPECT_TRUE(fs::is_empty(Path("folder")));
}

// Guards against reading an input of any size whole (an endless device never ends) and a
// folder read as an empty or unreadable file.
TEST_F(FileAccessTest, InputsAreBoundedBeforeTheyAreReadWhole) {
  Put("small.form", std::string(16, 'a'));
  Put("large.form", std::string(17, 'a'));
  EXPECT_EQ(kelo::form::ReadInputFile(Path("small.form"), 16).size(), 16u);
  EXPECT_EQ(ErrorOf([&] { kelo::form::ReadInputFile(Path("large.form"), 16); }),
            Path("large.form") + ": larger than 16 bytes, too large for a form");
  EXPECT_EQ(ErrorOf([&] { kelo::form::ReadInputFile("/dev/zero", 1 << 20); }),
            "/dev/zero: larger than 1 MiB, too large for a form");
  fs::create_directory(Path("folder"));
  EXPECT_EQ(ErrorOf([&] { kelo::form::ReadInputFile(Path("folder")); }),
            Path("folder") + ": is a folder");
  EXPECT_EQ(ErrorOf([&] { kelo::form::ReadInputFile(Path("missing")); }),
            Path("missing") + ": Cannot open file: No such file or directory");
}

}  // namespace
