// Word fill and copy, clamping and integer helpers of the raster library.
#pragma once

#include <cstdint>

namespace mosaro {

// Writes Value to Count consecutive 32-bit words; nothing when Count < 1.
void FillLongword(uint32_t* Dst, int Count, uint32_t Value);
// Copies Count 32-bit words from Src to Dst; overlapping ranges are copied correctly.
// Nothing when Src = Dst or Count < 1.
void MoveLongword(const uint32_t* Src, uint32_t* Dst, int Count);

// Orders A and B so that A <= B.
void TestSwap(int& A, int& B);
// TestSwap, then A := max(A, Start), B := min(B, Stop - 1); true when B >= A.
bool TestClip(int& A, int& B, int Start, int Stop);

// Lo when Value < Lo, Hi when Value > Hi, else Value.
int Constrain(int Value, int Lo, int Hi);

// Arithmetic shifts right by 8 and by 9.
inline constexpr int SAR_8(int Value) { return Value >> 8; }
inline constexpr int SAR_9(int Value) { return Value >> 9; }

// A*B/C with a 64-bit product, rounded to nearest (a remainder of at least half of |C| rounds away
// from zero). -1 when C is 0 or the quotient does not fit in 32 bits.
int MulDiv(int A, int B, int C);

}  // namespace mosaro
