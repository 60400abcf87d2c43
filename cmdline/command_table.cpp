#include "command_table.h"

#include "client_command.h"
#include "text_compare.h"
#include "wire_codes.h"

namespace {

struct command_row {
    const char* word;
    int number;
};

// Matching takes the first word of which the text is a leading part: "Get" is GetDatabases and
// "GetProject" is GetProject, not GetProjectTree.
constexpr command_row command_rows[] = {
    {"GetDatabases", command_get_databases},
    {"Interactive", wire::Interactive},
    {"GetFile", wire::GetFile},
    {"GetFileList", wire::GetFileList},
    {"CreateProject", wire::CreateProject},
    {"AddFile", wire::AddFile},
    {"CheckOutFile", command_check_out_file},
    {"CheckInFile", wire::CheckInFile},
    {"UndoCheckOut", command_undo_check_out},
    {"GetFileHistory", wire::GetFileHistory},
    {"AddLabel", wire::AddLabel},
    {"GetProject", wire::GetProject},
    {"GetProjectTree", wire::GetProjectTree},
    {"Delete", wire::Delete},
    {"Rename", wire::Rename},
    {"GetFileInfo", wire::GetFileInfo},
    {"ShareFile", wire::ShareFile},
    {"BranchFile", wire::BranchFile},
    {"AddFolder", command_add_folder},
    {"CheckInProject", command_check_in_project},
    {"CheckOutProject", wire::CheckOutProject},
    {"UndoProjectCheckOut", command_undo_project_check_out},
    {"BranchProject", command_branch_project},
    {"ShareProject", wire::ShareProject},
};

constexpr interactive_word interactive_words[] = {
    {"CreateProject", wire::CreateProject, 0, false},
    {"AddFile", wire::AddFile, 0, false},
    {"AddFolder", command_add_folder, 0, false},
    {"GetFile", wire::GetFile, 0, false},
    {"UndoCheckOut", command_undo_check_out, 0, false},
    {"UndoProjectCheckOut", command_undo_project_check_out, 0, false},
    {"CheckOutProject", wire::CheckOutProject, 0, false},
    {"CheckInFile", wire::CheckInFile, 0, false},
    {"CheckInProject", command_check_in_project, 0, false},
    {"RenameFile", wire::Rename, 0, false},
    {"GetProject", wire::GetProject, 0, false},
    {"ShareFile", wire::ShareFile, 0, false},
    {"ShareProject", wire::ShareProject, 0, false},
    {"BranchFile", wire::BranchFile, 0, false},
    {"BranchProject", command_branch_project, 0, false},
    {"AddLabel", wire::AddLabel, 0, false},
    {"CheckOutFile", command_check_out_file, 0, false},
    {"DeleteFile", wire::Delete, 0, false},
    {"GetProjectTree", wire::GetProjectTree, wire::ProjectTree, true},
    {"GetFileList", wire::GetFileList, wire::FileList, true},
    {"GetFileHistory", wire::GetFileHistory, wire::FileHistory, true},
    {"GetFileInfo", wire::GetFileInfo, wire::FileInfo, true},
};

}  // namespace

int command_number(const std::string& text)
{
    for (const command_row& row : command_rows)
        if (is_leading_part_nocase(text, row.word))
            return row.number;
    return command_unrecognized;
}

const interactive_word* find_interactive_word(const std::string& word)
{
    for (const interactive_word& row : interactive_words)
        if (equals_nocase(word, row.word))
            return &row;
    return nullptr;
}
