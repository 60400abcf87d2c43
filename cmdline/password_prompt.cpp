#include "password_prompt.h"

#include "console_print.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::optional<std::string> ask_without_echo()
{
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // Echo goes off before the prompt shows, so that nothing typed after it can be echoed.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    console_print("Password: ");
    std::string typed;
    const bool read = static_cast<bool>(std::getline(std::cin, typed));
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    console_print("\n");
    if (!read || typed.empty())
        return std::nullopt;
    return typed;
}

}  // namespace

void complete_password(command_options& options)
{
    if (options.password && !options.password->empty())
        return;
    if (const char* from_environment = std::getenv("TVNPASSWORD");
        from_environment && *from_environment) {
        options.password = from_environment;
        return;
    }
    // GetDatabases does not log in, and an unknown command is refused before any prompt.
    if (options.command == 0 || options.command == 1 || !isatty(STDIN_FILENO))
        return;
    options.password = ask_without_echo();
}
