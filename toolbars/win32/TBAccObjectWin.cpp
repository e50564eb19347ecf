// The accessibility objects as the system sees them: each portable object wrapped in IAccessible
// (and IDispatch, whose own members are not implemented). Every member is an exception barrier;
// answers are turned into variants and strings here.
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <string>

#include "toolbars/TBAcc.h"
#include "toolbars/win32/TBAccWin.h"

namespace mosaro {

namespace {

// A child argument counts only when the variant holds VT_I4. Any other type, VT_EMPTY included,
// gives {false, 0}, so the portable methods get a flag that tells whether an id came with the
// call.
TTBAccChildArg ChildArg(const VARIANT& v) {
    if (v.vt != VT_I4) return {false, 0};
    return {true, static_cast<int32_t>(v.lVal)};
}

// An ANSI text as a new string for the client (nil for S_FALSE answers).
BSTR ToBstr(const std::string& s) {
    // This first call only measures: with a null buffer it returns the wide length needed, which
    // is 0 for empty input or on failure.
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    // An empty or failed conversion still allocates a zero-length string, so empty text goes out
    // as an empty BSTR and not as nil.
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n : 0));
    // The second call fills the buffer; SysAllocStringLen has already put the terminating null
    // after the n characters.
    if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), b, n);
    return b;
}

// Only a kTBAccOk result carries text. Any other result leaves *out nil and is returned unchanged
// as the HRESULT.
HRESULT StringAnswer(TTBAccResult r, const std::string& s, BSTR* out) {
    if (!out) return E_POINTER;
    *out = r == kTBAccOk ? ToBstr(s) : nullptr;
    // Text was due, but the allocation failed.
    if (r == kTBAccOk && !*out) return E_OUTOFMEMORY;
    return r;
}

// Adds a reference for the client that gets the pointer through an out-parameter. A null object or
// interface gives null.
IDispatch* ObjectOf(TTBCustomAccObject* obj) {
    auto* acc = obj ? static_cast<IAccessible*>(obj->Interface()) : nullptr;
    if (acc) acc->AddRef();
    return acc;
}

// An object answer as a variant: a child id, one of our objects, or a window's standard object.
HRESULT RefAnswer(TTBAccResult r, const TTBAccRef& ref, VARIANT* out) {
    if (!out) return E_POINTER;
    // Cleared first so the variant is VT_EMPTY on every path that fails; get_accParent and
    // get_accChild test vt before they read pdispVal.
    VariantInit(out);
    if (r != kTBAccOk) return r;
    switch (ref.Kind) {
        case TTBAccRef::Self:
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        case TTBAccRef::Object:
            out->pdispVal = ObjectOf(ref.Obj);
            // vt is set only once the pointer is known to be good, so a failure leaves an empty
            // variant.
            if (!out->pdispVal) return E_FAIL;
            out->vt = VT_DISPATCH;
            return S_OK;
        case TTBAccRef::Window:
            // The window's standard object comes with the reference AccessibleObjectFromWindow
            // gave it, and that reference passes to the client.
            out->pdispVal = TBAccWindowObject(reinterpret_cast<HWND>(ref.Wnd));
            if (!out->pdispVal) return E_UNEXPECTED;
            out->vt = VT_DISPATCH;
            return S_OK;
        // Any other kind answers S_FALSE with an empty variant.
        default: return S_FALSE;
    }
}

// Base is the portable object class and Client the thing it describes. The wrapper adds
// IAccessible and passes reference counting through to Base, so one count governs both sides.
template <class Base, class Client>
class TAccessible final : public Base, public IAccessible {
public:
    explicit TAccessible(Client& client) : Base(client) {}

    // The IAccessible pointer is the single COM identity; QueryInterface, RefAnswer and the
    // platform code all cast Interface() back to it.
    void* Interface() override { return static_cast<IAccessible*>(this); }

    // --- IUnknown --------------------------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // IUnknown, IDispatch and IAccessible all resolve to the same pointer, because IAccessible
        // derives from IDispatch.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Base::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Base::Release(); }

