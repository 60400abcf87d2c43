#include "code_names.h"

#include "client_command.h"
#include "wire_codes.h"

#include <cstdint>

namespace {

struct command_name {
    int number;
    const char* name;
};

constexpr command_name client_command_names[] = {
    {command_unrecognized, "UnRecognizedCommand"},
    {command_get_databases, "GetDatabases"},
    {command_check_out_file, "CheckOutFile"},
    {command_undo_check_out, "UndoCheckOut"},
    {command_add_folder, "AddFolder"},
    {command_check_in_project, "CheckInProject"},
    {command_undo_project_check_out, "UndoProjectCheckOut"},
    {command_branch_project, "BranchProject"},
};

// The protocol codes the console names; their names are the protocol's own. The requests it sends
// only as part of another command (106, 107) and the disconnect are not among them, so that its
// messages keep calling those "Unknown Server Number" as they always have.
constexpr int32_t named_protocol_codes[] = {
    wire::Login, wire::GetProjectTree, wire::GetFileList, wire::CreateProject, wire::AddFile,
    wire::GetFile, wire::GetFileHistory, wire::AddLabel, wire::CheckInFile, wire::GetProject,
    wire::GetFileInfo, wire::Delete, wire::Rename, wire::CheckOutProject, wire::ShareFile,
    wire::BranchFile, wire::ShareProject, wire::Interactive,
    wire::Challenge, wire::ProjectTree, wire::FileList, wire::File, wire::FileHistory,
    wire::FileInfo, wire::SecureChallenge,
    wire::Success, wire::CheckinComplete, wire::FileUnlocked, wire::FileAdded, wire::FileLocked,
    wire::OperationFailed, wire::NoSuchFileOrProject, wire::FileOrProjectNotLocked,
    wire::AuthorizationFailed, wire::MissingHeader, wire::InvalidLabel, wire::InvalidVersion,
    wire::UnrecognizedMessage, wire::InvalidProtocolVersion, wire::FileOrProjectAlreadyExists,
    wire::FileOrProjectAlreadyLocked, wire::UnathorizedUser, wire::BadDatabaseIniFile,
    wire::MissingAutomationComponent, wire::MissingCryptographyComponent,
    wire::CheckinMergeFailed, wire::FailedDatabaseOpen,
};

}  // namespace

const char* code_name(int number)
{
    for (const command_name& entry : client_command_names)
        if (entry.number == number)
            return entry.name;
    for (const int32_t code : named_protocol_codes)
        if (code == number)
            return wire::NameOfCode(code);
    return "Unknown Server Number";
}
