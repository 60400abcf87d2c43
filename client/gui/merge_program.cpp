#include "merge_program.h"

#include "local_files.h"
#include "platform/atomic_file.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "platform/qt_program_runner.h"

namespace {

void StopBox(const std::string &text)
{
    ui::CurrentPrompts().Message(text, ui::MbOk | ui::MbIconError);
}

}  // namespace

bool IsOwnMergeTool(const std::string &program)
{
    const size_t slash = program.rfind('/');
    return program.substr(slash == std::string::npos ? 0 : slash + 1) == "plxm";
}

std::string TemporaryWorkingCopyPath(const MergeRun &run)
{
    return run.temporaryFolder + "Temp_Version_" + run.localVersionText + "_" + run.fileName;
}

std::vector<std::string> MergeProgramArguments(const MergeRun &run)
{
    if (!IsOwnMergeTool(run.program))
        return {run.program, run.workingFilePath, run.baselineCopyPath, run.latestCopyPath};
    return {run.program,
            "/ro1",
            "/ro3",
            "/merge",
            "/title1:Your working version",
            "/title2:Merge Result",
            "/title3:Latest version on server",
            "/result:" + run.workingFilePath,
            TemporaryWorkingCopyPath(run),
            run.baselineCopyPath,
            run.latestCopyPath};
}

void StartMergeProgram(QObject *receiver, const MergeRun &run, std::function<void()> resolved)
{
    const std::string folder = run.temporaryFolder;
    auto removeFolder = [folder] { platform::RemovePrivateTempFolder(folder); };

    std::string bytes;
    if (!tvn::ReadFileBytes(run.workingFilePath, bytes)) {
        StopBox("无法打开文件: " + run.workingFilePath);
        removeFolder();
        return;
    }
    const std::string copy = TemporaryWorkingCopyPath(run);
    if (!platform::ReplaceFileAtomically(copy, bytes)) {
        StopBox("无法创建文件: " + copy);
        removeFolder();
        return;
    }
    const std::string program = run.program;
    auto ended = [program, removeFolder, resolved](const platform::ProgramResult &result) {
        if (!result.Ran()) {
            ui::CurrentPrompts().Message("无法执行合并程序: " + program, ui::MbOk);
        } else if (ui::CurrentPrompts().Message("所有冲突都已经被解决了吗?", ui::MbYesNo | ui::MbIconQuestion) ==
                   ui::IdYes) {
            resolved();
        }
        removeFolder();
    };
    if (!platform::RunProgramFor(receiver, MergeProgramArguments(run), ended)) {
        StopBox("无法运行合并程序");
        removeFolder();
    }
}
