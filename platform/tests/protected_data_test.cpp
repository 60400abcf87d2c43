#include "platform/protected_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ProtectedDataTest : public ::testing::Test {
 protected:
  ProtectedDataTest() {
    // temp_directory_path honours the test's private TMPDIR.
    root_ = (fs::temp_directory_path() / "protectXXXXXX").string();
    if (!mkdtemp(root_.data())) ADD_FAILURE() << "no temporary folder " << root_;
    folder_ = root_ + "/deep/keys";
  }
  ~ProtectedDataTest() override { fs::remove_all(root_); }

  static mode_t Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }

  std::string root_;
  std::string folder_;
};

TEST_F(ProtectedDataTest, RoundTripWithAPrivateKeyCreatedOnFirstUse) {
  ProtectedData data(folder_);
  std::string error;
  EXPECT_FALSE(data.Unprotect("TVP1 not yet", "Telvane Login", &error));
  EXPECT_FALSE(fs::exists(data.KeyFile())) << "reading must not create a key";

  const std::string secret("s3cret\0", 7);
  const auto blob = data.Protect(secret, "Telvane Login", &error);
  ASSERT_TRUE(blob) << error;
  EXPECT_EQ(blob->find("s3cret"), std::string::npos);
  EXPECT_EQ(Mode(folder_), 0700u);
  EXPECT_EQ(Mode(data.KeyFile()), 0600u);
  EXPECT_EQ(fs::file_size(data.KeyFile()), 32u);

  const auto again = data.Protect(secret, "Telvane Login");
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *blob) << "every blob has its own nonce";
  // Compared without printing: a failure must not show the protected text.
  EXPECT_TRUE(ProtectedData(folder_).Unprotect(*blob, "Telvane Login") == secret);
  EXPECT_TRUE(data.Unprotect(*again, "Telvane Login") == secret);
}

TEST_F(ProtectedDataTest, WrongDescriptionDamageOrAnotherKeyDoNotOpen) {
  ProtectedData data(folder_);
  const auto blob = data.Protect("pw", "Telvane Login");
  ASSERT_TRUE(blob);
  EXPECT_FALSE(data.Unprotect(*blob, "Other Login"));
  std::string damaged = *blob;
  damaged.back() ^= 1;
  EXPECT_FALSE(data.Unprotect(damaged, "Telvane Login"));
  EXPECT_FALSE(data.Unprotect(blob->substr(0, 20), "Telvane Login"));

  ASSERT_TRUE(fs::remove(data.KeyFile()));
  EXPECT_FALSE(data.Unprotect(*blob, "Telvane Login")) << "a lost key leaves the blob unreadable";
  ASSERT_TRUE(data.Protect("pw", "Telvane Login")) << "a new key is made";
  EXPECT_FALSE(data.Unprotect(*blob, "Telvane Login"));
}

TEST_F(ProtectedDataTest, KeyThatOthersCouldReadOrReplaceIsRefused) {
  ProtectedData data(folder_);
  const auto blob = data.Protect("pw", "Telvane Login");
  ASSERT_TRUE(blob);
  std::string error;

  ASSERT_EQ(chmod(data.KeyFile().c_str(), 0644), 0);
  EXPECT_FALSE(data.Unprotect(*blob, "Telvane Login", &error));
  EXPECT_NE(error.find("not a private key file"), std::string::npos) << error;
  EXPECT_FALSE(data.Protect("pw", "Telvane Login"));
  ASSERT_EQ(chmod(data.KeyFile().c_str(), 0600), 0);

  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  EXPECT_FALSE(data.Unprotect(*blob, "Telvane Login", &error));
  EXPECT_NE(error.find("not a private folder"), std::string::npos) << error;
  ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);

  // A key file replaced by a link to a file elsewhere is not followed.
  const std::string elsewhere = root_ + "/elsewhere.key";
  fs::copy_file(data.KeyFile(), elsewhere);
  ASSERT_EQ(chmod(elsewhere.c_str(), 0600), 0);
  fs::remove(data.KeyFile());
  fs::create_symlink(elsewhere, data.KeyFile());
  EXPECT_FALSE(data.Unprotect(*blob, "Telvane Login"));
}

}  // namespace
}  // namespace platform
