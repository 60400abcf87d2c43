#include "main_flow.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return tvncmd_main(std::vector<std::string>(argv + 1, argv + argc));
}
