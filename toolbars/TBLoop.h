// The menu loop's per-message decisions. A popup menu (or a toolbar in menu mode) runs a private
// message loop with the mouse captured; the platform pump turns each waiting message into a
// TTBLoopEvent, asks TTBMenuTracker what to do with it, and applies the answer. No pointer to a
// view, viewer or popup is kept across a dispatched message: the chain is re-read from the root
// view on every event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "classlib/Cursors.h"
#include "classlib/Events.h"
#include "classlib/Types.h"

namespace mosaro {

class TTBView;
class TTBPopupWindow;

// Facts of the thread's input state the tracking asks for.
class ITBInputState {
public:
    virtual ~ITBInputState() = default;
    // The screen position of the message being handled.
    virtual TPoint MessagePos() = 0;
    virtual void Beep() = 0;
    // The application's hint line: set to an item's long hint, or cancelled.
    virtual void SetHint(const std::string& hint) {}
    // The pointer's shape while the loop holds the mouse (crDefault: the arrow).
    virtual void SetPointer(TCursor cursor) {}
    // The thread's active window, 0 when there is none.
    virtual uintptr_t ActiveWindow() { return 0; }
};
// The state in use: the one installed last, else the headless one.
ITBInputState& TBInputState();
// Installs State (nullptr: the headless one) and returns the one it replaces. The caller keeps it
// alive while installed.
ITBInputState* SetTBInputState(ITBInputState* state);
// Without input: no message position (kTBUnsetMousePos), silent beeps, no hint line.
ITBInputState& HeadlessTBInputState();

// Whether two single-byte (ANSI) characters are the same letter but for case, as the user's locale
// compares text (the installed system settings).
bool SameCharIgnoreCase(char a, char b);

enum class TTBLoopEventKind : uint8_t {
    MouseMove,
    LButtonDown,
    LButtonDblClk,
    RButtonDown,
    LButtonUp,
    RButtonUp,
    MouseWheel,
    KeyDown,  // key-down and system-key-down
    Char,     // char and system char
    KeyOther, // key-up, dead chars and the other key messages
    Swallowed,  // the F1 message, WM_CONTEXTMENU, the caret-blink timer
    Timer,    // a view timer (9000..9003) of a popup window
    Other,
};

struct TTBLoopEvent {
    TTBLoopEventKind Kind = TTBLoopEventKind::Other;
    TPoint Pos;               // screen position of the message
    uint16_t Key = 0;         // virtual key, or the character of Char
    TShiftState Shift = 0;
    bool SysChar = false;     // a system character (Alt held)
    int WheelDelta = 0;
    uintptr_t TimerWindow = 0;
    int TimerId = 0;
    // Which mouse buttons are held while a key arrives.
    bool LeftDown = false;
    bool RightDown = false;
};

enum class TTBLoopAction : uint8_t {
    Continue,       // handled; the loop goes on
    EndLeave,       // the loop ends; the message stays in the queue for its target
    Dispatch,       // not the loop's: dispatch it
    Translate,      // an unhandled key: translate it (its characters come back to the loop)
};

class TTBMenuTracker {
public:
    TTBMenuTracker(TTBView& root, bool trackRightButton) : root_(&root), trackRight_(trackRightButton) {}

    // Before the message is removed: a press outside the chain ends the loop and stays queued.
    bool EndsBeforeRemoval(const TTBLoopEvent& e);
    // After removal.
    TTBLoopAction Handle(const TTBLoopEvent& e);
    // After every message: reads the mouse position when unset, and updates the hint.
    void AfterMessage();
    bool Ended() const;

    // The mouse-over processing over the whole open chain, from the deepest view up.
    void UpdateAllMouseOver(TPoint p, bool allowNewSelection);

private:
    TTBView* ViewAt(TPoint screen);
    // Keys wait while the button the loop tracks is held: the left one, and the right one too when
    // the menu follows it.
    bool TrackedButtonHeld(const TTBLoopEvent& e) const { return e.LeftDown || (trackRight_ && e.RightDown); }
    // The application's hint is cancelled (a key or a press): its line emptied, its window hidden.
    void CancelHint();
    // The hint window follows the pointer over the chain's windows, and the pointer takes the
    // shape the viewer under it asks for (the loop holds the mouse, so no window is asked).
    void UpdateHintAndPointer(TPoint screen);
    TTBView* CapturingView();

