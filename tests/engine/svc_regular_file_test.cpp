// Bounded reads of files that may be anything: the bound is checked before
// anything is read, a pipe or a folder is refused at once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/regular_file.h"
#include "svc_test_support.h"

using engine::FileRead;
using svc_test::TempDir;
using svc_test::writeFile;

namespace {

// One table drives all three readers, so each row states the part wanted, the bound, and the exact
// result and text.
TEST(RegularFile, ReadsWithinTheBoundAndRefusesTheRest) {
  TempDir dir;
  writeFile(dir.file("ten"), "0123456789");
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that waited
  // would hang here rather than fail.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    size_t bound;
    char part;  // 'w'hole, 's'tart or 'e'nd
    FileRead result;
    std::string text;
  };
  // The bound is inclusive: ten bytes pass a whole read at 10 and give TooLarge at 9, while at 4
  // the start and end reads cut to "0123" and "6789".
  const Case cases[] = {
      {"within the bound", dir.file("ten"), 10, 'w', FileRead::Read, "0123456789"},
      {"one byte over it", dir.file("ten"), 9, 'w', FileRead::TooLarge, ""},
      {"its start, cut at the bound", dir.file("ten"), 4, 's', FileRead::Read, "0123"},
      {"its start, shorter than the bound", dir.file("ten"), 64, 's', FileRead::Read, "0123456789"},
      {"its end, cut at the bound", dir.file("ten"), 4, 'e', FileRead::Read, "6789"},
      {"its end, shorter than the bound", dir.file("ten"), 64, 'e', FileRead::Read, "0123456789"},
      {"missing", dir.file("none"), 10, 'w', FileRead::Missing, ""},
      {"a folder", dir.path().string(), 10, 'w', FileRead::Unreadable, ""},
      {"a pipe nobody writes", dir.file("pipe"), 10, 'w', FileRead::Unreadable, ""},
      {"a device", "/dev/zero", 10, 's', FileRead::Unreadable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text, why;
    // Any part other than 'w' or 's' reads the end.
    const FileRead r = c.part == 'w'   ? engine::readRegularFile(c.path, text, why, c.bound)
                       : c.part == 's' ? engine::readRegularFileStart(c.path, text, why, c.bound)
                                       : engine::readRegularFileEnd(c.path, text, why, c.bound);
    EXPECT_EQ(r, c.result) << why;
    EXPECT_EQ(text, c.text);
    // A missing file counts as an ordinary outcome without a reason; TooLarge and Unreadable must
    // explain themselves.
    EXPECT_EQ(why.empty(), r == FileRead::Read || r == FileRead::Missing) << why;
  }
}

}  // namespace
