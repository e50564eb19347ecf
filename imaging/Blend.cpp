// The active pixel-mixing routines and their by-mode tables.
#include "imaging/Blend.h"

#include "imaging/BlendSets.h"
#include "imaging/CpuFeatures.h"

namespace mosaro {

// Filled by SetupBlendFunctions, which runs during this unit's start-up (see the end of the file)
// before main; drawing from other start-up code must call SetupBlendFunctions first.
TCombineReg CombineReg;
TCombineMem CombineMem;
TBlendReg BlendReg;
TBlendMem BlendMem;
TBlendRegEx BlendRegEx;
TBlendMemEx BlendMemEx;
TBlendLine BlendLine;
TBlendLineEx BlendLineEx;
TCombineReg CombineMergeReg;
TCombineMem CombineMergeMem;
TBlendReg MergeReg;
TBlendMem MergeMem;
TBlendRegEx MergeRegEx;
TBlendMemEx MergeMemEx;
TBlendLine MergeLine;
TBlendLineEx MergeLineEx;
TColorOp ColorAdd;
TColorOp ColorSub;
TColorOp ColorDiv;
TColorOp ColorModulate;
TColorOp ColorMax;
TColorOp ColorMin;
TColorOp ColorDifference;
TColorOp ColorExclusion;

TBlendReg BlendRegByMode[2];
TBlendMem BlendMemByMode[2];
TCombineReg CombineRegByMode[2];
TCombineMem CombineMemByMode[2];
TBlendRegEx BlendRegExByMode[2];
TBlendMemEx BlendMemExByMode[2];
TBlendLine BlendLineByMode[2];
TBlendLineEx BlendLineExByMode[2];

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
    CombineReg = set.CombineReg;
    CombineMem = set.CombineMem;
    BlendReg = set.BlendReg;
    BlendMem = set.BlendMem;
    BlendRegEx = set.BlendRegEx;
    BlendMemEx = set.BlendMemEx;
    BlendLine = set.BlendLine;
    BlendLineEx = set.BlendLineEx;
    CombineMergeReg = set.CombineMergeReg;
    CombineMergeMem = set.CombineMergeMem;
    MergeReg = set.MergeReg;
    MergeMem = set.MergeMem;
    MergeRegEx = set.MergeRegEx;
    MergeMemEx = set.MergeMemEx;
    MergeLine = set.MergeLine;
    MergeLineEx = set.MergeLineEx;
    ColorAdd = set.ColorAdd;
    ColorSub = set.ColorSub;
    ColorDiv = set.ColorDiv;
    ColorModulate = set.ColorModulate;
    ColorMax = set.ColorMax;
    ColorMin = set.ColorMin;
    ColorDifference = set.ColorDifference;
    ColorExclusion = set.ColorExclusion;

    BlendRegByMode[cmBlend] = set.BlendReg;
    BlendRegByMode[cmMerge] = set.MergeReg;
    BlendMemByMode[cmBlend] = set.BlendMem;
    BlendMemByMode[cmMerge] = set.MergeMem;
    CombineRegByMode[cmBlend] = set.CombineReg;
    CombineRegByMode[cmMerge] = set.CombineMergeReg;
    CombineMemByMode[cmBlend] = set.CombineMem;
    CombineMemByMode[cmMerge] = set.CombineMergeMem;
    BlendRegExByMode[cmBlend] = set.BlendRegEx;
    BlendRegExByMode[cmMerge] = set.MergeRegEx;
    BlendMemExByMode[cmBlend] = set.BlendMemEx;
    BlendMemExByMode[cmMerge] = set.MergeMemEx;
    BlendLineByMode[cmBlend] = set.BlendLine;
    BlendLineByMode[cmMerge] = set.MergeLine;
    BlendLineExByMode[cmBlend] = set.BlendLineEx;
    BlendLineExByMode[cmMerge] = set.MergeLineEx;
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
