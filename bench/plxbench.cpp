// plxbench: times the engine through its public interface, as the tool would drive it.
//   plxbench diff [options] A B
//   plxbench merge [options] MODIFIED ORIGINAL LATEST [--output FILE]
// Prints one "name: value" per line. With --output the merge also runs the automatic merge and
// saves the merged ORIGINAL to FILE, timed as merge-ms. With --hunks it also prints the four
// counters apart and one line per change, so that results can be compared hunk by hunk. With
// --changed-lines a comparison also walks both documents whole and prints how many lines the
// changes hold; that walk is no part of a load and comparison, so timed runs leave it out.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <svn_error.h>

#include "plxcore.h"

namespace {

struct Options {
    // The tool always splits at any line end; intraline and a fold threshold of 3 are its defaults.
    apr_uint32_t flags = PLX_FLAG_ANY_LINE_END | PLX_FLAG_INTRALINE;
    int fold = 3;
    bool hunks = false;
    bool changed_lines = false;
    std::string output;
    std::string encodings;  // empty: the engine's own list
    std::vector<std::string> files;
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: plxbench diff [options] A B\n"
                 "       plxbench merge [options] MODIFIED ORIGINAL LATEST [--output FILE]\n"
                 "options: --no-intraline --ignore-whitespace --ignore-case --fold N --hunks --changed-lines\n"
                 "         --encodings LIST (the encodings tried in turn, as the tool's settings name them)\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-intraline")
            options.flags &= ~apr_uint32_t{PLX_FLAG_INTRALINE};
        else if (arg == "--ignore-whitespace")
            options.flags |= PLX_FLAG_IGNORE_WHITESPACE;
        else if (arg == "--ignore-case")
            options.flags |= PLX_FLAG_IGNORE_CASE;
        else if (arg == "--hunks")
            options.hunks = true;
        else if (arg == "--changed-lines")
            options.changed_lines = true;
        else if (arg == "--fold" && i + 1 < argc)
            options.fold = std::atoi(argv[++i]);
        else if (arg == "--encodings" && i + 1 < argc)
            options.encodings = argv[++i];
        else if (arg == "--output" && i + 1 < argc)
            options.output = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            options.files.push_back(arg);
    }
    return true;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// Reports an engine error and clears it; true when there was one.
bool Failed(svn_error_t* err)
{
    if (!err)
        return false;
    char message[512];
    std::fprintf(stderr, "plxbench: %s (code %d)\n", svn_err_best_message(err, message, sizeof message),
                 static_cast<int>(err->apr_err));
    svn_error_clear(err);
    return true;
}

int CountChangedLine(void* user, int kind, apr_uint32_t word, apr_int64_t, apr_int64_t,
                     const plx_char_t*)
{
    if (kind == PLX_FRAGMENT_LINE_START && word != PLX_MARK_COMMON)
        ++*static_cast<apr_int64_t*>(user);
    return 1;
}

svn_error_t* CountChangedLines(PLX_PLX* plx, int ndx, apr_int64_t* changed)
{
    apr_int64_t lines = 0;
    SVN_ERR(plxcore_plx_get_line_count(plx, ndx, &lines));
    return lines == 0 ? SVN_NO_ERROR : plxcore_plx_enum_from_line(plx, ndx, CountChangedLine, 1, changed);
}

// Where one change stands in one document: its 0-based first line and its number of lines.
struct Stretch {
    apr_int64_t start = 0;
    apr_int64_t length = 0;
};

// The changes of one document by the number of their change-begin mark, which all documents
// share, with the word of that mark.
struct ChangeWalk {
    apr_int64_t line = 0;
    apr_int64_t open = -1;
    std::map<apr_int64_t, Stretch> stretches;
    std::map<apr_int64_t, apr_uint32_t> words;
};

int CollectChange(void* user, int kind, apr_uint32_t word, apr_int64_t mark, apr_int64_t, const plx_char_t*)
{
    auto* walk = static_cast<ChangeWalk*>(user);
    if (kind == PLX_FRAGMENT_CHANGE_BEGIN) {
        walk->open = mark;
        walk->stretches[mark].start = walk->line;
        walk->words[mark] = word;
    } else if (kind == PLX_FRAGMENT_CHANGE_END && walk->open >= 0) {
        Stretch& s = walk->stretches[walk->open];
        s.length = walk->line - s.start;
        walk->open = -1;
    } else if (kind == PLX_FRAGMENT_LINE_END) {
        ++walk->line;
    }
    return 1;
}

// The kind of a change by the word of ORIGINAL (document 0) and, in a comparison, of both.
const char* HunkType(apr_uint32_t word0, apr_uint32_t word1, bool merge)
{
    if (!merge) {
        if (word0 == PLX_MARK_NONE_HERE)
            return "inserted";
        return word1 == PLX_MARK_NONE_HERE ? "deleted" : "changed";
    }
    if (word0 & PLX_MARK_BIT_CONFLICT)
        return "conflict";
    const apr_uint32_t sides = word0 & (PLX_MARK_BIT_MODIFIED | PLX_MARK_BIT_LATEST);
    if (sides == (PLX_MARK_BIT_MODIFIED | PLX_MARK_BIT_LATEST))
        return "both";
    return sides == PLX_MARK_BIT_MODIFIED ? "modified" : "latest";
}

