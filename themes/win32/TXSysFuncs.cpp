/*
 * Binds three optional system entries once, on the first call, into one process-wide record. Bound
 * is set before loading, so a failed load is not retried until FreeTXSysFuncs clears the flag. The
 * record's destructor frees msimg32 at exit if it is still loaded.
 */
#include "themes/win32/TXSysFuncs.h"

#include "classlib/win32/SystemLibrary.h"

namespace mosaro {

namespace {

struct TBinding {
    HMODULE Msimg32 = nullptr;
    bool Bound = false;
    TTXSysFuncs Funcs;
    ~TBinding() {
        if (Msimg32) FreeLibrary(Msimg32);
    }
};

TBinding& Binding() {
    static TBinding binding;
    return binding;
}

// Gives null for a missing module as well as for a missing entry.
template <class F>
F Bind(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

TTXSysFuncs& TXSysFuncs() {
    TBinding& b = Binding();
    if (!b.Bound) {
        b.Bound = true;
        b.Msimg32 = LoadSystemLibrary(L"msimg32.dll");
        b.Funcs.AlphaBlend = Bind<TAlphaBlendFunc>(b.Msimg32, "AlphaBlend");
        b.Funcs.GradientFill = Bind<TGradientFillFunc>(b.Msimg32, "GradientFill");
        b.Funcs.UpdateLayeredWindow =
            Bind<TUpdateLayeredWindowFunc>(GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow");
    }
    return b.Funcs;
}

void FreeTXSysFuncs() {
    TBinding& b = Binding();
    b.Funcs = {};
    if (b.Msimg32) FreeLibrary(b.Msimg32);
    b.Msimg32 = nullptr;
    b.Bound = false;
}

}  // namespace mosaro
