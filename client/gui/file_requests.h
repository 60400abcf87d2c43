#pragma once

#include <memory>
#include <string>

class CClientApp;
class WireMessage;

// The headers that every file-list request (102) and every get-file request (105) carries, in
// the order the server receives them; the commands add their own after these.
namespace file_requests {

namespace hdr {
inline constexpr char SendCheckoutProject[] = "Send-Checkout-Project";
inline constexpr char IgnoreRemoteDates[] = "Ignore-Remote-Dates";
inline constexpr char SendShareInfo[] = "Send Share Info";
inline constexpr char SendChecksum[] = "Send-Checksum";
inline constexpr char SupportPinStatus[] = "Support-Pin-Status";
inline constexpr char SendPinStatus[] = "Send-Pin-Status";
inline constexpr char Version[] = "Version";
inline constexpr char ModTime[] = "Mod Time";
inline constexpr char ModifiedFile[] = "Modified File";
inline constexpr char Label[] = "Label";
inline constexpr char Recursive[] = "Recursive";
inline constexpr char Date[] = "Date";
inline constexpr char LockedBy[] = "Locked-By";
inline constexpr char LockedProject[] = "Locked-Project";
inline constexpr char DeployDirectory[] = "Deploy-Directory";
inline constexpr char PinStatus[] = "Pin-Status";
}  // namespace hdr

inline constexpr char kYes[] = "yes";
// The "Set Time Local Files" choices.
inline constexpr char kTimeCheckIn[] = "Check In";
inline constexpr char kTimeModification[] = "Modification";

struct FileListOptions
{
    std::string cookie;  // empty: none (the plain refresh)
    bool withChecksum = false;
};

// A 102 for `project`.
std::unique_ptr<WireMessage> FileListRequest(const CClientApp &app, const std::string &project,
                                             const FileListOptions &options);
// A 105 for one file; `pinnedVersion` above 0 asks for that version.
std::unique_ptr<WireMessage> GetFileRequest(const CClientApp &app, const std::string &project,
                                            const std::string &file, int pinnedVersion);
// "Ignore-Remote-Dates" "yes" when the remote column is hidden (the server then skips dates).
void AddIgnoreRemoteDates(const CClientApp &app, WireMessage &request);
// "Mod Time" "yes" when local files take the server's modification time.
void AddModTimeRequest(const CClientApp &app, WireMessage &request);

}  // namespace file_requests
