// How a command handler is called: the reply it expects, whether it prints that reply, and
// whether the project tree it may walk is already current.
#pragma once

enum class reply_output { silent, printed };

// Whether the state tree already holds the server's project tree for this run, or a project
// command must download it first.
enum class project_tree { stale, current };

struct handler_call {
    int expected = 0;
    reply_output output = reply_output::silent;
    project_tree tree = project_tree::stale;
};
