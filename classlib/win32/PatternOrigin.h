// Pattern brushes laid in phase with the window being painted.
#pragma once

#include <windows.h>

namespace mosaro {

// While it lives, pattern brushes used on DC are laid from the device position of the DC's
// logical origin, the origin of the window being painted: a pattern keeps its phase when the DC's
// origin is moved (an item repainted alone through an off-screen bitmap of part of its window).
// Made before the brush is selected; the previous brush origin is put back at the end.
class ScopedPatternOrigin {
public:
    explicit ScopedPatternOrigin(HDC dc);
    ~ScopedPatternOrigin();
    ScopedPatternOrigin(const ScopedPatternOrigin&) = delete;
    ScopedPatternOrigin& operator=(const ScopedPatternOrigin&) = delete;

private:
    HDC dc_;
    POINT old_{};
};

}  // namespace mosaro
