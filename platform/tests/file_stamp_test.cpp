#include "platform/file_stamp.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/file_attributes.h"

namespace {

TEST(FileStamp, AnyReplacementOrTouchIsAChange) {
  std::string path = std::string(std::getenv("TMPDIR")) + "/stamped";
  ASSERT_TRUE(platform::ReplaceFileAtomically(path, "same"));
  platform::FileStamp stamp;
  EXPECT_FALSE(stamp.Matches(path));
  stamp.Record(path);
  ASSERT_TRUE(stamp.IsSet());
  EXPECT_TRUE(stamp.Matches(path));
  // Same bytes, same second: still another file.
  ASSERT_TRUE(platform::ReplaceFileAtomically(path, "same"));
  EXPECT_FALSE(stamp.Matches(path));
  stamp.Record(path);
  auto time = platform::GetLastWriteTime(path);
  ASSERT_TRUE(platform::SetLastWriteTime(path, *time));  // a touch in place
  EXPECT_FALSE(stamp.Matches(path));
  stamp.Record(path);
  platform::FileStamp moved = std::move(stamp);
  EXPECT_TRUE(moved.Matches(path));
  EXPECT_FALSE(stamp.IsSet());
  moved.Clear();
  EXPECT_FALSE(moved.Matches(path));
  moved.Record(path + ".missing");
  EXPECT_FALSE(moved.IsSet());
}

}  // namespace
