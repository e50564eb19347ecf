// The active pixel-mixing routines and their by-mode tables.
#include "imaging/Blend.h"

#include "imaging/BlendSets.h"
#include "imaging/CpuFeatures.h"

namespace mosaro {

using blend_detail::kMmxReferenceSet;

// Until SetupBlendFunctions runs, the pointers hold the reference MMX set, so that a call made
// during static initialisation still lands in valid code.
TCombineReg CombineReg = kMmxReferenceSet.CombineReg;
TCombineMem CombineMem = kMmxReferenceSet.CombineMem;
TBlendReg BlendReg = kMmxReferenceSet.BlendReg;
TBlendMem BlendMem = kMmxReferenceSet.BlendMem;
TBlendRegEx BlendRegEx = kMmxReferenceSet.BlendRegEx;
TBlendMemEx BlendMemEx = kMmxReferenceSet.BlendMemEx;
TBlendLine BlendLine = kMmxReferenceSet.BlendLine;
TBlendLineEx BlendLineEx = kMmxReferenceSet.BlendLineEx;
TCombineReg CombineMergeReg = kMmxReferenceSet.CombineMergeReg;
TCombineMem CombineMergeMem = kMmxReferenceSet.CombineMergeMem;
TBlendReg MergeReg = kMmxReferenceSet.MergeReg;
TBlendMem MergeMem = kMmxReferenceSet.MergeMem;
TBlendRegEx MergeRegEx = kMmxReferenceSet.MergeRegEx;
TBlendMemEx MergeMemEx = kMmxReferenceSet.MergeMemEx;
TBlendLine MergeLine = kMmxReferenceSet.MergeLine;
TBlendLineEx MergeLineEx = kMmxReferenceSet.MergeLineEx;
TColorOp ColorAdd = kMmxReferenceSet.ColorAdd;
TColorOp ColorSub = kMmxReferenceSet.ColorSub;
TColorOp ColorDiv = kMmxReferenceSet.ColorDiv;
TColorOp ColorModulate = kMmxReferenceSet.ColorModulate;
TColorOp ColorMax = kMmxReferenceSet.ColorMax;
TColorOp ColorMin = kMmxReferenceSet.ColorMin;
TColorOp ColorDifference = kMmxReferenceSet.ColorDifference;
TColorOp ColorExclusion = kMmxReferenceSet.ColorExclusion;

TBlendReg BlendRegByMode[2] = {kMmxReferenceSet.BlendReg, kMmxReferenceSet.MergeReg};
TBlendMem BlendMemByMode[2] = {kMmxReferenceSet.BlendMem, kMmxReferenceSet.MergeMem};
TCombineReg CombineRegByMode[2] = {kMmxReferenceSet.CombineReg, kMmxReferenceSet.CombineMergeReg};
TCombineMem CombineMemByMode[2] = {kMmxReferenceSet.CombineMem, kMmxReferenceSet.CombineMergeMem};
TBlendRegEx BlendRegExByMode[2] = {kMmxReferenceSet.BlendRegEx, kMmxReferenceSet.MergeRegEx};
TBlendMemEx BlendMemExByMode[2] = {kMmxReferenceSet.BlendMemEx, kMmxReferenceSet.MergeMemEx};
TBlendLine BlendLineByMode[2] = {kMmxReferenceSet.BlendLine, kMmxReferenceSet.MergeLine};
TBlendLineEx BlendLineExByMode[2] = {kMmxReferenceSet.BlendLineEx, kMmxReferenceSet.MergeLineEx};

bool MMXActive = true;

const TBlendFunctions& PlainBlendFunctions() { return blend_detail::kPlainSet; }
const TBlendFunctions& MmxReferenceFunctions() { return blend_detail::kMmxReferenceSet; }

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
