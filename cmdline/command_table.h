// The console client's commands: their words, numbers and the options each one requires.
#pragma once

#include "command_options.h"

#include <string>

// Number of the first command word of which `text` is a leading part (any case); 0 when none.
int command_number(const std::string& text);

// A word of the interactive prompt: the command it runs, and the reply code and print flag its
// handler is given.
struct interactive_word {
    const char* word;
    int number;
    int expected;
    bool print;
};

// The interactive word equal to `word` in any case (no shortening), or none.
const interactive_word* find_interactive_word(const std::string& word);

// The message to print when the record lacks an option its command needs; empty when it passes.
std::string required_options_message(const command_options& options);

// The message of the commands that need -file, for the command of the options.
std::string file_required_message(const command_options& options);

// True when a port is one that a connection can be made to.
bool valid_port(long port);
