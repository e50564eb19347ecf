// Hints: the small window with a control's hint text that appears when the pointer rests over it.
//
// THintManager is the application's hint state: the window layer tells it where the pointer is
// and over which hint source (a control, or a menu's popup window), and about presses, keys and
// the pointer leaving; it shows the hint once the pointer has rested for the hover time, hides it
// again after a while or on a press, and keeps a hint away after a press until the pointer moves
// to something else. Its pauses run on TTimer, made when a pause starts, so they come from the
// timer back end in use at that moment (a test's manual clock, too). The window itself comes
// from IHintPlatform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "classlib/Timer.h"
#include "classlib/Types.h"

namespace mosaro {


// What a hint source shows at a point: the text, and the rectangle (in the source's client
// coordinates) within which the same hint stays. Moving out of it counts as a new hint.
struct THintInfo {
    std::string Text;
    TRect CursorRect;
};

// Something that has hints: asked for the hint at a point of its client area, while the pointer
// is there and again when the hint is about to show. A source tells the manager when it goes
// (THintManager::Forget).
class IHintSource {
public:
    // Fills Info and returns true when the point has a hint to show; false for none.
    virtual bool GetHintInfo(TPoint ClientPos, THintInfo& Info) = 0;

protected:
    ~IHintSource() = default;
};

// Where the hint window goes: below the pointer (CursorBelow pixels under its hot spot, so that
// the pointer does not cover it), moved left to stay within the work area, above the pointer
// when there is no room below, and never past the work area's top-left corner.
TRect PlaceHintWindow(TPoint Pointer, TSize Size, int CursorBelow, const TRect& WorkArea);

class THintManager {
public:
    enum class TState : uint8_t {
        Idle,     // the pointer is over nothing with a hint
        Waiting,  // resting over a hint: it shows when the pause runs out
        Showing,
        Done,     // shown long enough, or a press or a key came: hidden until the hint changes
    };

    THintManager();
    ~THintManager();
    THintManager(const THintManager&) = delete;
    THintManager& operator=(const THintManager&) = delete;

    // The pointer is at ScreenPos over Source (nullptr: over nothing with hints), whose client
    // area starts at ClientOrigin on the screen.
    void MouseMove(IHintSource* Source, TPoint ClientOrigin, TPoint ScreenPos);
    // The pointer left Source's window.
    void MouseLeave(IHintSource* Source);
    // A press or a key: the hint hides (or does not come) until the pointer moves to another one.
    void CancelHint();
    // Source's hint may have changed (a control's Hint was set): when it is the one under the
    // pointer, a hint that went hides, and a different one is waited for anew.
    void HintChanged(IHintSource* Source);
    // Source goes away: the manager lets go of it.
    void Forget(IHintSource* Source);
    // Back to idle, the window hidden and the pause's timer freed.
    void Reset();

    TState State() const { return state_; }
    // The hint being waited for or shown.
    const std::string& HintText() const { return info_.Text; }

    // The pause before a hint shows (0: the platform's hover time), before the next one shows
    // when the pointer moves on from a hint that is showing, and how long a hint stays, in ms.
    uint32_t HintPause = 0;
    uint32_t HintShortPause = 50;
    uint32_t HintHidePause = 0;  // 0: the platform's time

private:
    void Arm(uint32_t interval);
    void Disarm();
    void HideWindow();
    void TimerFired();
    bool Query(IHintSource* source, TPoint origin, TPoint pos, THintInfo& info) const;

    TState state_ = TState::Idle;
    IHintSource* source_ = nullptr;
    TPoint origin_;
    TPoint pointer_;
    THintInfo info_;  // CursorRect in screen coordinates
    bool windowShown_ = false;
    TComponentPtr<TTimer> timer_;
};

// The application's hint manager.
THintManager& HintManager();

}  // namespace mosaro
