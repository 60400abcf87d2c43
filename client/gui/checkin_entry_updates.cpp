#include "checkin_entry_updates.h"

#include "file_entry.h"
#include "local_files.h"
#include "local_time.h"
#include "wire_message.h"

void ApplyFileLocked(tvn::FileEntry &entry, const WireMessage &reply, std::string_view userName,
                     std::string_view project)
{
    entry.checkedOutBy = std::string(userName);
    entry.checkedOutProject = std::string(project);
    entry.serverVersion = HeaderNumberOr(reply, "Version", entry.serverVersion);
    if (const std::string *date = reply.GetHeader("Date"))
        entry.serverDate = tvn::ParseDateText(*date);
}

void ApplyFileAdded(tvn::FileEntry &entry, const WireMessage &reply, const std::string &localPath,
                    const tvn::TimeValue &localTime, std::string_view userName,
                    std::string_view project, bool makeReadOnly)
{
    const std::string *date = reply.GetHeader("Date");
    entry.serverVersion = date ? 1 : -1;
    entry.serverDate = date ? tvn::ParseDateText(*date) : tvn::TimeValue();
    entry.localVersion = localTime ? 1 : -1;
    entry.localTime = localTime;
    entry.checkedOutBy = HeaderOrEmpty(reply, "Locked-By");
    entry.checkedOutProject = HeaderOrEmpty(reply, "Locked-Project");
    if (!localTime)
        return;
    if (tvn::GetCheckoutState(&entry, userName, project) < 2 && makeReadOnly)
        tvn::MakeFileReadOnly(localPath);
    else
        tvn::MakeFileWritable(localPath);
}

void ApplyCheckinComplete(tvn::FileEntry &entry, const WireMessage &reply,
                          const std::string &localPath, std::string_view userName,
                          std::string_view project, bool makeReadOnly)
{
    entry.checkedOutBy = HeaderOrEmpty(reply, "Locked-By");
    entry.checkedOutProject = HeaderOrEmpty(reply, "Locked-Project");
    entry.serverVersion = HeaderNumberOr(reply, "Version", entry.serverVersion);
    if (const std::string *date = reply.GetHeader("Date"))
        entry.serverDate = tvn::ParseDateText(*date);
    const tvn::TimeValue localTime = localPath.empty() ? tvn::TimeValue() : tvn::GetFileModTime(localPath);
    if (!localTime) {
        entry.localVersion = -1;
        entry.localTime.reset();
        return;
    }
    entry.localVersion = HeaderNumberOr(reply, "Version", entry.localVersion);
    entry.localTime = localTime;
    if (tvn::GetCheckoutState(&entry, userName, project) < 2 && makeReadOnly)
        tvn::MakeFileReadOnly(localPath);
}
