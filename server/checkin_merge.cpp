#include "checkin_merge.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "auto_merge_files.h"
#include "platform/atomic_file.h"
#include "reply_error.h"

namespace tvnserver {

namespace {

ReplyError MergeFailure(const std::string& why) {
    return ReplyError{wire::OperationFailed, {}, "Check-in merge failed: " + why};
}

// The merge reads and writes files: the three texts and the result live in a folder only this
// process can read (mkdtemp makes it 0700), removed with everything in it when the merge ends.
class MergeFolder {
public:
    static constexpr const char* kNames[] = {"base", "modified", "latest", "merged"};

    MergeFolder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tvnserver-merge.XXXXXX";
        if (!mkdtemp(pattern.data())) throw MergeFailure("cannot create a temporary folder");
        m_path = pattern;
    }
    ~MergeFolder() {
        for (const char* name : kNames) unlink(Path(name).c_str());
        rmdir(m_path.c_str());
    }
    MergeFolder(const MergeFolder&) = delete;
    MergeFolder& operator=(const MergeFolder&) = delete;

    std::string Path(const char* name) const { return m_path + "/" + name; }

    void Write(const char* name, const std::string& bytes) const {
        std::string error;
        if (!platform::ReplaceFileAtomically(Path(name), bytes, &error)) throw MergeFailure(error);
    }

    std::string Read(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        if (!in) throw MergeFailure("cannot read the merged text");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
};

}  // namespace

std::optional<std::string> MergeCheckIn(const std::string& base, const std::string& modified,
                                        const std::string& latest) {
    MergeFolder folder;
    folder.Write("base", base);
    folder.Write("modified", modified);
    folder.Write("latest", latest);
    std::string error;
    switch (AutoMergeFiles(folder.Path("base"), folder.Path("modified"), folder.Path("latest"),
                           folder.Path("merged"), &error)) {
    case kAutoMergeNothingToMerge:
    case kAutoMergeMerged:
        return folder.Read("merged");
    case kAutoMergeConflict:
        return std::nullopt;
    default:
        throw MergeFailure(error);
    }
}

}  // namespace tvnserver
