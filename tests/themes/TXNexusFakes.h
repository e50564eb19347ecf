// What the nexus and switcher tests share: a messenger that records every theme message it is
// asked to send (and hands it on to the window), and a window that joins the nexus's notify list
// while it lives and keeps the theme-change notices it hears.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/Controls.h"
#include "themes/TXNexus.h"
#include "themes/TXThemeTypes.h"

namespace mosaro::testing {

struct TSentMessage {
    const TWinControl* Window = nullptr;
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    friend bool operator==(const TSentMessage&, const TSentMessage&) = default;
};

class TRecordingMessenger final : public ITXMessenger {
public:
    TRecordingMessenger() : previous_(SetTXMessenger(this)) {}
    ~TRecordingMessenger() override { SetTXMessenger(previous_); }

    intptr_t Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
        Sent.push_back({&window, msg, wParam, lParam});
        return HeadlessTXMessenger().Send(window, msg, wParam, lParam);
    }

    std::vector<TSentMessage> Sent;

private:
    ITXMessenger* previous_;
};

// A window in the notify list from its construction to its destruction.
class TThemeListeningWindow : public TWinControl {
public:
    TThemeListeningWindow() { AddThemeNotification(*this); }
    ~TThemeListeningWindow() override { RemoveThemeNotification(*this); }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        if (msg != kTXThemeChangeMessage) return false;
        Heard.push_back({this, msg, wParam, lParam});
        if (OnNotice) OnNotice(wParam);
        result = 0;
        return true;
    }

    std::vector<TSentMessage> Heard;
    std::function<void(uintptr_t)> OnNotice;
};

}  // namespace mosaro::testing
