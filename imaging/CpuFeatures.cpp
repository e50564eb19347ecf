// Processor feature test through CPUID.
#include "imaging/CpuFeatures.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace mosaro {
namespace {

// Indexed directly by the TCPUInstructionSet value, so its order must follow that enum. The two
// 3DNow sets are tested against EDX of leaf 0x80000001, the others against EDX of leaf 1.
constexpr uint32_t kFeatureMask[] = {0x00800000u, 0x02000000u, 0x04000000u, 0x80000000u, 0x40000000u};

class ProcessorCpuIdSource final : public ICpuId {
public:
    bool Present() const override {
#if defined(__x86_64__)
        return true;
#elif defined(__i386__)
        // CPUID exists when the ID bit (0x200000) of EFLAGS can be toggled.
        uint32_t before = 0, after = 0;
        // The first pushfl saves the original flags for the final popfl, so the ID bit is left as
        // it was. before holds the original flags, and after holds the value read back once the
        // bit was flipped.
        __asm__ volatile(
            "pushfl\n\t"
            "pushfl\n\t"
            "popl %0\n\t"
            "movl %0, %1\n\t"
            "xorl $0x200000, %0\n\t"
            "pushl %0\n\t"
            "popfl\n\t"
            "pushfl\n\t"
            "popl %0\n\t"
            "popfl\n\t"
            : "=&r"(after), "=&r"(before)
            :
            : "cc");
        return ((before ^ after) & 0x200000u) != 0;
#else
        return false;
#endif
    }

    // Outside x86 no CPUID is issued, and r is returned as constructed.
    TCpuIdRegisters Query(uint32_t leaf) const override {
        TCpuIdRegisters r;
#if defined(__i386__) || defined(__x86_64__)
        __cpuid(leaf, r.Eax, r.Ebx, r.Ecx, r.Edx);
#else
        (void)leaf;
#endif
        return r;
    }
};

}  // namespace

const ICpuId& ProcessorCpuId() {
    static const ProcessorCpuIdSource source;
    return source;
}

bool HasInstructionSet(TCPUInstructionSet set, const ICpuId& cpu) {
    if (!cpu.Present()) return false;
    // Family is bits 8-11 of leaf 1's EAX; any family below 5 reports no set.
    const uint32_t family = (cpu.Query(1).Eax >> 8) & 0xF;
    if (family < 5) return false;
    uint32_t edx = 0;
    if (set == ci3DNow || set == ci3DNowExt) {
        // Leaf 0x80000000 reports the highest extended leaf, so 0x80000001 is read only when it
        // exists.
        if (cpu.Query(0x80000000u).Eax < 0x80000001u) return false;
        edx = cpu.Query(0x80000001u).Edx;
    } else {
        edx = cpu.Query(1).Edx;
    }
    return (edx & kFeatureMask[set]) != 0;
}

bool HasInstructionSet(TCPUInstructionSet set) { return HasInstructionSet(set, ProcessorCpuId()); }
bool HasMMX() { return HasInstructionSet(ciMMX); }
bool Has3DNow() { return HasInstructionSet(ci3DNow); }

}  // namespace mosaro
