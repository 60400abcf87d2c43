// plxbench: times the engine through its public interface, as the tool would drive it.
//   plxbench diff [options] A B
//   plxbench merge [options] MODIFIED ORIGINAL LATEST [--output FILE]
// Prints one "name: value" per line. With --output the merge also runs the automatic merge and
// saves the merged ORIGINAL to FILE, timed as merge-ms.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <svn_error.h>

#include "plxcore.h"

namespace {

// The word of a line that both sides share; every other word marks a changed line.
constexpr apr_uint32_t kCommonLine = 0x1;

struct Options {
    // The tool always splits at any line end; intraline and a fold threshold of 3 are its defaults.
    apr_uint32_t flags = PLX_FLAG_ANY_LINE_END | PLX_FLAG_INTRALINE;
    int fold = 3;
    std::string output;
    std::vector<std::string> files;
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: plxbench diff [options] A B\n"
                 "       plxbench merge [options] MODIFIED ORIGINAL LATEST [--output FILE]\n"
                 "options: --no-intraline --ignore-whitespace --ignore-case --fold N\n");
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
        else if (arg == "--fold" && i + 1 < argc)
            options.fold = std::atoi(argv[++i]);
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
    if (kind == PLX_FRAGMENT_LINE_START && word != kCommonLine)
        ++*static_cast<apr_int64_t*>(user);
    return 1;
}

svn_error_t* CountChangedLines(PLX_PLX* plx, int ndx, apr_int64_t* changed)
{
    apr_int64_t lines = 0;
    SVN_ERR(plxcore_plx_get_line_count(plx, ndx, &lines));
    return lines == 0 ? SVN_NO_ERROR : plxcore_plx_enum_from_line(plx, ndx, CountChangedLine, 1, changed);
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

    apr_int64_t counts[4] = {};
    for (int which = 0; which < 4 && !err; ++which)
        err = plxcore_plx_get_count(plx, which, &counts[which]);
    // The automatic merge changes ORIGINAL and recomputes, so the counts are taken before it.
    double merge_ms = 0;
    if (!err && !options.output.empty()) {
        const auto merge_start = std::chrono::steady_clock::now();
        err = plxcore_plx_auto_merge(plx, nullptr);
        if (!err)
            err = plxcore_plx_save(plx, SVN_PLX_DOC_NDX_ORIGINAL, options.output.c_str());
        merge_ms = MsSince(merge_start);
    }
    apr_int64_t changed = 0;
    if (!err && !merge)
        err = CountChangedLines(plx, 0, &changed);
    if (!err && !merge)
        err = CountChangedLines(plx, 1, &changed);
    if (!err) {
        std::printf("hunks: %lld\n", static_cast<long long>(counts[0] + counts[1] + counts[2] + counts[3]));
        if (merge)
            std::printf("conflicts: %lld\n", static_cast<long long>(counts[3]));
        else
            std::printf("changed-lines: %lld\n", static_cast<long long>(changed));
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
    plx_set_charset_list(nullptr);
    const bool failed = Failed(Run(command, options));
    plxcore_terminate();
    return failed ? 1 : 0;
}
