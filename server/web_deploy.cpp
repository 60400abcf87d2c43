// Web deploy: the server copies a project's files (or one file) into the project's deploy
// folder on its own disk. A project without a folder of its own deploys below the nearest
// ancestor's, in sub-folders named like the projects.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "header_flag.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "reply_error.h"
#include "request_handler.h"

namespace tvnserver {

namespace {

ReplyError DeployFailure(const std::string& what) {
    return ReplyError{wire::OperationFailed, {}, "Web deploy failed: " + what};
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        throw DeployFailure("cannot create " + path);
}

}  // namespace

std::string RequestHandler::DeployFolderOf(const Project& project) {
    std::vector<std::string> below;
    for (std::optional<Project> current = project; current;
         current = m_projects.Get(current->parentId)) {
        if (!current->deployFolder.empty()) {
            // The configured folder is the server's own setting: made with its parents. Below it
            // only single components are made.
            std::string folder = current->deployFolder;
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (error) throw DeployFailure("cannot create " + folder + ": " + error.message());
            for (auto name = below.rbegin(); name != below.rend(); ++name) {
                // Stored names are single components already; SafeJoin keeps it so.
                std::optional<std::string> joined = platform::SafeJoin(folder, *name);
                if (!joined) throw DeployFailure("unusable project name " + *name);
                folder = *joined;
                MakeFolder(folder);
            }
            return folder;
        }
        below.push_back(current->name);
    }
    throw DeployFailure("no deploy folder is set for " + m_projects.PathOf(project.id));
}

void RequestHandler::DeployFile(const Project& project, const FileLink& link, bool readOnly) {
    std::optional<std::string> target = platform::SafeJoin(DeployFolderOf(project), link.name);
    if (!target) throw DeployFailure("unusable file name " + link.name);
    std::optional<Version> version = m_files.GetVersion(link.itemId, ShownVersion(link));
    std::string error;
    // A read-only copy from an earlier deploy is replaced all the same (the rename needs only
    // the folder's permission); the new copy then gets the mode asked for now.
    if (!platform::ReplaceFileAtomically(*target, version->content, &error) ||
        !platform::SetReadOnly(*target, readOnly, &error))
        throw DeployFailure(*target + ": " + error);
}

void RequestHandler::WebDeploy(Call& call) {
    Project top = RequireProject(call);
    const bool readOnly = FlagOn(call.request.Get("Read-only"));
    const std::string* file = call.request.Get("File");
    if (file && !file->empty()) {
        DeployFile(top, RequireFile(call, top), readOnly);
    } else {
        for (const Project& project : m_projects.Subtree(top))
            for (const FileLink& link : m_files.InProject(project.id, false))
                DeployFile(project, link, readOnly);
    }
    Record(top, file ? *file : std::string(), file && !file->empty(), "Deployed", {});
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
