// The gamma table: the weights of antialiased drawing.
#pragma once

#include <cstdint>

namespace mosaro {

// GammaTable[i] = round(255 * (i / 255) ^ Gamma); filled with Gamma 0.7 at program start.
extern uint8_t GammaTable[256];

void SetGamma(double Gamma);

}  // namespace mosaro
