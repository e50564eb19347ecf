// Processor feature test (CPUID), with an injectable CPUID source for tests.
#pragma once

#include <cstdint>

namespace mosaro {

enum TCPUInstructionSet { ciMMX, ciSSE, ciSSE2, ci3DNow, ci3DNowExt };

struct TCpuIdRegisters {
    uint32_t Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
};

// Where CPUID answers come from: the processor itself, or a fake in tests.
class ICpuId {
public:
    virtual ~ICpuId() = default;
    // Whether the CPUID instruction exists (on i686: the EFLAGS ID bit can be toggled).
    virtual bool Present() const = 0;
    virtual TCpuIdRegisters Query(uint32_t leaf) const = 0;
};

// The running processor. On hosts other than x86 it reports no CPUID.
const ICpuId& ProcessorCpuId();

// False unless CPUID exists and the family (bits 8-11 of EAX of leaf 1) is at least 5. 3DNow and
// 3DNowExt are tested in EDX of the extended leaf 0x80000001 (which must exist), the others in
// EDX of leaf 1.
bool HasInstructionSet(TCPUInstructionSet set, const ICpuId& cpu);
bool HasInstructionSet(TCPUInstructionSet set);
bool HasMMX();
bool Has3DNow();

}  // namespace mosaro
