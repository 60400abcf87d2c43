#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QDir>

#include "external_programs.h"
#include "fake_program.h"
#include "merge_program.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "scripted_prompts.h"
#include "wire_message.h"

namespace {

constexpr int kWaitMs = 10000;

void WriteFile(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitGone(const std::string &path)
{
    return QTest::qWaitFor([&] { return !platform::FileExists(path); }, kWaitMs);
}

class ExternalPrograms : public ::testing::Test
{
protected:
    tvntest::ScriptedPrompts prompts;
    QObject receiver;
    guitest::FakeProgram tool;
};

TEST_F(ExternalPrograms, FileComparisonRemovesOnlyTheServerCopy)
{
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    ASSERT_FALSE(folder.empty());
    QTemporaryDir working;
    const std::string workingFile = working.filePath("a.c").toStdString();
    WriteFile(workingFile, "mine");
    WriteFile(folder + "Version_3_a.c", "theirs");

    DiffJob job;
    job.firstFolder = folder;
    job.firstFile = workingFile;
    job.secondFile = folder + "Version_3_a.c";
    job.program = tool.Path();
    StartDiffProgram(&receiver, job);

    ASSERT_TRUE(WaitGone(folder));
    EXPECT_EQ(tool.Arguments(), (std::vector<std::string>{workingFile, folder + "Version_3_a.c"}));
    EXPECT_TRUE(platform::FileExists(workingFile));
}

TEST_F(ExternalPrograms, FolderComparisonGetsBothFoldersAndRemovesThem)
{
    DiffJob job;
    job.folderCompare = true;
    job.firstFolder = MakeTimedTempFolder("远程%H%M%S");
    job.secondFolder = MakeTimedTempFolder("本地%S%H%M");
    job.program = tool.Path();
    ASSERT_NE(job.firstFolder.find("/远程"), std::string::npos);
    ASSERT_NE(job.secondFolder.find("/本地"), std::string::npos);
    StartDiffProgram(&receiver, job);
    ASSERT_TRUE(WaitGone(job.firstFolder));
    ASSERT_TRUE(WaitGone(job.secondFolder));
    const std::vector<std::string> argv = tool.Arguments();
    ASSERT_EQ(argv.size(), 2u);
    // Without the trailing slash, as a folder argument is written.
    EXPECT_EQ(argv[0] + "/", job.firstFolder);
    EXPECT_EQ(argv[1] + "/", job.secondFolder);
}

TEST_F(ExternalPrograms, MissingDiffProgramIsNamedAndCopiesStillGo)
{
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    DiffJob job;
    job.firstFolder = folder;
    job.firstFile = folder + "x";
    job.secondFile = folder + "y";
    job.program = "/nonexistent/compare";
    prompts.ExpectMessage("无法执行差异比较程序: /nonexistent/compare");
    StartDiffProgram(&receiver, job);
    ASSERT_TRUE(WaitGone(folder));
    EXPECT_TRUE(prompts.Done());
}

TEST_F(ExternalPrograms, EditorGetsTheProgramAndThePath)
{
    StartEditor(&receiver, "/tmp/some file.txt", tool.Path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tool.Ran(); }, kWaitMs));
    EXPECT_EQ(tool.Arguments(), (std::vector<std::string>{"/tmp/some file.txt"}));
}

WireMessage FileReply(const std::string &project, const std::string &file, const std::string &version,
                      const std::string &body)
{
    WireMessage reply;
    reply.code = 203;
    reply.AddHeader("Project", project);
    reply.AddHeader("File", file);
    reply.AddHeader("Version", version);
    reply.SetBody(body);
    return reply;
}

TEST_F(ExternalPrograms, ProjectComparisonLaysOutBothSidesBySubProject)
{
    QTemporaryDir working;
    const std::string images = working.filePath("images").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(images)));
    WriteFile(images + "/logo.png", "local logo");
    DiffJob job;
    job.folderCompare = true;
    job.rootProject = "$/Website";
    job.firstFolder = MakeTimedTempFolder("远程%H%M%S");
    job.secondFolder = MakeTimedTempFolder("本地%S%H%M");
    std::vector<std::string> log;
    auto logLine = [&](const std::string &line) { log.push_back(line); };
    EXPECT_TRUE(CopyLocalSide(job, "$/Website/images", images));
    EXPECT_TRUE(CopyLocalSide(job, "$/Website", ""));  // no working folder: an empty side
    EXPECT_TRUE(HandleDiffFileReply(FileReply("$/Website/images", "logo.png", "2", "server logo"), job, logLine));
    EXPECT_TRUE(HandleDiffFileReply(FileReply("$/Website", "index.html", "3", "<html>"), job, logLine));
    EXPECT_EQ(ReadAll(job.firstFolder + "images/logo.png"), "server logo");
    EXPECT_EQ(ReadAll(job.firstFolder + "index.html"), "<html>");
    EXPECT_EQ(ReadAll(job.secondFolder + "images/logo.png"), "local logo");
    EXPECT_TRUE(platform::IsReadOnly(job.secondFolder + "images/logo.png"));
    // A server path that would climb out of the folders, or lies beside the root, is refused.
    for (const char *project : {"$/Website/..", "$/Other", "$/Website2"}) {
        EXPECT_FALSE(HandleDiffFileReply(FileReply(project, "x", "1", "x"), job, logLine)) << project;
        EXPECT_FALSE(CopyLocalSide(job, project, images)) << project;
    }
    EXPECT_FALSE(HandleDiffFileReply(FileReply("$/Website", "../x", "1", "x"), job, logLine));
    EXPECT_TRUE(log.empty());
    platform::RemovePrivateTempFolder(job.firstFolder);
    platform::RemovePrivateTempFolder(job.secondFolder);
}

