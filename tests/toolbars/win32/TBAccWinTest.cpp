// Assistive tools on real windows: a client, through the system's accessibility functions, reads
// the names, roles and states of a menu bar's and a toolbar's items and of an open menu's items,
// closes a menu through its title's default action, and gets an error (never a crash) from an
// object it still holds after the object's bar or menu is gone, and hears the menu's start, its
// popup's start and end, and the menu's end. Without the accessibility library the window's object
// request gets the default answer and no object is made.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "classlib/win32/SystemLibrary.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "toolbars/TBAcc.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/TBAccWin.h"
#include "toolbars/win32/WindowsPlatform.h"

using namespace mosaro;
using mosaro::testing::PumpUntil;

namespace {

// --- The client's side --------------------------------------------------------------------------

using TAccessibleObjectFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// What a client holds: a reference released when it goes.
template <typename T>
class Ref {
public:
    // An empty Ref holds null, and Reset and the destructor then do nothing, so a failed lookup
    // can simply return {}.
    Ref() = default;
    // Takes over one reference the caller already owns, such as the out-parameter of
    // QueryInterface; it adds none, so each wrapped pointer is released exactly once.
    explicit Ref(T* p) : p_(p) {}
    // Copies are deleted because two of them would each Release the one reference they share.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    // The source is left null so only the new owner releases the pointer.
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Ref& operator=(Ref&& o) noexcept {
        // Without the self-check, Reset would release the pointer and then store the same, now
        // released, pointer back.
        if (this != &o) {
            // The reference held so far is given up before the other one is taken over.
            Reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Reset(); }
    // Nulling after Release makes a second Reset, or the destructor after a Reset, do nothing.
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Child ids are passed to IAccessible as VT_I4 variants; this one owns nothing, so it needs no
// VariantClear.
VARIANT Int(long v) {
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_I4;
    r.lVal = v;
    return r;
}
// CHILDID_SELF as the child id asks about the object itself rather than one of its children.
const VARIANT kSelf = Int(CHILDID_SELF);

// Asks the window for its client object, which the system gets by sending the window WM_GETOBJECT;
// a missing function or a failed call gives an empty Ref.
Ref<IAccessible> FromWindow(HWND wnd) {
    // The function is looked up in oleacc.dll once, on the first call, and the pointer is reused
    // by every later call.
    static const auto fromWindow = reinterpret_cast<TAccessibleObjectFromWindow>(reinterpret_cast<void*>(
        GetProcAddress(LoadSystemLibrary(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    void* obj = nullptr;
    // OBJID_CLIENT is a negative LONG, so it is cast to the DWORD the function's signature takes.
    if (!fromWindow || FAILED(fromWindow(wnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), &obj))) return {};
    return Ref<IAccessible>(static_cast<IAccessible*>(obj));
}

// Consumes the caller's IDispatch reference: d is always released, and only the IAccessible
// reference from QueryInterface is kept. Callers must not release d again; null gives an empty
// Ref.
Ref<IAccessible> AsAccessible(IDispatch* d) {
    if (!d) return {};
    void* acc = nullptr;
    const HRESULT hr = d->QueryInterface(__uuidof(IAccessible), &acc);
    d->Release();
    return Ref<IAccessible>(SUCCEEDED(hr) ? static_cast<IAccessible*>(acc) : nullptr);
}

// Anything but S_OK gives an empty Ref, including S_FALSE, the answer for a child that has no
// object of its own.
Ref<IAccessible> ChildOf(IAccessible* acc, long n) {
    IDispatch* d = nullptr;
    if (acc->get_accChild(Int(n), &d) != S_OK) return {};
    return AsAccessible(d);
}

// Each UTF-16 unit is cut to one char, so only ASCII text comes through intact. The BSTR is freed
// here, and null gives "".
std::string Narrow(BSTR b) {
    std::string s;
    for (UINT i = 0; b && i < SysStringLen(b); ++i) s += static_cast<char>(b[i]);
    SysFreeString(b);
    return s;
}

// A failed call is reported without stopping the test; b then stays null and the name reads as "".
std::string NameOf(IAccessible* acc) {
    BSTR b = nullptr;
    EXPECT_EQ(acc->get_accName(kSelf, &b), S_OK);
    return Narrow(b);
}

// Roles come back as VT_I4 constants such as ROLE_SYSTEM_MENUBAR; both checks are non-fatal.
long RoleOf(IAccessible* acc) {
    VARIANT v;
    EXPECT_EQ(acc->get_accRole(kSelf, &v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    return v.lVal;
}

long StateOf(IAccessible* acc) {
    VARIANT v;
    EXPECT_EQ(acc->get_accState(kSelf, &v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    return v.lVal;
}

// Starts at -1 so that a call which writes nothing cannot pass for a real count.
long ChildCountOf(IAccessible* acc) {
    long n = -1;
    EXPECT_EQ(acc->get_accChildCount(&n), S_OK);
    return n;
}

// Keeps only visible windows of the toolbar popup class and returns TRUE so enumeration goes on to
// the thread's last window. A class name longer than the buffer is cut off and does not match.
BOOL CALLBACK CollectPopups(HWND wnd, LPARAM param) {
    char name[64];
    if (GetClassNameA(wnd, name, sizeof(name)) && lstrcmpA(name, "MosaroTBPopupWindow") == 0 && IsWindowVisible(wnd))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}
// Only this thread's windows are searched, the thread the tests build their menus on.
std::vector<HWND> Popups() {
    std::vector<HWND> all;
    EnumThreadWindows(GetCurrentThreadId(), CollectPopups, reinterpret_cast<LPARAM>(&all));
    return all;
}

// The system's platform, but without the accessibility library.
class NoLibrary : public ITBAccPlatform {
public:
    // Every member but Available is passed on to the system's platform object, so the only
    // difference is that the library reads as missing.
    ITBAccPlatform& sys = WindowsTBAccPlatform();
    // The case at the end relies on this answer to make the window's object request get 0.
    bool Available() override { return false; }
    TTBCustomAccObject* NewViewObject(TTBView& v) override { return sys.NewViewObject(v); }
    TTBCustomAccObject* NewViewerObject(TTBItemViewer& v) override { return sys.NewViewerObject(v); }
    TRect WindowRect(uintptr_t w) override { return sys.WindowRect(w); }
    std::string WindowText(uintptr_t w) override { return sys.WindowText(w); }
    uintptr_t ChildWindowAt(uintptr_t w, TPoint p) override { return sys.ChildWindowAt(w, p); }
    bool WindowUsable(uintptr_t w) override { return sys.WindowUsable(w); }
    bool WindowInActive(uintptr_t w) override { return sys.WindowInActive(w); }
    bool CaptureHeld() override { return sys.CaptureHeld(); }
    std::string AltKeyName() override { return sys.AltKeyName(); }
};

// --- The form -------------------------------------------------------------------------------------

class TBAccWinTest : public mosaro::testing::WindowTest {
protected:
    // Builds a form with one dock holding a menu bar (File with two items, then Game) and, on dock
    // row 1, a toolbar with three buttons. It then shows the form and processes messages so the
    // windows exist and are laid out before a client asks for objects.
    void SetUp() override {
        WindowTest::SetUp();
        // S_OK and S_FALSE both pass; TearDown's CoUninitialize balances this call.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Accessible");
        form->SetBounds(60, 60, 0, 0);
        form->SetClientSize(420, 200);
        top = new TTBDock(form.get());
        top->SetParent(form.get());
        menu = new TTBCustomToolbar(form.get());
        menu->SetMenuBar(true);
        file = Add(menu->Items(), new TTBSubmenuItem(), "&File");
        Add(*file, new TTBItem(), "&Open\tCtrl+O");
        Add(*file, new TTBItem(), "&Close");
        Add(menu->Items(), new TTBSubmenuItem(), "&Game");
        menu->SetCurrentDock(top);
        tools = new TTBCustomToolbar(form.get());
        tools->SetCaption("Tools");
        Add(tools->Items(), new TTBItem(), "&Play");
        // Stop disabled and Loud checked give the unavailable and checked states the first case
        // expects.
        Add(tools->Items(), new TTBItem(), "Stop")->SetEnabled(false);
        Add(tools->Items(), new TTBItem(), "&Loud")->SetChecked(true);
        tools->SetDockRow(1);
        tools->SetCurrentDock(top);
        form->Show();
        SetForegroundWindow(ControlHandle(*form));
        Application().ProcessMessages();
    }
    void FreeWindows() override { form.reset(); }
    // Undoes SetUp in reverse: the base teardown first, then the accessibility library and COM.
    void TearDown() override {
        WindowTest::TearDown();
        FinalizeOleAcc();
        CoUninitialize();
    }
    // The caption is set before the item is added. The item is returned so a setter can be
    // chained, and the "&" in a caption marks the access key that the shortcut checks expect.
    static TTBCustomItem* Add(TTBCustomItem& parent, TTBCustomItem* item, const std::string& caption) {
        item->SetCaption(caption);
        parent.Add(item);
        return item;
    }
    HWND Wnd(TWinControl* c) { return ControlHandle(*c); }

    std::unique_ptr<TForm> form;
    TTBDock* top = nullptr;
    TTBCustomToolbar* menu = nullptr;
    TTBCustomToolbar* tools = nullptr;
    TTBCustomItem* file = nullptr;
};

TEST_F(TBAccWinTest, AClientReadsTheItemsOfAMenuBarAndAToolbar) {
    Ref<IAccessible> bar = FromWindow(Wnd(menu));
    ASSERT_TRUE(bar);
    EXPECT_EQ(RoleOf(bar.Get()), ROLE_SYSTEM_MENUBAR);
    // Two children: File and Game; File's two entries belong to its popup.
    EXPECT_EQ(ChildCountOf(bar.Get()), 2);
    BSTR b = nullptr;
    // The bar's shortcut is the Alt key's name; an item's shortcut is that name plus its access
    // key, so "&File" gives alt + "+f".
    EXPECT_EQ(bar->get_accKeyboardShortcut(kSelf, &b), S_OK);
    const std::string alt = Narrow(b);
    EXPECT_FALSE(alt.empty());
    Ref<IAccessible> fileObj = ChildOf(bar.Get(), 1);
    ASSERT_TRUE(fileObj);
    EXPECT_EQ(NameOf(fileObj.Get()), "File");
    EXPECT_EQ(RoleOf(fileObj.Get()), ROLE_SYSTEM_MENUITEM);
    // The state must be exactly these two bits while the menu is closed.
    EXPECT_EQ(StateOf(fileObj.Get()), STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(fileObj->get_accKeyboardShortcut(kSelf, &b), S_OK);
    EXPECT_EQ(Narrow(b), alt + "+f");
    EXPECT_EQ(fileObj->get_accDefaultAction(kSelf, &b), S_OK);
    // While the menu is closed the title's action is "Open"; once it is open it reads "Close".
    EXPECT_EQ(Narrow(b), "Open");
    // Only integer child ids name children.
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"1");
    IDispatch* d = nullptr;
    // A child id given as a string is refused with E_INVALIDARG, and no object is handed out.
    EXPECT_EQ(bar->get_accChild(text, &d), E_INVALIDARG);
    EXPECT_EQ(d, nullptr);
    // Frees the BSTR that the variant owns.
    VariantClear(&text);
    // The item's parent is the bar's object.
    EXPECT_EQ(fileObj->get_accParent(&d), S_OK);
    // AsAccessible takes over d's reference.
    Ref<IAccessible> parent = AsAccessible(d);
    ASSERT_TRUE(parent);
    EXPECT_EQ(RoleOf(parent.Get()), ROLE_SYSTEM_MENUBAR);

    Ref<IAccessible> toolbar = FromWindow(Wnd(tools));
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(RoleOf(toolbar.Get()), ROLE_SYSTEM_TOOLBAR);
    EXPECT_EQ(NameOf(toolbar.Get()), "Tools");
    ASSERT_EQ(ChildCountOf(toolbar.Get()), 3);
    // Indexed by child id minus one, since child ids start at 1.
    const struct {
        const char* name;
        long state;
    } items[] = {
        {"Play", STATE_SYSTEM_FOCUSABLE},
        {"Stop", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
        {"Loud", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED},
    };
    for (long i = 1; i <= 3; ++i) {
        Ref<IAccessible> item = ChildOf(toolbar.Get(), i);
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(NameOf(item.Get()), items[i - 1].name);
        EXPECT_EQ(RoleOf(item.Get()), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(StateOf(item.Get()), items[i - 1].state) << items[i - 1].name;
    }
    // Where the third item is, and what lies under its middle.
    Ref<IAccessible> loud = ChildOf(toolbar.Get(), 3);
    long x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(loud->accLocation(&x, &y, &w, &h, kSelf), S_OK);
    // Viewers uses a zero-based index, so Viewers(2) is child id 3. Its bounds are in the
    // toolbar's client coordinates and are moved to the screen by adding the client origin.
    const TRect bounds = tools->View().Viewers(2)->BoundsRect;
    POINT origin{0, 0};
    ClientToScreen(Wnd(tools), &origin);
    // Both sides are compared as left, top, width, height, the form accLocation returns.
    EXPECT_EQ((TRect{x, y, w, h}), (TRect{bounds.Left + origin.x, bounds.Top + origin.y, bounds.Width(), bounds.Height()}));
    VARIANT hit;
    ASSERT_EQ(toolbar->accHitTest(x + w / 2, y + h / 2, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    Ref<IAccessible> under = AsAccessible(hit.pdispVal);
    // Hit-testing must hand back the very same object as get_accChild, not an equal copy.
    EXPECT_EQ(under.Get(), loud.Get());
    // The bar's own parent is its window's standard object.
    EXPECT_EQ(toolbar->get_accParent(&d), S_OK);
    ASSERT_NE(d, nullptr);
    // This reference is not wrapped, so it is released by hand.
    d->Release();
}

TEST_F(TBAccWinTest, AnObjectHeldAfterItsBarIsFreedAnswersWithAnError) {
    Ref<IAccessible> item;
    Ref<IAccessible> toolbar = FromWindow(Wnd(tools));
    ASSERT_TRUE(toolbar);
    item = ChildOf(toolbar.Get(), 1);
    ASSERT_TRUE(item);
    // At least one item object must exist before the bar goes, so the later checks test an
    // orphaned object.
    EXPECT_GT(TTBItemViewerAccObject::LiveCount(), 0);
    delete tools;
    tools = nullptr;
    Application().ProcessMessages();
    BSTR b = nullptr;
    VARIANT v;
    long n = 0;
    // E_FAIL leaves b null, so nothing needs to be freed.
    EXPECT_EQ(item->get_accName(kSelf, &b), E_FAIL);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(item->get_accState(kSelf, &v), E_FAIL);
    EXPECT_EQ(item->accDoDefaultAction(kSelf), E_FAIL);
    EXPECT_EQ(toolbar->get_accChildCount(&n), E_FAIL);
    EXPECT_EQ(toolbar->accHitTest(0, 0, &v), E_FAIL);
    item.Reset();
    toolbar.Reset();
    // Once the client lets go of its last references, no item object is left alive.
    EXPECT_EQ(TTBItemViewerAccObject::LiveCount(), 0);
}

TEST_F(TBAccWinTest, AnOpenMenuIsReadAndItsTitleClosesIt) {
    Ref<IAccessible> bar = FromWindow(Wnd(menu));
    ASSERT_TRUE(bar);
    Ref<IAccessible> fileObj = ChildOf(bar.Get(), 1);
    ASSERT_TRUE(fileObj);
    Ref<IAccessible> open;  // held past the menu's end
    // The title's default action opens the menu from the click queue, after the call.
    ASSERT_EQ(fileObj->accDoDefaultAction(kSelf), S_OK);
    EXPECT_TRUE(Popups().empty());
    mosaro::testing::TTimedSteps steps(300);
    steps.Start({
        [&] {
            // Returning false retries the step later; it runs on until exactly one popup is
            // visible.
            if (Popups().size() != 1) return false;
            Ref<IAccessible> popup = FromWindow(Popups()[0]);
            EXPECT_TRUE(popup);
            // A failed lookup still returns true, so the steps finish and the pump does not wait
            // forever.
            if (!popup) return true;
            EXPECT_EQ(RoleOf(popup.Get()), ROLE_SYSTEM_MENUPOPUP);
            EXPECT_EQ(NameOf(popup.Get()), "File");
            EXPECT_EQ(ChildCountOf(popup.Get()), 2);
            open = ChildOf(popup.Get(), 1);
            EXPECT_TRUE(open);
            if (!open) return true;
            EXPECT_EQ(NameOf(open.Get()), "Open\tCtrl+O");
            EXPECT_EQ(RoleOf(open.Get()), ROLE_SYSTEM_MENUITEM);
            BSTR b = nullptr;
            EXPECT_EQ(open->get_accKeyboardShortcut(kSelf, &b), S_OK);
            // Inside a popup the shortcut is the bare access key, with no Alt prefix as on the
            // bar.
            EXPECT_EQ(Narrow(b), "o");
            // The open title: its submenu is its child, and its action now closes it.
            EXPECT_EQ(ChildCountOf(fileObj.Get()), 1);
            EXPECT_EQ(fileObj->get_accDefaultAction(kSelf, &b), S_OK);
            EXPECT_EQ(Narrow(b), "Close");
            EXPECT_TRUE(StateOf(fileObj.Get()) & STATE_SYSTEM_HOTTRACKED);
            EXPECT_EQ(fileObj->accDoDefaultAction(kSelf), S_OK);
            return true;
        },
    });
    // Pumps until the step has run and the menu bar has left its modal state, the sign that the
    // menu has closed.
    PumpUntil([&] { return steps.Done() && !(menu->View().State & vsModal); });
    steps.Stop();
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(menu->View().State & vsModal);
    ASSERT_TRUE(open);
    BSTR b = nullptr;
    // The item's object outlived its menu, and now every request to it fails.
    EXPECT_EQ(open->get_accName(kSelf, &b), E_FAIL);
    VARIANT v;
    EXPECT_EQ(open->get_accState(kSelf, &v), E_FAIL);
}

// What a tool listening to the system's events hears while a menu opens and closes.
std::vector<DWORD> g_events;
HWND g_eventWindow = nullptr;
void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND wnd, LONG object, LONG, DWORD, DWORD) {
    // Only events about client objects are recorded, so events for any other object id are left
    // out of the list.
    if (object != OBJID_CLIENT) return;
    if (event == EVENT_SYSTEM_MENUSTART || event == EVENT_SYSTEM_MENUEND) g_eventWindow = wnd;
    g_events.push_back(event);
}

TEST_F(TBAccWinTest, ListenersHearTheMenuStartItsPopupAndItsEnd) {
    g_events.clear();
    g_eventWindow = nullptr;
    // In context: the popup's end is told while its window is still there.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPEND, GetModuleHandleW(nullptr),
                                         RecordEvent, GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    Ref<IAccessible> bar = FromWindow(Wnd(menu));
    ASSERT_TRUE(bar);
    Ref<IAccessible> fileObj = ChildOf(bar.Get(), 1);
    ASSERT_TRUE(fileObj);
    ASSERT_EQ(fileObj->accDoDefaultAction(kSelf), S_OK);
    mosaro::testing::TTimedSteps steps(300);
    steps.Start({
        [&] {
            if (Popups().size() != 1) return false;
            // A second default action on the open title closes the menu.
            EXPECT_EQ(fileObj->accDoDefaultAction(kSelf), S_OK);  // closes it again
            return true;
        },
    });
    PumpUntil([&] { return steps.Done() && !(menu->View().State & vsModal); });
    steps.Stop();
    // The menu-end event may arrive after the modal state has cleared, so pumping goes on until it
    // is the last one heard.
    PumpUntil([] { return !g_events.empty() && g_events.back() == EVENT_SYSTEM_MENUEND; });
    UnhookWinEvent(hook);
    // Exactly four events, once each, in this order.
    EXPECT_EQ(g_events, (std::vector<DWORD>{EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPSTART,
                                            EVENT_SYSTEM_MENUPOPUPEND, EVENT_SYSTEM_MENUEND}));
}

// A control on a toolbar: asked for as a child it is the control's window's standard object;
// reached by first- and last-child navigation it is the item's own object (whose role says it is
// the toolbar's client part).
TEST_F(TBAccWinTest, NavigationReachesAControlItemsOwnObject) {
    auto* box = new TEdit(form.get());
    box->SetBounds(0, 0, 60, 20);
    // Placing an edit on the toolbar adds a fourth child.
    box->SetParent(tools);
    Application().ProcessMessages();
    Ref<IAccessible> toolbar = FromWindow(Wnd(tools));
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(ChildCountOf(toolbar.Get()), 4);
    Ref<IAccessible> asChild = ChildOf(toolbar.Get(), 4);
    ASSERT_TRUE(asChild);
    VARIANT to;
    VariantInit(&to);
    ASSERT_EQ(toolbar->accNavigate(NAVDIR_LASTCHILD, kSelf, &to), S_OK);
    ASSERT_EQ(to.vt, VT_DISPATCH);
    Ref<IAccessible> last = AsAccessible(to.pdispVal);
    ASSERT_TRUE(last);
    // Navigation gives an object of its own, not the window object that get_accChild returns for
    // the same child.
    EXPECT_NE(last.Get(), asChild.Get());
    EXPECT_EQ(RoleOf(last.Get()), ROLE_SYSTEM_CLIENT);
    long x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(last->accLocation(&x, &y, &w, &h, kSelf), S_OK);
    RECT boxRect{};
    GetWindowRect(Wnd(box), &boxRect);
    // Here the rectangle is built from right and bottom, as GetWindowRect gives its screen
    // rectangle.
    EXPECT_EQ((TRect{x, y, x + w, y + h}), (TRect{boxRect.left, boxRect.top, boxRect.right, boxRect.bottom}));
    // The first child is still the first item's object.
    ASSERT_EQ(toolbar->accNavigate(NAVDIR_FIRSTCHILD, kSelf, &to), S_OK);
    ASSERT_EQ(to.vt, VT_DISPATCH);
    Ref<IAccessible> first = AsAccessible(to.pdispVal);
    ASSERT_TRUE(first);
    EXPECT_EQ(NameOf(first.Get()), "Play");
}

// COM is readied for the objects when the program starts (the platform's installer), not inside a
// client's first request; each case runs on a thread of its own, which starts without COM.
TEST(TBAccStartWin, ComIsReadiedAtStartUpNotByTheFirstRequest) {
    // Runs step on a new thread and then probes COM there. S_OK means step left COM uninitialized
    // on that thread, and S_FALSE means step initialized it.
    const auto comAfter = [](const std::function<void()>& step) {
        HRESULT hr = E_FAIL;
        std::thread thread([&] {
            FinalizeOleAcc();  // the library is bound again by the next request
            step();
            hr = CoInitialize(nullptr);  // S_FALSE: already there
            CoUninitialize();
            FinalizeOleAcc();
        });
        thread.join();
        return hr;
    };
    // Binding the library alone leaves COM untouched.
    EXPECT_EQ(comAfter([] { EXPECT_TRUE(InitializeOleAcc()); }), S_OK);
    // The platform installer does initialize COM on the calling thread.
    EXPECT_EQ(comAfter([] { InstallToolbarsWindowsPlatform(); }), S_FALSE);
}

TEST_F(TBAccWinTest, WithoutTheLibraryTheRequestGetsTheDefaultAnswer) {
    NoLibrary none;
    // Installs the platform without the library through SetTBAccPlatform for this case.
    mosaro::testing::ScopedInstall<ITBAccPlatform> install{&SetTBAccPlatform, none};
    // The toolbar answers 0, the default, instead of an object.
    EXPECT_EQ(SendMessageW(Wnd(tools), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    EXPECT_EQ(SendMessageW(Wnd(menu), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    // No view or item objects were made for either request.
    EXPECT_EQ(TTBViewAccObject::LiveCount(), 0);
    EXPECT_EQ(TTBItemViewerAccObject::LiveCount(), 0);
}

}  // namespace
