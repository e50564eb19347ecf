// Where animation painters take their clocks from: the headless source (real time, portable, the
// same on every platform) unless a test installs a manual one (SetGIFPainterClocks), whose time
// moves only when the test advances it, so that a running animation steps from frame to frame
// exactly when the test says.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gif/GifPainter.h"

namespace mosaro {

class IGIFPainterClocks {
public:
    virtual ~IGIFPainterClocks() = default;
    // A clock for one painter (its Wake ends only that painter's wait).
    virtual std::unique_ptr<IGIFPainterClock> NewClock() = 0;
};

// The source in use: the one installed last, else the headless one.
IGIFPainterClocks& GIFPainterClocks();
// Installs Clocks (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed and while painters that took a clock from it run.
IGIFPainterClocks* SetGIFPainterClocks(IGIFPainterClocks* clocks);
// Real time: clocks that read the steady clock and wait on a condition variable.
IGIFPainterClocks& HeadlessGIFPainterClocks();

// Time that moves only by Advance. A wait on the GUI thread (a painter that runs inside Draw)
// moves the time on itself, since nothing could advance it meanwhile.
class TManualGIFPainterClocks final : public IGIFPainterClocks {
public:
    std::unique_ptr<IGIFPainterClock> NewClock() override;

    // Moves the time on by Ms; waits that fall due end.
    void Advance(uint32_t ms);
    uint32_t Now() const;
    // How many painters wait on this time for a moment that has not come yet (painters at rest
    // between frames).
    int Waiting() const;

private:
    class TClock;
    struct TWait {
        uint32_t Start;
        int64_t Ms;
        const bool* Woken;
    };
    bool Due(const TWait& wait) const;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    uint32_t now_ = 1000;
    std::vector<const TWait*> waits_;
};

}  // namespace mosaro
