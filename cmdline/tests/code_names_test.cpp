// The names the console prints for its command numbers and the protocol's codes.
#include "client_command.h"
#include "code_names.h"
#include "wire_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodeNames, ConsoleCommandsAndPrintedProtocolCodes)
{
    struct { int number; const char* name; } cases[] = {
        {command_unrecognized, "UnRecognizedCommand"},
        // The console's own CheckOutFile is 2; the lock request it sends is not named.
        {command_check_out_file, "CheckOutFile"},
        {command_branch_project, "BranchProject"},
        {wire::Login, "Login"},
        {wire::Interactive, "Interactive"},
        {wire::CheckOutFile, "Unknown Server Number"},
        {wire::UndoCheckOut, "Unknown Server Number"},
        {wire::Disconnect, "Unknown Server Number"},
        {wire::GetProjectHistory, "Unknown Server Number"},
        {wire::SecureChallenge, "SecureChallenge"},
        {wire::UnathorizedUser, "UnathorizedUser"},
        {wire::BadDatabaseIniFile, "BadDatabaseIniFile"},
        {wire::FailedDatabaseOpen, "FailedDatabaseOpen"},
        {wire::PermissionDenied, "Unknown Server Number"},
        {-1, "Unknown Server Number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(code_name(c.number)), c.name) << c.number;
}

}  // namespace
