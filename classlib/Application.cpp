#include "classlib/Application.h"

#include "classlib/Controls.h"
#include "classlib/Dialogs.h"
#include "classlib/WindowSystem.h"
#include "classlib/Timer.h"

namespace mosaro {

TApplication& Application() {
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
    if (WindowSystem().ProcessOne(quit)) {
        if (quit) terminated_ = true;
        return;
    }
    if (Idle()) WindowSystem().WaitMessage();
}

void TApplication::ProcessMessages() {
    bool quit = false;
    while (WindowSystem().ProcessOne(quit)) {
        if (quit) {
            terminated_ = true;
            break;
        }
    }
}

void TApplication::Terminate() { WindowSystem().PostQuit(); }

bool TApplication::Idle() {
    bool done = true;
    // Copy the hook: a handler may remove or replace itself.
    const TIdleEvent hook = OnIdle;
    if (hook) {
        try {
            hook(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
    return done;
}

void TApplication::HandleException(TObject* Sender) {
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
    if (!message.empty() && message.back() > '.') message += '.';
    MessageBoxDlg(message, title_, mtError, mbOK);
}

void TApplication::PostCall(std::function<void()> call) {
    posted_.push_back(std::move(call));
    WindowSystem().PostCallWake();
}

void TApplication::Release(TComponent* object) {
    if (!object) return;
    if (TComponent* owner = object->Owner()) owner->RemoveComponent(object);
    if (auto* control = dynamic_cast<TControl*>(object)) control->Hide();
    if (auto* timer = dynamic_cast<TTimer*>(object)) timer->SetEnabled(false);
    std::shared_ptr<TComponent> held(object);
    PostCall([held] {});
}

void TApplication::RunPostedCall() {
    if (posted_.empty()) return;
    std::function<void()> call = std::move(posted_.front());
    posted_.pop_front();
    try {
        call();
    } catch (...) {
        HandleException(this);
    }
}

}  // namespace mosaro
