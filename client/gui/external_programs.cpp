#include "external_programs.h"

#include <dirent.h>

#include <cstdlib>
#include <ctime>

#include "local_files.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/default_program.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "platform/qt_program_runner.h"
#include "platform/safe_join.h"
#include "project_tree_edits.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

void ErrorBox(const std::string &text)
{
    ui::CurrentPrompts().Message(text, ui::MbOk | ui::MbIconError);
}

std::string WithoutTrailingSlash(std::string path)
{
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The two versions of one file land in one folder: the name gets the version in front.
std::string VersionedPath(const std::string &path, const std::string &version)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path + "_Version_" + version;
    return path.substr(0, slash + 1) + "Version_" + version + "_" + path.substr(slash + 1);
}

// Removes a folder only when this process made it as a private temporary folder.
void RemoveTemporaryFolder(const std::string &folder)
{
    if (!folder.empty())
        platform::RemovePrivateTempFolder(folder);
}

bool WriteCopy(const std::string &path, const WireMessage &reply, const std::function<void(const std::string &)> &log)
{
    std::string error;
    if (!platform::ReplaceFileAtomically(path, reply.Body(), &error))
        return false;
    const std::string *date = reply.GetHeader("Date");
    if (date) {
        const tvn::TimeValue time = tvn::ParseDateText(*date);
        if (!time || !platform::SetLastWriteTime(path, *time))
            log(path + " - 无法设置时间戳");
    }
    return true;
}

void RunEditorProgram(QObject *receiver, const std::string &program, const std::string &path)
{
    auto ended = [program](const platform::ProgramResult &result) {
        if (!result.Ran())
            ErrorBox("无法执行编辑器: " + program);
    };
    if (!platform::RunProgramFor(receiver, {program, path}, ended))
        ErrorBox("无法运行编辑器程序");
}

}  // namespace

std::vector<std::string> DiffProgramArguments(const DiffJob &job)
{
    if (job.folderCompare)
        return {job.program, WithoutTrailingSlash(job.firstFolder), WithoutTrailingSlash(job.secondFolder)};
    return {job.program, job.firstFile, job.secondFile};
}

void StartDiffProgram(QObject *receiver, const DiffJob &job)
{
    // The worker's copy: only what running the program and cleaning up needs.
    const std::string program = job.program;
    const std::vector<std::string> folders = job.folderCompare
                                                 ? std::vector<std::string>{job.firstFolder, job.secondFolder}
                                                 : std::vector<std::string>{job.firstFolder};
    auto removeCopies = [folders] {
        for (const std::string &folder : folders)
            RemoveTemporaryFolder(folder);
    };
    auto ended = [program, removeCopies](const platform::ProgramResult &result) {
        if (!result.Ran())
            ErrorBox("无法执行差异比较程序: " + program);
        removeCopies();
    };
    if (!platform::RunProgramFor(receiver, DiffProgramArguments(job), ended)) {
        ErrorBox("无法运行差异比较程序");
        removeCopies();
    }
}

void StartEditor(QObject *receiver, const std::string &path, const std::string &program)
{
    if (!program.empty()) {
        RunEditorProgram(receiver, program, path);
        return;
    }
    if (platform::OpenWithDefaultProgram(path))
        return;
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        const char *editor = std::getenv(variable);
        if (editor && *editor) {
            RunEditorProgram(receiver, editor, path);
            return;
        }
    }
    ErrorBox("尝试查看文件时出现未知错误");
}

void HandleViewFileReply(QObject *receiver, const WireMessage &reply, const EditorJob &job)
{
    const std::optional<std::string> path =
        platform::SafeJoin(WithoutTrailingSlash(job.temporaryFolder), HeaderOrEmpty(reply, wire::hdr::File));
    if (!path || !platform::ReplaceFileAtomically(*path, reply.Body())) {
        ErrorBox("无法创建临时查看文件");
        return;
    }
    tvn::MakeFileReadOnly(*path);
    StartEditor(receiver, *path, job.program);
}

