// Accessibility objects: what screen readers and other assistive tools see of toolbars, menu bars
// and popups. Each view answers for its window's client area with one object, each item viewer
// with one child object. A view or viewer makes its object on first request and keeps one
// reference; when it goes it tells the object (which from then on answers E_FAIL) and lets go, so
// a client that still holds an object never reaches freed memory.
//
// The answers are worked out here, in plain types; the Windows side wraps each object in the
// system's accessibility interface, binds the accessibility library at run time and answers the
// window's object request. Without that library no object is ever made.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Types.h"

namespace mosaro {

class TTBView;
class TTBItemViewer;
class TTBCustomAccObject;

// The results the objects answer with (the system's own values).
using TTBAccResult = int32_t;
inline constexpr TTBAccResult kTBAccOk = 0;
inline constexpr TTBAccResult kTBAccFalse = 1;
inline constexpr TTBAccResult kTBAccNotImpl = static_cast<TTBAccResult>(0x80004001u);
inline constexpr TTBAccResult kTBAccFail = static_cast<TTBAccResult>(0x80004005u);
inline constexpr TTBAccResult kTBAccUnexpected = static_cast<TTBAccResult>(0x8000FFFFu);
inline constexpr TTBAccResult kTBAccInvalidArg = static_cast<TTBAccResult>(0x80070057u);
inline constexpr TTBAccResult kTBAccMemberNotFound = static_cast<TTBAccResult>(0x80020003u);

// Roles of the views' objects.
inline constexpr int kTBAccRoleMenuBar = 2;
inline constexpr int kTBAccRoleMenuPopup = 11;
inline constexpr int kTBAccRoleToolbar = 22;

// State bits of an item's object.
enum TTBAccState : uint32_t {
    tbasUnavailable = 0x01,
    tbasFocused = 0x04,
    tbasPressed = 0x08,
    tbasChecked = 0x10,
    tbasHotTracked = 0x80,
    tbasInvisible = 0x8000,
    tbasFocusable = 0x100000,
    tbasHasPopup = 0x40000000,
};

enum TTBAccNavDir : int32_t {
    tbanUp = 1,
    tbanDown = 2,
    tbanLeft = 3,
    tbanRight = 4,
    tbanNext = 5,
    tbanPrevious = 6,
    tbanFirstChild = 7,
    tbanLastChild = 8,
};

inline constexpr int32_t kTBAccChildSelf = 0;
inline constexpr uint32_t kTBAccSelTakeFocus = 1;

// A child argument as a client passes it: only a 4-byte integer is a child id.
struct TTBAccChildArg {
    bool IsInteger = true;
    int32_t Id = kTBAccChildSelf;
};

// An object-valued answer: nothing, the asked object itself (a child id), one of the program's
// objects, or the system's standard object of a window.
struct TTBAccRef {
    enum TKind : uint8_t { None, Self, Object, Window };
    TKind Kind = None;
    TTBCustomAccObject* Obj = nullptr;  // not referenced; valid until the next message
    uintptr_t Wnd = 0;
};

// What the objects ask of the platform about windows. Installed at start-up: the Windows side
// binds the accessibility library; the headless one has nothing available.
class ITBAccPlatform {
public:
    virtual ~ITBAccPlatform() = default;
    // Whether the accessibility library is there (objects are made only then).
    virtual bool Available() = 0;
    // Makes the object of a view or viewer with one reference (the platform's wrapper).
    virtual TTBCustomAccObject* NewViewObject(TTBView& view) = 0;
    virtual TTBCustomAccObject* NewViewerObject(TTBItemViewer& viewer) = 0;
    // The window's rectangle on the screen.
    virtual TRect WindowRect(uintptr_t wnd) = 0;
    virtual std::string WindowText(uintptr_t wnd) = 0;
    // A child window of Wnd under the screen point (0 when none, or Wnd itself).
    virtual uintptr_t ChildWindowAt(uintptr_t wnd, TPoint screen) = 0;
    // Visible, with it and all its parents enabled.
    virtual bool WindowUsable(uintptr_t wnd) = 0;
    // The active window, or a child of it.
    virtual bool WindowInActive(uintptr_t wnd) = 0;
    // Some window holds the mouse capture.
    virtual bool CaptureHeld() = 0;
    // The keyboard's name of the Alt key ("Alt" when it has none).
    virtual std::string AltKeyName() = 0;
};
// The platform in use: the one installed last, else the headless one.
ITBAccPlatform& TBAccPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBAccPlatform* SetTBAccPlatform(ITBAccPlatform* platform);
// Without an accessibility library: no object is ever made.
ITBAccPlatform& HeadlessTBAccPlatform();

// --- Objects -----------------------------------------------------------------------------------

// Every object of the process is in one list (guarded, as clients release at any time); the
// platform's wrapper counts the references.
class TTBCustomAccObject {
public:
    TTBCustomAccObject(const TTBCustomAccObject&) = delete;
    TTBCustomAccObject& operator=(const TTBCustomAccObject&) = delete;

