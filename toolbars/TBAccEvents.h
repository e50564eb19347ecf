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

// The events in use: the ones installed last, else the headless ones.
ITBAccEvents& TBAccEvents();
// Installs Events (nullptr: the headless ones) and returns the ones it replaces. The caller keeps
// them alive while installed.
ITBAccEvents* SetTBAccEvents(ITBAccEvents* events);
// Without assistive tools: nothing is raised.
ITBAccEvents& HeadlessTBAccEvents();

}  // namespace mosaro
