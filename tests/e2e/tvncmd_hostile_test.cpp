// The console client against a hostile server: names from the server that would write outside
// the working folder, names with line ends, sizes that lie; in every walk (the file list of a
// cached get, the project tree of a recursive one, the streamed get). Whatever the server says,
// nothing is written outside the working folder: each test lists the whole temporary tree.
#include "hostile_server.h"
#include "state_file.h"
#include "tvncmd_runner.h"
#include "wire_codes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace tvntest {
namespace {

constexpr const char* kRefused = "Refused file from server outside the working folder: ";

std::string FileReply(const std::string& project, const std::string& file,
                      const std::string& body)
{
    return PeerMessage(wire::File, {{"Project", project}, {"File", file}, {"Version", "1"}}, body);
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A private temporary tree: the working folder two levels down, so that a name that climbs one
// or two levels still lands inside the tree the test lists, and a home folder beside it.
class TvncmdHostile : public ::testing::Test {
protected:
    TvncmdHostile()
    {
        std::string pattern = (fs::temp_directory_path() / "tvncmd-hostile.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        fs::create_directories(Work());
    }
    ~TvncmdHostile() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    std::string Root() const { return m_root.string(); }
    std::string StateFile() const { return Home() + "/servers/127000000001/database1.tvn"; }
    std::string Work() const { return (m_root / "deep/work").string(); }
    std::string Home() const { return (m_root / "home").string(); }

    // Runs against the peer in the working folder (the current folder, so that the state is
    // written back); with the home folder (the cached walks) or without it (the streamed get).
    TvncmdRun Run(const HostileServer& peer, std::vector<std::string> args, bool withHome,
                  std::function<void(int)> started = {})
    {
        TvncmdCall call;
        call.started = std::move(started);
        call.args = {"-s", "127.0.0.1:" + std::to_string(peer.Port()), "-n", "u", "-d", "Main"};
        call.args.insert(call.args.end(), args.begin(), args.end());
        call.env["TVNPASSWORD"] = "pw";
        if (withHome)
            call.env["TVNHOME"] = Home();
        else
            call.unset = {"TVNHOME"};
        call.folder = Work();
        return RunTvncmd(call);
    }

    // Everything left in the tree apart from the home folder's own files.
    std::vector<std::string> Written() const
    {
        std::vector<std::string> written;
        for (const std::string& entry : ListTree(Root()))
            if (!entry.starts_with("home/"))
                written.push_back(entry);
        return written;
    }

private:
    fs::path m_root;
};

// A server with the given project tree and per-project file lists; a File reply "<name> body"
// for every file asked for.
PeerScript ProjectServer(std::string treeBody, std::map<std::string, std::vector<std::string>> lists)
{
    return [treeBody = std::move(treeBody), lists = std::move(lists)](const PeerRequest& request) {
        const std::string project = request.Header("Project");
        switch (request.code) {
        case wire::GetProjectTree:
            return PeerAnswer{PeerMessage(wire::ProjectTree, {}, treeBody)};
        case wire::GetFileList: {
            const auto found = lists.find(project);
            return PeerAnswer{found == lists.end()
                                  ? PeerMessage(wire::NoSuchFileOrProject, {})
                                  : PeerMessage(wire::FileList, {}, FileListBody(found->second))};
        }
        case wire::GetFile:
            return PeerAnswer{FileReply(project, request.Header("File"),
                                        request.Header("File") + " body")};
        default:
            return PeerAnswer{PeerMessage(wire::OperationFailed, {})};
        }
    };
}

std::vector<std::string> FilesAskedFor(const HostileServer& peer)
{
    std::vector<std::string> asked;
    for (const PeerRequest& request : peer.Requests())
        if (request.code == wire::GetFile)
            asked.push_back(request.Header("Project") + "/" + request.Header("File"));
    return asked;
}

TEST_F(TvncmdHostile, FileListNamesOutsideTheWorkingFolderAreRefused)
{
    const std::string absolute = Root() + "/absolute.txt";
    HostileServer peer(ProjectServer(
        ProjectTreeBody("$/", {"P", ""}),
        {{"$/P", {"../up.txt", "../../upper.txt", absolute, "sub\\x.txt", ".", "..",
                  "carriage\rreturn.txt", "ok.txt"}}}));
    TvncmdRun run = Run(peer, {"-c", "GetProject", "-pro", "$/P"}, true);
    EXPECT_EQ(run.status, 255) << run.output;
    for (const std::string& name : {std::string("../up.txt"), std::string("../../upper.txt"),
                                    absolute, std::string("sub\\x.txt"), std::string("."),
                                    std::string(".."), std::string("carriage\rreturn.txt")})
        EXPECT_THAT(run.output, HasSubstr(kRefused + ("$/P/" + name) + "\n")) << name;
    // A refused name is never asked for either.
    EXPECT_EQ(FilesAskedFor(peer), (std::vector<std::string>{"$/P/ok.txt"}));
    EXPECT_EQ(Written(), (std::vector<std::string>{"deep/", "deep/work/", "deep/work/ok.txt"}));
    // The state keeps nothing it could not write back as one name.
    const std::string state = Slurp(StateFile());
    EXPECT_THAT(state, HasSubstr("ok.txt\r\n"));
    EXPECT_THAT(state, Not(HasSubstr("carriage")));
    EXPECT_THAT(state, Not(HasSubstr("up.txt")));
}

TEST_F(TvncmdHostile, RecursiveWalkRefusesSubProjectsThatAreNotOneFolder)
{
    // $/P holds "..", "a\rb", "c\\d" and "good"; only "good" is a folder below the working one.
    HostileServer peer(ProjectServer(
        ProjectTreeBody("$/", {"P", "..", "", "a\rb", "", "c\\d", "", "good", "", ""}),
        {{"$/P", {"p.txt"}},
         {"$/P/..", {"escaped.txt"}},
         {"$/P/a\rb", {"escaped.txt"}},
         {"$/P/c\\d", {"escaped.txt"}},
         {"$/P/good", {"g.txt"}}}));
    TvncmdRun run = Run(peer, {"-c", "GetProject", "-pro", "$/P", "-recursive"}, true);
    EXPECT_EQ(run.status, 255) << run.output;
    for (const char* name : {"$/P/..", "$/P/a\rb", "$/P/c\\d"})
        EXPECT_THAT(run.output, HasSubstr(kRefused + std::string(name) + "\n")) << name;
    EXPECT_EQ(FilesAskedFor(peer), (std::vector<std::string>{"$/P/p.txt", "$/P/good/g.txt"}));
    EXPECT_EQ(Written(), (std::vector<std::string>{"deep/", "deep/work/", "deep/work/good/",
                                                   "deep/work/good/g.txt", "deep/work/p.txt"}));
}

TEST_F(TvncmdHostile, StreamedNamesNeverLeaveTheWorkingFolder)
{
    const std::string stream = FileReply("$/P", "../evil", "escaped\r\n") +
                               FileReply("$/P/../..", "up.txt", "escaped\r\n") +
                               FileReply("$/Pother", "sibling.txt", "escaped\r\n") +
                               FileReply("$/Other", "other.txt", "escaped\r\n") +
                               FileReply("/abs", "abs.txt", "escaped\r\n") +
                               FileReply("$/P", "/abs.txt", "escaped\r\n") +
                               FileReply("$/P", "sub\\x.txt", "escaped\r\n") +
                               FileReply("$/P/sub", ".", "escaped\r\n") +
                               FileReply("$/p/Sub", "kept.txt", "kept\r\n") +
                               FileReply("$/P", "top.txt", "top\r\n") +
                               PeerMessage(wire::Success, {});
    HostileServer peer([&](const PeerRequest&) { return PeerAnswer{stream}; });
    TvncmdRun run = Run(peer, {"-c", "GetProject", "-pro", "$/P"}, false);
    EXPECT_EQ(run.status, 255) << run.output;
    for (const char* name : {"$/P/../evil", "$/P/../../up.txt", "$/Pother/sibling.txt",
                             "$/Other/other.txt", "/abs/abs.txt", "$/P//abs.txt",
                             "$/P/sub\\x.txt", "$/P/sub/."})
        EXPECT_THAT(run.output, HasSubstr(kRefused + std::string(name) + "\n")) << name;
    EXPECT_EQ(Written(), (std::vector<std::string>{"deep/", "deep/work/", "deep/work/Sub/",
                                                   "deep/work/Sub/kept.txt",
                                                   "deep/work/top.txt"}));
    EXPECT_EQ(Slurp(Work() + "/Sub/kept.txt"), "kept\r\n");
}

TEST_F(TvncmdHostile, AbsurdSizesEndTheCommandAndWriteNothing)
{
    const std::string huge = "99999999999999";
    struct {
        const char* what;
        std::vector<std::string> args;
        std::string reply;
        const char* message;
    } cases[] = {
        {"file longer than it is", {"-c", "GetFile", "-pro", "$/P", "-file", "a.txt"},
         PeerMessage(wire::File, {{"Content-Length", huge}}, "a few bytes"),
         "Net error during attempt to read message body."},
        {"negative file length", {"-c", "GetFile", "-pro", "$/P", "-file", "a.txt"},
         PeerMessage(wire::File, {{"Content-Length", "-5"}}),
         "Invalid Content-Length of a message from server.\n"},
        {"inflated beyond memory", {"-c", "GetFile", "-pro", "$/P", "-file", "a.txt"},
         PeerMessage(wire::File, {{"Use-Compression", "YES"}, {"Original-Size", huge}}, "xx"),
         "Invalid Original-Size of a compressed message body.\n"},
        {"streamed file longer than it is", {"-c", "GetProject", "-pro", "$/P"},
         PeerMessage(wire::File,
                     {{"Project", "$/P"}, {"File", "s.txt"}, {"Content-Length", huge}}, "abc"),
         "Net error during attempt to read message body."},
        {"file list beyond memory", {"-c", "GetFileList", "-pro", "$/P"},
         PeerMessage(wire::FileList, {{"Content-Length", huge}}),
         "Invalid Content-Length of a message from server.\n"},
    };
    for (const auto& c : cases) {
        HostileServer peer([&](const PeerRequest&) {
            return PeerAnswer{c.reply, PeerEnd::StopSending};
        });
        TvncmdRun run = Run(peer, c.args, false);
        EXPECT_EQ(run.status, 255) << c.what;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << c.what;
        EXPECT_EQ(Written(), (std::vector<std::string>{"deep/", "deep/work/"})) << c.what;
    }
}

TEST_F(TvncmdHostile, PasswordArgumentIsBlankedWhileTheRunGoesOn)
{
    const std::string password = "pw-in-the-arguments";
    std::string cmdline;
    int pid = 0;
    HostileServer peer([&](const PeerRequest&) {
        // Looked at while the program waits for this very reply.
        cmdline = Slurp("/proc/" + std::to_string(pid) + "/cmdline");
        return PeerAnswer{PeerMessage(wire::Success, {})};
    });
    TvncmdCall call;
    call.args = {"-s", "127.0.0.1:" + std::to_string(peer.Port()), "-n", "u", "-p", password,
                 "-d", "Main", "-c", "CreateProject", "-pro", "$/N"};
    call.unset = {"TVNHOME", "TVNPASSWORD"};
    call.started = [&](int started) { pid = started; };
    TvncmdRun run = RunTvncmd(call);
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_THAT(cmdline, HasSubstr("CreateProject"));
    EXPECT_THAT(cmdline, Not(HasSubstr(password)));
    EXPECT_THAT(cmdline, HasSubstr(std::string(password.size(), '*')));
    // The login still carried the password as typed.
    EXPECT_EQ(peer.Requests().front().Header("Password"), password);
}

// The names of the files the state file records as fetched (a local version known).
std::vector<std::string> RecordedFiles(const std::string& stateFile, const std::string& project)
{
    std::vector<std::string> names;
    const std::unique_ptr<project_node> root = parse_state(Slurp(stateFile));
    if (!root)
        return names;
    if (project_node* node = find_project(*root, project))
        for (const auto& entry : node->files)
            if (entry->local_version != -1)
                names.push_back(entry->name);
    return names;
}

TEST_F(TvncmdHostile, KilledInTheMiddleOfAGetTheStateNamesOnlyCompleteFiles)
{
    std::atomic<int> pid{0};
    std::vector<std::string> listed = {"a.txt", "b.txt", "c.txt"};
    PeerScript files = ProjectServer(ProjectTreeBody("$/", {"K", ""}), {{"$/K", listed}});
    HostileServer peer([&](const PeerRequest& request) {
        if (request.code == wire::GetFileList)
            return PeerAnswer{PeerMessage(wire::FileList, {}, FileListBody(listed))};
        if (request.code == wire::GetFileInfo)
            return PeerAnswer{PeerMessage(wire::FileInfo, {{"Version", "1"}})};
        // The fifth file stops half way, and the client dies waiting for the rest.
        if (request.code == wire::GetFile && request.Header("File") == "e.txt")
            return PeerAnswer{PeerMessage(wire::File, {{"Content-Length", "100000"}}, "e.t"),
                              PeerEnd::KeepServing, [&] { kill(pid.load(), SIGKILL); }};
        return files(request);
    });
    ASSERT_EQ(Run(peer, {"-c", "GetProject", "-pro", "$/K"}, true).status, 0);
    ASSERT_EQ(RecordedFiles(StateFile(), "$/K"), listed);

    listed = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
    TvncmdRun killed = Run(peer, {"-c", "GetProject", "-pro", "$/K"}, true,
                           [&](int started) { pid = started; });
    EXPECT_EQ(killed.status, -1) << killed.output;
    EXPECT_THAT(killed.output, HasSubstr("/deep/work/d.txt\n"));
    // Every file the state names is there, whole; the cut one is not there under its name.
    const std::vector<std::string> recorded = RecordedFiles(StateFile(), "$/K");
    EXPECT_FALSE(recorded.empty());
    for (const std::string& name : recorded)
        EXPECT_EQ(Slurp(Work() + "/" + name), name + " body") << name;
    EXPECT_FALSE(fs::exists(Work() + "/e.txt"));
    EXPECT_THAT(recorded, Not(::testing::Contains("e.txt")));
}

TEST_F(TvncmdHostile, TwoRunsOnOneHomeFolderKeepBothUpdates)
{
    std::promise<void> firstWaits;
    std::atomic<bool> waited{false};
    PeerScript files = ProjectServer(ProjectTreeBody("$/", {"A", "", "B", "", ""}),
                                     {{"$/A", {"a.txt"}}, {"$/B", {"b.txt"}}});
    HostileServer peer([&](const PeerRequest& request) {
        if (request.code == wire::GetFile && request.Header("File") == "a.txt" &&
            !waited.exchange(true)) {
            // The first run is held here, between loading the state and saving it, until the
            // second one has logged in and then either finished (no lock: it saves first and
            // the first run's save would drop its file) or has waited a while for the lock.
            firstWaits.set_value();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto logins = [&] {
                int count = 0;
                for (const PeerRequest& seen : peer.Requests())
                    count += seen.code == wire::Login;
                return count;
            };
            while (logins() < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
        return files(request);
    });
    TvncmdRun first;
    std::thread firstRun([&] { first = Run(peer, {"-c", "GetProject", "-pro", "$/A"}, true); });
    firstWaits.get_future().wait();
    TvncmdRun second = Run(peer, {"-c", "GetProject", "-pro", "$/B"}, true);
    firstRun.join();
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(RecordedFiles(StateFile(), "$/A"), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(RecordedFiles(StateFile(), "$/B"), (std::vector<std::string>{"b.txt"}));
}

}  // namespace
}  // namespace tvntest
