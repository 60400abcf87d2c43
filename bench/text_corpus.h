#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "seeded_random.h"

namespace bench {

// Lines of real text found on this machine (C headers, licence texts), read file by file in an
// order shuffled by the seed. Only lines of printable ASCII and tabs are kept, so every tool
// under test sees the same lines: no encoding guesses, no CR or NUL line ends, no NUL bytes.
std::vector<std::string> CollectCorpusLines(const std::vector<std::string>& roots,
                                            SeededRandom& random, size_t wanted);

}  // namespace bench
