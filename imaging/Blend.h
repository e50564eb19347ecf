// Pixel mixing: combine (two colours by an explicit weight), blend (foreground over background by
// the foreground's alpha, optionally scaled by a master alpha) and merge (compositing that also
// accounts for the background's alpha), plus per-channel colour operations.
//
// Every routine exists in a plain integer set and an MMX set whose results differ slightly (the
// MMX set mixes alpha too and uses the implied weight 256 - W). SetupBlendFunctions tests the
// processor once and makes one set the active BlendSet; all drawing code calls through it. W and M
// are weights 0..255; F is the foreground, B the background.
#pragma once

#include "imaging/Color32.h"

namespace mosaro {

using TCombineReg = TColor32 (*)(TColor32 X, TColor32 Y, TColor32 W);
using TCombineMem = void (*)(TColor32 X, TColor32& Y, TColor32 W);
using TBlendReg = TColor32 (*)(TColor32 F, TColor32 B);
using TBlendMem = void (*)(TColor32 F, TColor32& B);
using TBlendRegEx = TColor32 (*)(TColor32 F, TColor32 B, TColor32 M);
using TBlendMemEx = void (*)(TColor32 F, TColor32& B, TColor32 M);
using TBlendLine = void (*)(const TColor32* Src, TColor32* Dst, int Count);
using TBlendLineEx = void (*)(const TColor32* Src, TColor32* Dst, int Count, TColor32 M);
using TColorOp = TColor32 (*)(TColor32 C1, TColor32 C2);

// One complete set of routines.
struct TBlendFunctions {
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

    // The blend or the merge form of a routine, by combine mode.
    TCombineReg CombineRegOf(TCombineMode mode) const { return mode == cmMerge ? CombineMergeReg : CombineReg; }
    TCombineMem CombineMemOf(TCombineMode mode) const { return mode == cmMerge ? CombineMergeMem : CombineMem; }
    TBlendReg BlendRegOf(TCombineMode mode) const { return mode == cmMerge ? MergeReg : BlendReg; }
    TBlendMem BlendMemOf(TCombineMode mode) const { return mode == cmMerge ? MergeMem : BlendMem; }
    TBlendRegEx BlendRegExOf(TCombineMode mode) const { return mode == cmMerge ? MergeRegEx : BlendRegEx; }
    TBlendMemEx BlendMemExOf(TCombineMode mode) const { return mode == cmMerge ? MergeMemEx : BlendMemEx; }
    TBlendLine BlendLineOf(TCombineMode mode) const { return mode == cmMerge ? MergeLine : BlendLine; }
    TBlendLineEx BlendLineExOf(TCombineMode mode) const { return mode == cmMerge ? MergeLineEx : BlendLineEx; }
};

// The plain integer set.
const TBlendFunctions& PlainBlendFunctions();
// The MMX set as chosen for this build: vector code where the processor has SSE2, else the
// scalar reference. Bit-identical to MmxReferenceFunctions().
const TBlendFunctions& MmxBlendFunctions();
// The MMX formulas written out per channel in plain C++: the oracle of the fast MMX set.
const TBlendFunctions& MmxReferenceFunctions();

// The active routines.
extern TBlendFunctions BlendSet;

// True when the processor has MMX; the MMX set is active then.
extern bool MMXActive;

// Tests the processor once and makes the plain or the MMX set the active one.
// Runs at program start-up (before any drawing); calling it again is harmless.
void SetupBlendFunctions();

// Makes the given set the active one (tests use it to run either set).
void SelectBlendFunctions(const TBlendFunctions& set, bool mmxActive);

// Ends the use of the processor's MMX state before floating-point code. The vector code here uses
// no MMX registers, so this only marks the end of a run of blend calls.
inline void EMMS() {}

}  // namespace mosaro
