// The options of one console command run, as parsed from its arguments (or from one line of the
// interactive prompt).
#pragma once

#include <optional>
#include <string>
#include <vector>

using opt_text = std::optional<std::string>;

enum eol_mode : short { eol_unix = 0, eol_windows = 1, eol_mac = 2 };

struct command_options {
    int command = 0;
    std::string command_name = "UnRecognizedCommand";
    std::string command_text;
    opt_text host;
    long port = -1;  // -1 absent; values above 65535 are kept so that the check can refuse them
    opt_text database;
    opt_text alias;
    opt_text user;
    opt_text password;
    opt_text project;
    opt_text file;
    opt_text revision;
    opt_text log;
    opt_text workdir;
    opt_text label;
    opt_text newname;
    opt_text home;
    short verbose = 0;
    short recursive = 0;
    short permanent = 0;
    short compression = 1;
    short nocache = 0;
    short writeable = 0;
    opt_text shareto;
    short branch = 0;
    short skipwritable = 0;
    int time_mode = 0;  // 0 time of writing, 1 check-in date, 2 modification time
    short oldreturncodes = 0;
    short eol = eol_windows;
};

// Parses the arguments (without the program name) onto the defaults; the home folder starts as
// the value of TVNHOME. `current_folder` makes a relative -workdir absolute.
command_options parse_options(const std::vector<std::string>& args,
                              const std::string& current_folder);

// Positions in `args` of the values that -password takes, as parse_options reads them.
std::vector<std::size_t> password_arguments(const std::vector<std::string>& args);

// The "-project" normal form: "$/a/b".
std::string normalise_project(std::string value);
