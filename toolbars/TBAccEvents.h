// Events that tell assistive tools what the menus do (a menu starts and ends, a popup opens and
// closes, the focus moves to an item). The Windows side raises them for the window concerned; a
// test installs a recorder.
#pragma once

#include <cstdint>

namespace mosaro {

enum TTBAccEvent : uint32_t {
    tbaeMenuStart = 4,
    tbaeMenuEnd = 5,
    tbaeMenuPopupStart = 6,
    tbaeMenuPopupEnd = 7,
    tbaeFocus = 0x8005,
};
// The object of every event: the window's client area; the child is an item's 1-based position.
inline constexpr int32_t kTBAccObjectClient = -4;

class ITBAccEvents {
public:
    virtual ~ITBAccEvents() = default;
    virtual void Notify(TTBAccEvent event, uintptr_t window, int32_t objectId, int32_t childId) = 0;
};

ITBAccEvents& TBAccEvents();
void SetTBAccEvents(ITBAccEvents* events);
// The system's (Windows: NotifyWinEvent; elsewhere nothing).
ITBAccEvents& SystemTBAccEvents();

}  // namespace mosaro
