#include "interactive_prompt.h"

#include "code_names.h"
#include "command_table.h"
#include "console_print.h"
#include "required_options.h"
#include "text_compare.h"
#include "wire_codes.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    }
    return words;
}

// The line's own options, with the connection's identity and folders in place of any given.
command_options line_options(const std::vector<std::string>& words, const interactive_word& word,
                             const command_options& session_options,
                             const std::string& start_folder)
{
    command_options options =
        parse_options(std::vector<std::string>(words.begin() + 1, words.end()), start_folder);
    options.host = session_options.host;
    options.port = session_options.port;
    options.user = session_options.user;
    options.password = session_options.password;
    options.alias = session_options.alias;
    options.workdir = session_options.workdir;
    options.home = session_options.home;
    options.command = word.number;
    options.command_name = code_name(word.number);
    options.command_text = words.front();
    return options;
}

}  // namespace

int interactive_prompt(console_session& session, const command_options& session_options,
                       std::istream& input, handler_runner run)
{
    std::string line;
    for (;;) {
        console_prompt("TVN>");
        if (!std::getline(input, line))
            return 0;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (starts_with_nocase(line, "quit"))
            return 0;
        // Every line starts where the session started, whatever folder the last one entered.
        session.current_folder = session.start_folder;
        const std::vector<std::string> words = split_words(line);
        const interactive_word* word =
            words.empty() ? nullptr : find_interactive_word(words.front());
        if (!word) {
            console_print("Unrecognised command: %s\n", line.c_str());
            continue;
        }
        command_options options = line_options(words, *word, session_options, session.start_folder);
        std::string refusal = required_options_message(options);
        // Without a file, a delete removes the whole project: at the prompt it names its file.
        if (refusal.empty() && options.command == wire::Delete &&
            (!options.file || options.file->empty()))
            refusal = file_required_message(options);
        if (!refusal.empty()) {
            console_print("%s", refusal.c_str());
            continue;
        }
        // The project commands of a line always download the project tree first.
        run(session, options,
            {word->expected, word->print ? reply_output::printed : reply_output::silent,
             project_tree::stale});
    }
}
