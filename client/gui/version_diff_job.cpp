#include "version_diff_job.h"

#include <cstdlib>

#include "external_programs.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"

std::optional<DiffJob> MakeVersionDiffJob(const VersionComparison &comparison)
{
    const bool againstWorkingCopy = comparison.second.empty();
    std::string workingFile;
    if (againstWorkingCopy) {
        if (comparison.workingFolder.empty()) {
            ui::CurrentPrompts().Message("没有设置工作目录", ui::MbOk);
            return std::nullopt;
        }
        workingFile = comparison.workingFolder + "/" + comparison.file;
        if (!platform::CanOpenForReading(workingFile)) {
            ui::CurrentPrompts().Message("无法打开文件: " + workingFile, ui::MbOk);
            return std::nullopt;
        }
    }
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    if (folder.empty()) {
        ui::CurrentPrompts().Message("无法创建差异临时目录。", ui::MbOk);
        return std::nullopt;
    }
    DiffJob job;
    job.firstFolder = folder;
    job.firstFile = folder + comparison.file;
    job.program = comparison.program;
    if (againstWorkingCopy) {
        job.firstVersion = comparison.first;
        job.secondFile = workingFile;
        job.secondReady = true;
    } else {
        // The older version on the left.
        const bool swap = std::atoi(comparison.second.c_str()) < std::atoi(comparison.first.c_str());
        job.firstVersion = swap ? comparison.second : comparison.first;
        job.secondVersion = swap ? comparison.first : comparison.second;
        job.secondFile = job.firstFile;
    }
    return job;
}
