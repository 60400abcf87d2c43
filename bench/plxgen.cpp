// plxgen OUTDIR [SEED]: writes the benchmark's input files into OUTDIR. The same seed on the same
// machine gives the same bytes, so repeated runs and every tool compare identical inputs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "edit_script.h"
#include "seeded_random.h"
#include "text_corpus.h"

namespace {

using Lines = std::vector<std::string>;

constexpr size_t kLargeLines = 200000;
constexpr size_t kDisjointLines = 20000;
constexpr size_t kNumberedEdits = 100;
// Room for the insertion pool and for the second disjoint file, which skips every line that
// the first one has.
constexpr size_t kCorpusLines = kLargeLines + 4 * kDisjointLines + 40000;

Lines ToLatin1(const Lines& lines)
{
    Lines out;
    out.reserve(lines.size());
    for (const auto& line : lines)
        out.push_back(bench::ToLatin1(line));
    return out;
}

void WriteLines(const std::filesystem::path& path, const Lines& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines)
        out << line << '\n';
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    const auto non_ascii = std::count_if(lines.begin(), lines.end(), bench::HasNonAscii);
    std::printf("%-22s %8zu lines, %6zu not ASCII\n", path.filename().c_str(), lines.size(),
                static_cast<size_t>(non_ascii));
}

std::string Numbered(size_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%010zu", n);
    return text;
}

// Fixed-width ascending numbers sort the same way under every line comparison (by length, then
// by characters), which is the worst order for a search tree that is not balanced.
Lines NumberedLines(size_t count)
{
    Lines lines;
    lines.reserve(count);
    for (size_t i = 1; i <= count; ++i)
        lines.push_back(Numbered(i * 10));
    return lines;
}

// Edits keep the order sorted: numbers step by 10, so a changed or inserted line takes a
// number between its neighbours.
Lines EditNumbered(const Lines& base, size_t edits, bench::SeededRandom& random)
{
    std::vector<int> action(base.size(), 0);
    for (size_t done = 0; done < edits;) {
        const size_t at = random.Below(base.size());
        if (action[at] == 0) {
            action[at] = 1 + static_cast<int>(random.Below(3));
            ++done;
        }
    }
    Lines out;
    out.reserve(base.size() + edits);
    for (size_t i = 0; i < base.size(); ++i) {
        const size_t number = (i + 1) * 10;
        switch (action[i]) {
        case 1: out.push_back(Numbered(number + 5)); break;  // change
        case 2: break;                                      // delete
        case 3: out.push_back(Numbered(number - 5)); [[fallthrough]];  // insert before
        default: out.push_back(base[i]); break;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: plxgen OUTDIR [SEED]\n");
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        const uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
        std::filesystem::create_directories(dir);

        // Each script draws from its own stream, so changing one leaves the others as they were.
        bench::SeededRandom seeds(seed);
        bench::SeededRandom corpus_random(seeds.Next());
        const Lines corpus = bench::CollectCorpusLines({"/usr/include", "/usr/share/common-licenses"},
                                                       corpus_random, kCorpusLines);

        const Lines base(corpus.begin(), corpus.begin() + kLargeLines);
        const Lines first(corpus.begin() + kLargeLines, corpus.begin() + kLargeLines + kDisjointLines);
        const std::unordered_set<std::string> in_first(first.begin(), first.end());
        Lines second;
        auto next = corpus.begin() + kLargeLines + kDisjointLines;
        for (; next != corpus.end() && second.size() < kDisjointLines; ++next) {
            if (!in_first.count(*next))
                second.push_back(*next);
        }
        if (second.size() < kDisjointLines)
            throw std::runtime_error("not enough distinct text for the disjoint pair");
        const Lines pool(next, corpus.end());

        WriteLines(dir / "base.txt", base);
        Lines edit_1;
        for (unsigned percent : {1u, 10u}) {
            bench::SeededRandom random(seeds.Next());
            Lines edited = bench::ApplyEditScript(base, percent, random, pool);
            WriteLines(dir / ("edit-" + std::to_string(percent) + ".txt"), edited);
            if (percent == 1)
                edit_1 = std::move(edited);
        }
        // The same pair in Latin-1, as older headers are: not UTF-8, so it is decoded otherwise.
        WriteLines(dir / "base-latin1.txt", ToLatin1(base));
        WriteLines(dir / "edit-1-latin1.txt", ToLatin1(edit_1));
        for (const char* side : {"merge-modified.txt", "merge-latest.txt"}) {
            bench::SeededRandom random(seeds.Next());
            WriteLines(dir / side, bench::ApplyEditScript(base, 1, random, pool));
        }
        // A triple without conflicts, whose merged result must be git's: each side edits its own
        // part of the file, with an untouched stretch between the parts.
        {
            const size_t part = base.size() * 45 / 100;
            bench::SeededRandom random(seeds.Next());
            const Lines head(base.begin(), base.begin() + part), tail(base.end() - part, base.end());
            const Lines middle(base.begin() + part, base.end() - part);
            auto joined = [](Lines a, const Lines& b, const Lines& c) {
                a.insert(a.end(), b.begin(), b.end());
                a.insert(a.end(), c.begin(), c.end());
                return a;
            };
            WriteLines(dir / "apart-modified.txt",
                       joined(bench::ApplyEditScript(head, 1, random, pool), middle, tail));
            WriteLines(dir / "apart-latest.txt",
                       joined(head, middle, bench::ApplyEditScript(tail, 1, random, pool)));
        }
        const Lines numbered = NumberedLines(kLargeLines);
        bench::SeededRandom numbered_random(seeds.Next());
        WriteLines(dir / "numbered-a.txt", numbered);
        WriteLines(dir / "numbered-b.txt", EditNumbered(numbered, kNumberedEdits, numbered_random));
        WriteLines(dir / "disjoint-a.txt", first);
        WriteLines(dir / "disjoint-b.txt", second);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
