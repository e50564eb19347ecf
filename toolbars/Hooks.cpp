#include "toolbars/Hooks.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace mosaro {

namespace {

struct TUserNode {
    const void* User;
    THookTypes Installed;
};

struct TRegistration {
    THookProc Proc;
    THookEventKinds Kinds;
    std::vector<TUserNode> Users;  // newest first
    bool Dead = false;             // unregistered while handlers were being called
};

// One per thread that registers anything. Records unregistered during a dispatch stay in the list
// (marked dead) until the outermost dispatch has returned, so the walk never meets freed memory.
struct THookThreadState {
    uintptr_t Handles[kHookTypeCount] = {};
    int RefCounts[kHookTypeCount] = {};
    std::vector<std::unique_ptr<TRegistration>> Registrations;
    THookEventKinds WantedKinds = 0;  // union of the live registrations' kinds
    int DispatchDepth = 0;
};

// A plain pointer: no thread-local object with a destructor (the state is freed when it empties).
thread_local THookThreadState* t_state = nullptr;

IHookInstaller* g_installer = nullptr;

THookThreadState& State() {
    if (!t_state) t_state = new THookThreadState;
    return *t_state;
}

bool Unused(const THookThreadState& s) {
    if (!s.Registrations.empty() || s.DispatchDepth > 0) return false;
    for (int t = 0; t < kHookTypeCount; ++t)
        if (s.Handles[t] != 0 || s.RefCounts[t] != 0) return false;
    return true;
}

void FreeStateWhenUnused() {
    if (t_state && Unused(*t_state)) {
        delete t_state;
        t_state = nullptr;
    }
}

void UpdateWantedKinds(THookThreadState& s) {
    s.WantedKinds = 0;
    for (const auto& r : s.Registrations)
        if (!r->Dead) s.WantedKinds |= r->Kinds;
}

TRegistration* FindRegistration(THookThreadState& s, THookProc proc) {
    for (const auto& r : s.Registrations)
        if (!r->Dead && r->Proc == proc) return r.get();
    return nullptr;
}

void PurgeDead(THookThreadState& s) {
    std::erase_if(s.Registrations, [](const auto& r) { return r->Dead; });
}

// No window system: hooks are tokens that nothing calls.
class TokenHookInstaller final : public IHookInstaller {
public:
    uintptr_t Install(THookType type) override { return static_cast<uintptr_t>(type) + 1; }
    void Uninstall(THookType, uintptr_t) override {}
};

}  // namespace

IHookInstaller& HeadlessHookInstaller() {
    static TokenHookInstaller installer;
    return installer;
}

IHookInstaller& HookInstaller() { return g_installer ? *g_installer : HeadlessHookInstaller(); }

IHookInstaller* SetHookInstaller(IHookInstaller* installer) { return std::exchange(g_installer, installer); }

THookTypes HookTypesOf(THookEventKinds kinds) {
    THookTypes types = 0;
    if (kinds & (HookKind(hkActivate) | HookKind(hkActivateApp) | HookKind(hkWindowPosChanged)))
        types |= 1u << htCallWndProc;
    if (kinds & HookKind(hkDestroyWindow)) types |= 1u << htCBT;
    if (kinds & HookKind(hkGetMessage)) types |= 1u << htGetMessage;
    return types;
}

void InstallHooks(THookTypes Types, THookTypes& Installed) {
    THookThreadState& s = State();
    for (int t = 0; t < kHookTypeCount; ++t) {
        const THookTypes bit = static_cast<THookTypes>(1u << t);
        if ((Types & bit) && !(Installed & bit)) {
            ++s.RefCounts[t];
            Installed |= bit;
        }
    }
    for (int t = 0; t < kHookTypeCount; ++t)
        if ((Installed & (1u << t)) && s.Handles[t] == 0)
            s.Handles[t] = HookInstaller().Install(static_cast<THookType>(t));
}

void RemoveHooks(THookTypes Types, bool Force) {
    if (!t_state) return;
    THookThreadState& s = *t_state;
    for (int t = 0; t < kHookTypeCount; ++t) {
        if (!(Types & (1u << t))) continue;
        if (!Force && s.RefCounts[t] > 0) --s.RefCounts[t];
        if ((Force || s.RefCounts[t] == 0) && s.Handles[t] != 0) {
            const uintptr_t handle = s.Handles[t];
            s.Handles[t] = 0;
            HookInstaller().Uninstall(static_cast<THookType>(t), handle);
        }
        // A forced removal keeps the users' references: their registrations still hold them, and
        // the next registration puts the hook back until the last of them has left.
    }
    FreeStateWhenUnused();
}

void InstallHookProc(const void* User, THookProc Proc, THookEventKinds Kinds) {
    THookThreadState& s = State();
    TRegistration* reg = FindRegistration(s, Proc);
    if (reg) {
        // A procedure keeps the kinds it was first registered with; every caller passes the same.
        assert((reg->Kinds | Kinds) == reg->Kinds);
        for (TUserNode& node : reg->Users) {
            if (node.User == User) {
                InstallHooks(HookTypesOf(Kinds), node.Installed);
                return;
            }
        }
        reg->Users.insert(reg->Users.begin(), TUserNode{User, 0});
    } else {
        auto created = std::make_unique<TRegistration>();
        created->Proc = Proc;
        created->Kinds = Kinds;
        created->Users.push_back(TUserNode{User, 0});
        reg = created.get();
        s.Registrations.push_back(std::move(created));
        UpdateWantedKinds(s);
    }
    // The node is first in the list (new head or only node).
    InstallHooks(HookTypesOf(Kinds), reg->Users.front().Installed);
}

void UninstallHookProc(const void* User, THookProc Proc) {
    if (!t_state) return;
    THookThreadState& s = *t_state;
    TRegistration* reg = FindRegistration(s, Proc);
    if (!reg) return;
    auto node = std::find_if(reg->Users.begin(), reg->Users.end(),
                             [&](const TUserNode& n) { return n.User == User; });
    if (node == reg->Users.end()) return;
    const THookTypes installed = node->Installed;
    reg->Users.erase(node);
    if (reg->Users.empty()) {
        reg->Dead = true;
        if (s.DispatchDepth == 0) PurgeDead(s);
        UpdateWantedKinds(s);
    }
    RemoveHooks(installed, false);  // may free the state when nothing is left
}

bool HookEventWanted(THookEventKind kind) { return t_state && (t_state->WantedKinds & HookKind(kind)); }

void DispatchHookEvent(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) {
    if (!HookEventWanted(kind)) return;
    THookThreadState& s = *t_state;
    ++s.DispatchDepth;
    // By index over the registrations the event found: a handler may add registrations (they see
    // the next event) or unregister any (the records stay until the outermost walk is over).
    const std::size_t count = s.Registrations.size();
    for (std::size_t i = 0; i < count; ++i) {
        TRegistration& reg = *s.Registrations[i];
        if (reg.Dead || !(reg.Kinds & HookKind(kind))) continue;
        try {
            reg.Proc(kind, wnd, wParam, lParam);
        } catch (...) {
            // A handler's failure must not keep the others, or the rest of the hook chain, from
            // seeing the event.
        }
    }
    if (--s.DispatchDepth == 0) {
        PurgeDead(s);
        FreeStateWhenUnused();
    }
}

uintptr_t HookHandle(THookType type) { return t_state ? t_state->Handles[type] : 0; }

int HookRefCount(THookType type) { return t_state ? t_state->RefCounts[type] : 0; }

}  // namespace mosaro
