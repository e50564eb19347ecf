/*
 * Keeps one 32-bit linear congruential state that every call shares and advances. Random scales a
 * step into 0..n-1 by multiply-and-shift, RandomFloat divides it by 2^32, and Randomize folds two
 * clocks into the seed.
 */
#include "classlib/Random.h"

#include <chrono>

namespace mosaro {

namespace {
// A 32-bit linear congruential generator: small, fast and repeatable on every build.
uint32_t g_seed = 0;

uint32_t Next() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return g_seed;
}
}  // namespace

int32_t Random(int32_t n) {
    if (n <= 0) return 0;
    // The top 32 bits of Next()*n fall in 0..n-1: with n = 6 and Next() = 2^31, (2^31*6)>>32 = 3.
    return static_cast<int32_t>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(n)) >> 32);
}

double RandomFloat() { return static_cast<double>(Next()) / 4294967296.0; }

void Randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the clock's high 32 bits into its low ones, so both halves affect the seed.
    g_seed = static_cast<uint32_t>(now) ^ static_cast<uint32_t>(static_cast<uint64_t>(now) >> 32);
}

uint32_t RandSeed() { return g_seed; }
void SetRandSeed(uint32_t seed) { g_seed = seed; }

}  // namespace mosaro
