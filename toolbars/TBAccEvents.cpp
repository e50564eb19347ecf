/*
 * Holds one global pointer to the installed accessibility-event sink; TBAccEvents falls back to a
 * static sink that ignores every event.
 */
#include "toolbars/TBAccEvents.h"

#include <utility>

namespace mosaro {

namespace {

ITBAccEvents* installed = nullptr;

class NoAccEvents final : public ITBAccEvents {
public:
    void Notify(TTBAccEvent, uintptr_t, int32_t, int32_t) override {}
};

}  // namespace

ITBAccEvents& HeadlessTBAccEvents() {
    static NoAccEvents events;
    return events;
}

ITBAccEvents& TBAccEvents() { return installed ? *installed : HeadlessTBAccEvents(); }
// Returns the replaced pointer so it can be restored.
ITBAccEvents* SetTBAccEvents(ITBAccEvents* events) { return std::exchange(installed, events); }

}  // namespace mosaro
