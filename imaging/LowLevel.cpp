// Word fill and copy, clamping and integer helpers.
#include "imaging/LowLevel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mosaro {

void FillLongword(uint32_t* Dst, int Count, uint32_t Value) {
    if (Count < 1) return;
    std::fill_n(Dst, Count, Value);
}

void MoveLongword(const uint32_t* Src, uint32_t* Dst, int Count) {
    // Returning when Src equals Dst skips a pointless copy. Checking Count first means a negative
    // count is never turned into a huge byte size. memmove handles overlapping ranges in either
    // direction.
    if (Src == Dst || Count < 1) return;
    std::memmove(Dst, Src, static_cast<std::size_t>(Count) * sizeof(uint32_t));
}

void TestSwap(int& A, int& B) {
    if (B < A) std::swap(A, B);
}

bool TestClip(int& A, int& B, int Start, int Stop) {
    TestSwap(A, B);
    A = std::max(A, Start);
    B = std::min(B, Stop - 1);
    return B >= A;
}

int Constrain(int Value, int Lo, int Hi) {
    if (Value < Lo) return Lo;
    if (Value > Hi) return Hi;
    return Value;
}

int MulDiv(int A, int B, int C) {
    if (C == 0) return -1;
    // The result is negative when an odd number of the three operands are negative.
    const bool negative = ((A < 0) != (B < 0)) != (C < 0);
    // Each magnitude is taken in 64 bits, so the magnitude of INT32_MIN (2^31) fits. The product
    // of two magnitudes of at most 2^31 fits in uint64_t.
    const uint64_t product = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(A))) *
                             static_cast<uint64_t>(std::llabs(static_cast<int64_t>(B)));
    const uint64_t divisor = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(C)));
    // The quotient must fit: the high 32 bits of the product, doubled, stay below |C|.
    if ((product >> 32) * 2 >= divisor) return -1;
    uint64_t quotient = product / divisor;
    const uint64_t remainder = product % divisor;
    // Halves round away from zero. For MulDiv(5, 1, 2): quotient 2, remainder 1, and 1 * 2 >= 2,
    // so the result is 3. MulDiv(-5, 1, 2) gives -3.
    if (remainder * 2 >= divisor) ++quotient;
    // Rounding up can push the quotient past INT32_MAX, so it is checked again after the
    // increment.
    if (quotient > 0x7FFFFFFFu) return -1;
    const int64_t q = static_cast<int64_t>(quotient);
    return static_cast<int>(negative ? -q : q);
}

}  // namespace mosaro
