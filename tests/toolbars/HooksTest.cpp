// The hook registry's bookkeeping over a recording installer: shared hooks, reference counts,
// forced removal, and dispatch that survives throwing and self-unregistering handlers.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolbars/Hooks.h"

using namespace mosaro;

namespace {

// Install logs "+" and the hook type's digit and hands out handles 101, 102, and so on; Uninstall
// logs "-" and the type, so tests can check the exact order of hook changes.
class RecordingInstaller final : public IHookInstaller {
public:
    uintptr_t Install(THookType type) override {
        log.push_back(std::string{'+', static_cast<char>('0' + type)});
        // When failNext is set, the comma expression clears it and returns 0, so exactly one
        // install fails.
        return failNext ? (failNext = false, 0) : ++next;
    }
    void Uninstall(THookType type, uintptr_t) override { log.push_back(std::string{'-', static_cast<char>('0' + type)}); }
    std::vector<std::string> log;
    uintptr_t next = 100;
    bool failNext = false;
};

struct Call {
    int proc;
    THookEventKind kind;
    uintptr_t wnd;
    bool operator==(const Call&) const = default;
};
// Handlers are plain functions, so they record into these globals; SetUp clears both before each
// test.
std::vector<Call> g_calls;
std::function<void(int)> g_during;  // run inside a handler: proc number

void ProcA(THookEventKind k, uintptr_t w, uintptr_t, intptr_t) {
    g_calls.push_back({1, k, w});
    if (g_during) g_during(1);
}
void ProcB(THookEventKind k, uintptr_t w, uintptr_t, intptr_t) {
    g_calls.push_back({2, k, w});
    if (g_during) g_during(2);
}
void ProcC(THookEventKind k, uintptr_t w, uintptr_t, intptr_t) { g_calls.push_back({3, k, w}); }

// By the first test's table these kinds need types 1 | 2 = 3, the CallWndProc and CBT hooks, while
// kKeyKinds needs only 4, the GetMessage hook.
constexpr THookEventKinds kDockKinds =
    HookKind(hkActivate) | HookKind(hkActivateApp) | HookKind(hkWindowPosChanged) | HookKind(hkDestroyWindow);
constexpr THookEventKinds kKeyKinds = HookKind(hkGetMessage);

class HooksTest : public ::testing::Test {
public:
    void SetUp() override {
        // The previous installer is kept and put back in TearDown so other tests see the real one.
        savedInstaller = SetHookInstaller(&installer);
        g_calls.clear();
        g_during = nullptr;
    }
    void TearDown() override {
        // Every user and procedure pair is unregistered, pairs never registered being ignored, and
        // then all hooks are force-removed, so a failing test leaves no registration or hook
        // behind.
        for (const void* u : {&userA, &userB})
            for (THookProc p : {ProcA, ProcB, ProcC}) UninstallHookProc(u, p);
        RemoveHooks(kAllHookTypes, true);
        g_during = nullptr;
        SetHookInstaller(savedInstaller);
    }
    // Order is CallWndProc, CBT, GetMessage, matching the bits 1, 2 and 4 of HookTypesOf.
    std::vector<int> Counts() const { return {HookRefCount(htCallWndProc), HookRefCount(htCBT), HookRefCount(htGetMessage)}; }
    RecordingInstaller installer;
    IHookInstaller* savedInstaller = nullptr;
    int userA = 0, userB = 0;
};

TEST_F(HooksTest, KindsNeedTheirHookTypes) {
    struct Case {
        THookEventKinds kinds;
        THookTypes types;
    };
    const Case cases[] = {
        {0, 0},
        {HookKind(hkActivate), 1},
        {HookKind(hkActivateApp) | HookKind(hkWindowPosChanged), 1},
        {HookKind(hkDestroyWindow), 2},
        {HookKind(hkGetMessage), 4},
        {kDockKinds, 3},
        {kDockKinds | kKeyKinds, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(HookTypesOf(c.kinds), c.types) << int(c.kinds);
}

TEST_F(HooksTest, UsersOfOneProcedureShareTheHooksUntilTheLastLeaves) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    InstallHookProc(&userB, ProcA, kDockKinds);
    // Types 0 and 1 are installed once, by the first user; the second user of ProcA only adds to
    // the counts.
    EXPECT_EQ(installer.log, (std::vector<std::string>{"+0", "+1"}));
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 0}));
    EXPECT_NE(HookHandle(htCallWndProc), 0u);

    UninstallHookProc(&userA, ProcA);
    // The count drops to 1 but nothing is uninstalled while userB still holds ProcA.
    EXPECT_EQ(installer.log.size(), 2u);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    UninstallHookProc(&userB, ProcA);
    // The last user leaving uninstalls both types, in type order.
    EXPECT_EQ(installer.log, (std::vector<std::string>{"+0", "+1", "-0", "-1"}));
    EXPECT_EQ(HookHandle(htCallWndProc), 0u);
    EXPECT_FALSE(HookEventWanted(hkActivate));
}

