// The streams: memory, file and resource streams read, write and seek within their data.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FormBytes.h"
#include "tk/app/ResourceStream.h"
#include "tk/core/Exceptions.h"
#include "tk/core/Stream.h"

using namespace tk;

namespace {

using tk::testing::B;
using tk::testing::Bytes;

// Guards against short reads passing silently and seeks leaving the data.
TEST(Stream, MemoryFileAndResourceStreams) {
  // The memory stream starts empty, and each write appends at the position, so three bytes give a
  // size of three.
  TMemoryStream m;
  m.WriteBuffer(B({1, 2, 3}));
  EXPECT_EQ(m.Size(), 3);
  m.SetPosition(1);
  std::uint8_t two[2];
  m.ReadBuffer(two, 2);
  EXPECT_EQ(two[0], 2);
  EXPECT_EQ(two[1], 3);
  // The read of two bytes from position 1 leaves the position at the end, so one more byte must
  // throw instead of returning a short read.
  try {
    m.ReadBuffer(two, 1);
    FAIL() << "no exception";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  // Seeking ten back from position 3 stops at the start of the data, and Seek returns the new
  // position, 0.
  EXPECT_EQ(m.Seek(-10, TSeekOrigin::soCurrent), 0);

  const auto path = std::filesystem::temp_directory_path() / "tk_stream_test.bin";
  {
    // The inner braces end the writer before the reader opens the same file, and the file is
    // removed once both are gone.
    TFileStream out(path.string(), TFileMode::fmCreate);
    out.WriteBuffer(B({'T', 'P', 'F', '0'}));
  }
  {
    TFileStream in(path.string(), TFileMode::fmOpenRead);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.ReadToEnd(), B({'T', 'P', 'F', '0'}));
  }
  std::filesystem::remove(path);
  EXPECT_THROW(TFileStream("/nonexistent/dir/x", TFileMode::fmOpenRead), EStreamError);

  TResourceStream res(HInstance, "greeting");
  const Bytes text = res.ReadToEnd();
  // Only the first 16 bytes are compared, so the resource may hold more after them.
  EXPECT_EQ(std::string(text.begin(), text.end()).substr(0, 16), "hello, resources");
  // A resource stream cannot be written: Write reports zero bytes written instead of throwing.
  EXPECT_EQ(res.Write("x", 1), 0u);
  try {
    // A missing resource fails in the constructor, and the message names it.
    TResourceStream missing(HInstance, "NOSUCH");
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource NOSUCH not found");
  }
}

}  // namespace
