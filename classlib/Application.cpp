/*
 * Runs the GUI thread's loop through the window system: each turn handles one waiting message.
 * With none waiting, it makes an idle pass over OnIdle and the action updaters, then blocks until
 * the next message. Exceptions met at the loop's edges go through HandleException to OnException
 * or an error box. Deferred work shares one queue of calls: PostCall appends and wakes the queue,
 * and RunPostedCall runs the oldest. Release parks a component in that queue as a call that does
 * nothing itself; the component is freed when that call is destroyed.
 */
#include "classlib/Application.h"

#include <algorithm>

#include "classlib/Controls.h"
#include "classlib/Dialogs.h"
#include "classlib/SystemDialogs.h"
#include "classlib/WindowSystem.h"
#include "classlib/Timer.h"

namespace mosaro {

TApplication& Application() {
    // Built on the first call and destroyed at program exit.
    static TApplication application;
    return application;
}

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Calls still waiting free what they hold; they are not run.
    posted_.clear();
}

void TApplication::Run() {
    while (!terminated_) HandleMessage();
}

void TApplication::HandleMessage() {
    bool quit = false;
    // ProcessOne reports whether a message was handled and sets quit when it was Terminate's; a
    // handled message ends the turn with no idle pass.
    if (WindowSystem().ProcessOne(quit)) {
        if (quit) terminated_ = true;
        return;
    }
    // Idle returns false when OnIdle cleared Done; there is then no wait, so the next turn with an
    // empty queue runs the idle pass again.
    if (Idle()) WindowSystem().WaitMessage();
}

void TApplication::ProcessMessages() {
    bool quit = false;
    // Never idles or waits: it stops at the first turn that handles nothing, or at the quit
    // message, leaving any later messages queued.
    while (WindowSystem().ProcessOne(quit)) {
        if (quit) {
            terminated_ = true;
            break;
        }
    }
}

// Only posts: terminated_ stays false until a loop takes the quit message, after the messages
// queued ahead of it.
void TApplication::Terminate() { WindowSystem().PostQuit(); }

bool TApplication::HelpCommand(unsigned Command, intptr_t Data) {
    bool callHelp = true;
    bool handled = false;
    // callHelp starts true, so with no handler, or one that leaves it set, the help viewer is
    // still asked and the handler's answer is dropped.
    if (OnHelp) handled = OnHelp(Command, Data, callHelp);
    if (!callHelp) return handled;
    // No help file gives false, even when OnHelp reported the request handled.
    if (helpFile_.empty()) return false;
    return SystemDialogs().ShowHelp(helpFile_, Command, Data);
}

bool TApplication::KeyDownNotice(TForm* ActiveForm, uint16_t Key, TShiftState Shift) {
    // A copy: a handler may add or remove handlers; one removed meanwhile is not asked.
    const std::vector<TAppKeyDownHandler> handlers = keyDownHandlers_;
    for (const TAppKeyDownHandler& h : handlers) {
        // Checked against the live list so that a handler removed by an earlier one is skipped;
        // the first that returns true stops the rest.
        if (std::find(keyDownHandlers_.begin(), keyDownHandlers_.end(), h) == keyDownHandlers_.end()) continue;
        if (h(ActiveForm, Key, Shift)) return true;
    }
    return false;
}

void TApplication::AddKeyDownHandler(TAppKeyDownHandler handler) {
    // Delegates compare with ==, so adding an equal handler twice keeps one entry and one call per
    // notice.
    if (std::find(keyDownHandlers_.begin(), keyDownHandlers_.end(), handler) == keyDownHandlers_.end())
        keyDownHandlers_.push_back(handler);
}

void TApplication::RemoveKeyDownHandler(TAppKeyDownHandler handler) { std::erase(keyDownHandlers_, handler); }

