/*
 * Fills the shared 256-entry gamma table from an exponent; a namespace-scope initializer fills it
 * with 0.7 at program start.
 */
#include "imaging/Gamma.h"

#include <cmath>

#include "classlib/Numbers.h"

namespace mosaro {

uint8_t GammaTable[256];

void SetGamma(double Gamma) {
    for (int i = 0; i < 256; ++i)
        GammaTable[i] = static_cast<uint8_t>(Round(255.0 * std::pow(i / 255.0, Gamma)));
}

namespace {
const bool kGammaReady = (SetGamma(0.7), true);
}  // namespace

}  // namespace mosaro
