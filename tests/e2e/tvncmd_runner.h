// Runs build/bin/tvncmd as a script would: arguments, environment, standard input, a folder to
// start in; gives back its exit status and everything it printed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tvntest {

struct TvncmdRun {
    int status = -1;  // exit status 0-255, -1 when it did not exit normally
    std::string output;
    std::string echoed;  // what the terminal showed of the typed input (see TvncmdCall)
};

struct TvncmdCall {
    std::vector<std::string> args;
    std::string folder;                            // where it starts; the test's folder when empty
    std::map<std::string, std::string> env;       // set on top of the test's environment
    std::vector<std::string> unset;               // removed from it
    std::string input;                            // standard input (a pipe)
    // When set, standard input is a terminal instead, and this is typed into it once the program
    // has printed the password prompt.
    std::string typed_password;
    // Told the process id once the program has started (to look at it or kill it meanwhile).
    std::function<void(int pid)> started;
};

TvncmdRun RunTvncmd(const TvncmdCall& call);

// The request codes the server logged for each connection, in order.
std::vector<std::vector<int>> LoggedRequestCodes(const std::string& requestLog);

}  // namespace tvntest