// One line per change that is not common: "hunk: TYPE start+length ..." in document order
// (0 ORIGINAL, 1 MODIFIED, 2 LATEST in a merge), starts 0-based.
svn_error_t* PrintHunks(PLX_PLX* plx, bool merge)
{
    const int docs = merge ? 3 : 2;
    std::vector<ChangeWalk> walks(docs);
    for (int ndx = 0; ndx < docs; ++ndx) {
        // An empty document still carries the marks of the changes that insert into it.
        SVN_ERR(plxcore_plx_enum_from_line(plx, ndx, CollectChange, 1, &walks[ndx]));
    }
    for (const auto& [mark, word0] : walks[0].words) {
        if (word0 == PLX_MARK_COMMON)
            continue;
        std::printf("hunk: %s", HunkType(word0, walks[1].words[mark], merge));
        for (const ChangeWalk& walk : walks) {
            const auto it = walk.stretches.find(mark);
            const Stretch s = it == walk.stretches.end() ? Stretch{} : it->second;
            std::printf(" %lld+%lld", static_cast<long long>(s.start), static_cast<long long>(s.length));
        }
        std::printf("\n");
    }
    return SVN_NO_ERROR;
}

// The engine loads and compares in one call; the split comes from timing a second comparison of
// the loaded documents, which is what the tool does when an option changes.
svn_error_t* Run(const std::string& command, const Options& options)
{
    const auto& files = options.files;
    const bool merge = command == "merge";
    PLX_PLX* plx = nullptr;
    const auto start = std::chrono::steady_clock::now();
    if (merge)
        SVN_ERR(plxcore_plx_create3(&plx, files[1].c_str(), files[0].c_str(), files[2].c_str(),
                                    options.flags, options.fold));
    else
        SVN_ERR(plxcore_plx_create2(&plx, files[0].c_str(), files[1].c_str(), options.flags,
                                    options.fold));
    const double create_ms = MsSince(start);
    const auto recompute = std::chrono::steady_clock::now();
    svn_error_t* err = plxcore_plx_set_flags(plx, options.flags);
    const double compare_ms = MsSince(recompute);

    apr_int64_t counts[PLX_COUNT_NR] = {};
    for (int which = 0; which < PLX_COUNT_NR && !err; ++which)
        err = plxcore_plx_get_count(plx, which, &counts[which]);
    // The automatic merge changes ORIGINAL and recomputes, so counts and hunks are taken before it.
    if (!err && options.hunks) {
        std::printf("inserted: %lld\ndeleted: %lld\nchanged: %lld\nconflicts: %lld\n",
                    static_cast<long long>(counts[PLX_COUNT_INSERTED]),
                    static_cast<long long>(counts[PLX_COUNT_DELETED]),
                    static_cast<long long>(counts[PLX_COUNT_CHANGED]),
                    static_cast<long long>(counts[PLX_COUNT_CONFLICTS]));
        err = PrintHunks(plx, merge);
    }
    double merge_ms = 0;
    if (!err && !options.output.empty()) {
        const auto merge_start = std::chrono::steady_clock::now();
        err = plxcore_plx_auto_merge(plx, nullptr);
        if (!err)
            err = plxcore_plx_save(plx, SVN_PLX_DOC_NDX_ORIGINAL, options.output.c_str());
        merge_ms = MsSince(merge_start);
    }
    const bool count_lines = options.changed_lines && !merge;
    apr_int64_t changed = 0;
    if (!err && count_lines)
        err = CountChangedLines(plx, 0, &changed);
    if (!err && count_lines)
        err = CountChangedLines(plx, 1, &changed);
    if (!err) {
        std::printf("hunks: %lld\n", static_cast<long long>(counts[PLX_COUNT_INSERTED] + counts[PLX_COUNT_DELETED] +
                                                           counts[PLX_COUNT_CHANGED] + counts[PLX_COUNT_CONFLICTS]));
        if (count_lines)
            std::printf("changed-lines: %lld\n", static_cast<long long>(changed));
        else if (merge && !options.hunks)  // --hunks printed it with the other counters
            std::printf("conflicts: %lld\n", static_cast<long long>(counts[PLX_COUNT_CONFLICTS]));
        if (!options.output.empty())
            std::printf("merge-ms: %.1f\n", merge_ms);
        std::printf("load-ms: %.1f\ncompare-ms: %.1f\npeak-kb: %ld\n",
                    create_ms > compare_ms ? create_ms - compare_ms : 0.0, compare_ms, PeakKb());
    }
    return svn_error_compose_create(err, plxcore_plx_destroy(plx));
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (argc < 2 || !ParseOptions(argc, argv, options))
        return Usage();
    const std::string command = argv[1];
    if ((command != "diff" && command != "merge") ||
        options.files.size() != (command == "merge" ? 3u : 2u) ||
        (command != "merge" && !options.output.empty()))
        return Usage();

    plxcore_initialize();
    plx_set_charset_list(options.encodings.empty() ? nullptr : options.encodings.c_str());
    const bool failed = Failed(Run(command, options));
    plxcore_terminate();
    return failed ? 1 : 0;
}
