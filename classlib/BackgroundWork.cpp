#include "classlib/BackgroundWork.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Synchronize.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

// Shared by the work's thread and the calls it queues; a queued call that runs late finds the
// GUI side gone and does nothing.
struct TBackgroundWork::TState {
    std::mutex Lock;
    int Position = 0;
    int Count = 0;
    bool ReportQueued = false;
    // GUI thread only.
    const TReportProgress* OnProgress = nullptr;
    bool Finished = false;

    void Hear() {
        int position = 0, count = 0;
        {
            std::lock_guard guard(Lock);
            position = Position;
            count = Count;
            ReportQueued = false;
        }
        if (OnProgress && *OnProgress) (*OnProgress)(position, count);
    }
};

TBackgroundWork::TBackgroundWork(TWork work, TReportProgress onProgress)
    : work_(std::move(work)), onProgress_(std::move(onProgress)), state_(std::make_shared<TState>()) {
    state_->OnProgress = &onProgress_;
    report_ = [state = state_](int position, int count) {
        std::lock_guard guard(state->Lock);
        state->Position = position;
        state->Count = count;
        if (state->ReportQueued) return;
        state->ReportQueued = true;
        QueueOnMainThread([state] { state->Hear(); });
    };
    try {
        thread_ = std::thread([this, state = state_] {
            try {
                work_(report_);
            } catch (...) {
                failure_ = std::current_exception();
            }
            // After the last report: once this has run, the GUI thread has heard everything.
            QueueOnMainThread([state] { state->Finished = true; });
        });
    } catch (const std::system_error&) {
        state_->Finished = true;
        try {
            work_(onProgress_ ? onProgress_ : TReportProgress([](int, int) {}));
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
}

TBackgroundWork::~TBackgroundWork() {
    // Not waited for: the GUI side is going, and hears nothing more.
    state_->OnProgress = nullptr;
    try {
        Serve();
    } catch (...) {
        // Dropped with what Work raised; the thread has ended all the same.
    }
}

void TBackgroundWork::Serve() {
    if (waited_) return;
    waited_ = true;
    struct TJoin {
        std::thread& Thread;
        ~TJoin() {
            if (Thread.joinable()) Thread.join();
        }
    } join{thread_};
    while (!state_->Finished) {
        Application().ProcessMessages();
        if (state_->Finished) break;
        if (WindowSystem().ModalCanWait())
            WindowSystem().WaitMessage();
        else
            WaitWhileSynchronizing([this] { return state_->Finished; });
    }
}

void TBackgroundWork::Wait() {
    Serve();
    state_->OnProgress = nullptr;
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

}  // namespace mosaro
