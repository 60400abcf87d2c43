#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "seeded_random.h"

namespace bench {

// Lines of real text found on this machine (C headers, licence texts), read file by file in an
// order shuffled by the seed, as UTF-8. Lines of printable characters and tabs are kept, in
// UTF-8 or in Latin-1 as the files have them (a Latin-1 line is turned into UTF-8), so that
// every tool under test sees the same lines: no CR, NUL or U+2028 line ends, no NUL bytes, no
// control characters.
std::vector<std::string> CollectCorpusLines(const std::vector<std::string>& roots,
                                            SeededRandom& random, size_t wanted);

// Whether a line holds anything but ASCII.
bool HasNonAscii(const std::string& line);

// The line in Latin-1: characters above U+00FF become '?'.
std::string ToLatin1(const std::string& utf8);

}  // namespace bench
