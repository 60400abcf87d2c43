#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// splitmix64: the standard library's distributions differ between library versions, so the
// generated inputs would not be the same on every machine; this sequence is fixed by the seed.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform enough for input generation: the modulo bias is below 2^-40 for our bounds.
    size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }

private:
    uint64_t state_;
};

}  // namespace bench