std::optional<ComparisonFolders> ProjectComparisonFolders(const DiffJob &job, const std::string &project)
{
    // "$/Website2" is no sub-project of "$/Website".
    if (!tvn::IsProjectWithin(project, job.rootProject))
        return std::nullopt;
    std::string relative = project.substr(job.rootProject.size());
    if (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    ComparisonFolders folders{WithoutTrailingSlash(job.firstFolder), WithoutTrailingSlash(job.secondFolder)};
    // Every level of the server's path must stay a plain name inside the temporary folders.
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string level = relative.substr(start, end - start);
        const std::optional<std::string> server = platform::SafeJoin(folders.server, level);
        const std::optional<std::string> local = platform::SafeJoin(folders.local, level);
        if (!server || !local)
            return std::nullopt;
        folders = {*server, *local};
        start = end + 1;
    }
    return folders;
}

bool CopyLocalSide(const DiffJob &job, const std::string &project, const std::string &workingFolder)
{
    const std::optional<ComparisonFolders> folders = ProjectComparisonFolders(job, project);
    if (!folders)
        return false;
    // Both sides get the project's folder, so that a project with files on one side only still
    // shows as a folder on the other.
    if (!tvn::CreateFolderPath(folders->server) || !tvn::CreateFolderPath(folders->local))
        return false;
    return workingFolder.empty() || !platform::IsFolder(workingFolder) || CopyFolderFiles(workingFolder, folders->local);
}

bool HandleDiffFileReply(const WireMessage &reply, DiffJob &job, const std::function<void(const std::string &)> &log)
{
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string &version = HeaderOrEmpty(reply, "Version");
    const std::string &project = HeaderOrEmpty(reply, wire::hdr::Project);

    if (job.folderCompare) {
        const std::optional<ComparisonFolders> folders = ProjectComparisonFolders(job, project);
        if (!folders || !tvn::CreateFolderPath(folders->server))
            return false;
        const std::optional<std::string> target = platform::SafeJoin(folders->server, file);
        // A comparison goes on without a copy that cannot be written.
        return target && WriteCopy(*target, reply, log);
    }

    const std::optional<std::string> named = platform::SafeJoin(WithoutTrailingSlash(job.firstFolder), file);
    if (!named)
        return false;
    std::string target = *named;
    if (!job.firstReady && tvn::EqualsNoCase(target, job.firstFile) &&
        (job.firstVersion.empty() || job.firstVersion == version)) {
        job.firstReady = true;
        job.firstFile = VersionedPath(job.firstFile, version);
        target = job.firstFile;
    } else if (!job.secondReady && tvn::EqualsNoCase(target, job.secondFile) &&
               (job.secondVersion.empty() || job.secondVersion == version)) {
        job.secondReady = true;
        job.secondFile = VersionedPath(job.secondFile, version);
        target = job.secondFile;
    } else {
        return false;
    }
    if (!WriteCopy(target, reply, log)) {
        ErrorBox("无法为差异比较打开临时文件");
        return false;
    }
    return true;
}

bool CopyFolderFiles(const std::string &source, const std::string &target)
{
    DIR *folder = opendir(source.c_str());
    if (!folder)
        return false;
    bool ok = true;
    while (const dirent *entry = readdir(folder)) {
        const std::optional<std::string> from = platform::SafeJoin(source, entry->d_name);
        const std::optional<std::string> to = platform::SafeJoin(target, entry->d_name);
        if (!from || !to || !platform::IsRegularFile(*from))
            continue;
        std::string bytes;
        if (!tvn::ReadFileBytes(*from, bytes) || !platform::ReplaceFileAtomically(*to, bytes)) {
            ok = false;
            continue;
        }
        tvn::MakeFileReadOnly(*to);
    }
    closedir(folder);
    return ok;
}

std::string MakeTimedTempFolder(const char *timeFormat)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char prefix[64];
    if (std::strftime(prefix, sizeof prefix, timeFormat, &local) == 0)
        return {};
    std::string folder;
    if (!platform::CreatePrivateTempFolder(prefix, &folder))
        return {};
    return folder + "/";
}
