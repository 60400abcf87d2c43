#include "admin_replies.h"

#include <cstdlib>

#include "frame_view.h"
#include "main_frame_core.h"
#include "no_case.h"
#include "project_tree_edits.h"
#include "server_path_relation.h"
#include "tree_paths.h"
#include "wire_header_names.h"
#include "wire_message.h"
#include "wire_number.h"

namespace {

std::string PathOf(const WireMessage &message)
{
    std::string path = HeaderOrEmpty(message, wire::hdr::Project);
    if (const std::string *file = message.GetHeader(wire::hdr::File))
        path += "/" + *file;
    return path;
}

}  // namespace

void AdminReplies::OnProjectCreated(const WireMessage &request, bool final)
{
    const std::string project = HeaderOrEmpty(request, wire::hdr::Project);
    const size_t slash = project.find_last_of('/');
    if (slash != std::string::npos) {
        const std::string name = project.substr(slash + 1);
        std::string parentPath = tvn::NormalizeProjectPath(project.substr(0, slash));
        if (parentPath == "$")
            parentPath = "$/";
        tvn::ProjectTreeItem *parent = tvn::FindTreeItemByPath(m_frame.Tree(), parentPath);
        // A second 103 for a project the tree already shows (an add of a folder that was
        // created meanwhile) must not show it twice.
        if (parent && !name.empty() && !tvn::FindChildItem(parent, name)) {
            parent->AddChild(name);
            parent->SortChildren();
            m_frame.View().ProjectTreeChanged();
        }
    }
    if (final)
        m_frame.EndOperation(true, false);
    m_frame.LogMessage("创建项目: " + project);
}

void AdminReplies::OnLabelled(const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string quotedLabel = "标签 \"" + HeaderOrEmpty(request, "Label") + "\"";
    if (const std::string *file = request.GetHeader(wire::hdr::File)) {
        // A file label makes a new version with the same content; a current copy stays current.
        if (tvn::FileEntry *entry = m_frame.FindEntry(project, *file)) {
            if (entry->localVersion >= 1)
                ++entry->localVersion;
            ++entry->serverVersion;
        }
        m_frame.LogMessage(PathOf(request) + quotedLabel);
        m_frame.ShowProjectFiles(project);
    } else {
        m_frame.LogMessage(project + quotedLabel);
    }
    if (final)
        m_frame.EndOperation(false, false);
}

void AdminReplies::OnDeleted(const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    if (const std::string *file = request.GetHeader(wire::hdr::File)) {
        if (tvn::ProjectNode *node = tvn::FindProjectNode(m_frame.Tree(), project))
            node->RemoveFile(node->FindFile(*file));
        m_frame.ShowProjectFiles(project);
        m_frame.LogMessage("删除文件: " + PathOf(request));
    } else {
        tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
        if (item && item->Parent()) {
            // The view's rows point into the model: the selection leaves the doomed items first.
            if (tvn::IsSameOrBelowServerPath(m_frame.View().SelectedProjectPath(), project))
                m_frame.View().SelectProjectPath(tvn::GetTreeItemPath(item->Parent()));
            item->Parent()->RemoveChild(item);
            m_frame.View().ProjectTreeChanged();
        }
        m_frame.LogMessage("删除项目: " + project);
    }
    if (final)
        m_frame.EndOperation(true, false);
}

void AdminReplies::OnRenamed(const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string &name = HeaderOrEmpty(request, "Name");
    if (const std::string *file = request.GetHeader(wire::hdr::File)) {
        if (tvn::FileEntry *entry = m_frame.FindEntry(project, *file))
            entry->name = name;
        m_frame.ShowProjectFiles(project);
        m_frame.LogMessage(PathOf(request) + "renamed" + name);
    } else {
        const bool wasSelected = tvn::EqualsNoCase(m_frame.View().SelectedProjectPath(), project);
        if (tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project)) {
            item->SetText(name);
            if (item->Parent())
                item->Parent()->SortChildren();
            m_frame.View().ProjectTreeChanged();
            // The selection followed the old path; keep it on the renamed project.
            if (wasSelected)
                m_frame.View().SelectProjectPath(tvn::GetTreeItemPath(item));
        }
        m_frame.LogMessage(project + "renamed" + name);
        m_frame.ShowSelectedWorkingFolder();
    }
    if (final)
        m_frame.EndOperation(true, false);
}

void AdminReplies::OnDeployed(const WireMessage &request, bool final)
{
    m_frame.LogMessage(PathOf(request) + "部署。");
    if (final)
        m_frame.EndOperation(false, false);
}

void AdminReplies::OnBranched(const WireMessage &reply, bool final)
{
    const std::string project = tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project));
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    m_frame.LogMessage(project + "/" + file + " branched");
    if (tvn::FileEntry *entry = m_frame.FindEntry(project, file)) {
        if (entry->localVersion >= 1)
            ++entry->localVersion;
        entry->shared = false;
        if (tvn::EqualsNoCase(entry->checkedOutBy, m_frame.Session().userName) &&
            tvn::EqualsNoCase(entry->checkedOutProject, project)) {
            entry->checkedOutBy.clear();
            entry->checkedOutProject.clear();
        }
        if (const std::string *version = reply.GetHeader("Version"))
            if (std::optional<int32_t> number = wire::ParseAtoi(*version))
                entry->serverVersion = *number;
    }
    m_frame.ShowProjectFiles(project);
    if (final)
        m_frame.EndOperation(true, false);
}

void AdminReplies::OnProjectMoved(const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string &target = HeaderOrEmpty(request, "MoveTo-Project");
    m_frame.LogMessage("移动 " + project + " 到 " + target);
    if (final)
        m_frame.EndOperation(true, false);
    const size_t slash = project.find_last_of('/');
    std::string parent = slash == std::string::npos ? "$/" : project.substr(0, slash);
    if (parent == "$")
        parent = "$/";
    // The refresh below drops the moved items from the tree; the selection must not stay on them.
    if (tvn::IsSameOrBelowServerPath(m_frame.View().SelectedProjectPath(), project))
        m_frame.View().SelectProjectPath(parent);
    m_frame.FileLists().RequestProjectTree(parent);
    m_frame.FileLists().RequestProjectTree(target);
}

void AdminReplies::OnFileMoved(const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string &target = HeaderOrEmpty(request, "MoveTo-Project");
    m_frame.LogMessage("移动 " + project + "/" + HeaderOrEmpty(request, wire::hdr::File) + " 到 " + target);
    if (final)
        m_frame.EndOperation(true, false);
    m_frame.FileLists().RequestFileList(project, false);
    m_frame.FileLists().RequestFileList(target, false);
}
