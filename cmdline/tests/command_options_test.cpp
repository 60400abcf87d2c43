// Option matching, command words and the checks made before any connection.
#include "client_command.h"
#include "command_options.h"
#include "command_table.h"
#include "main_flow.h"
#include "required_options.h"
#include "wire_codes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

command_options parse(std::vector<std::string> args)
{
    return parse_options(args, "/start/here");
}

TEST(OptionMatching, ShortestPrefixesAndCaseFollowTableOrder)
{
    command_options o = parse({"-p", "secret", "-n", "alice", "-s", "h:1", "-w", "wd", "-", "GetFileL"});
    EXPECT_EQ(o.password, "secret");
    EXPECT_EQ(o.user, "alice");
    EXPECT_EQ(o.host, "h");
    EXPECT_EQ(o.port, 1);
    EXPECT_EQ(o.workdir, "/start/here/wd");
    EXPECT_EQ(o.command, wire::GetFileList);
    EXPECT_EQ(o.command_name, "GetFileList");

    EXPECT_EQ(parse({"-pass", "a"}).password, "a");
    EXPECT_EQ(parse({"-PASSWORD", "b"}).password, "b");
    EXPECT_FALSE(parse({"-passwords", "c"}).password.has_value());
    // An argument that matches nothing is skipped by itself: its value is then read as an
    // argument of its own, which matches nothing either.
    command_options skipped = parse({"-passwords", "c", "-name", "n"});
    EXPECT_EQ(skipped.user, "n");
    EXPECT_FALSE(parse({"", "x"}).user.has_value());
}

TEST(OptionMatching, ValuedOptionConsumesTheNextArgumentEvenAnOption)
{
    command_options o = parse({"-command", "-verbose"});
    EXPECT_EQ(o.command, 0);
    EXPECT_EQ(o.verbose, 0);
    EXPECT_EQ(required_options_message(o),
              "No Telvane command was entered.  Use the -command option to specify a command.\n");

    command_options last = parse({"-verbose", "-name"});
    EXPECT_EQ(last.verbose, 1);
    EXPECT_FALSE(last.user.has_value());
}

TEST(OptionMatching, SwitchesAndEnumeratedValues)
{
    command_options o = parse({"-rec", "-perm", "-noco", "-noca", "-wr", "-br", "-sk", "-old"});
    EXPECT_EQ(o.recursive, 1);
    EXPECT_EQ(o.permanent, 1);
    EXPECT_EQ(o.compression, 0);
    EXPECT_EQ(o.nocache, 1);
    EXPECT_EQ(o.writeable, 1);
    EXPECT_EQ(o.branch, 1);
    EXPECT_EQ(o.skipwritable, 1);
    EXPECT_EQ(o.oldreturncodes, 1);

    struct { const char* value; short eol; } eols[] = {
        {"UNIX", eol_unix}, {"mac", eol_mac}, {"Windows", eol_windows}, {"dos", eol_windows}};
    for (auto& c : eols)
        EXPECT_EQ(parse({"-eol", c.value}).eol, c.eol) << c.value;

    struct { const char* value; int mode; } times[] = {
        {"c", 1}, {"Check", 1}, {"checkin", 1}, {"m", 2}, {"MODIFICATION", 2}, {"x", 0},
        {"checkins", 0}};
    for (auto& c : times)
        EXPECT_EQ(parse({"-time", c.value}).time_mode, c.mode) << c.value;
}

TEST(OptionMatching, ServerPortsAboveTheRangeAreRefused)
{
    struct { const char* value; long port; bool valid; } cases[] = {
        {"host:2000", 2000, true}, {"host", -1, false},    {"host:", -1, false},
        {"host:x", -1, false},     {"host:0", 0, false},   {"host:65535", 65535, true},
        {"host:65536", 65536, false}, {"host:4294969296", 4294969296L, false},
    };
    for (auto& c : cases) {
        command_options o = parse({"-server", c.value});
        EXPECT_EQ(o.host, "host") << c.value;
        EXPECT_EQ(o.port, c.port) << c.value;
        EXPECT_EQ(valid_port(o.port), c.valid) << c.value;
    }
}

