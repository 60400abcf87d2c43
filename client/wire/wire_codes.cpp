#include "wire_codes.h"

#include <algorithm>

namespace wire {
namespace {

#define TVN_CODE(name) CodeName{name, #name}

constexpr CodeName kRequestCodes[] = {
    TVN_CODE(Login),           TVN_CODE(GetProjectTree),    TVN_CODE(GetFileList),
    TVN_CODE(CreateProject),   TVN_CODE(AddFile),           TVN_CODE(GetFile),
    TVN_CODE(CheckOutFile),    TVN_CODE(UndoCheckOut),      TVN_CODE(GetFileHistory),
    TVN_CODE(AddLabel),        TVN_CODE(CheckInFile),       TVN_CODE(GetProject),
    TVN_CODE(GetFileInfo),     TVN_CODE(Delete),            TVN_CODE(Rename),
    TVN_CODE(CheckOutProject), TVN_CODE(ShareFile),         TVN_CODE(GetProjectHistory),
    TVN_CODE(PinFile),         TVN_CODE(UnpinFile),         TVN_CODE(WebDeploy),
    TVN_CODE(BranchFile),      TVN_CODE(StatusSearch),      TVN_CODE(KeepAlive),
    TVN_CODE(ChangePassword),  TVN_CODE(ShareProject),      TVN_CODE(Interactive),
    TVN_CODE(RecoverDeleted),  TVN_CODE(PurgeDeleted),      TVN_CODE(MoveProject),
    TVN_CODE(MoveFile),        TVN_CODE(GetMyOpenBugs),     TVN_CODE(ResolveBugs),
    TVN_CODE(Disconnect),
};

constexpr CodeName kReplyCodes[] = {
    TVN_CODE(Challenge),
    TVN_CODE(ProjectTree),
    TVN_CODE(FileList),
    TVN_CODE(File),
    TVN_CODE(FileHistory),
    TVN_CODE(FileInfo),
    TVN_CODE(ProjectHistory),
    TVN_CODE(SearchResults),
    TVN_CODE(Properties),
    TVN_CODE(BugList),
    TVN_CODE(SecureChallenge),
    TVN_CODE(Success),
    TVN_CODE(CheckinComplete),
    TVN_CODE(FileUnlocked),
    TVN_CODE(FileAdded),
    TVN_CODE(FileLocked),
    TVN_CODE(OperationFailed),
    TVN_CODE(NoSuchFileOrProject),
    TVN_CODE(FileOrProjectNotLocked),
    TVN_CODE(AuthorizationFailed),
    TVN_CODE(MissingHeader),
    TVN_CODE(InvalidLabel),
    TVN_CODE(InvalidVersion),
    TVN_CODE(UnrecognizedMessage),
    TVN_CODE(InvalidProtocolVersion),
    TVN_CODE(FileOrProjectAlreadyExists),
    TVN_CODE(FileOrProjectAlreadyLocked),
    TVN_CODE(UnathorizedUser),
    TVN_CODE(BadDatabaseIniFile),
    TVN_CODE(MissingAutomationComponent),
    TVN_CODE(MissingCryptographyComponent),
    TVN_CODE(CheckinMergeFailed),
    TVN_CODE(FailedDatabaseOpen),
    TVN_CODE(PermissionDenied),
    TVN_CODE(FilePinned),
    TVN_CODE(BugTrackingLoginRequired),
    TVN_CODE(BugTrackingNotConfigured),
    TVN_CODE(BugTrackingUnavailable),
};

#undef TVN_CODE

const char *FindIn(std::span<const CodeName> table, int32_t code)
{
    auto it = std::lower_bound(table.begin(), table.end(), code,
                               [](const CodeName &entry, int32_t c) { return entry.code < c; });
    return it != table.end() && it->code == code ? it->name : nullptr;
}

} // namespace

std::span<const CodeName> RequestCodes()
{
    return kRequestCodes;
}

std::span<const CodeName> ReplyCodes()
{
    return kReplyCodes;
}

const char *NameOfCode(int32_t code)
{
    if (const char *name = FindIn(kRequestCodes, code))
        return name;
    return FindIn(kReplyCodes, code);
}

} // namespace wire