    TTBView* root_;
    bool trackRight_;
    bool mouseDownOnMenu_ = false;
};

// One modal menu session on the platform: made when the loop starts (it takes the mouse capture on
// its window, or on an existing window), gives the loop its messages, and undoes everything when
// destroyed (foreground lock undone, capture released, its window destroyed).
class ITBModalPump {
public:
    virtual ~ITBModalPump() = default;
    virtual uintptr_t CaptureWindow() = 0;
    // Waits for the next message and describes it without removing it; false when the loop must
    // stop (the capture was lost, another window became active, or the quit message came).
    virtual bool Peek(TTBLoopEvent& e) = 0;
    // Removes the message Peek described; false when it was not there any more.
    virtual bool Remove() = 0;
    virtual void Dispatch() = 0;
    virtual void Translate() = 0;
    // Tells the session which view ends the loop (hiding its popups) when the session's own
    // window gets the cancel-mode message.
    virtual void SetRootView(TTBView* root) {}
};

// The platform's side of modal menus.
class ITBModalPlatform {
public:
    virtual ~ITBModalPlatform() = default;
    // Starts a session on ExistingWindow (0: a window of its own).
    virtual std::unique_ptr<ITBModalPump> BeginModal(uintptr_t existingWindow) = 0;
    // After the loop: drops the waiting character messages and the F1 message.
    virtual void FinishModal() {}
    virtual void SendSystemMenuKey(uintptr_t window, unsigned character) {}
    // The help for a help context: a pop-up of it when the active form has the help button in its
    // caption, else the application's help on it.
    virtual void ShowHelp(int context) {}
};
// The platform in use: the one installed last, else the headless one.
ITBModalPlatform& TBModalPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBModalPlatform* SetTBModalPlatform(ITBModalPlatform* platform);
// Without a window system: a session has no input, so a loop ends as soon as it starts.
ITBModalPlatform& HeadlessTBModalPlatform();

// The modal handler of a menu loop: made when the loop starts, it begins a session through the
// modal platform (the mouse captured on an existing window, a toolbar's, or on a utility window of
// its own) and tells assistive tools that a menu starts; freed, it tells them the menu ended and
// ends the session.
class TTBModalHandler {
public:
    // ExistingWnd 0: the session makes a window of its own.
    explicit TTBModalHandler(uintptr_t existingWnd);
    ~TTBModalHandler();
    TTBModalHandler(const TTBModalHandler&) = delete;
    TTBModalHandler& operator=(const TTBModalHandler&) = delete;

    // The window holding the capture.
    uintptr_t Wnd() const { return wnd_; }
    // Whether that window is the session's own.
    bool OwnsWnd() const { return ownsWnd_; }
    // Whether the menu-start event was sent (the menu-end event follows).
    bool InsideMenu() const { return insideMenu_; }
    // The outermost popup window of a popup menu's loop while it exists: its view ends the loop
    // when the handler's own window gets the cancel-mode message.
    TTBPopupWindow* RootPopup() const { return rootPopup_; }
    void SetRootPopup(TTBPopupWindow* popup);
    ITBModalPump& Pump() { return *pump_; }

private:
    std::unique_ptr<ITBModalPump> pump_;
    uintptr_t wnd_ = 0;
    bool ownsWnd_ = false;
    bool insideMenu_ = false;
    TTBPopupWindow* rootPopup_ = nullptr;
};

// The modal menu loop: runs until the root view's end state is set or the handler's session stops.
void ProcessModalLoop(TTBModalHandler& handler, TTBView& root, bool initialMouse, bool trackRightButton,
                      bool executeGivePriority, bool executeAtStart);

}  // namespace mosaro
