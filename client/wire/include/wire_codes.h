#pragma once

#include <cstdint>
#include <span>

// Message codes. Requests are 100-199, replies 200-425; the names are the protocol's own names
// of the codes, which the console client prints.
namespace wire {

enum RequestCode : int32_t {
    Login = 100,
    GetProjectTree = 101,
    GetFileList = 102,
    CreateProject = 103,
    AddFile = 104,
    GetFile = 105,
    CheckOutFile = 106,
    UndoCheckOut = 107,
    GetFileHistory = 108,
    AddLabel = 109,
    CheckInFile = 110,
    GetProject = 111,
    GetFileInfo = 112,
    Delete = 113,
    Rename = 114,
    CheckOutProject = 115,
    ShareFile = 116,
    GetProjectHistory = 117,
    PinFile = 118,
    UnpinFile = 119,
    WebDeploy = 120,
    BranchFile = 121,
    StatusSearch = 122,
    KeepAlive = 123,
    ChangePassword = 124,
    ShareProject = 125,
    Interactive = 126,
    RecoverDeleted = 127,
    PurgeDeleted = 128,
    MoveProject = 129,
    MoveFile = 130,
    GetMyOpenBugs = 131,
    ResolveBugs = 132,
    Disconnect = 199,
};

enum ReplyCode : int32_t {
    Challenge = 200,
    ProjectTree = 201,
    FileList = 202,
    File = 203,
    FileHistory = 204,
    FileInfo = 205,
    ProjectHistory = 206,
    SearchResults = 207,
    Properties = 208,
    BugList = 209,
    SecureChallenge = 250,
    Success = 300,
    CheckinComplete = 301,
    FileUnlocked = 302,
    FileAdded = 303,
    FileLocked = 304,
    OperationFailed = 400,
    NoSuchFileOrProject = 401,
    FileOrProjectNotLocked = 402,
    AuthorizationFailed = 403,
    MissingHeader = 404,
    InvalidLabel = 405,
    InvalidVersion = 406,
    UnrecognizedMessage = 407,
    InvalidProtocolVersion = 408,
    FileOrProjectAlreadyExists = 409,
    FileOrProjectAlreadyLocked = 410,
    UnathorizedUser = 411,
    BadDatabaseIniFile = 416,
    MissingAutomationComponent = 417,
    MissingCryptographyComponent = 418,
    CheckinMergeFailed = 419,
    FailedDatabaseOpen = 420,
    PermissionDenied = 421,
    FilePinned = 422,
    BugTrackingLoginRequired = 423,
    BugTrackingNotConfigured = 424,
    BugTrackingUnavailable = 425,
};

struct CodeName {
    int32_t code;
    const char *name;
};

// Both tables in ascending code order.
std::span<const CodeName> RequestCodes();
std::span<const CodeName> ReplyCodes();

// The name of a request or reply code, or null for a code outside both tables.
const char *NameOfCode(int32_t code);

} // namespace wire
