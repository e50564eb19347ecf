#include <windows.h>

#include "toolbars/TBAccEvents.h"

namespace mosaro {

namespace {

class WinAccEvents final : public ITBAccEvents {
public:
    void Notify(TTBAccEvent event, uintptr_t window, int32_t objectId, int32_t childId) override {
        if (window) NotifyWinEvent(event, reinterpret_cast<HWND>(window), objectId, childId);
    }
};

}  // namespace

ITBAccEvents& SystemTBAccEvents() {
    static WinAccEvents events;
    return events;
}

}  // namespace mosaro
