#include "text_corpus.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace bench {
namespace {

bool IsPrintable(uint32_t c)
{
    return c == '\t' || (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c != 0x2028 && c != 0x2029);
}

// The code point of the UTF-8 sequence at `at` and its length, or 0 for an invalid one.
size_t DecodeUtf8(const std::string& s, size_t at, uint32_t* cp)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(at);
    const size_t len = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
                     : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
    if (len == 0 || at + len > s.size())
        return 0;
    *cp = len == 1 ? lead : lead & (0x7f >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((b(at + k) & 0xc0) != 0x80)
            return 0;
        *cp = (*cp << 6) | (b(at + k) & 0x3f);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (*cp < least[len] || (*cp >= 0xd800 && *cp <= 0xdfff) || *cp > 0x10ffff)
        return 0;
    return len;
}

void AppendUtf8(uint32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The line as UTF-8 when it is printable text in UTF-8 or, failing that, in Latin-1.
bool TextLine(const std::string& line, std::string* utf8)
{
    bool valid = true;
    for (size_t i = 0; i < line.size() && valid;) {
        uint32_t cp = 0;
        const size_t len = DecodeUtf8(line, i, &cp);
        valid = len > 0 && IsPrintable(cp);
        i += len;
    }
    if (valid) {
        *utf8 = line;
        return true;
    }
    utf8->clear();
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsPrintable(byte))
            return false;
        AppendUtf8(byte, *utf8);
    }
    return true;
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
        std::string line, text;
        while (lines.size() < wanted && std::getline(in, line)) {
            if (TextLine(line, &text))
                lines.push_back(text);
        }
        if (lines.size() == wanted)
            return lines;
    }
    throw std::runtime_error("not enough text on this machine: found " + std::to_string(lines.size()) +
                             " plain lines, need " + std::to_string(wanted));
}

bool HasNonAscii(const std::string& line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string ToLatin1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, i, &cp);
        out += cp <= 0xff ? static_cast<char>(cp) : '?';
        i += len ? len : 1;
    }
    return out;
}

}  // namespace bench
