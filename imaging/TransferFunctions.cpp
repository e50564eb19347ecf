// The block-average and interpolation routines of the stretch paths, chosen once at start-up.
#include "imaging/CpuFeatures.h"
#include "imaging/Resamplers.h"

namespace mosaro {

TBlockAverage BlockAverage = BlockAveragePlain;
TInterpolator Interpolator = InterpolatorPlain;

void SetupTransferFunctions() {
    // The vector block average serves processors with MMX (and 3DNow); it gives the plain sums.
    const bool mmx = HasMMX();
    BlockAverage = mmx ? BlockAverageVector : BlockAveragePlain;
    Interpolator = mmx ? InterpolatorMmx : InterpolatorPlain;
}

namespace {
// The transfer unit's start-up.
const bool kTransferFunctionsReady = (SetupTransferFunctions(), true);
}  // namespace

}  // namespace mosaro
