#include "properties_inputs.h"

#include <filesystem>

#include "local_time.h"
#include "platform/file_attributes.h"
#include "project_tree.h"
#include "reply_lists_body.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

void FillFileTexts(CPropertiesDlg::Inputs &inputs, const WireMessage &reply, const std::string &file,
                   const PropertiesContext &context, const std::string &dateText)
{
    CPropertiesDlg::FileTexts &t = inputs.file;
    t.name = file;
    t.type = HeaderOrEmpty(reply, "Type");
    t.version = HeaderOrEmpty(reply, "Version");
    t.date = dateText;
    t.size = HeaderOrEmpty(reply, "Size") + " 字节";
    const std::string local = context.workingFolder + "/" + file;
    const std::optional<int64_t> written = platform::GetLastWriteTime(local);
    const tvn::FileEntry *entry = context.item ? context.item->Node().FindFile(file) : nullptr;
    std::error_code sizeError;
    const auto localSize = std::filesystem::file_size(local, sizeError);
    if (!context.workingFolder.empty() && written && platform::IsRegularFile(local) && !sizeError) {
        const tvn::TimeValue localTime = tvn::GetFileModTime(local);
        if (!entry || entry->localVersion < 0)
            t.localVersion = "未知";
        else if (tvn::SameStoredTime(entry->localTime, localTime))
            t.localVersion = std::to_string(entry->localVersion);
        else
            t.localVersion = std::to_string(entry->localVersion) + " (修改)";
        t.localDate = tvn::FormatLocalDateTime(*written);
        t.localSize = std::to_string(localSize) + " 字节";
    }
    t.shareCaption = "项目共享 " + file + ":";
    inputs.fileLists = tvn::ParseFilePropertiesBody(reply.Body(), tvn::ReadCount(reply.GetHeader("Num-Checkouts")),
                                                    tvn::ReadCount(reply.GetHeader("Num-Links")));
}

void FillProjectTexts(CPropertiesDlg::Inputs &inputs, const WireMessage &reply, const std::string &project,
                      const PropertiesContext &context, const std::string &dateText)
{
    CPropertiesDlg::ProjectTexts &t = inputs.project;
    t.name = project;
    t.files = HeaderOrEmpty(reply, "Num-Files") + " 文件";
    t.deletedFiles = "     + " + HeaderOrEmpty(reply, "Num-Deleted-Files") + " 删除的文件";
    t.subProjects = HeaderOrEmpty(reply, "Num-Projects") + " 子项目";
    t.deletedSubProjects = "     + " + HeaderOrEmpty(reply, "Num-Deleted-Projects") + " 删除的子项目";
    t.date = dateText;
    t.version = HeaderOrEmpty(reply, "Version");
    t.cloak = context.item && context.item->Node().cloaked ? "这个项目被遮蔽。" : "这个项目没有被遮蔽。";
    const int deleted = tvn::ReadCount(reply.GetHeader("Num-Deleted-Projects")) +
                        tvn::ReadCount(reply.GetHeader("Num-Deleted-Files"));
    inputs.deletedItems = tvn::ListBodyReader(reply.Body()).ReadLines(deleted);
}

}  // namespace

CPropertiesDlg::Inputs PropertiesInputsOf(const WireMessage &reply, const WireMessage &request,
                                          const PropertiesContext &context)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string *file = request.GetHeader(wire::hdr::File);
    const std::string &date = HeaderOrEmpty(reply, "Date");
    const tvn::TimeValue serverDate = tvn::ParseDateText(date);
    const std::string dateText = serverDate ? tvn::FormatLocalDateTime(*serverDate) : date;
    CPropertiesDlg::Inputs inputs;
    inputs.path = project;
    inputs.isFile = file != nullptr;
    inputs.extendedBuild = context.extendedBuild;
    if (file)
        FillFileTexts(inputs, reply, *file, context, dateText);
    else
        FillProjectTexts(inputs, reply, project, context, dateText);
    return inputs;
}
