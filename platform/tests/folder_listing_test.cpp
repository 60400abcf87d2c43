#include "platform/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string MakeTempFolder()
{
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/listing-XXXXXX";
    return mkdtemp(pattern.data());
}

// A walk that followed links could leave the chosen folder (or loop); one that took pipes or
// sockets would read something that is not a file.
TEST(FolderListing, TakesPlainFoldersAndRegularFilesOnly)
{
    const std::string root = MakeTempFolder();
    const std::string outside = MakeTempFolder();
    ASSERT_EQ(mkdir((root + "/b-folder").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/a-folder").c_str(), 0700), 0);
    std::ofstream(root + "/z.txt") << "z";
    std::ofstream(root + "/m.cpp") << "m";
    std::ofstream(outside + "/secret") << "s";
    ASSERT_EQ(symlink(outside.c_str(), (root + "/link-to-folder").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/secret").c_str(), (root + "/link-to-file").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);

    const platform::FolderListing listing = platform::ListFolder(root);
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"a-folder", "b-folder"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{"m.cpp", "z.txt"}));
    EXPECT_TRUE(platform::HasSubFolders(root));
    EXPECT_FALSE(platform::HasSubFolders(root + "/a-folder"));

    // A folder holding only a link to a folder shows no expand button.
    const std::string onlyLink = MakeTempFolder();
    ASSERT_EQ(symlink(outside.c_str(), (onlyLink + "/l").c_str()), 0);
    EXPECT_FALSE(platform::HasSubFolders(onlyLink));
    EXPECT_TRUE(platform::ListFolder(root + "/missing").files.empty());
}

}  // namespace
