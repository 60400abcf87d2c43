#include "code_names.h"

#include <iterator>

namespace {

struct named_code {
    int number;
    const char* name;
};

constexpr named_code names[] = {
    {0, "UnRecognizedCommand"}, {1, "GetDatabases"}, {2, "CheckOutFile"}, {3, "UndoCheckOut"},
    {4, "AddFolder"}, {5, "CheckInProject"}, {6, "UndoProjectCheckOut"}, {7, "BranchProject"},
    {100, "Login"}, {101, "GetProjectTree"}, {102, "GetFileList"}, {103, "CreateProject"},
    {104, "AddFile"}, {105, "GetFile"}, {108, "GetFileHistory"}, {109, "AddLabel"},
    {110, "CheckInFile"}, {111, "GetProject"}, {112, "GetFileInfo"}, {113, "Delete"},
    {114, "Rename"}, {115, "CheckOutProject"}, {116, "ShareFile"}, {121, "BranchFile"},
    {125, "ShareProject"}, {126, "Interactive"}, {200, "Challenge"}, {201, "ProjectTree"},
    {202, "FileList"}, {203, "File"}, {204, "FileHistory"}, {205, "FileInfo"},
    {250, "SecureChallenge"}, {300, "Success"}, {301, "CheckinComplete"}, {302, "FileUnlocked"},
    {303, "FileAdded"}, {304, "FileLocked"}, {400, "OperationFailed"},
    {401, "NoSuchFileOrProject"}, {402, "FileOrProjectNotLocked"}, {403, "AuthorizationFailed"},
    {404, "MissingHeader"}, {405, "InvalidLabel"}, {406, "InvalidVersion"},
    {407, "UnrecognizedMessage"}, {408, "InvalidProtocolVersion"},
    {409, "FileOrProjectAlreadyExists"}, {410, "FileOrProjectAlreadyLocked"},
    {411, "UnathorizedUser"}, {416, "BadSourceSafeIniFile"}, {417, "MissingAutomationComponent"},
    {418, "MissingCryptographyComponent"}, {419, "CheckinMergeFailed"},
    {420, "FailedDatabaseOpen"},
};

}  // namespace

const char* code_name(int number)
{
    for (const named_code& entry : names)
        if (entry.number == number)
            return entry.name;
    return "Unknown Server Number";
}