TEST(OptionMatching, FoldersAreAbsoluteWithoutTrailingSlash)
{
    EXPECT_EQ(parse({"-workdir", "/abs/dir/"}).workdir, "/abs/dir");
    EXPECT_EQ(parse({"-workdir", "rel/"}).workdir, "/start/here/rel");
    EXPECT_EQ(parse({"-workdir", "/"}).workdir, "/");
    EXPECT_EQ(parse({"-tvnhome", "/h/"}).home, "/h");
    // Empty values would name the current folder or the root by accident; they count as absent.
    EXPECT_FALSE(parse({"-workdir", ""}).workdir.has_value());
    EXPECT_FALSE(parse({"-project", ""}).project.has_value());
}

TEST(OptionMatching, HomeFolderDefaultsToTheEnvironment)
{
    setenv("TVNHOME", "/from/env/", 1);
    EXPECT_EQ(parse({}).home, "/from/env");
    EXPECT_EQ(parse({"-tvnhome", "/given"}).home, "/given");
    unsetenv("TVNHOME");
    EXPECT_FALSE(parse({}).home.has_value());
}

TEST(ProjectNormalisation, Forms)
{
    struct { const char* given; const char* expected; } cases[] = {
        {"foo\\bar\\", "$/foo/bar"}, {"/a", "$/a"}, {"\\a\\b", "$/a/b"}, {"$/", "$/"},
        {"$/x/", "$/x"}, {"a", "$/a"}, {"$/a\\b", "$/a/b"}, {"/", "$/"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(normalise_project(c.given), c.expected) << c.given;
        EXPECT_EQ(parse({"-pro", c.given}).project, c.expected) << c.given;
    }
}

TEST(CommandWords, LeadingPartsInTableOrder)
{
    struct { const char* word; int number; } cases[] = {
        {"Get", command_get_databases},
        {"getfilel", wire::GetFileList},
        {"GetFileListing", command_unrecognized},
        {"GetProject", wire::GetProject},
        {"GetProjectT", wire::GetProjectTree},
        {"getfile", wire::GetFile},
        {"i", wire::Interactive},
        {"Check", command_check_out_file},
        {"CheckI", wire::CheckInFile},
        {"CheckInP", command_check_in_project},
        {"u", command_undo_check_out},
        {"UndoP", command_undo_project_check_out},
        {"Sh", wire::ShareFile},
        {"ShareP", wire::ShareProject},
        {"b", wire::BranchFile},
        {"BranchP", command_branch_project},
        {"AddFo", command_add_folder},
        {"ad", wire::AddFile},
        {"D", wire::Delete},
        {"R", wire::Rename},
        {"", command_unrecognized},
        {"Bogus", command_unrecognized},
    };
    for (auto& c : cases)
        EXPECT_EQ(command_number(c.word), c.number) << c.word;
}

TEST(CommandWords, InteractiveWordsAreWholeWords)
{
    ASSERT_NE(find_interactive_word("getfile"), nullptr);
    EXPECT_EQ(find_interactive_word("getfile")->number, wire::GetFile);
    EXPECT_EQ(find_interactive_word("GetF"), nullptr);
    EXPECT_EQ(find_interactive_word("RenameFile")->number, wire::Rename);
    EXPECT_EQ(find_interactive_word("DELETEFILE")->number, wire::Delete);
    EXPECT_EQ(find_interactive_word("Delete"), nullptr);
    const interactive_word* tree = find_interactive_word("GetProjectTree");
    EXPECT_EQ(tree->expected, wire::ProjectTree);
    EXPECT_TRUE(tree->print);
    EXPECT_FALSE(find_interactive_word("GetFile")->print);
}

// Every command with the options it needs, and what it says when one is missing.
TEST(RequiredOptions, EachMessage)
{
    const std::vector<std::string> base = {"-server", "h:1", "-name", "u", "-password", "p",
                                           "-database", "d"};
    struct row {
        const char* command;
        std::vector<std::string> extra;  // what makes the command complete
        const char* message;
    };
    const row rows[] = {
        {"GetProjectTree", {}, "The GetProjectTree command requires valid -server, -name, -password, and -database or -alias parameters.\n"},
        {"Interactive", {}, "The Interactive command requires valid -server, -name, -password, and -database or -alias parameters.\n"},
        {"GetFileList", {"-project", "$/a"}, "The GetFileList command requires valid -server, -name, -password, -project, and -database or -alias parameters.\n"},
        {"CheckInProject", {"-project", "$/a"}, "The CheckInProject command requires valid -server, -name, -password, -project, and -database or -alias parameters.\n"},
        {"GetFile", {"-project", "$/a", "-file", "f"}, "The GetFile command requires valid -server, -name, -password, -project, -file, and -database or -alias parameters.\n"},
        {"UndoCheckOut", {"-project", "$/a", "-file", "f"}, "The UndoCheckOut command requires valid -server, -name, -password, -project, -file, and -database or -alias parameters.\n"},
        {"AddFolder", {"-project", "$/a", "-workdir", "/w"}, "The AddFolder command requires valid -server, -name, -password, -project, -workdir, and -database or -alias parameters.\n"},
        {"AddLabel", {"-project", "$/a", "-label", "L"}, "The AddLabel command requires valid -server, -name, -password, -project, -label, and -database or -alias parameters.\n"},
        {"Rename", {"-project", "$/a", "-newname", "b"}, "The Rename command requires valid -server, -name, -password, -project, -file, -newname, and -database or -alias parameters.\n"},
        {"ShareFile", {"-project", "$/a", "-file", "f", "-shareto", "$/b"}, "The ShareFile command requires valid -server, -name, -password, -project, -file, -shareto, and -database or -alias parameters.\n"},
        {"ShareProject", {"-project", "$/a", "-shareto", "$/b"}, "The ShareProject command requires valid -server, -name, -password, -project, -shareto, and -database or -alias parameters.\n"},
    };
    for (const row& r : rows) {
        std::vector<std::string> args = base;
        args.insert(args.end(), {"-command", r.command});
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        EXPECT_EQ(required_options_message(parse(args)), "") << r.command;
        // Dropping any one required value (each a pair) fails the check with the message.
        for (std::size_t drop = 0; drop < args.size(); drop += 2) {
            if (args[drop] == "-command")
                continue;
            std::vector<std::string> fewer = args;
            fewer.erase(fewer.begin() + static_cast<long>(drop), fewer.begin() + static_cast<long>(drop) + 2);
            EXPECT_EQ(required_options_message(parse(fewer)), r.message)
                << r.command << " without " << args[drop];
        }
    }
    std::vector<std::string> aliased = {"-server", "h:1", "-name", "u", "-password", "p", "-alias",
                                        "A", "-command", "GetProjectTree"};
    EXPECT_EQ(required_options_message(parse(aliased)), "");
}

TEST(RequiredOptions, GetDatabasesNeedsOnlyAValidServer)
{
    EXPECT_EQ(required_options_message(parse({"-c", "GetDatabases", "-s", "h:7"})), "");
    const char* message = "The GetDatabases command requires a valid -server parameter.\n";
    EXPECT_EQ(required_options_message(parse({"-c", "GetDatabases", "-s", "h"})), message);
    EXPECT_EQ(required_options_message(parse({"-c", "GetDatabases", "-s", "h:70000"})), message);
    EXPECT_EQ(required_options_message(parse({"-c", "GetDatabases"})), message);
}

TEST(RequiredOptions, UnknownCommandNamesTheTypedText)
{
    EXPECT_EQ(required_options_message(parse({"-c", "Frobnicate", "-s", "h:1"})),
              "The Telvane command \"Frobnicate\" was not recognized.\n");
}

TEST(ExitStatus, NewAndOldCodes)
{
    struct { int result; bool old; int status; } cases[] = {
        {wire::CheckinComplete, false, 0},
        {wire::CheckinComplete, true, wire::CheckinComplete},
        {wire::FileOrProjectNotLocked, false, -1},
        {wire::FileOrProjectNotLocked, true, wire::FileOrProjectNotLocked},
        {0, false, 0},
        {wire::OperationFailed - 1, false, 0},
        {wire::OperationFailed, false, -1},
        {-1, false, -1},
        {-1, true, -1},
        {wire::File, false, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(exit_status(c.result, c.old), c.status) << c.result << " " << c.old;
}

TEST(OptionMatching, PasswordValuesAreFoundAsTheParserReadsThem)
{
    // Only arguments the parser takes as -password's value: not one that starts with '-', not
    // the value of another option that happens to read "-p".
    struct { std::vector<std::string> args; std::vector<std::size_t> positions; } cases[] = {
        {{"-p", "secret"}, {1}},
        {{"-pass", "a", "-n", "u", "-PASSWORD", "b"}, {1, 5}},
        {{"-p", "-verbose"}, {}},
        {{"-name", "-p", "x"}, {}},
        {{"-passwords", "c"}, {}},
        {{"-p"}, {}},
    };
    for (auto& c : cases)
        EXPECT_EQ(password_arguments(c.args), c.positions) << c.args.size();
}

}  // namespace
