#pragma once

#include <string>

// One visual comparison handed to the configured compare program: two files (two server
// versions, or a server version against the working copy) or two folders (a server project
// fetched into one temporary folder against a copy of its working folder in another).
struct DiffJob
{
    std::string firstFolder;   // file mode: the temporary folder; folder mode: the server copies
    std::string secondFolder;  // folder mode: the local copies
    std::string firstFile;     // file mode: the left-hand file
    std::string secondFile;    // file mode: the right-hand file (a temporary path or the working copy)
    std::string firstVersion;  // version to fetch for the first file; empty = latest
    std::string secondVersion;
    bool firstReady = false;
    bool secondReady = false;  // set at creation when the second file is the working copy
    bool folderCompare = false;
    std::string rootProject;   // folder mode: received paths are taken relative to it
    bool recursive = false;
    std::string program;       // "Diff Program" or "Project Diff Program"

    bool BothReady() const { return firstReady && secondReady; }
};
