// The console client's file and project commands against the reference server: what lands on
// disk, what the server holds afterwards, and what the state tree spares.
#include "tvncmd_fixture.h"
#include "wire_codes.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace tvntest {
namespace {

class TvncmdFiles : public TvncmdTest {
protected:
    static bool Writable(const std::string& path)
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
    }

    std::string Folder(const std::string& name)
    {
        const std::string path = Work() + "/" + name;
        fs::create_directories(path);
        return path;
    }
};

std::string BinaryBytes()
{
    std::string bytes;
    // Several 512-byte blocks, every byte value, NULs and line ends that must not be converted.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xff);
    return bytes + "\r\n\0\n\r";
}

TEST_F(TvncmdFiles, BinaryFileComesBackIdenticalWithAndWithoutCompression)
{
    const std::string bytes = BinaryBytes();
    WriteBytes(Work() + "/up/packed.bin", bytes);
    WriteBytes(Work() + "/up/plain.bin", bytes);
    TvncmdRun packed = RunWithoutHome(
        {"-c", "AddFile", "-pro", "$/Docs", "-file", "packed.bin", "-w", Work() + "/up"});
    EXPECT_EQ(packed.output, "File successfully added: packed.bin\n");
    EXPECT_EQ(packed.status, 0);
    TvncmdRun plain = RunWithoutHome({"-c", "AddFile", "-pro", "$/Docs", "-file", "up/plain.bin",
                                      "-nocompression"});
    EXPECT_EQ(plain.output, "File successfully added: up/plain.bin\n");
    TvncmdRun again = RunWithoutHome(
        {"-c", "AddFile", "-pro", "$/Docs", "-file", "packed.bin", "-w", Work() + "/up"});
    EXPECT_EQ(again.output, "File not added:  Already Exists\n");
    EXPECT_EQ(again.status, 255);

    const std::string down = Folder("down");
    TvncmdRun get = RunWithoutHome({"-c", "GetFile", "-pro", "$/Docs", "-file",
                                    "packed.bin, plain.bin", "-w", down});
    EXPECT_EQ(get.output, "Got file: " + down + "/packed.bin\nGot file: " + down + "/plain.bin\n");
    EXPECT_EQ(ReadBytes(down + "/packed.bin"), bytes);
    EXPECT_EQ(ReadBytes(down + "/plain.bin"), bytes);
    const std::string raw = Folder("raw");
    RunWithoutHome({"-c", "GetFile", "-pro", "$/Docs", "-file", "packed.bin", "-w", raw, "-noco"});
    EXPECT_EQ(ReadBytes(raw + "/packed.bin"), bytes);
}