    uint32_t AddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Frees the object with the last reference; returns the references left.
    uint32_t Release();
    // A reference unless the object is already on its way out (for walks of the live list).
    bool TryAddRef();
    // The view or viewer is going: the object stops answering.
    virtual void ClientIsDestroying() = 0;
    // The platform's interface of the object (Windows: its IAccessible); nil natively.
    virtual void* Interface() { return nullptr; }

    // The answers, by the members of the system's interface. Arguments that name a child are
    // checked first (only the object itself may be named); an object whose view or viewer is gone
    // answers E_FAIL.
    virtual TTBAccResult Parent(TTBAccRef& out) = 0;
    virtual TTBAccResult ChildCount(int32_t& out) = 0;
    virtual TTBAccResult Child(const TTBAccChildArg& child, TTBAccRef& out) = 0;
    virtual TTBAccResult Name(const TTBAccChildArg& child, std::string& out) = 0;
    virtual TTBAccResult Value(const TTBAccChildArg& child, std::string& out) = 0;
    // Description, help and help topic: nothing to tell.
    TTBAccResult NothingToTell(const TTBAccChildArg& child, std::string& out);
    virtual TTBAccResult Role(const TTBAccChildArg& child, int32_t& out) = 0;
    virtual TTBAccResult State(const TTBAccChildArg& child, uint32_t& out) = 0;
    virtual TTBAccResult KeyboardShortcut(const TTBAccChildArg& child, std::string& out) = 0;
    virtual TTBAccResult Focus(TTBAccRef& out) = 0;
    TTBAccResult Selection(TTBAccRef& out);
    virtual TTBAccResult DefaultAction(const TTBAccChildArg& child, std::string& out) = 0;
    virtual TTBAccResult Select(uint32_t flags, const TTBAccChildArg& child) = 0;
    // Left, top, width and height on the screen.
    virtual TTBAccResult Location(const TTBAccChildArg& child, TRect& out) = 0;
    virtual TTBAccResult Navigate(int32_t dir, const TTBAccChildArg& start, TTBAccRef& out) = 0;
    virtual TTBAccResult HitTest(TPoint screen, TTBAccRef& out) = 0;
    virtual TTBAccResult DoDefaultAction(const TTBAccChildArg& child) = 0;
    // Names and values cannot be set.
    TTBAccResult SetName(const TTBAccChildArg&) { return kTBAccFalse; }
    TTBAccResult SetValue(const TTBAccChildArg&) { return kTBAccFalse; }

