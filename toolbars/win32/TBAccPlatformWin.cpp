// The accessibility library bound at run time, the window facts the objects ask for, the window's
// object request, and the end of the program's objects.
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <vector>

#include "classlib/win32/SystemLibrary.h"
#include "toolbars/TBAcc.h"
#include "toolbars/TBView.h"
#include "toolbars/win32/TBAccWin.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

using TLresultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using TAccessibleObjectFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// How often StartOleAcc readied COM on this thread (FinalizeOleAcc undoes as many).
thread_local int comStarts = 0;

// Binding state for the whole process. Tried makes the load happen once; FinalizeOleAcc clears
// Tried and Available so the next use binds again, while Library is never unloaded here.
struct TOleAcc {
    bool Tried = false;
    bool Available = false;
    HMODULE Library = nullptr;
    TLresultFromObject LresultFromObject = nullptr;
    TAccessibleObjectFromWindow AccessibleObjectFromWindow = nullptr;
};
TOleAcc oleAcc;

template <typename F>
F Bind(HMODULE module, const char* name) {
    // The cast through void* turns the FARPROC into the wanted pointer type; an export that is not
    // there gives null.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class WinAccPlatform final : public ITBAccPlatform {
public:
    // Asking whether accessibility is available binds the library on the first call.
    bool Available() override { return InitializeOleAcc(); }
    TTBCustomAccObject* NewViewObject(TTBView& view) override { return NewWinViewAccObject(view); }
    TTBCustomAccObject* NewViewerObject(TTBItemViewer& viewer) override { return NewWinViewerAccObject(viewer); }
    TRect WindowRect(uintptr_t wnd) override {
        RECT r{};
        // A zero window, or a failed GetWindowRect, leaves the rectangle all zeros.
        if (wnd) GetWindowRect(reinterpret_cast<HWND>(wnd), &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    std::string WindowText(uintptr_t wnd) override {
        if (!wnd) return {};
        const int length = GetWindowTextLengthA(reinterpret_cast<HWND>(wnd));
        if (length <= 0) return {};
        // The extra byte is room for the terminator. The string is then cut to the count
        // GetWindowTextA returned, so text that got shorter in between is trimmed.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const int got = GetWindowTextA(reinterpret_cast<HWND>(wnd), text.data(), length + 1);
        text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
        return text;
    }
    uintptr_t ChildWindowAt(uintptr_t wnd, TPoint screen) override {
        if (!wnd) return 0;
        HWND w = reinterpret_cast<HWND>(wnd);
        POINT p{screen.X, screen.Y};
        // ChildWindowFromPointEx takes client coordinates. A hit on the window itself comes back
        // as 0, meaning no child.
        ScreenToClient(w, &p);
        HWND child = ChildWindowFromPointEx(w, p, CWP_SKIPINVISIBLE);
        return child && child != w ? reinterpret_cast<uintptr_t>(child) : 0;
    }
    bool WindowUsable(uintptr_t wnd) override {
        HWND w = reinterpret_cast<HWND>(wnd);
        if (!w || !IsWindowVisible(w)) return false;
        // A disabled ancestor makes the window unusable as well; the loop walks up through
        // GetParent to the top.
        for (; w; w = GetParent(w))
            if (!IsWindowEnabled(w)) return false;
        return true;
    }
    bool WindowInActive(uintptr_t wnd) override {
        HWND active = GetActiveWindow();
        HWND w = reinterpret_cast<HWND>(wnd);
        // True for the active window and for its descendants.
        return active && (w == active || IsChild(active, w));
    }
    bool CaptureHeld() override { return GetCapture() != nullptr; }
    std::string AltKeyName() override {
        char name[64] = {};
        // GetKeyNameTextA expects the scan code in bits 16 to 23; "Alt" is the fallback when it
        // gives no name.
        const LONG scan = static_cast<LONG>(MapVirtualKeyA(VK_MENU, 0)) << 16;
        if (GetKeyNameTextA(scan, name, sizeof(name)) <= 0) return "Alt";
        return name;
    }
};

}  // namespace

ITBAccPlatform& WindowsTBAccPlatform() {
    static WinAccPlatform platform;
    return platform;
}

// Only successful starts are counted (S_FALSE is also a success), so FinalizeOleAcc calls
// CoUninitialize exactly that many times.
void StartOleAcc() {
    // Objects are handed to clients through COM, which the thread has from its start on (not from
    // inside a client's first request).
    if (SUCCEEDED(CoInitialize(nullptr))) ++comStarts;
}

bool InitializeOleAcc() {
    // Returns the answer of the first attempt, success or failure, until FinalizeOleAcc resets
    // Tried.
    if (oleAcc.Tried) return oleAcc.Available;
    oleAcc.Tried = true;
    oleAcc.Library = LoadSystemLibrary(L"oleacc.dll");
    if (oleAcc.Library) {
        oleAcc.LresultFromObject = Bind<TLresultFromObject>(oleAcc.Library, "LresultFromObject");
        oleAcc.AccessibleObjectFromWindow =
            Bind<TAccessibleObjectFromWindow>(oleAcc.Library, "AccessibleObjectFromWindow");
    }
    // Both exports are needed; a library that loads without them still counts as unavailable.
    oleAcc.Available = oleAcc.LresultFromObject && oleAcc.AccessibleObjectFromWindow;
    return oleAcc.Available;
}

bool AnswerAccObjectRequest(TTBView& view, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The object id travels in the low 32 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return false;
    // The second check makes sure oleAcc holds the functions called below.
    if (!TBAccPlatform().Available() || !InitializeOleAcc()) return false;
    TTBCustomAccObject* obj = view.GetAccObject();
    auto* unknown = obj ? static_cast<IUnknown*>(obj->Interface()) : nullptr;
    if (!unknown) return false;
    // LresultFromObject gives the value the window returns for WM_GETOBJECT.
    result = oleAcc.LresultFromObject(__uuidof(IAccessible), wParam, unknown);
    return true;
}

IDispatch* TBAccWindowObject(HWND wnd) {
    if (!wnd || !InitializeOleAcc()) return nullptr;
    void* obj = nullptr;
    if (FAILED(oleAcc.AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible), &obj)))
        return nullptr;
    // The IAccessible comes with one reference, which passes to the caller as an IDispatch.
    return static_cast<IDispatch*>(static_cast<IAccessible*>(obj));
}

void FinalizeOleAcc() {
    // References are taken under the list's lock; disconnecting may free objects, so it runs
    // after the lock is let go.
    std::vector<TTBCustomAccObject*> live;
    // TryAddRef skips objects whose count has already run out.
    TTBCustomAccObject::ForEachLive([&](TTBCustomAccObject& o) {
        if (o.TryAddRef()) live.push_back(&o);
    });
    for (TTBCustomAccObject* o : live) {
        // CoDisconnectObject cuts the objects off from their clients' proxies; Release then drops
        // the reference taken above.
        if (auto* unknown = static_cast<IUnknown*>(o->Interface())) CoDisconnectObject(unknown, 0);
        o->Release();
    }
    // Only the calling thread's starts are undone, since the counter is thread_local.
    for (; comStarts > 0; --comStarts) CoUninitialize();
    // Reset so that InitializeOleAcc binds the library again on its next use.
    oleAcc.Tried = false;
    oleAcc.Available = false;
}

}  // namespace mosaro
