// The program's one random generator. Tests seed it (SetRandSeed or ScopedRandSeed) to get a
// repeatable sequence; the game seeds it from the clock (Randomize).
#pragma once

#include <cstdint>

namespace mosaro {

// A value in 0 .. N-1; 0 when N <= 0.
int32_t Random(int32_t n);
// A value in [0, 1).
double RandomFloat();
// Seeds the generator from the clock.
void Randomize();
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);

// Seeds the generator for a scope and restores the previous state afterwards.
class ScopedRandSeed {
public:
    explicit ScopedRandSeed(uint32_t seed) : saved_(RandSeed()) { SetRandSeed(seed); }
    ~ScopedRandSeed() { SetRandSeed(saved_); }
    ScopedRandSeed(const ScopedRandSeed&) = delete;
    ScopedRandSeed& operator=(const ScopedRandSeed&) = delete;

private:
    uint32_t saved_;
};

}  // namespace mosaro
