// The active pixel-mixing routines.
#include "imaging/Blend.h"

#include "imaging/BlendSets.h"
#include "imaging/CpuFeatures.h"

namespace mosaro {

// Filled by SetupBlendFunctions, which runs during this unit's start-up (see the end of the file)
// before main; drawing from other start-up code must call SetupBlendFunctions first.
TBlendFunctions BlendSet{};

bool MMXActive = false;

const TBlendFunctions& PlainBlendFunctions() { return blend_detail::kPlainSet; }
const TBlendFunctions& MmxReferenceFunctions() { return blend_detail::kMmxReferenceSet; }

const TBlendFunctions* blend_detail::VectorMmxSet() {
    if (const TBlendFunctions* avx2 = Avx2MmxSet()) return avx2;
    return Sse2MmxSet();
}

const TBlendFunctions& MmxBlendFunctions() {
    const TBlendFunctions* vector = blend_detail::VectorMmxSet();
    return vector ? *vector : blend_detail::kMmxReferenceSet;
}

void SelectBlendFunctions(const TBlendFunctions& set, bool mmxActive) {
    MMXActive = mmxActive;
    BlendSet = set;
}

void SetupBlendFunctions() {
    const bool mmx = HasMMX();
    SelectBlendFunctions(mmx ? MmxBlendFunctions() : PlainBlendFunctions(), mmx);
}

namespace {
// The imaging library's start-up: the processor is tested and the tables filled before main runs.
const bool kBlendFunctionsReady = (SetupBlendFunctions(), true);
}  // namespace

}  // namespace mosaro
