// The console client's connection, login, queries and state files against the reference server.
#include "tvncmd_fixture.h"
#include "wire_codes.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <ctime>

using ::testing::HasSubstr;
using ::testing::Not;

namespace tvntest {
namespace {

class TvncmdQueries : public TvncmdTest {};

TEST_F(TvncmdQueries, GetDatabasesListsWithoutLoggingIn)
{
    TvncmdCall call;
    call.args = {"-c", "GetDatabases", "-s", "127.0.0.1:" + std::to_string(m_server.Port())};
    TvncmdRun run = RunTvncmd(call);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "Main\r\nTest\r\n\r\n\n");
    // Only the disconnect request reaches the server: no login, no state.
    EXPECT_EQ(Requests(), (std::vector<std::vector<int>>{{wire::Disconnect}}));
}

TEST_F(TvncmdQueries, LoginFailuresAndUnreachableServers)
{
    TvncmdCall wrong;
    wrong.args = {"-c", "GetProjectTree", "-s", "127.0.0.1:" + std::to_string(m_server.Port()),
                  "-n", "alice", "-p", "not-the-password", "-d", "Main"};
    TvncmdRun refused = RunTvncmd(wrong);
    EXPECT_EQ(refused.status, 255);
    EXPECT_EQ(refused.output, "Login Failed.  Could not authenticate user name and password.\n");

    TvncmdCall unknown = wrong;
    unknown.args = Login();
    unknown.args[5] = "Nowhere";
    unknown.args.insert(unknown.args.end(), {"-c", "GetProjectTree"});
    unknown.env["TVNPASSWORD"] = m_server.Password();
    TvncmdRun missing = RunTvncmd(unknown);
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.output, "Failed to open database: Nowhere\n\n\n"
                              "Available databases:\nMain\r\nTest\r\n\r\n\n");

    // A port nobody listens on: the server's own port after it stopped.
    const int port = m_server.Port();
    m_server.Stop();
    TvncmdCall closed;
    closed.args = {"-c", "GetDatabases", "-s", "127.0.0.1:" + std::to_string(port)};
    TvncmdRun unreachable = RunTvncmd(closed);
    EXPECT_EQ(unreachable.status, 255);
    EXPECT_THAT(unreachable.output, HasSubstr("Can't connect to server.. Error: "));
    EXPECT_THAT(unreachable.output,
                HasSubstr("Could not connect to server 127.0.0.1 at port " + std::to_string(port) +
                          ". Exiting...\n"));

    // Ports beyond the range are refused before any connection is tried.
    closed.args = {"-c", "GetDatabases", "-s", "127.0.0.1:" + std::to_string(port + 65536)};
    TvncmdRun beyond = RunTvncmd(closed);
    EXPECT_EQ(beyond.status, 255);
    EXPECT_EQ(beyond.output, "The GetDatabases command requires a valid -server parameter.\n");
}

TEST_F(TvncmdQueries, AliasSelectsTheDatabaseAtItsPosition)
{
    TvncmdCall call;
    call.args = {"-c", "GetProjectTree", "-s", "127.0.0.1:" + std::to_string(m_server.Port()),
                 "-n", "alice", "-a", "SANDBOX", "-v"};
    call.env["TVNPASSWORD"] = m_server.Password();
    call.unset = {"TVNHOME"};
    TvncmdRun run = RunTvncmd(call);
    EXPECT_EQ(run.status, 0);
    const std::string port = std::to_string(m_server.Port());
    EXPECT_EQ(run.output, "Connected to server 127.0.0.1 at port " + port + ".\n"
                          "\nMatched alias 'SANDBOX' to database 'Test'\n\n"
                          "Received Challenge from server\n"
                          "Successfully logged in.\n"
                          "Sending GetProjectTree Command to server.\n"
                          "Downloading project tree for $/\n"
                          "Printing Tree for: $/\n"
                          "$/\n"
                          "    Scratch\n"
                          "Closed connection to server 127.0.0.1 at port " + port + ".\n");

    call.args[7] = "nosuch";
    TvncmdRun unmatched = RunTvncmd(call);
    EXPECT_EQ(unmatched.status, 255);
    EXPECT_THAT(unmatched.output,
                HasSubstr("Unable to match database alias to a database on the server."));
}

TEST_F(TvncmdQueries, ProjectTreePrintsTheAskedNode)
{
    TvncmdRun whole = RunWithoutHome({"-c", "GetProjectTree"});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.output, "Printing Tree for: $/\n"
                            "$/\n"
                            "    Docs\n"
                            "    Library\n"
                            "        src\n"
                            "    Website\n"
                            "        images\n");
    TvncmdRun part = RunWithoutHome({"-c", "GetProjectTree", "-pro", "Website"});
    EXPECT_EQ(part.output, "Printing Tree for: $/Website\nWebsite\n    images\n");
    TvncmdRun none = RunWithoutHome({"-c", "GetProjectTree", "-pro", "$/Nope"});
    EXPECT_EQ(none.output, "No such project: $/Nope\n");
    EXPECT_EQ(none.status, 0);
}