bool TApplication::Idle() {
    bool done = true;
    // Copy the hook: a handler may remove or replace itself.
    const TIdleEvent hook = OnIdle;
    // Each hook and updater call is wrapped, so one that throws is reported and the pass goes on;
    // done keeps whatever OnIdle set before throwing.
    if (hook) {
        try {
            hook(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
    const std::vector<TActionUpdater> updaters = actionUpdaters_;
    for (const TActionUpdater& u : updaters) {
        if (std::find(actionUpdaters_.begin(), actionUpdaters_.end(), u) == actionUpdaters_.end()) continue;
        try {
            u();
        } catch (...) {
            HandleException(this);
        }
    }
    return done;
}

void TApplication::AddActionUpdater(TActionUpdater updater) {
    if (std::find(actionUpdaters_.begin(), actionUpdaters_.end(), updater) == actionUpdaters_.end())
        actionUpdaters_.push_back(updater);
}

void TApplication::RemoveActionUpdater(TActionUpdater updater) { std::erase(actionUpdaters_, updater); }

void TApplication::HandleException(TObject* Sender) {
    // Rethrowing sorts the exception: a std::exception goes on as itself, anything else as an
    // "Unknown exception" runtime_error.
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (...) {
        const std::runtime_error unknown("Unknown exception");
        if (OnException)
            OnException(Sender, unknown);
        else
            ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& E) {
    std::string message = E.what();
    // Compares the last byte with '.', so "Disk full" becomes "Disk full." while "Failed." and
    // "Failed!" stay as they are.
    if (!message.empty() && message.back() > '.') message += '.';
    MessageBoxDlg(message, title_, mtError, mbOK);
}

void TApplication::PostCall(std::function<void()> call) {
    // Queued before the wake-up, so the message that wakes the queue always finds the call.
    posted_.push_back(std::move(call));
    WindowSystem().PostCallWake();
}

// A release waiting in the queue: it frees its component when the queue runs it or drops it,
// unless the component went first (its destructor clears the pointer). One still busy then is
// left to its outermost event scope, which releases it again.
class TApplication::TQueuedRelease {
public:
    explicit TQueuedRelease(TComponent* component) : component_(component) {}
    TQueuedRelease(const TQueuedRelease&) = delete;
    TQueuedRelease& operator=(const TQueuedRelease&) = delete;
    // Runs when the last copy of the posted call holding it is destroyed: after RunPostedCall has
    // run it, or when the destructor clears the queue.
    ~TQueuedRelease() { FreeReleased(component_); }
    // Release stores this address in the component, so a component deleted first can clear
    // component_ and make FreeReleased do nothing.
    TComponent** Slot() { return &component_; }

private:
    TComponent* component_;
};

void TApplication::Release(TComponent* object) {
    // Released once: a release already waits, or the component's events will release it.
    if (!object || object->queuedRelease_ || object->freeAfterEvents_) return;
    // Shared, because the std::function holding it may be copied; the component goes only with the
    // last copy.
    auto queued = std::make_shared<TQueuedRelease>(object);
    object->queuedRelease_ = queued->Slot();
    // The body is empty: all the work is done by TQueuedRelease's destructor.
    PostCall([queued] {});
    // Leaving the owner now keeps the owner's own destruction from deleting it while the release
    // waits.
    if (TComponent* owner = object->Owner()) owner->RemoveComponent(object);
    if (auto* control = dynamic_cast<TControl*>(object)) control->Hide();
    if (auto* timer = dynamic_cast<TTimer*>(object)) timer->SetEnabled(false);
}

void TApplication::FreeReleased(TComponent* component) {
    if (!component) return;
    // Detached before any delete, so the component's destructor never writes into the slot of the
    // TQueuedRelease now ending.
    component->queuedRelease_ = nullptr;
    // A busy component is only marked; freeAfterEvents_ also makes any later Release return at
    // once.
    if (component->InEvent())
        component->freeAfterEvents_ = true;
    else
        delete component;
}

void TApplication::RunPostedCalls() {
    while (!posted_.empty()) RunPostedCall();
}

void TApplication::RunPostedCall() {
    if (posted_.empty()) return;
    // Taken off before it runs, so a call that posts more or runs the queue itself never meets
    // itself again; a held release fires when call goes out of scope.
    std::function<void()> call = std::move(posted_.front());
    posted_.pop_front();
    try {
        call();
    } catch (...) {
        HandleException(this);
    }
}

}  // namespace mosaro
