#include "edit_script.h"

#include <algorithm>
#include <iterator>

namespace bench {
namespace {

constexpr size_t kMaxRun = 3;

std::string MutateLine(const std::string& line, SeededRandom& random)
{
    static const char* const kWords[] = {"tmp", "_next", "0", "const ", "->x"};
    std::string out = line;
    while (out == line) {
        const size_t pos = random.Below(out.size() + 1);
        if (pos < out.size() && random.Below(2) == 0)
            out[pos] = static_cast<char>('a' + random.Below(26));
        else
            out.insert(pos, kWords[random.Below(std::size(kWords))]);
    }
    return out;
}

}  // namespace

std::vector<std::string> ApplyEditScript(const std::vector<std::string>& base, unsigned percent,
                                         SeededRandom& random,
                                         const std::vector<std::string>& new_lines)
{
    // Runs average two lines, so a run starts at half the wanted rate of touched lines.
    const size_t start_per_million = percent * 10000 / 2;
    std::vector<std::string> out;
    out.reserve(base.size() + base.size() * percent / 100);
    for (size_t i = 0; i < base.size();) {
        if (random.Below(1000000) >= start_per_million) {
            out.push_back(base[i++]);
            continue;
        }
        const size_t run = 1 + random.Below(kMaxRun);
        switch (random.Below(3)) {
        case 0:  // change
            for (size_t j = 0; j < run && i < base.size(); ++j)
                out.push_back(MutateLine(base[i++], random));
            break;
        case 1:  // delete
            i += std::min(run, base.size() - i);
            break;
        default:  // insert before the current line, which stays
            for (size_t j = 0; j < run; ++j)
                out.push_back(new_lines[random.Below(new_lines.size())]);
            out.push_back(base[i++]);
            break;
        }
    }
    return out;
}

}  // namespace bench
