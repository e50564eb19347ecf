// Long work on a thread of its own while the GUI thread goes on handling its messages.
//
// A TBackgroundWork starts its Work on a new thread when it is made; the GUI thread that made it
// may go on with work of its own, then Wait: that handles the thread's messages, its posted
// calls and the calls workers hand it (classlib/Synchronize.h) until Work has ended, and raises
// what Work raised. Work tells its progress through the report it is given, as often as it
// likes, from its own thread only; OnProgress hears it on the GUI thread: the latest report
// whenever the GUI thread gets to it (reports made meanwhile are passed over), the last one
// always, and all of them before Wait returns. Work touches nothing the GUI thread uses
// meanwhile, and no window.
//
//     TBackgroundWork cut([&](const TReportProgress& report) { for (...) { ...; report(i, n); } },
//                         [&](int position, int count) { bar.SetPosition(position); });
//     ShowTheProgress();
//     cut.Wait();
//
// Where no thread can be started, Work runs at once on the GUI thread, its reports heard as made.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace mosaro {

using TReportProgress = std::function<void(int position, int count)>;

class TBackgroundWork {
public:
    using TWork = std::function<void(const TReportProgress& report)>;

    TBackgroundWork(TWork work, TReportProgress onProgress);
    // Waits as Wait does when nobody has, hearing no more reports; what Work raised is dropped.
    ~TBackgroundWork();
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    void Wait();

private:
    struct TState;
    // Handles messages until Work has ended, then lets its thread go.
    void Serve();

    TWork work_;
    TReportProgress onProgress_;
    TReportProgress report_;
    std::shared_ptr<TState> state_;
    std::exception_ptr failure_;
    std::thread thread_;
    bool waited_ = false;
};

}  // namespace mosaro
