#include "toolbars/TBAccEvents.h"

namespace mosaro {

namespace {

ITBAccEvents* installed = nullptr;

#ifndef _WIN32
class NoAccEvents final : public ITBAccEvents {
public:
    void Notify(TTBAccEvent, uintptr_t, int32_t, int32_t) override {}
};
#endif

}  // namespace

#ifndef _WIN32
ITBAccEvents& SystemTBAccEvents() {
    static NoAccEvents events;
    return events;
}
#endif

ITBAccEvents& TBAccEvents() { return installed ? *installed : SystemTBAccEvents(); }
void SetTBAccEvents(ITBAccEvents* events) { installed = events; }

}  // namespace mosaro
