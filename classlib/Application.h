// TApplication: the GUI thread's message loop, its idle hook, exception reporting and deferred
// work (calls and releases that run after the message being handled).
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Delegate.h"
#include "classlib/Events.h"
#include "classlib/Persistent.h"

namespace mosaro {

class TForm;

// Done starts true; a handler that sets it false is called again at once instead of the loop
// waiting for the next message.
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
// A window that brings the state of its actions up to date while the application is idle.
using TActionUpdater = TDelegate<void()>;
// A handler of the application's key-down notice: (the active form, key, shift state); true
// takes the key.
using TAppKeyDownHandler = TDelegate<bool(TForm*, uint16_t, TShiftState)>;
// Raised by a help request (the platform's help command and its data); a handler that clears
// CallHelp answers it itself. Returns whether it was handled.
using THelpEvent = std::function<bool(unsigned Command, intptr_t Data, bool& CallHelp)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    THelpEvent OnHelp;

    // The application's help file.
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string value) { helpFile_ = std::move(value); }
    // A help request (the platform's help command, with a help context or other data): OnHelp,
    // then, unless it cleared CallHelp, the help viewer on HelpFile when there is one. Returns
    // whether the request was handled.
    bool HelpCommand(unsigned Command, intptr_t Data);

    // Handles messages until Terminate's quit message arrives.
    void Run();
    // Handles one waiting message; when none is waiting, runs the idle hook and (when it is done)
    // waits for the next message.
    void HandleMessage();
    // Handles every waiting message, without idle processing.
    void ProcessMessages();
    // Posts the quit message; Terminated turns true when the loop takes it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // One idle pass: runs OnIdle, then the action updaters (exceptions reported), and returns
    // OnIdle's Done.
    bool Idle();
    // The windows whose actions are brought up to date at every idle pass, in the order they
    // came; one removed by an earlier one in the same pass is not called.
    void AddActionUpdater(TActionUpdater updater);
    void RemoveActionUpdater(TActionUpdater updater);

    // Reports the exception being handled (call it from a catch block): OnException when set,
    // else ShowException. Nothing happens outside a catch block.
    void HandleException(TObject* Sender);
    // The message of E (a full stop added unless it ends with one) in an error box captioned with
    // the title.
    void ShowException(const std::exception& E);

    // Runs `call` after the message being handled, from the message queue, in posting order.
    void PostCall(std::function<void()> call);
    // Frees `object` after the message being handled, and never while one of its own events
    // still runs (a modal loop inside its click runs posted calls: the object then goes once the
    // click has returned): it leaves its owner now so that nothing else frees it first; a control
    // is hidden and a timer stopped at once. Releasing it again before it goes changes nothing,
    // and a released component deleted first leaves the queue. Use it for an object whose own
    // event handler ends it (FreeComponent does, for a busy one).
    void Release(TComponent* object);
    // Runs the oldest posted call; the queue's wake-up message calls it.
    void RunPostedCall();
    // Runs every waiting call, and those they post, now. The program's end calls it once the loop
    // and the main form have ended, so that what they released is freed before the platform it
    // may still need is shut down.
    void RunPostedCalls();
    std::size_t PostedCallCount() const { return posted_.size(); }

    // The key-down notice: a key pressed in one of the application's windows while ActiveForm is
    // the active form, offered to the handlers (in the order they came) before the window with
    // the keyboard gets it. Only the application's own message loop gives it (HandleMessage,
    // ProcessMessages, a modal form's loop), never the private loops of menus and drags. Returns
    // whether a handler took the key; the window then never sees it.
    bool KeyDownNotice(TForm* ActiveForm, uint16_t Key, TShiftState Shift);
    void AddKeyDownHandler(TAppKeyDownHandler handler);
    void RemoveKeyDownHandler(TAppKeyDownHandler handler);

private:
    class TQueuedRelease;
    // The end of a release (Release): deletes Component, or leaves it to its outermost event
    // scope while it is busy. Nothing for nullptr (the component went first).
    static void FreeReleased(TComponent* component);

    std::string title_;
    std::string helpFile_;
    std::vector<TAppKeyDownHandler> keyDownHandlers_;
    std::vector<TActionUpdater> actionUpdaters_;
    bool terminated_ = false;
    std::deque<std::function<void()>> posted_;
};

// The program's application object, made on first use.
TApplication& Application();

}  // namespace mosaro