    // --- IDispatch -------------------------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // --- IAccessible -----------------------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            VARIANT v;
            // The portable call writes the parent into ref_, and RefAnswer turns it into a
            // variant; only a VT_DISPATCH answer fills *out.
            const HRESULT hr = RefAnswer(this->Parent(ref_), ref_, &v);
            *out = v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
            return hr;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            int32_t n = 0;
            // The count is written even when the call fails, and stays 0 unless the portable call
            // sets it.
            const TTBAccResult r = this->ChildCount(n);
            *out = n;
            return HRESULT(r);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            *out = nullptr;
            const TTBAccResult r = this->Child(ChildArg(child), ref_);
            // When the call names the object itself, this is returned with an added reference,
            // because RefAnswer would give a child-id variant that cannot go into an IDispatch
            // out-parameter.
            if (r == kTBAccOk && ref_.Kind == TTBAccRef::Self) {
                *out = static_cast<IAccessible*>(this);
                AddRef();
                return S_OK;
            }
            VARIANT v;
            const HRESULT hr = RefAnswer(r, ref_, &v);
            *out = v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
            return hr;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(out, [&](std::string& s) { return this->Name(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(out, [&](std::string& s) { return this->Value(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        // Description, help and help topic all go through NothingToTell, so all three give the
        // same answer.
        return Text(out, [&](std::string& s) { return this->NothingToTell(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return Text(out, [&](std::string& s) { return this->NothingToTell(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        // The topic is set to zero before the text is asked for, so it is defined on every path.
        if (topic) *topic = 0;
        return Text(file, [&](std::string& s) { return this->NothingToTell(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Text(out, [&](std::string& s) { return this->KeyboardShortcut(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(out, [&](std::string& s) { return this->DefaultAction(ChildArg(child), s); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            // On failure the variant stays VT_EMPTY; role and state go out as VT_I4 only when the
            // result is kTBAccOk.
            VariantInit(out);
            int32_t role = 0;
            const TTBAccResult r = this->Role(ChildArg(child), role);
            if (r == kTBAccOk) {
                out->vt = VT_I4;
                out->lVal = role;
            }
            return HRESULT(r);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            VariantInit(out);
            uint32_t state = 0;
            const TTBAccResult r = this->State(ChildArg(child), state);
            if (r == kTBAccOk) {
                out->vt = VT_I4;
                // The state bits are taken as a signed LONG, with every bit kept.
                out->lVal = static_cast<LONG>(state);
            }
            return HRESULT(r);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return Guard([&] { return RefAnswer(this->Focus(ref_), ref_, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return Guard([&] { return RefAnswer(this->Selection(ref_), ref_, out); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Guard([&] { return HRESULT(this->Select(static_cast<uint32_t>(flags), ChildArg(child))); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return Guard([&] {
            if (!left || !top || !width || !height) return HRESULT(E_POINTER);
            TRect r;
            const TTBAccResult result = this->Location(ChildArg(child), r);
            *left = r.Left;
            *top = r.Top;
            *width = r.Right;
            *height = r.Bottom;
            return HRESULT(result);
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
        // The direction is passed on unchanged, and the start child goes through ChildArg like any
        // other child argument.
        return Guard([&] { return RefAnswer(this->Navigate(dir, ChildArg(start), ref_), ref_, out); });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        // The screen point is narrowed from long to int for HitTest.
        return Guard([&] { return RefAnswer(this->HitTest({static_cast<int>(x), static_cast<int>(y)}, ref_), ref_, out); });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Guard([&] { return HRESULT(this->DoDefaultAction(ChildArg(child))); });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR) override {
        // The new name or value BSTR is ignored; only the child is passed on, and SetName or
        // SetValue decides the result.
        return Guard([&] { return HRESULT(this->SetName(ChildArg(child))); });
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR) override {
        return Guard([&] { return HRESULT(this->SetValue(ChildArg(child))); });
    }

private:
    // Clients call in from the system: nothing may escape.
    template <typename F>
    static HRESULT Guard(F&& f) noexcept {
        // Any exception becomes E_FAIL. Guard is noexcept, so nothing escapes into the COM caller.
        try {
            return f();
        } catch (...) {
            return E_FAIL;
        }
    }
    template <typename F>
    HRESULT Text(BSTR* out, F&& f) {
        // Clears the out string first, lets F fill a std::string, and converts it through
        // StringAnswer, all inside Guard.
        return Guard([&] {
            if (!out) return HRESULT(E_POINTER);
            *out = nullptr;
            std::string s;
            const TTBAccResult r = f(s);
            return StringAnswer(r, s, out);
        });
    }

    // The scratch reference that the object-returning portable calls fill and RefAnswer then
    // reads; every call on this object shares it.
    TTBAccRef ref_;
};

}  // namespace

// Each call allocates a new wrapper, whose life then follows Base's AddRef and Release.
TTBCustomAccObject* NewWinViewAccObject(TTBView& view) { return new TAccessible<TTBViewAccObject, TTBView>(view); }

TTBCustomAccObject* NewWinViewerAccObject(TTBItemViewer& viewer) {
    return new TAccessible<TTBItemViewerAccObject, TTBItemViewer>(viewer);
}

}  // namespace mosaro