TEST_F(TvncmdQueries, FileListInfoAndHistoryPrintTheReplies)
{
    TvncmdRun list = RunWithoutHome({"-c", "GetFileList", "-pro", "$/Website"});
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.output, HasSubstr("index.html\r\n3\r\n-1\r\n"));
    EXPECT_THAT(list.output, HasSubstr("style.css\r\n1\r\n-1\r\n"));

    TvncmdRun info =
        RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Library/src", "-file", "util.c,index.c"});
    EXPECT_THAT(info.output, HasSubstr("Version: 2\nRemote Date: "));
    EXPECT_THAT(info.output, HasSubstr("Locked By: bob\n"));
    // The second item of the list is unknown there; its error decides the result.
    EXPECT_THAT(info.output, HasSubstr("Error:  Server response = 401 NoSuchFileOrProject\n"));
    EXPECT_EQ(info.status, 255);

    TvncmdRun history =
        RunWithoutHome({"-c", "GetFileHistory", "-pro", "$/Website", "-file", "index.html"});
    EXPECT_EQ(history.status, 0);
    EXPECT_THAT(history.output, HasSubstr("footer\r\n"));
    EXPECT_THAT(history.output, HasSubstr("friendlier greeting\r\n"));

    TvncmdRun old = RunWithoutHome({"-c", "GetFileInfo", "-pro", "$/Docs", "-file", "guide.txt",
                                    "-oldreturncodes"});
    EXPECT_EQ(old.status, 205);
}

TEST_F(TvncmdQueries, CreateProjectThenAlreadyExists)
{
    TvncmdRun created = RunWithoutHome({"-c", "CreateProject", "-pro", "Work\\New\\"});
    EXPECT_EQ(created.status, 0);
    EXPECT_EQ(created.output, "Project successfully created: $/Work/New\n");
    TvncmdRun again = RunWithoutHome({"-c", "CreateProject", "-pro", "$/Work/New", "-old"});
    EXPECT_EQ(again.output, "Project not created:  Already Exists\n");
    EXPECT_EQ(again.status, 409 % 256);  // the process keeps the low eight bits
    TvncmdRun tree = RunWithoutHome({"-c", "GetProjectTree", "-pro", "$/Work"});
    EXPECT_EQ(tree.output, "Printing Tree for: $/Work\nWork\n    New\n");
}

TEST_F(TvncmdQueries, PasswordIsAskedOnlyWhereItCanBeTyped)
{
    // No -password, no TVNPASSWORD, and standard input is a pipe: nothing to log in with.
    TvncmdCall call;
    call.args = Login();
    call.args.insert(call.args.end(), {"-c", "GetProjectTree"});
    call.unset = {"TVNPASSWORD"};
    TvncmdRun run = RunTvncmd(call);
    EXPECT_EQ(run.status, 255);
    // The refusal names -password, and the next line the two ways that keep it out of sight.
    EXPECT_EQ(run.output, "The GetProjectTree command requires valid -server, -name, -password, "
                          "and -database or -alias parameters.\n"
                          "Instead of -password, the password can be set in the TVNPASSWORD "
                          "environment variable, or typed when tvncmd asks for it (standard "
                          "input a terminal).\n");
    EXPECT_TRUE(Requests().empty());

    // At a terminal it is asked for, and what is typed is neither echoed nor printed.
    call.typed_password = m_server.Password() + "\n";
    TvncmdRun asked = RunTvncmd(call);
    EXPECT_EQ(asked.status, 0);
    EXPECT_THAT(asked.output, ::testing::StartsWith("Password: \nPrinting Tree for: $/\n"));
    EXPECT_EQ(asked.output.find(m_server.Password()), std::string::npos);
    EXPECT_EQ(asked.echoed.find(m_server.Password()), std::string::npos) << asked.echoed;
}

// The state files a run leaves under the home folder, byte for byte.
TEST_F(TvncmdQueries, StateFilesUnderTheHomeFolder)
{
    TvncmdRun got = Run({"-c", "GetFile", "-pro", "$/Website/images", "-file", "logo.png"});
    ASSERT_EQ(got.status, 0) << got.output;
    EXPECT_EQ(got.output, "Got file: logo.png\n");
    EXPECT_EQ(ReadBytes(Home() + "/servers/127000000001/index.tvn"), "Main\r\ndatabase1.tvn\r\n");

    // The entry's time is the local copy's, in the file's own convention.
    auto golden = [this] {
        struct stat info {};
        stat((Work() + "/logo.png").c_str(), &info);
        std::tm fields{};
        gmtime_r(&info.st_mtime, &fields);
        fields.tm_isdst = 0;
        const std::string time = std::to_string(static_cast<int32_t>(std::mktime(&fields)));
        // Website comes first: looking up the working folder of the asked project created its
        // node before the downloaded tree was merged in.
        return "$$$Version 3.0$$$\r\n$/\r\n"
               "$/\r\n\r\n"
               "Website\r\n\r\n"
               "images\r\n\r\n\r\n"
               "logo.png\r\n1\r\n" + time + "\r\n0\r\n\r\n"
               "\r\n\r\n"
               "Docs\r\n\r\n\r\n\r\n"
               "Library\r\n\r\n"
               "src\r\n\r\n\r\n\r\n"
               "\r\n\r\n"
               "\r\n\r\n";
    };
    EXPECT_EQ(ReadBytes(StateFile()), golden());
    // The new state file made the run fetch the project tree first.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], (std::vector<int>{wire::Login, wire::GetProjectTree, wire::GetFile, wire::Disconnect}));

    // A damaged state file is started afresh the same way, and written back whole.
    WriteBytes(StateFile(), "$$$Version 3.0$$$\r\n$/\r\n$/\r\n");
    TvncmdRun again = Run({"-c", "GetFile", "-pro", "$/Website/images", "-file", "logo.png"});
    EXPECT_EQ(again.output, "Got file: logo.png\n");
    EXPECT_EQ(Requests().back(), (std::vector<int>{wire::Login, wire::GetProjectTree, wire::GetFile, wire::Disconnect}));
    EXPECT_EQ(ReadBytes(StateFile()), golden());
}

}  // namespace
}  // namespace tvntest