TEST_F(HooksTest, RegisteringTwiceKeepsOneNodeThatOneUninstallReleases) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    // The repeated registration adds no node and no count, which is why one uninstall below drops
    // the counts to zero.
    InstallHookProc(&userA, ProcA, kDockKinds);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    DispatchHookEvent(hkActivate, 7, 0, 0);
    EXPECT_EQ(g_calls.size(), 1u);  // one registration, called once
    UninstallHookProc(&userA, ProcA);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(installer.log.back(), "-1");
}

TEST_F(HooksTest, DifferentProceduresCountTheirOwnUsersOfEachType) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    InstallHookProc(&userA, ProcB, kKeyKinds);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    UninstallHookProc(&userA, ProcA);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(HookHandle(htCallWndProc), 0u);
    EXPECT_NE(HookHandle(htGetMessage), 0u);
    EXPECT_TRUE(HookEventWanted(hkGetMessage));
    EXPECT_FALSE(HookEventWanted(hkActivate));
}

TEST_F(HooksTest, UnknownUsersAndProceduresAreIgnored) {
    UninstallHookProc(&userA, ProcA);  // nothing registered at all
    InstallHookProc(&userA, ProcA, kDockKinds);
    // Neither pair was registered: userB never used ProcA and userA never used ProcB, so counts
    // and log stay unchanged.
    UninstallHookProc(&userB, ProcA);
    UninstallHookProc(&userA, ProcB);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(installer.log.size(), 2u);
}

TEST_F(HooksTest, ForcedRemovalTakesTheHooksWhateverTheCounts) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    InstallHookProc(&userB, ProcA, kDockKinds);
    // Only the CBT hook is removed; the forced flag takes its handle but leaves the reference
    // count at 2.
    RemoveHooks(HookTypesOf(HookKind(hkDestroyWindow)), true);
    EXPECT_EQ(HookHandle(htCBT), 0u);
    EXPECT_EQ(HookRefCount(htCBT), 2);  // the users still hold their references
    EXPECT_NE(HookHandle(htCallWndProc), 0u);
    // A later registration puts the removed hook back, and it stays while any user is left: the
    // early users' leaving does not take it from the new one.
    int userC = 0;
    // With the CBT handle at 0, this registration installs it again, and the count becomes 3.
    InstallHookProc(&userC, ProcA, kDockKinds);
    EXPECT_NE(HookHandle(htCBT), 0u);
    UninstallHookProc(&userA, ProcA);
    UninstallHookProc(&userB, ProcA);
    // After userA and userB leave, the count is 3 - 2 = 1, so the hook stays for userC.
    EXPECT_NE(HookHandle(htCBT), 0u);
    EXPECT_EQ(HookRefCount(htCBT), 1);
    UninstallHookProc(&userC, ProcA);
    EXPECT_EQ(HookHandle(htCBT), 0u);
    EXPECT_EQ(HookRefCount(htCBT), 0);
}

TEST_F(HooksTest, AHookThatFailedToInstallIsTriedAgainByTheNextUser) {
    installer.failNext = true;
    // Install returns 0 here, so no handle is stored, yet the user is still counted.
    InstallHookProc(&userA, ProcA, HookKind(hkActivate));
    EXPECT_EQ(HookHandle(htCallWndProc), 0u);
    // The handle is 0, so this user tries Install again, and this time it succeeds.
    InstallHookProc(&userB, ProcA, HookKind(hkActivate));
    EXPECT_NE(HookHandle(htCallWndProc), 0u);
    EXPECT_EQ(HookRefCount(htCallWndProc), 2);
}