TEST_F(TvncmdFiles, SecondGetWithStateOnlyAsksForTheVersion)
{
    TvncmdRun first = Run({"-c", "GetFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(first.output, "Got file: guide.txt\n");
    TvncmdRun second = Run({"-c", "GetFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(second.output, "File already up to date: guide.txt\n");
    EXPECT_EQ(second.status, 0);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], (std::vector<int>{wire::Login, wire::GetFileInfo, wire::Disconnect}));

    // A changed local copy is fetched again; a writable one is kept with -skipwritable.
    WriteBytes(Work() + "/guide.txt", "local edit\r\n");
    // Times are kept in whole seconds: an edit in the same second as the get would look current.
    fs::last_write_time(Work() + "/guide.txt",
                        fs::last_write_time(Work() + "/guide.txt") - std::chrono::hours(1));
    TvncmdRun skipped = Run({"-c", "GetFile", "-pro", "$/Docs", "-file", "guide.txt", "-skipw"});
    EXPECT_EQ(skipped.output, "Skipping writable file '" + Work() + "/guide.txt'. \n");
    EXPECT_EQ(ReadBytes(Work() + "/guide.txt"), "local edit\r\n");
    TvncmdRun refreshed = Run({"-c", "GetFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(refreshed.output, "Got file: guide.txt\n");
    EXPECT_EQ(ReadBytes(Work() + "/guide.txt"), "How to start\r\n\r\nRun the server.\r\n");
}

TEST_F(TvncmdFiles, CheckInTimeModeDatesTheLocalCopy)
{
    TvncmdRun info = RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Website", "-file", "style.css"});
    const std::size_t at = info.output.find("Remote Date: ");
    ASSERT_NE(at, std::string::npos) << info.output;
    // MM/DD/YYYY HH:MM in local time, as the reply gives it.
    const std::string date = info.output.substr(at + 13, 16);
    std::tm fields{};
    fields.tm_mon = std::stoi(date.substr(0, 2)) - 1;
    fields.tm_mday = std::stoi(date.substr(3, 2));
    fields.tm_year = std::stoi(date.substr(6, 4)) - 1900;
    fields.tm_hour = std::stoi(date.substr(11, 2));
    fields.tm_min = std::stoi(date.substr(14, 2));
    const time_t checked_in = std::mktime(&fields);

    const time_t before = time(nullptr);
    RunWithoutHome({"-c", "GetFile", "-pro", "$/Website", "-file", "style.css", "-w", Folder("now")});
    RunWithoutHome({"-c", "GetFile", "-pro", "$/Website", "-file", "style.css", "-w",
                    Folder("dated"), "-time", "check"});
    struct stat now {}, dated {};
    ASSERT_EQ(stat((Work() + "/now/style.css").c_str(), &now), 0);
    ASSERT_EQ(stat((Work() + "/dated/style.css").c_str(), &dated), 0);
    EXPECT_GE(now.st_mtime, before);
    EXPECT_EQ(dated.st_mtime, checked_in);
}

TEST_F(TvncmdFiles, CheckOutRefusedToOthersCheckInAndUndo)
{
    const std::string local = Work() + "/guide.txt";
    TvncmdRun out = RunWithoutHome({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(out.output, "Got file: guide.txt\nChecked out file: guide.txt\n");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(Writable(local));

    const std::string bobs = Folder("bob");
    TvncmdCall bob;
    bob.args = {"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt", "-old"};
    bob.folder = bobs;
    bob.unset = {"TVNHOME"};
    TvncmdRun refused = RunCall(bob, "bob");
    EXPECT_EQ(refused.output, "Got file: guide.txt\nFile already checked out: guide.txt\n");
    EXPECT_EQ(refused.status, 255);

    WriteBytes(local, "new text\r\n");
    TvncmdRun in = RunWithoutHome(
        {"-c", "CheckInFile", "-pro", "$/Docs", "-file", "guide.txt", "-log", "edited", "-old"});
    EXPECT_EQ(in.output, "File guide.txt successfully checked in.\n");
    EXPECT_EQ(in.status, 301 % 256);
    EXPECT_FALSE(Writable(local));
    TvncmdRun twice = RunWithoutHome({"-c", "CheckInFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(twice.output, "File Not Checked In:  You do not have this file checked out.\n");

    TvncmdRun info = RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_THAT(info.output, HasSubstr("Version: 2\n"));
    EXPECT_THAT(info.output, Not(HasSubstr("Locked By:")));

    RunWithoutHome({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"});
    WriteBytes(local, "to be thrown away\r\n");
    TvncmdRun undo = RunWithoutHome({"-c", "UndoCheckOut", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(undo.output,
              "Unlocked file guide.txt, now replacing local copy ...\nGot file: guide.txt\n");
    EXPECT_EQ(ReadBytes(local), "new text\r\n");
    TvncmdRun undone = RunWithoutHome({"-c", "UndoCheckOut", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(undone.output, "Error:  Server response = 402 FileOrProjectNotLocked\n");
}

TEST_F(TvncmdFiles, CheckOutRecordedInTheStateSparesTheLockRequest)
{
    Run({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"});
    TvncmdRun again = Run({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(again.output, "File already up to date: guide.txt\nFile already locked: guide.txt\n");
    EXPECT_EQ(Requests().back(), (std::vector<int>{wire::Login, wire::GetFileInfo, wire::Disconnect}));
}

TEST_F(TvncmdFiles, RefusedLockIsNotRecordedAsHeld)
{
    RunWithoutHome({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"});
    // Bob's second try keeps his writable copy, so only the state could tell him the file is
    // his; it must not, after the server refused him.
    TvncmdCall bob;
    bob.args = {"-c", "Interactive"};
    bob.env["TVNHOME"] = Home();
    bob.folder = Folder("bob");
    bob.input = "CheckOutFile -project $/Docs -file guide.txt -skipwritable -database Main\n"
                "CheckOutFile -project $/Docs -file guide.txt -skipwritable -database Main\n";
    TvncmdRun run = RunCall(bob, "bob");
    EXPECT_EQ(run.output, "TVN>Got file: guide.txt\nFile already checked out: guide.txt\n"
                          "TVN>Skipping writable file '" + bob.folder + "/guide.txt'. \n"
                          "File already checked out: guide.txt\nTVN>");
}

TEST_F(TvncmdFiles, ProjectCheckOutAndUndoWalkSubFolders)
{
    const std::string site = Folder("site");
    TvncmdRun out =
        RunWithoutHome({"-c", "CheckOutProject", "-pro", "$/Website", "-recursive", "-w", site});
    EXPECT_EQ(out.output, "Got file: " + site + "/index.html\nChecked out file: " + site +
                              "/index.html\nGot file: " + site + "/style.css\nChecked out file: " +
                              site + "/style.css\nGot file: " + site +
                              "/images/logo.png\nChecked out file: " + site +
                              "/images/logo.png\n");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(Writable(site + "/images/logo.png"));
    WriteBytes(site + "/style.css", "thrown away\r\n");

    TvncmdRun undo = RunWithoutHome(
        {"-c", "UndoProjectCheckOut", "-pro", "$/Website", "-recursive", "-w", site});
    EXPECT_THAT(undo.output, HasSubstr("Unlocked file style.css, now replacing local copy ...\n"
                                       "Got file: " + site + "/style.css\n"));
    EXPECT_THAT(undo.output, HasSubstr("Unlocked file logo.png, now replacing local copy ...\n"));
    EXPECT_EQ(undo.status, 0);
    EXPECT_NE(ReadBytes(site + "/style.css"), "thrown away\r\n");
    TvncmdRun info =
        RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Website/images", "-file", "logo.png"});
    EXPECT_THAT(info.output, Not(HasSubstr("Locked By:")));
}

TEST_F(TvncmdFiles, ProjectsMadeSinceTheStateWasSavedAreLearned)
{
    ASSERT_EQ(Run({"-c", "GetProjectTree"}).status, 0);
    RunWithoutHome({"-c", "CreateProject", "-pro", "$/Docs/New/Deeper"});
    WriteBytes(Work() + "/up/n.txt", "n\r\n");
    RunWithoutHome({"-c", "AddFile", "-pro", "$/Docs/New", "-file", "up/n.txt"});

    TvncmdRun tree = Run({"-c", "GetProjectTree", "-pro", "$/Docs/New"});
    EXPECT_EQ(tree.output, "Printing Tree for: $/Docs/New\nNew\n    Deeper\n");
    // A walk finds a project its saved tree never held.
    const std::string newer = Folder("newer");
    TvncmdRun out = Run({"-c", "CheckOutProject", "-pro", "$/Library/Newer", "-w", newer});
    EXPECT_THAT(out.output, HasSubstr("NoSuchFileOrProject"));
    RunWithoutHome({"-c", "CreateProject", "-pro", "$/Library/Newer"});
    RunWithoutHome({"-c", "AddFile", "-pro", "$/Library/Newer", "-file", "up/n.txt"});
    out = Run({"-c", "CheckOutProject", "-pro", "$/Library/Newer", "-w", newer});
    EXPECT_EQ(out.output, "Got file: " + newer + "/n.txt\nChecked out file: " + newer + "/n.txt\n");
    EXPECT_EQ(out.status, 0);
}

TEST_F(TvncmdFiles, RenameLabelAndDelete)
{
    TvncmdRun renamed = RunWithoutHome(
        {"-c", "Rename", "-pro", "$/Website", "-file", "style.css", "-newname", "site.css"});
    EXPECT_EQ(renamed.output, "File successfully renamed.\n");
    TvncmdRun labelled = RunWithoutHome(
        {"-c", "AddLabel", "-pro", "$/Website", "-file", "site.css", "-label", "Beta"});
    EXPECT_EQ(labelled.output, "Added label Beta to $/Website/site.css\n");
    TvncmdRun project = RunWithoutHome({"-c", "AddLabel", "-pro", "$/Website", "-label", "Gamma"});
    EXPECT_EQ(project.output, "Added label Gamma to $/Website/ \n");

    // A file value without a name at its end must never reach the server, which would read its
    // empty "File" as the project itself.
    struct { const char* command; const char* file; const char* output; } refusals[] = {
        {"Delete", "", "Nothing deleted: the -file value names no file.\n"},
        {"Delete", "images/", "Nothing deleted: the -file value names no file.\n"},
        {"Rename", "", "Nothing renamed: the -file value names no file.\n"},
        {"Rename", "images\\", "Nothing renamed: the -file value names no file.\n"},
    };
    for (const auto& r : refusals) {
        TvncmdRun refused = RunWithoutHome(
            {"-c", r.command, "-pro", "$/Website", "-file", r.file, "-newname", "Gone"});
        EXPECT_EQ(refused.output, r.output) << r.command << " " << r.file;
        EXPECT_EQ(refused.status, 255);
        EXPECT_EQ(Requests().back(), (std::vector<int>{wire::Login, wire::Disconnect})) << r.command << " " << r.file;
    }

    TvncmdRun deleted =
        RunWithoutHome({"-c", "Delete", "-pro", "$/Website", "-file", "site.css,index.html"});
    EXPECT_EQ(deleted.output, "File successfully deleted.\nFile successfully deleted.\n");
    TvncmdRun list = RunWithoutHome({"-c", "GetFileList", "-pro", "$/Website"});
    EXPECT_EQ(list.output, "");  // an empty list has no body to print

    TvncmdRun gone = RunWithoutHome({"-c", "Delete", "-pro", "$/Docs"});
    EXPECT_EQ(gone.output, "Project successfully deleted.\n");
    TvncmdRun tree = RunWithoutHome({"-c", "GetProjectTree"});
    EXPECT_THAT(tree.output, Not(HasSubstr("Docs")));
    EXPECT_THAT(tree.output, HasSubstr("    Website\n        images\n"));
}

TEST_F(TvncmdFiles, CheckInProjectTakesOnlyOwnFilesOutsideCloakedProjects)
{
    const std::string website = Folder("Website");
    const std::string docs = Folder("Docs");
    TvncmdCall out;
    out.env["TVNHOME"] = Home();
    out.args = {"-c", "CheckOutFile", "-pro", "$/Website", "-file", "index.html"};
    out.folder = website;
    RunCall(out);
    out.args = {"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"};
    out.folder = docs;
    RunCall(out);
    WriteBytes(website + "/index.html", "<html>checked in by the walk</html>\r\n");

    // The user cloaked Docs: the walk leaves it alone although its file is checked out.
    std::string state = ReadBytes(StateFile());
    const std::size_t at = state.find("\r\nDocs\r\n");
    ASSERT_NE(at, std::string::npos) << state;
    state.insert(at + 2, "$$");
    WriteBytes(StateFile(), state);

    TvncmdRun walk = Run({"-c", "CheckInProject", "-pro", "$/", "-recursive"});
    EXPECT_EQ(walk.output, "File index.html successfully checked in.\n");
    EXPECT_FALSE(Writable(website + "/index.html"));
    TvncmdRun docsInfo = RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_THAT(docsInfo.output, HasSubstr("Locked By: alice\n"));
    TvncmdRun bobs = RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Library/src", "-file", "util.c"});
    EXPECT_THAT(bobs.output, HasSubstr("Locked By: bob\n"));
    // The cloak survives the run that wrote the state back.
    EXPECT_NE(ReadBytes(StateFile()).find("\r\n$$Docs\r\n"), std::string::npos);
}

TEST_F(TvncmdFiles, ShareAndBranchFilesAndProjects)
{
    const std::string docs = Folder("docs");
    TvncmdRun shared = RunWithoutHome({"-c", "ShareFile", "-pro", "$/Website", "-file",
                                       "style.css", "-shareto", "$/Docs", "-w", docs});
    EXPECT_EQ(shared.output, "Shared file style.css\n");
    EXPECT_EQ(shared.status, 0);
    EXPECT_FALSE(Writable(docs + "/style.css"));
    TvncmdRun branched =
        RunWithoutHome({"-c", "ShareFile", "-pro", "$/Website", "-file", "index.html", "-shareto",
                        "$/Docs", "-branch", "-writeable", "-w", docs});
    EXPECT_EQ(branched.output, "Shared and branched file index.html\n");
    EXPECT_TRUE(Writable(docs + "/index.html"));
    TvncmdRun twice = RunWithoutHome({"-c", "ShareFile", "-pro", "$/Website", "-file",
                                      "style.css", "-shareto", "$/Docs", "-w", docs});
    EXPECT_EQ(twice.output, "Error:  Server response = 409 FileOrProjectAlreadyExists\n");
    EXPECT_EQ(twice.status, 255);

    TvncmdRun one = RunWithoutHome({"-c", "BranchFile", "-pro", "$/Docs", "-file", "style.css"});
    EXPECT_EQ(one.output, "Branched file style.css\n");
    TvncmdRun walk = RunWithoutHome({"-c", "BranchProject", "-pro", "$/Docs"});
    EXPECT_EQ(walk.output, "Branched file guide.txt\nBranched file index.html\n"
                           "Branched file license.txt\nBranched file style.css\n");
    EXPECT_EQ(walk.status, 0);

    // A shared project streams its files back, each placed below the folder by its own project.
    const std::string copies = Folder("copies");
    TvncmdRun project = RunWithoutHome({"-c", "ShareProject", "-pro", "$/Website", "-shareto",
                                        "$/Library", "-recursive", "-w", copies});
    EXPECT_EQ(project.output, "Finished sharing project files.\n");
    EXPECT_EQ(project.status, 0);
    EXPECT_FALSE(Writable(copies + "/Website/index.html"));
    const std::string originals = Folder("originals");
    RunWithoutHome({"-c", "GetFile", "-pro", "$/Website/images", "-file", "logo.png", "-w",
                    originals});
    EXPECT_EQ(ReadBytes(copies + "/Website/images/logo.png"), ReadBytes(originals + "/logo.png"));
    TvncmdRun again = RunWithoutHome({"-c", "ShareProject", "-pro", "$/Website", "-shareto",
                                      "$/Docs", "-branch", "-w", copies + "/flat", "-v"});
    EXPECT_THAT(again.output,
                HasSubstr("Shared file: " + copies + "/flat/Website/index.html\n"));
    EXPECT_THAT(again.output, HasSubstr("Finished sharing and branching project files.\n"));
    EXPECT_FALSE(fs::exists(copies + "/flat/Website/images"));  // not recursive
    TvncmdRun tree = RunWithoutHome({"-c", "GetProjectTree", "-pro", "$/Library"});
    EXPECT_EQ(tree.output, "Printing Tree for: $/Library\nLibrary\n    src\n    Website\n"
                           "        images\n");
}

TEST_F(TvncmdFiles, StreamedGetByLabelPlacesFilesInSubFolders)
{
    TvncmdRun get = RunWithoutHome(
        {"-c", "GetProject", "-pro", "$/", "-recursive", "-label", "Release 1.0", "-v"});
    EXPECT_THAT(get.output, HasSubstr("Got file: " + Work() + "/Website/index.html\n"));
    EXPECT_THAT(get.output, HasSubstr("Got file: " + Work() + "/Website/images/logo.png\n"));
    EXPECT_THAT(get.output, HasSubstr("Finished retrieving project files.\n"));
    EXPECT_EQ(get.status, 0);
    // The labelled version, not the latest one with its footer.
    EXPECT_EQ(ReadBytes(Work() + "/Website/index.html"),
              "<html>\r\n<body>Welcome home</body>\r\n</html>\r\n");
    EXPECT_FALSE(Writable(Work() + "/Website/index.html"));
    EXPECT_FALSE(fs::exists(Work() + "/Docs"));  // added after the label
}

TEST_F(TvncmdFiles, ProjectWalkWithStateGetsEveryFileRecursively)
{
    TvncmdRun get = Run({"-c", "GetProject", "-pro", "$/Website", "-recursive"});
    EXPECT_EQ(get.output, "Got file: " + Work() + "/index.html\nGot file: " + Work() +
                              "/style.css\nGot file: " + Work() + "/images/logo.png\n");
    TvncmdRun again = Run({"-c", "GetProject", "-pro", "$/Website", "-recursive"});
    EXPECT_THAT(again.output, HasSubstr("File already up to date: " + Work() + "/images/logo.png\n"));
}

TEST_F(TvncmdFiles, AddFolderAddsFilesInNameOrderWithoutFollowingLinks)
{
    const std::string top = Folder("tree");
    WriteBytes(top + "/b.txt", "b\r\n");
    WriteBytes(top + "/a.txt", "a\r\n");
    WriteBytes(top + "/sub/c.txt", "c\r\n");
    WriteBytes(Work() + "/outside/secret.txt", "not for the server\r\n");
    ASSERT_EQ(symlink((Work() + "/outside").c_str(), (top + "/link").c_str()), 0);
    ASSERT_EQ(symlink((Work() + "/outside/secret.txt").c_str(), (top + "/file-link").c_str()), 0);

    TvncmdRun flat = RunWithoutHome({"-c", "AddFolder", "-pro", "$/Flat", "-w", top});
    EXPECT_EQ(flat.output, "Project successfully created: $/Flat\n"
                           "File successfully added: a.txt\n"
                           "File successfully added: b.txt\n");

    TvncmdRun deep = RunWithoutHome({"-c", "AddFolder", "-pro", "$/Deep", "-w", top, "-rec"});
    EXPECT_EQ(deep.output, "Project successfully created: $/Deep\n"
                           "File successfully added: a.txt\n"
                           "File successfully added: b.txt\n"
                           "Project successfully created: $/Deep/sub\n"
                           "File successfully added: c.txt\n");
    TvncmdRun tree = RunWithoutHome({"-c", "GetProjectTree", "-pro", "$/Deep"});
    EXPECT_EQ(tree.output, "Printing Tree for: $/Deep\nDeep\n    sub\n");

    TvncmdRun missing = RunWithoutHome({"-c", "AddFolder", "-pro", "$/X", "-w", Work() + "/none"});
    EXPECT_EQ(missing.output, "Could not open working directory: " + Work() + "/none\n");
    EXPECT_EQ(missing.status, 255);
}

TEST_F(TvncmdFiles, InteractiveTranscript)
{
    TvncmdCall call;
    call.args = {"-c", "Interactive"};
    call.unset = {"TVNHOME"};
    call.input = "bogus words here\n"
                 "getfileinfo -project $/Docs -file guide.txt -database Main\n"
                 "GetF -project $/Docs -file guide.txt -database Main\n"
                 "GetFile -project $/Docs -file guide.txt -w sub\n"
                 // The walk ends in the folder of the last sub-project; the next line does not.
                 "GetProject -project $/Website -recursive -database Main\n"
                 // A line longer than any fixed buffer, with a word that matches no option.
                 "GetFile -project $/Docs -file guide.txt -database Main " +
                 std::string(3000, 'x') + "\n"
                 "DeleteFile -project $/Docs -database Main\n"
                 "QUITTING\n"
                 "GetProjectTree -database Main\n";
    TvncmdRun run = RunCall(call);
    EXPECT_EQ(run.status, 0);
    const std::string expected =
        "TVN>Unrecognised command: bogus words here\n"
        "TVN>Version: 1\n"
        "TVN>Unrecognised command: GetF -project $/Docs -file guide.txt -database Main\n"
        "TVN>The GetFile command requires valid -server, -name, -password, -project, -file, and "
        "-database or -alias parameters.\n"
        "TVN>Got file: " + Work() + "/index.html\n"
        "Got file: " + Work() + "/style.css\n"
        "Got file: " + Work() + "/images/logo.png\n"
        "TVN>Got file: guide.txt\n"
        "TVN>The Delete command requires valid -server, -name, -password, -project, -file, and "
        "-database or -alias parameters.\n"
        "TVN>";
    // The info line carries the server's date between the version and the next prompt.
    const std::size_t date = run.output.find("Remote Date: ");
    ASSERT_NE(date, std::string::npos) << run.output;
    std::string without_date = run.output;
    without_date.erase(date, run.output.find('\n', date) + 1 - date);
    EXPECT_EQ(without_date, expected);
    EXPECT_TRUE(fs::exists(Work() + "/guide.txt"));
    EXPECT_FALSE(fs::exists(Work() + "/images/guide.txt"));
}

}  // namespace
}  // namespace tvntest
