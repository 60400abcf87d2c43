#include "text_corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace bench {
namespace {

bool IsPlainLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) {
        return c == '\t' || (c >= 0x20 && c < 0x7f);
    });
}

std::vector<std::string> ListFiles(const std::vector<std::string>& roots)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec))
                files.push_back(it->path().string());
        }
    }
    // The directory order is the file system's; sorting first makes the shuffle reproducible.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> CollectCorpusLines(const std::vector<std::string>& roots,
                                            SeededRandom& random, size_t wanted)
{
    std::vector<std::string> files = ListFiles(roots);
    for (size_t i = files.size(); i > 1; --i)
        std::swap(files[i - 1], files[random.Below(i)]);

    std::vector<std::string> lines;
    lines.reserve(wanted);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (lines.size() < wanted && std::getline(in, line)) {
            if (IsPlainLine(line))
                lines.push_back(line);
        }
        if (lines.size() == wanted)
            return lines;
    }
    throw std::runtime_error("not enough text on this machine: found " + std::to_string(lines.size()) +
                             " plain lines, need " + std::to_string(wanted));
}

}  // namespace bench