TEST_F(HooksTest, EventsReachTheRegistrationsThatWantThemInOrder) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    InstallHookProc(&userA, ProcB, kKeyKinds);
    InstallHookProc(&userA, ProcC, HookKind(hkDestroyWindow));
    DispatchHookEvent(hkDestroyWindow, 5, 0, 0);
    DispatchHookEvent(hkGetMessage, 0, 1, 0);
    DispatchHookEvent(hkActivateApp, 6, 1, 0);
    // Registrations run in the order they were made, each only for kinds it asked for:
    // DestroyWindow reaches ProcA and ProcC, GetMessage reaches only ProcB.
    EXPECT_EQ(g_calls, (std::vector<Call>{{1, hkDestroyWindow, 5}, {3, hkDestroyWindow, 5}, {2, hkGetMessage, 0},
                                          {1, hkActivateApp, 6}}));
}

TEST_F(HooksTest, AThrowingHandlerDoesNotStopTheNext) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    InstallHookProc(&userA, ProcB, kDockKinds);
    // ProcA throws after recording its call; dispatch must catch it so ProcB still runs and
    // nothing escapes to the test.
    g_during = [](int proc) {
        if (proc == 1) throw std::runtime_error("handler failed");
    };
    DispatchHookEvent(hkActivate, 1, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{1, hkActivate, 1}, {2, hkActivate, 1}}));
}

TEST_F(HooksTest, HandlersMayUnregisterWhileBeingCalled) {
    struct Case {
        const char* name;
        std::function<void(int, HooksTest&)> during;
        std::vector<int> called;
    };
    // Expected calls: a handler removing itself still lets later ones run; removing a handler not
    // yet reached skips it; removing everything from the second handler stops before the third.
    const Case cases[] = {
        {"first unregisters itself", [](int p, HooksTest& t) { if (p == 1) UninstallHookProc(&t.userA, ProcA); },
         {1, 2, 3}},
        {"first unregisters the second", [](int p, HooksTest& t) { if (p == 1) UninstallHookProc(&t.userA, ProcB); },
         {1, 3}},
        {"second unregisters everybody",
         [](int p, HooksTest& t) {
             if (p != 2) return;
             for (THookProc proc : {ProcA, ProcB, ProcC}) UninstallHookProc(&t.userA, proc);
         },
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallHookProc(&userA, ProcA, kDockKinds);
        InstallHookProc(&userA, ProcB, kDockKinds);
        InstallHookProc(&userA, ProcC, kDockKinds);
        g_calls.clear();
        // The lambda holds c by reference and is cleared right after dispatch, so the cleanup
        // below runs no handler logic.
        g_during = [&](int p) { c.during(p, *this); };
        DispatchHookEvent(hkWindowPosChanged, 9, 0, 0);
        g_during = nullptr;
        std::vector<int> called;
        for (const Call& call : g_calls) called.push_back(call.proc);
        EXPECT_EQ(called, c.called);
        // What was unregistered is gone afterwards; what is left still gets events.
        g_calls.clear();
        DispatchHookEvent(hkWindowPosChanged, 9, 0, 0);
        for (const Call& call : g_calls) EXPECT_NE(call.proc, 0);
        // Every pair is removed between cases, so each case starts with no registrations and zero
        // counts.
        for (THookProc proc : {ProcA, ProcB, ProcC}) UninstallHookProc(&userA, proc);
        EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(HookEventWanted(hkWindowPosChanged));
    }
}

TEST_F(HooksTest, AHandlerThatUnregistersAndRegistersAgainIsCalledOncePerEvent) {
    InstallHookProc(&userA, ProcA, kDockKinds);
    // Each call swaps its own registration for a new one during dispatch.
    g_during = [this](int p) {
        UninstallHookProc(&userA, ProcA);
        InstallHookProc(&userA, ProcA, kDockKinds);
    };
    DispatchHookEvent(hkActivate, 3, 0, 0);
    // A registration made during dispatch is not reached by that same event, so ProcA is not
    // called twice.
    EXPECT_EQ(g_calls.size(), 1u);  // the new registration waits for the next event
    g_during = nullptr;
    g_calls.clear();
    DispatchHookEvent(hkActivate, 3, 0, 0);
    EXPECT_EQ(g_calls.size(), 1u);
    // The unregister and register pair leaves exactly one registration, holding one count of each
    // dock type.
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
}

}  // namespace
