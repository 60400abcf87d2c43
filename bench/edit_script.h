#pragma once

#include <string>
#include <vector>

#include "seeded_random.h"

namespace bench {

// A copy of base with about `percent` of its lines touched by edits the way people edit text:
// runs of one to three lines changed in a few characters (so intraline comparison has work),
// deleted, or inserted (taken from new_lines). The same random state gives the same script.
std::vector<std::string> ApplyEditScript(const std::vector<std::string>& base, unsigned percent,
                                         SeededRandom& random,
                                         const std::vector<std::string>& new_lines);

}  // namespace bench
