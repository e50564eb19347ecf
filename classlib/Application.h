// TApplication: the GUI thread's message loop, its idle hook, exception reporting and deferred
// work (calls and releases that run after the message being handled).
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Events.h"
#include "classlib/Persistent.h"

namespace mosaro {

// Done starts true; a handler that sets it false is called again at once instead of the loop
// waiting for the next message.
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }

    TIdleEvent OnIdle;
    TExceptionEvent OnException;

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

    // One idle pass: runs OnIdle (exceptions reported) and returns its Done.
    bool Idle();

    // Reports the exception being handled (call it from a catch block): OnException when set,
    // else ShowException. Nothing happens outside a catch block.
    void HandleException(TObject* Sender);
    // The message of E (a full stop added unless it ends with one) in an error box captioned with
    // the title.
    void ShowException(const std::exception& E);

    // Runs `call` after the message being handled, from the message queue, in posting order.
    void PostCall(std::function<void()> call);
    // Frees `object` after the message being handled: it leaves its owner now so that nothing
    // else frees it first; a control is hidden and a timer stopped at once. Use it for an object
    // whose own event handler ends it.
    void Release(TComponent* object);
    // Runs the oldest posted call; the queue's wake-up message calls it.
    void RunPostedCall();
    std::size_t PostedCallCount() const { return posted_.size(); }

private:
    std::string title_;
    bool terminated_ = false;
    std::deque<std::function<void()>> posted_;
};

// The program's application object, made on first use.
TApplication& Application();

}  // namespace mosaro