    // Calls Fn for every live object (the list is held meanwhile: Fn must not free objects).
    static void ForEachLive(const std::function<void(TTBCustomAccObject&)>& fn);

protected:
    TTBCustomAccObject();
    virtual ~TTBCustomAccObject();
    // Whether the view or viewer is still there.
    virtual bool Connected() const = 0;
    // The child check, then the connection check.
    TTBAccResult CheckVarChild(const TTBAccChildArg& child) const;

private:
    std::atomic<uint32_t> refs_{1};
    TTBCustomAccObject* prev_ = nullptr;
    TTBCustomAccObject* next_ = nullptr;
};

// The client area of one view (a toolbar, a menu bar or a popup).
class TTBViewAccObject : public TTBCustomAccObject {
public:
    explicit TTBViewAccObject(TTBView& view);
    ~TTBViewAccObject() override;
    TTBView* View() const { return view_; }
    void ClientIsDestroying() override { view_ = nullptr; }

    TTBAccResult Parent(TTBAccRef& out) override;
    TTBAccResult ChildCount(int32_t& out) override;
    TTBAccResult Child(const TTBAccChildArg& child, TTBAccRef& out) override;
    TTBAccResult Name(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Value(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Role(const TTBAccChildArg& child, int32_t& out) override;
    TTBAccResult State(const TTBAccChildArg& child, uint32_t& out) override;
    TTBAccResult KeyboardShortcut(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Focus(TTBAccRef& out) override;
    TTBAccResult DefaultAction(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Select(uint32_t flags, const TTBAccChildArg& child) override;
    TTBAccResult Location(const TTBAccChildArg& child, TRect& out) override;
    TTBAccResult Navigate(int32_t dir, const TTBAccChildArg& start, TTBAccRef& out) override;
    TTBAccResult HitTest(TPoint screen, TTBAccRef& out) override;
    TTBAccResult DoDefaultAction(const TTBAccChildArg& child) override;

    // Live objects of this class in the process.
    static int LiveCount();

protected:
    bool Connected() const override { return view_ != nullptr; }

private:
    uintptr_t Wnd() const;
    TTBView* view_;
};

// One item viewer.
class TTBItemViewerAccObject : public TTBCustomAccObject {
public:
    explicit TTBItemViewerAccObject(TTBItemViewer& viewer);
    ~TTBItemViewerAccObject() override;
    TTBItemViewer* Viewer() const { return viewer_; }
    void ClientIsDestroying() override { viewer_ = nullptr; }

    TTBAccResult Parent(TTBAccRef& out) override;
    TTBAccResult ChildCount(int32_t& out) override;
    TTBAccResult Child(const TTBAccChildArg& child, TTBAccRef& out) override;
    TTBAccResult Name(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Value(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Role(const TTBAccChildArg& child, int32_t& out) override;
    TTBAccResult State(const TTBAccChildArg& child, uint32_t& out) override;
    TTBAccResult KeyboardShortcut(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Focus(TTBAccRef& out) override;
    TTBAccResult DefaultAction(const TTBAccChildArg& child, std::string& out) override;
    TTBAccResult Select(uint32_t flags, const TTBAccChildArg& child) override;
    TTBAccResult Location(const TTBAccChildArg& child, TRect& out) override;
    TTBAccResult Navigate(int32_t dir, const TTBAccChildArg& start, TTBAccRef& out) override;
    TTBAccResult HitTest(TPoint screen, TTBAccRef& out) override;
    TTBAccResult DoDefaultAction(const TTBAccChildArg& child) override;

    static int LiveCount();

protected:
    bool Connected() const override { return viewer_ != nullptr; }

private:
    // The view's submenu chain is open at this viewer.
    bool SubmenuOpen() const;
    TTBItemViewer* viewer_;
};

// A view or viewer is going: its object (when it made one) stops answering and is let go.
void TBAccClientGoing(TTBCustomAccObject*& obj);

// --- What views and viewers ask --------------------------------------------------------------

// The viewer can be reached: its view's window is visible, enabled with its parents, and the view
// is in its menu loop or its window is (in) the active window.
bool TBAccViewerAvailable(const TTBItemViewer& viewer);
// Accessible-visible, enabled, selectable and available.
bool TBAccViewerActionable(const TTBItemViewer& viewer);
// The position (1-based) of a viewer among its view's accessible-visible viewers; 0 when hidden.
int TBAccChildNumber(const TTBItemViewer& viewer);

}  // namespace mosaro