TEST_F(ExternalPrograms, TwoVersionsOfOneFileLandUnderTheirOwnNames)
{
    DiffJob job;
    job.firstFolder = MakeTimedTempFolder("%j%H%M%S");
    job.firstFile = job.firstFolder + "a.c";
    job.secondFile = job.firstFile;
    job.firstVersion = "3";
    job.secondVersion = "7";
    auto noLog = [](const std::string &) {};
    EXPECT_TRUE(HandleDiffFileReply(FileReply("$/p", "a.c", "7", "seven"), job, noLog));
    EXPECT_FALSE(job.firstReady);
    EXPECT_TRUE(HandleDiffFileReply(FileReply("$/p", "A.C", "3", "three"), job, noLog));
    ASSERT_TRUE(job.BothReady());
    EXPECT_EQ(ReadAll(job.firstFile), "three");
    EXPECT_EQ(ReadAll(job.secondFile), "seven");
    EXPECT_EQ(job.firstFile, job.firstFolder + "Version_3_a.c");
    platform::RemovePrivateTempFolder(job.firstFolder);
}

TEST(MergeProgram, OwnToolIsKnownByItsBaseNameOnly)
{
    MergeRun run{"", "/w/a.c", "/t/", "a.c", "4", "/t/Version_4_a.c", "/t/Version_6_a.c"};
    const struct { const char *program; bool own; } cases[] = {
        {"/opt/bin/plxm", true}, {"plxm", true}, {"/opt/bin/PLXM", false},  // exact name
        {"/opt/plxm/meld", false}, {"plxm.exe", false}, {"/bin/plxmx", false},
    };
    for (const auto &c : cases) {
        run.program = c.program;
        const std::vector<std::string> argv = MergeProgramArguments(run);
        if (c.own) {
            EXPECT_EQ(argv, (std::vector<std::string>{
                                c.program, "/ro1", "/ro3", "/merge", "/title1:Your working version",
                                "/title2:Merge Result", "/title3:Latest version on server", "/result:/w/a.c",
                                "/t/Temp_Version_4_a.c", "/t/Version_4_a.c", "/t/Version_6_a.c"}))
                << c.program;
        } else {
            EXPECT_EQ(argv, (std::vector<std::string>{c.program, "/w/a.c", "/t/Version_4_a.c", "/t/Version_6_a.c"}))
                << c.program;
        }
    }
}

class MergeRuns : public ExternalPrograms, public ::testing::WithParamInterface<int>
{
};

TEST_P(MergeRuns, AsksAboutConflictsAndRemovesTheFolder)
{
    const int answer = GetParam();
    guitest::FakeProgram own("plxm");
    QTemporaryDir working;
    MergeRun run;
    run.program = own.Path();
    run.workingFilePath = working.filePath("a.c").toStdString();
    run.temporaryFolder = MakeTimedTempFolder("%j%H%M%S");
    run.fileName = "a.c";
    run.localVersionText = "4";
    run.baselineCopyPath = run.temporaryFolder + "Version_4_a.c";
    run.latestCopyPath = run.temporaryFolder + "Version_6_a.c";
    WriteFile(run.workingFilePath, "mine");
    bool resolved = false;
    prompts.ExpectMessage("所有冲突都已经被解决了吗?", answer);
    StartMergeProgram(&receiver, run, [&] { resolved = true; });
    ASSERT_TRUE(WaitGone(run.temporaryFolder));
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(resolved, answer == ui::IdYes);
    const std::vector<std::string> argv = own.Arguments();
    ASSERT_EQ(argv.size(), 10u);
    EXPECT_EQ(argv[6], "/result:" + run.workingFilePath);
    EXPECT_EQ(argv[7], run.temporaryFolder + "Temp_Version_4_a.c");
}

INSTANTIATE_TEST_SUITE_P(Answers, MergeRuns, ::testing::Values(int(ui::IdYes), int(ui::IdNo)));

TEST_F(ExternalPrograms, MergeProgramThatCannotStartStillRemovesTheFolder)
{
    QTemporaryDir working;
    MergeRun run{"/nonexistent/merge", working.filePath("a.c").toStdString(), MakeTimedTempFolder("%j%H%M%S"),
                 "a.c", "2", "", ""};
    WriteFile(run.workingFilePath, "mine");
    prompts.ExpectMessage("无法执行合并程序: /nonexistent/merge");
    StartMergeProgram(&receiver, run, [] { FAIL() << "no merge ran"; });
    ASSERT_TRUE(WaitGone(run.temporaryFolder));
    EXPECT_TRUE(prompts.Done());
}

}  // namespace
