#include "command_options.h"
#include "main_flow.h"

#include <algorithm>
#include <cstring>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // A password given on the command line shows in every process listing for as long as it
    // stays in the arguments: it is overwritten before anything else happens.
    for (const std::size_t position : password_arguments(args)) {
        char* value = argv[position + 1];
        std::fill(value, value + std::strlen(value), '*');
    }
    return tvncmd_main(args);
}
