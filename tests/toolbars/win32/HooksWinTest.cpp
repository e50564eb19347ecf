// The toolbar hooks on a real thread: which window events reach which handler, and that the rest of
// the hook chain still sees every event when a handler throws or unregisters itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "toolbars/Hooks.h"

using namespace mosaro;

namespace {

struct Seen {
    THookEventKind kind;
    uintptr_t wnd;
    uintptr_t wParam;
    UINT message;  // of the queue record, for hkGetMessage
};
std::vector<Seen> g_seen;
bool g_throw = false;
bool g_unregisterSelf = false;
int g_user = 0;

void Record(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) {
    UINT message = kind == hkGetMessage ? reinterpret_cast<const MSG*>(lParam)->message : 0;
    g_seen.push_back({kind, wnd, wParam, message});
    if (g_unregisterSelf) UninstallHookProc(&g_user, Record);
    if (g_throw) throw std::runtime_error("handler failed");
}

HWND MakeWindow() {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The window whose destruction the tests count (the system may destroy helper windows with it).
HWND g_watched = nullptr;

int g_laterCalls = 0;
void Later(THookEventKind, uintptr_t wnd, uintptr_t, intptr_t) { g_laterCalls += wnd == reinterpret_cast<uintptr_t>(g_watched); }

// A hook of the test's own, installed before ours so that it comes after them in the chain.
int g_sentinelDestroys = 0;
HHOOK g_sentinel = nullptr;
LRESULT CALLBACK Sentinel(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wParam) == g_watched) ++g_sentinelDestroys;
    return CallNextHookEx(g_sentinel, code, wParam, lParam);
}

// Destroys a new window and returns how many of the handler's calls were about it.
std::size_t DestroyWatched() {
    g_watched = MakeWindow();
    const auto w = reinterpret_cast<uintptr_t>(g_watched);
    DestroyWindow(g_watched);
    std::size_t n = 0;
    for (const Seen& s : g_seen) n += s.wnd == w;
    return n;
}


bool SawKind(THookEventKind kind, uintptr_t wnd) {
    for (const Seen& s : g_seen)
        if (s.kind == kind && s.wnd == wnd) return true;
    return false;
}

class HooksWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_throw = g_unregisterSelf = false;
        g_laterCalls = 0;
    }
    void TearDown() override {
        UninstallHookProc(&g_user, Record);
        UninstallHookProc(&g_user, Later);
        EXPECT_EQ(HookHandle(htCallWndProc), 0u);
        EXPECT_EQ(HookHandle(htCBT), 0u);
        EXPECT_EQ(HookHandle(htGetMessage), 0u);
    }
};

constexpr THookEventKinds kAll = HookKind(hkActivate) | HookKind(hkActivateApp) | HookKind(hkWindowPosChanged) |
                                 HookKind(hkDestroyWindow) | HookKind(hkGetMessage);

TEST_F(HooksWinTest, WindowEventsReachTheHandler) {
    InstallHookProc(&g_user, Record, kAll);
    ASSERT_NE(HookHandle(htCallWndProc), 0u);
    ASSERT_NE(HookHandle(htCBT), 0u);
    ASSERT_NE(HookHandle(htGetMessage), 0u);
    HWND wnd = MakeWindow();
    const auto w = reinterpret_cast<uintptr_t>(wnd);

    SendMessageW(wnd, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageW(wnd, WM_ACTIVATEAPP, TRUE, 0);
    SetWindowPos(wnd, nullptr, 5, 5, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(SawKind(hkActivate, w));
    EXPECT_TRUE(SawKind(hkActivateApp, w));
    EXPECT_TRUE(SawKind(hkWindowPosChanged, w));

    PostMessageW(wnd, WM_USER + 7, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, wnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
    bool sawQueue = false;
    for (const Seen& s : g_seen)
        sawQueue |= s.kind == hkGetMessage && s.message == WM_USER + 7 && s.wParam == PM_REMOVE;
    EXPECT_TRUE(sawQueue);

    DestroyWindow(wnd);
    EXPECT_TRUE(SawKind(hkDestroyWindow, w));
}

TEST_F(HooksWinTest, ChainGoesOnPastAThrowingHandler) {
    g_sentinel = SetWindowsHookExW(WH_CBT, Sentinel, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_sentinel, nullptr);
    InstallHookProc(&g_user, Record, HookKind(hkDestroyWindow));
    InstallHookProc(&g_user, Later, HookKind(hkDestroyWindow));
    g_throw = true;
    g_sentinelDestroys = 0;
    EXPECT_EQ(DestroyWatched(), 1u);
    EXPECT_EQ(g_laterCalls, 1);
    EXPECT_EQ(g_sentinelDestroys, 1);
    UnhookWindowsHookEx(g_sentinel);
}

TEST_F(HooksWinTest, AHandlerThatUnregistersItselfEndsItsHooksSafely) {
    g_sentinel = SetWindowsHookExW(WH_CBT, Sentinel, nullptr, GetCurrentThreadId());
    InstallHookProc(&g_user, Record, HookKind(hkDestroyWindow));
    g_unregisterSelf = true;
    g_sentinelDestroys = 0;
    EXPECT_EQ(DestroyWatched(), 1u);
    EXPECT_EQ(HookHandle(htCBT), 0u);  // removed from inside its own procedure
    EXPECT_EQ(g_sentinelDestroys, 1);
    g_seen.clear();
    EXPECT_EQ(DestroyWatched(), 0u);
    EXPECT_EQ(g_sentinelDestroys, 2);
    UnhookWindowsHookEx(g_sentinel);
}

}  // namespace
