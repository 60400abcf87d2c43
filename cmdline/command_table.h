// The console client's command words: the number each one runs, at the command line and at the
// interactive prompt.
#pragma once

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
