// Web deploy: the server copies a project's files (or one file) into the project's deploy
// folder on its own disk. A project without a folder of its own deploys below the nearest
// ancestor's, in sub-folders named like the projects. Every target is worked out and checked
// first, so a name the file system cannot take stops the deploy before anything is copied
// rather than halfway through.
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <unordered_map>

#include "header_flag.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "reply_error.h"
#include "request_handler.h"
#include "server_path.h"

namespace tvnserver {

namespace {

ReplyError DeployFailure(const std::string& what) {
    return ReplyError{wire::OperationFailed, {}, "Web deploy failed: " + what};
}

// folder + "/" + name when the file system can take it: one safe component of at most
// kMaxNameBytes bytes, and a whole path below PATH_MAX.
std::string JoinForDeploy(const std::string& folder, const std::string& name) {
    std::optional<std::string> joined;
    if (name.size() <= kMaxNameBytes) joined = platform::SafeJoin(folder, name);
    if (!joined) throw DeployFailure("unusable name " + name.substr(0, kMaxNameBytes));
    if (joined->size() >= PATH_MAX) throw DeployFailure("path too long below " + folder);
    return *joined;
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        throw DeployFailure("cannot create " + path);
}

}  // namespace

RequestHandler::DeployPlace RequestHandler::DeployPlaceOf(const Project& project) {
    std::vector<std::string> below;
    for (std::optional<Project> current = project; current;
         current = m_projects.Get(current->parentId)) {
        if (!current->deployFolder.empty()) {
            // The configured folder is the server's own setting; below it only single
            // components are made, and stored names are single components already.
            DeployPlace place{current->deployFolder, {current->deployFolder}};
            for (auto name = below.rbegin(); name != below.rend(); ++name)
                place.folders.push_back(JoinForDeploy(place.folders.back(), *name));
            return place;
        }
        below.push_back(current->name);
    }
    throw DeployFailure("no deploy folder is set for " + m_projects.PathOf(project.id));
}

void RequestHandler::WebDeploy(Call& call) {
    Project top = RequireProject(call);
    const bool readOnly = FlagOn(call.request.Get("Read-only"));
    const std::string* file = call.request.Get("File");
    const bool oneFile = file && !file->empty();

    struct DeployCopy {
        const DeployPlace* place;  // the map's nodes stay where they are
        FileLink link;
        std::string target;
    };
    std::unordered_map<int64_t, DeployPlace> places;
    std::vector<DeployCopy> copies;
    auto plan = [&](const Project& project, const FileLink& link) {
        auto known = places.find(project.id);
        if (known == places.end()) known = places.emplace(project.id, DeployPlaceOf(project)).first;
        const DeployPlace& place = known->second;
        copies.push_back({&place, link, JoinForDeploy(place.folders.back(), link.name)});
    };
    if (oneFile) {
        plan(top, RequireFile(call, top));
    } else {
        for (const Project& project : m_projects.Subtree(top))
            for (const FileLink& link : m_files.InProject(project.id, false)) plan(project, link);
    }

    for (const DeployCopy& copy : copies) {
        std::error_code error;
        std::filesystem::create_directories(copy.place->root, error);
        if (error)
            throw DeployFailure("cannot create " + copy.place->root + ": " + error.message());
        for (size_t i = 1; i < copy.place->folders.size(); ++i) MakeFolder(copy.place->folders[i]);
        std::optional<Version> version =
            m_files.GetVersion(copy.link.itemId, ShownVersion(copy.link));
        std::string why;
        // A read-only copy from an earlier deploy is replaced all the same (the rename needs
        // only the folder's permission); the new copy then gets the mode asked for now.
        if (!platform::ReplaceFileAtomically(copy.target, version->content, &why) ||
            !platform::SetReadOnly(copy.target, readOnly, &why))
            throw DeployFailure(copy.target + ": " + why);
    }
    Record(top, oneFile ? *file : std::string(), oneFile, "Deployed", {});
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
