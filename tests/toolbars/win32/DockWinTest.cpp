// Docks and dockable windows on real windows, driven by the system's input queue: a bar dragged
// from the top dock of a form into the bottom one and out to float, floated by a double-click on
// its handle and docked again by one on its caption (always the same window), Escape and a
// cancelled capture putting a dragged bar back, the docked close button asking OnCloseQuery, a
// hidden bar shrinking its dock to nothing, a floating frame's place in the z-order and its
// activation, a frame on top of all forms outliving its form, the pointer's shapes through a
// drag, and the frame's own sizing corners. With MOSARO_SHOTS set, the
// docked and the floating bar are written there as BMP files.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/FreeWatch.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/TimedSteps.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/toolbars/RecordingDockWindows.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/ToolWindow.h"

using namespace mosaro;
using mosaro::testing::Drag;
using mosaro::testing::DoubleClick;
using mosaro::testing::Key;
using mosaro::testing::MoveTo;
using mosaro::testing::On;
using mosaro::testing::Press;
using mosaro::testing::PumpUntil;
using mosaro::testing::Release;
using mosaro::testing::TTestBar;
using mosaro::testing::WaitForMouseRelease;
using mosaro::testing::WriteScreenShot;

namespace {

// --- The test form ----------------------------------------------------------------------------------

// A 400 by 300 form at (100, 100) with a top and a bottom dock and a 90 by 22 bar in the top dock.
class DockWinTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<TForm>();
        form->SetBorderStyle(bsSingle);
        form->SetCaption("Docks");
        form->SetBounds(100, 100, 0, 0);
        form->SetClientSize(400, 300);
        top = new TTBDock(form.get());
        top->SetParent(form.get());
        top->SetBoundLines(blTop | blBottom);
        bottom = new TTBDock(form.get());
        bottom->SetPosition(dpBottom);
        bottom->SetParent(form.get());
        bar = new TTestBar(form.get(), 90, 22);
        bar->SetCaption("Tools");
        bar->SetColor(0x00C08040);
        bar->SetCurrentDock(top);
        form->Show();
        Application().ProcessMessages();
        wnd = ControlHandle(*bar);
        Application().OnException = [this](TObject*, const std::exception& e) { errors.push_back(e.what()); };
    }
    void FreeWindows() override {
        Application().OnException = nullptr;
        form.reset();
    }
    static POINT OnControl(TControl& c, int x, int y) {
        const TRect r = ScreenBounds(c);
        return {r.Left + x, r.Top + y};
    }

    std::unique_ptr<TForm> form;
    TTBDock* top = nullptr;
    TTBDock* bottom = nullptr;
    TTestBar* bar = nullptr;
    HWND wnd = nullptr;
    std::vector<std::string> errors;
};

TEST_F(DockWinTest, TopAndBottomDocksOnAForm) {
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 28}));  // a row of 26 and two bound lines
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 300, 400, 300}));
    RECT client;
    GetClientRect(wnd, &client);
    EXPECT_EQ(client.right, 90);
    EXPECT_EQ(client.bottom, 22);
    RECT dockClient;
    GetClientRect(ControlHandle(*top), &dockClient);
    EXPECT_EQ(dockClient.bottom, 26);
    EXPECT_EQ(GetParent(wnd), ControlHandle(*top));
    // Over the handle the pointer is the four-way move cursor.
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(On(wnd, 4, 10).x, On(wnd, 4, 10).y)), HTBORDER);
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(On(wnd, 30, 10).x, On(wnd, 30, 10).y)), HTCLIENT);
    RECT frame;
    GetWindowRect(ControlHandle(*form), &frame);
    WriteScreenShot(frame, "dock_docked");
}

TEST_F(DockWinTest, DraggedToTheBottomDockThenFloatedAndDockedBackKeepingTheWindow) {
    Drag(On(wnd, 4, 10), {OnControl(*form, 150, 150), OnControl(*bottom, 20, -8)});
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(ControlHandle(*bar), wnd);
    EXPECT_EQ(GetParent(wnd), ControlHandle(*bottom));
    EXPECT_EQ(top->Height(), 2);  // the bound lines only
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 274, 400, 300}));

    // A double-click on the handle floats it where it is.
    const POINT handle = On(wnd, 4, 10);
    MoveTo(handle);
    DoubleClick();
    ASSERT_TRUE(PumpUntil([this] { return bar->Floating(); }));
    TTBFloatingWindowParent* frame = bar->FloatParent();
    HWND frameWnd = ControlHandle(*frame);
    EXPECT_EQ(ControlHandle(*bar), wnd);
    EXPECT_EQ(GetParent(wnd), frameWnd);
    EXPECT_TRUE(IsWindowVisible(frameWnd));
    EXPECT_TRUE(GetWindowLongW(frameWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(frameWnd, GW_OWNER), ControlHandle(*form));
    EXPECT_EQ(bottom->Height(), 0);
    RECT client;
    GetClientRect(frameWnd, &client);
    EXPECT_EQ(client.right, 90);
    EXPECT_EQ(client.bottom, 22);
    char name[64];
    GetWindowTextA(frameWnd, name, sizeof(name));
    EXPECT_STREQ(name, "Tools");
    RECT fr;
    GetWindowRect(frameWnd, &fr);
    Application().ProcessMessages();
    UpdateWindow(frameWnd);
    WriteScreenShot(fr, "dock_floating");

    // A double-click on its caption docks it back into its last dock.
    RECT wr;
    GetWindowRect(wnd, &wr);
    MoveTo({(fr.left + fr.right) / 2, (fr.top + wr.top) / 2});
    DoubleClick();
    ASSERT_TRUE(PumpUntil([this] { return bar->Docked(); }));
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(ControlHandle(*bar), wnd);
    EXPECT_TRUE(PumpUntil([frameWnd] { return !IsWindow(frameWnd); }));  // the frame went
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockWinTest, DraggedOutToFloatAndIntoTheTopDockAgain) {
    Drag(On(wnd, 4, 10), {OnControl(*form, 150, 120), OnControl(*form, 200, 150)});
    ASSERT_TRUE(bar->Floating());
    EXPECT_EQ(top->Height(), 2);
    HWND frameWnd = ControlHandle(*bar->FloatParent());
    RECT fr, wr;
    GetWindowRect(frameWnd, &fr);
    GetWindowRect(wnd, &wr);
    // The caption drags the frame; onto the (empty, thin) top dock the bar docks again.
    Drag({fr.left + 20, (fr.top + wr.top) / 2}, {OnControl(*form, 100, 60), OnControl(*top, 30, 1)});
    ASSERT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(ControlHandle(*bar), wnd);
    EXPECT_EQ(top->Height(), 28);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockWinTest, EscapePutsADraggedBarBack) {
    auto* other = new TTestBar(form.get(), 90, 22);
    other->SetDockPos(200);
    other->SetCurrentDock(top);
    const TRect before = bar->BoundsRect();
    MoveTo(On(wnd, 4, 10));
    Press();
    MoveTo(OnControl(*form, 150, 150));
    MoveTo(OnControl(*bottom, 20, -8));
    Key(VK_ESCAPE, false);
    Key(VK_ESCAPE, true);
    MoveTo(OnControl(*form, 300, 200));
    Release();
    WaitForMouseRelease();
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->BoundsRect(), before);
    EXPECT_EQ(other->Left(), 200);
    EXPECT_EQ(bottom->Height(), 0);
    EXPECT_EQ(bar->FloatParent(), nullptr);
    EXPECT_EQ(ControlHandle(*bar), wnd);
}

TEST_F(DockWinTest, ACancelledCaptureEndsTheDragWithTheBarBack) {
    // Once the bar is over the bottom dock, somebody (a dialog coming up) cancels the mouse mode.
    bool inLoop = false;
    bottom->OnRequestDock = [&](TObject*, TTBCustomDockableWindow*, bool&) {
        if (inLoop) return;
        Application().PostCall([&] {
            inLoop = GetCapture() == wnd;
            SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
        });
    };
    Drag(On(wnd, 4, 10), {OnControl(*form, 150, 150), OnControl(*bottom, 20, -8), OnControl(*bottom, 30, -8)});
    EXPECT_TRUE(inLoop);
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 100, 26}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DockWinTest, AnExceptionInTheDragEndsItWithTheBarBack) {
    bottom->OnRequestDock = [](TObject*, TTBCustomDockableWindow*, bool&) { throw std::runtime_error("refused"); };
    Drag(On(wnd, 4, 10), {OnControl(*form, 150, 150), OnControl(*bottom, 20, -8), OnControl(*bottom, 25, -8)});
    EXPECT_EQ(errors, std::vector<std::string>{"refused"});
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 100, 26}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(bar->FloatParent(), nullptr);
    EXPECT_FALSE(bar->Dragging());
}

// The dock prints itself into another DC: its bound lines, its background and the bar on it with
// the bar's frame and content.
TEST_F(DockWinTest, ADockPrintsItsLinesAndTheBarsOnIt) {
    const int w = top->Width(), h = top->Height();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF unpainted = RGB(255, 0, 255);
    HBRUSH fill = CreateSolidBrush(unpainted);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    SendMessageW(ControlHandle(*top), WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    GdiFlush();
    auto at = [&](int x, int y) {
        const uint32_t p = static_cast<const uint32_t*>(bits)[y * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    EXPECT_EQ(at(w - 5, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(w - 5, h - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(w - 5, h / 2), GetSysColor(COLOR_BTNFACE));  // the dock's background beside the bar
    RECT barRect;
    GetWindowRect(wnd, &barRect);
    POINT origin{0, 0};
    MapWindowPoints(ControlHandle(*top), nullptr, &origin, 1);
    RECT dockWindow;
    GetWindowRect(ControlHandle(*top), &dockWindow);
    OffsetRect(&barRect, -dockWindow.left, -dockWindow.top);
    RECT barClient;
    GetClientRect(wnd, &barClient);
    POINT clientOrigin{0, 0};
    MapWindowPoints(wnd, nullptr, &clientOrigin, 1);
    const int cx = clientOrigin.x - dockWindow.left + barClient.right / 2;
    const int cy = clientOrigin.y - dockWindow.top + barClient.bottom / 2;
    EXPECT_EQ(at(cx, cy), static_cast<COLORREF>(0x00C08040));  // the bar's own colour
    int missed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) == unpainted) ++missed;
    EXPECT_EQ(missed, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Right clicks ask for context menus: on the docked bar's handle and in its client area (the bar's
// handler), through to the dock when the bar has nothing to show, and on the floating frame's
// caption (the bar's again).
TEST_F(DockWinTest, RightClicksAskTheBarAndItsDockForTheirContextMenus) {
    struct Ask {
        TObject* sender;
        TPoint at;
    };
    std::vector<Ask> asked;
    auto record = [&](TObject* sender, TPoint at, bool& handled) {
        asked.push_back({sender, at});
        handled = true;
    };
    bar->OnContextPopup = record;
    top->OnContextPopup = record;
    auto clientOf = [](HWND w, POINT screen) {
        ScreenToClient(w, &screen);
        return TPoint{screen.x, screen.y};
    };
    // On the handle (the frame), then in the client area.
    const POINT handle = On(wnd, 4, 10);
    SendMessageW(wnd, WM_NCRBUTTONUP, HTBORDER, MAKELPARAM(handle.x, handle.y));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sender, bar);
    EXPECT_EQ(asked[0].at, clientOf(wnd, handle));
    const POINT inside = On(wnd, 40, 12);
    MoveTo(inside);
    mosaro::testing::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    mosaro::testing::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpUntil([&] { return asked.size() == 2; });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].sender, bar);
    EXPECT_EQ(asked[1].at, clientOf(wnd, inside));
    // Without a handler or menu of its own the bar leaves the request to its dock.
    bar->OnContextPopup = nullptr;
    SendMessageW(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(inside.x, inside.y));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].sender, top);
    EXPECT_EQ(asked[2].at, clientOf(ControlHandle(*top), inside));
    // Floating: the frame's caption asks the bar.
    bar->OnContextPopup = record;
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    HWND frame = ControlHandle(*bar->FloatParent());
    RECT fr;
    GetWindowRect(frame, &fr);
    const POINT caption{fr.left + 10, fr.top + 3};
    SendMessageW(frame, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[3].sender, bar);
    EXPECT_EQ(asked[3].at, clientOf(wnd, caption));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockWinTest, TheDockedCloseButtonAsksFirstAndAHiddenBarShrinksItsDock) {
    bar->SetCloseButtonWhenDocked(true);
    Application().ProcessMessages();
    bool allow = false;
    int closes = 0;
    bar->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    bar->OnClose = [&](TObject*) { ++closes; };
    const POINT button = On(wnd, 8, 7);
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(button.x, button.y)), HTCLOSE);
    MoveTo(button);
    Press(), Release();
    WaitForMouseRelease();
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(closes, 0);
    // Pressed on the button but let go elsewhere: nothing.
    allow = true;
    MoveTo(button);
    Press();
    MoveTo(OnControl(*form, 300, 200));
    Release();
    WaitForMouseRelease();
    EXPECT_EQ(closes, 0);
    MoveTo(button);
    Press(), Release();
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(top->Height(), 2);  // the bound lines only
    bar->Show();
    EXPECT_EQ(top->Height(), 28);
}

// The floating caption gains and loses its close button as CloseButton changes, keeping the
// bar's size.
TEST_F(DockWinTest, TheFloatingCaptionFollowsCloseButton) {
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    HWND frameWnd = ControlHandle(*bar->FloatParent());
    auto hasCloseBox = [frameWnd] { return (GetWindowLongW(frameWnd, GWL_STYLE) & WS_SYSMENU) != 0; };
    EXPECT_TRUE(hasCloseBox());
    bar->SetCloseButton(false);
    EXPECT_FALSE(hasCloseBox());
    RECT client;
    GetClientRect(frameWnd, &client);
    EXPECT_EQ(client.right, 90);
    EXPECT_EQ(client.bottom, 22);
    bar->SetCloseButton(true);
    EXPECT_TRUE(hasCloseBox());
}

// The close box of a floating bar whose close handler frees the bar (and runs a modal loop): the
// bar and its frame live through the frame's message and go once it has been handled.
TEST_F(DockWinTest, AFloatingBarFreedByItsCloseBoxGoesAfterTheFramesMessage) {
    bar->SetCurrentDock(nullptr);
    ASSERT_TRUE(bar->Floating());
    TTBFloatingWindowParent* frame = bar->FloatParent();
    HWND frameWnd = ControlHandle(*frame);
    const mosaro::testing::FreeWatch barGone(*bar), frameGone(*frame);
    bool livedThroughTheClose = false;
    int closes = 0;
    bar->OnClose = [&](TObject*) {
        FreeComponent(bar);
        Application().ProcessMessages();
        livedThroughTheClose = !barGone.Gone() && !frameGone.Gone() && IsWindow(frameWnd);
        ++closes;
    };
    // The close box's command carries the pointer's place (the keyboard's does not).
    PostMessageW(frameWnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(200, 200));
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    bar = nullptr;
    Application().ProcessMessages();
    EXPECT_TRUE(livedThroughTheClose);
    EXPECT_TRUE(barGone.Gone());
    EXPECT_TRUE(frameGone.Gone());
    EXPECT_FALSE(IsWindow(frameWnd));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockWinTest, AnOutlineDragMovesOnlyOnRelease) {
    // The outline is drawn on the locked desktop; Wine's desktop lock does nothing, so only the
    // outcome is checked here: the bar stays put while dragged and goes where it was let go.
    bar->SetSmoothDrag(false);
    std::vector<TTBDock*> whileDragged;
    bottom->OnRequestDock = [&](TObject*, TTBCustomDockableWindow*, bool&) { whileDragged.push_back(bar->CurrentDock()); };
    Drag(On(wnd, 4, 10), {OnControl(*form, 150, 150), OnControl(*bottom, 20, -8)});
    ASSERT_FALSE(whileDragged.empty());
    for (TTBDock* d : whileDragged) EXPECT_EQ(d, top);
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(ControlHandle(*bar), wnd);
    EXPECT_EQ(GetCapture(), nullptr);
    // Out to float, then Escape: nothing moves.
    MoveTo(On(wnd, 4, 10));
    Press();
    MoveTo(OnControl(*form, 150, 100));
    Key(VK_ESCAPE, false);
    Key(VK_ESCAPE, true);
    Release();
    WaitForMouseRelease();
    EXPECT_EQ(bar->CurrentDock(), bottom);
    EXPECT_EQ(bar->FloatParent(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockWinTest, AFloatingToolWindowResizesWithinItsLimits) {
    auto* tool = new TTBToolWindow(form.get());
    tool->SetCaption("Tool");
    tool->SetClientAreaWidth(120);
    tool->SetClientAreaHeight(80);
    tool->SetCurrentDock(top);
    tool->SetCurrentDock(nullptr);
    Application().ProcessMessages();
    HWND frameWnd = ControlHandle(*tool->FloatParent());
    RECT fr;
    GetWindowRect(frameWnd, &fr);
    RECT client;
    GetClientRect(frameWnd, &client);
    ASSERT_EQ(client.right, 120);
    ASSERT_EQ(client.bottom, 80);
    const POINT corner{fr.right - 2, fr.bottom - 2};
    ASSERT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    // Far inwards: held at the smallest client size. (The pointer stays over the test's windows:
    // input queued over another program's window would go to that program.)
    Drag(corner, {{corner.x - 30, corner.y - 20}, {corner.x - 150, corner.y - 100}});
    GetClientRect(frameWnd, &client);
    EXPECT_EQ(client.right, 32);
    EXPECT_EQ(client.bottom, 32);
    EXPECT_EQ(tool->ClientAreaWidth(), 32);
    RECT now;
    GetWindowRect(frameWnd, &now);
    EXPECT_EQ(now.left, fr.left);  // the other edges stay
    EXPECT_EQ(now.top, fr.top);
    // Escape while resizing puts the size back.
    const POINT edge{now.right - 2, (now.top + now.bottom) / 2};
    ASSERT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
    MoveTo(edge);
    Press();
    MoveTo({edge.x + 60, edge.y});
    Key(VK_ESCAPE, false);
    Key(VK_ESCAPE, true);
    Release();
    WaitForMouseRelease();
    GetClientRect(frameWnd, &client);
    EXPECT_EQ(client.right, 32);
    EXPECT_TRUE(errors.empty());
}

// A bar whose resize steps can cancel the mouse mode (as a dialog coming up does) or raise; it may
// ask for the pointer to be kept in the work area, and notes the clipping its steps saw and the
// resizes that ended.
class TResizeBar : public TTestBar {
public:
    using TTestBar::TTestBar;
    enum { kNothing, kCancel, kThrow } onTrack = kNothing;
    int tracks = 0;
    int ends = 0;
    bool clips = false;
    RECT clipWhileTracking{};
    void ResizeTrack(TRect& rect, const TRect& original, uint8_t edges) override {
        TTestBar::ResizeTrack(rect, original, edges);
        GetClipCursor(&clipWhileTracking);
        if (++tracks != 1) return;
        if (onTrack == kThrow) throw std::runtime_error("no size");
        if (onTrack == kCancel) Application().PostCall([] { SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0); });
    }
    void ResizeEnd() override { ++ends; }
    bool ResizeClipsCursor() const override { return clips; }
};

// A resizable bar of Form, docked in Dock and then floated in a frame of its own.
TResizeBar* FloatedResizeBar(TForm& form, TTBDock* dock) {
    auto* bar = new TResizeBar(&form, 90, 22);
    bar->SetCaption("Sized");
    bar->SetCurrentDock(dock);
    bar->SetCurrentDock(nullptr);
    Application().ProcessMessages();
    return bar;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// A bar that asks for it keeps the pointer inside the work area while its frame is resized; the
// clipping there was before comes back afterwards, and the resize's end is announced. One that
// does not ask leaves the clipping alone.
TEST_F(DockWinTest, AResizeKeepsThePointerInTheWorkAreaWhenTheBarAsks) {
    TResizeBar* sized = FloatedResizeBar(*form, bottom);
    HWND frameWnd = ControlHandle(*sized->FloatParent());
    RECT fr;
    GetWindowRect(frameWnd, &fr);
    const TRect area = WorkAreaOf({fr.left, fr.top, fr.right, fr.bottom});
    const RECT work{area.Left, area.Top, area.Right, area.Bottom};
    // A clipping of the program's own before the resize, a little short of the work area.
    const RECT before{work.left, work.top, work.right - 1, work.bottom - 1};
    ClipCursor(&before);
    const ScopeExit unclip([] { ClipCursor(nullptr); });
    for (bool clips : {true, false}) {
        SCOPED_TRACE(clips ? "asking" : "not asking");
        sized->clips = clips;
        sized->ends = 0;
        sized->clipWhileTracking = {};
        GetWindowRect(frameWnd, &fr);
        const POINT edge{fr.right - 2, (fr.top + fr.bottom) / 2};
        ASSERT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
        Drag(edge, {{edge.x + 10, edge.y}, {edge.x + 20, edge.y}});
        EXPECT_TRUE(SameRect(sized->clipWhileTracking, clips ? work : before));
        RECT after;
        GetClipCursor(&after);
        EXPECT_TRUE(SameRect(after, before));
        EXPECT_EQ(sized->ends, 1);
    }
    EXPECT_TRUE(errors.empty());
}

// A resize of a floating frame that is cancelled, or whose step raises, ends with the frame as it
// was and the mouse free.
TEST_F(DockWinTest, AResizeEndsCleanlyOnCancelModeAndOnAnException) {
    TResizeBar* sized = FloatedResizeBar(*form, bottom);
    HWND frameWnd = ControlHandle(*sized->FloatParent());
    RECT before;
    GetWindowRect(frameWnd, &before);
    // The two presses lie apart, so that the second is no double-click.
    const POINT right{before.right - 2, (before.top + before.bottom) / 2};
    const POINT left{before.left + 1, (before.top + before.bottom) / 2};
    ASSERT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(right.x, right.y)), HTRIGHT);
    ASSERT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(left.x, left.y)), HTLEFT);
    for (auto how : {TResizeBar::kCancel, TResizeBar::kThrow}) {
        SCOPED_TRACE(how == TResizeBar::kCancel ? "cancel mode" : "exception");
        sized->onTrack = how;
        sized->tracks = 0;
        // The pointer stays over the program's windows (input over the bare desktop is lost).
        const POINT edge = how == TResizeBar::kCancel ? right : left;
        Drag(edge, {{edge.x + 20, edge.y}, {edge.x + 40, edge.y}, {edge.x + 50, edge.y}});
        EXPECT_GE(sized->tracks, 1);
        RECT now;
        GetWindowRect(frameWnd, &now);
        EXPECT_EQ(now.right - now.left, before.right - before.left);
        EXPECT_EQ(now.bottom - now.top, before.bottom - before.top);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_EQ(sized->ends, 2);  // each resize's end announced, the raising one's too
    EXPECT_EQ(errors, std::vector<std::string>{"no size"});
}

// Floating on top of its parent form, the frame is owned by the form and its caption is active with
// the form; on top of all forms it is owned by no window, stays topmost while the bar is enabled,
// keeps showing when the form hides, and its caption is active while the program is.
TEST_F(DockWinTest, AFrameOnTopOfAllFormsBelongsToNoForm) {
    HWND formWnd = ControlHandle(*form);
    SetForegroundWindow(formWnd);
    bar->SetCurrentDock(nullptr);
    HWND frame = ControlHandle(*bar->FloatParent());
    ASSERT_TRUE(PumpUntil([frame] { return IsWindowVisible(frame) != FALSE; }));
    auto topmost = [frame] { return (GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_EQ(GetWindow(frame, GW_OWNER), formWnd);
    EXPECT_FALSE(topmost());
    // Another form of the program takes the activation: the caption goes inactive.
    TForm other;
    other.SetBounds(600, 400, 120, 80);
    other.Show();
    SetActiveWindow(ControlHandle(other));
    EXPECT_TRUE(PumpUntil([this] { return bar->InactiveCaption(); }));
    bar->SetFloatingMode(fmOnTopOfAllForms);
    EXPECT_EQ(GetWindow(frame, GW_OWNER), nullptr);
    EXPECT_TRUE(topmost());
    EXPECT_FALSE(bar->InactiveCaption());
    bar->SetEnabled(false);
    bar->UpdateFloatingVisibility();
    EXPECT_FALSE(topmost());
    bar->SetEnabled(true);
    form->Hide();
    bar->UpdateFloatingVisibility();
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(topmost());
    form->Show();
    bar->SetFloatingMode(fmOnTopOfParentForm);
    EXPECT_EQ(GetWindow(frame, GW_OWNER), formWnd);
    EXPECT_FALSE(topmost());
    other.Hide();
}

TEST_F(DockWinTest, AFloatingBarHidesWhileAnotherWindowIsActive) {
    form->Show();
    SetForegroundWindow(ControlHandle(*form));
    bar->SetCurrentDock(nullptr);
    HWND frameWnd = ControlHandle(*bar->FloatParent());
    ASSERT_TRUE(PumpUntil([frameWnd] { return IsWindowVisible(frameWnd) != FALSE; }));
    // Another thread's window takes the activation: the application counts as inactive.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND other = nullptr;
    std::thread helper([&] {
        HWND w = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        other = w;
        SetForegroundWindow(w);
        while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        DestroyWindow(w);
    });
    const bool hid = PumpUntil([frameWnd] { return !IsWindowVisible(frameWnd); });
    SetEvent(done);
    helper.join();
    CloseHandle(done);
    EXPECT_TRUE(hid);
    EXPECT_TRUE(bar->Visible());
    SetForegroundWindow(ControlHandle(*form));
    SetActiveWindow(ControlHandle(*form));
    EXPECT_TRUE(PumpUntil([frameWnd] { return IsWindowVisible(frameWnd) != FALSE; }));
    static_cast<void>(other);
}

// Whether Upper lies above Lower in the z-order.
bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

TEST_F(DockWinTest, AFloatingFrameAppearsAboveItsFormsOtherWindows) {
    HWND formWnd = ControlHandle(*form);
    SetForegroundWindow(formWnd);
    bar->SetCurrentDock(nullptr);
    HWND frame = ControlHandle(*bar->FloatParent());
    ASSERT_TRUE(PumpUntil([frame] { return IsWindowVisible(frame) != FALSE; }));
    bar->SetVisible(false);
    ASSERT_FALSE(IsWindowVisible(frame));
    // Another window of the form comes up on top while the bar is hidden.
    HWND other = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"other", WS_POPUP, 150, 150, 60, 40, formWnd, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(Above(other, frame));
    bar->SetVisible(true);
    ASSERT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(Above(frame, other));
    DestroyWindow(other);
}

TEST_F(DockWinTest, AFloatingFrameGivesUpTheActivationWhenHidden) {
    HWND formWnd = ControlHandle(*form);
    SetForegroundWindow(formWnd);
    bar->SetCurrentDock(nullptr);
    HWND frame = ControlHandle(*bar->FloatParent());
    ASSERT_TRUE(PumpUntil([frame] { return IsWindowVisible(frame) != FALSE; }));
    // Hiding while active hands the activation to the form.
    SetActiveWindow(frame);
    ASSERT_EQ(GetActiveWindow(), frame);
    bar->SetVisible(false);
    EXPECT_EQ(GetActiveWindow(), formWnd);
    // A hidden frame that is activated passes the activation on.
    SetActiveWindow(frame);
    EXPECT_TRUE(PumpUntil([formWnd] { return GetActiveWindow() == formWnd; }));
}

// A bar that the form does not own floats for it in Mode; the form goes: the frame forgets it.
struct TFreedOwner {
    std::unique_ptr<TForm> owner = std::make_unique<TForm>();
    TTestBar loose{nullptr, 60, 22};
    TTBFloatingWindowParent* frame = nullptr;

    explicit TFreedOwner(TTBFloatingMode mode) {
        owner->SetBounds(300, 200, 200, 120);
        auto* dock = new TTBDock(owner.get());
        dock->SetParent(owner.get());
        loose.SetCurrentDock(dock);
        owner->Show();
        loose.SetFloatingMode(mode);
        loose.SetCurrentDock(nullptr);
        frame = loose.FloatParent();
    }
    void FreeTheForm() {
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->ParentForm(), owner.get());
        owner.reset();
        EXPECT_EQ(loose.ParentForm(), nullptr);
    }
};

TEST_F(DockWinTest, AFrameOnTopOfAllFormsForgetsAFreedForm) {
    TFreedOwner t(fmOnTopOfAllForms);
    ASSERT_NE(t.frame, nullptr);
    HWND frameWnd = ControlHandle(*t.frame);
    ASSERT_TRUE(PumpUntil([frameWnd] { return IsWindowVisible(frameWnd) != FALSE; }));
    t.FreeTheForm();
    EXPECT_EQ(t.loose.FloatParent(), t.frame);
    EXPECT_EQ(t.frame->ParentForm(), nullptr);
    EXPECT_TRUE(IsWindow(frameWnd));
    EXPECT_EQ(GetWindow(frameWnd, GW_OWNER), nullptr);
    // It goes on floating: on activation events, and when asked to float again.
    t.loose.UpdateFloatingVisibility();
    EXPECT_TRUE(IsWindowVisible(frameWnd));
    t.loose.FloatAt({320, 220});
    EXPECT_EQ(t.loose.FloatParent(), t.frame);
}

// On top of its form, a bar whose form goes leaves its frame, and the frame goes: there is nothing
// left to float over. Nothing reads the freed form afterwards, and floating the bar again needs a
// form once more.
TEST_F(DockWinTest, AFrameOnTopOfItsFormGoesWithTheForm) {
    TFreedOwner t(fmOnTopOfParentForm);
    ASSERT_NE(t.frame, nullptr);
    ASSERT_TRUE(PumpUntil([&t] { return t.frame->Visible(); })) << "floating over its shown form";
    HWND frameWnd = ControlHandle(*t.frame);
    t.FreeTheForm();
    EXPECT_EQ(t.loose.FloatParent(), nullptr);
    EXPECT_EQ(t.loose.Parent(), nullptr);
    EXPECT_FALSE(t.loose.Floating());
    EXPECT_FALSE(IsWindow(frameWnd));
    t.loose.UpdateFloatingVisibility();
    EXPECT_THROW(t.loose.FloatAt({320, 220}), EInvalidOperation);
    Application().ProcessMessages();
}

// Messages sent to the windows of a dock, a bar on it, a toolbar and a floating frame reach the
// window work installed for them, and its answers go back to the sender; a message a toolbar's work
// leaves goes on to the dockable window's.
TEST_F(DockWinTest, MessagesReachTheInstalledWindowWork) {
    using mosaro::testing::kProbeAnswer;
    using mosaro::testing::kProbeMessage;
    mosaro::testing::RecordingDockWindows windows;
    mosaro::testing::RecordingFloatingFrames frames;
    windows.inner = SetTBDockWindows(&windows);
    frames.inner = SetTBFloatingFrames(&frames);
    const ScopeExit restore([&] {
        SetTBFloatingFrames(frames.inner);
        SetTBDockWindows(windows.inner);
    });
    top->SetName("Top");
    bar->SetName("Bar");
    auto* toolbar = new TTBCustomToolbar(form.get());
    toolbar->SetName("Tools");
    auto* item = new TTBItem();
    item->SetCaption("&Go");
    toolbar->Items().Add(item);
    toolbar->SetDockRow(1);
    toolbar->SetCurrentDock(top);
    auto* floater = new TTestBar(form.get(), 40, 20);
    floater->SetCurrentDock(bottom);
    floater->SetCurrentDock(nullptr);
    Application().ProcessMessages();
    auto called = [](const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    const struct {
        const char* what;
        HWND to;
        intptr_t answer;
        const char* call;  // nullptr: the frame's
    } cases[] = {
        {"a dock", ControlHandle(*top), kProbeAnswer, "DockMessage Top"},
        {"a bar", wnd, kProbeAnswer + 1, "WindowMessage Bar"},
        {"a toolbar", ControlHandle(*toolbar), kProbeAnswer + 2, "ToolbarMessage Tools"},
        {"a floating frame", ControlHandle(*floater->FloatParent()), kProbeAnswer + 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        windows.calls.clear();
        frames.calls.clear();
        EXPECT_EQ(SendMessageW(c.to, kProbeMessage, 0, 0), c.answer);
        if (c.call) EXPECT_TRUE(called(windows.calls, c.call));
        else EXPECT_TRUE(called(frames.calls, "FrameMessage"));
    }
    windows.answerToolbars = false;
    windows.calls.clear();
    EXPECT_EQ(SendMessageW(ControlHandle(*toolbar), kProbeMessage, 0, 0), kProbeAnswer + 1);
    EXPECT_TRUE(called(windows.calls, "ToolbarMessage Tools"));
    EXPECT_TRUE(called(windows.calls, "WindowMessage Tools"));
}

// A window that owns a floating frame is destroyed: the frame changes owner instead of going
// with it.
TEST_F(DockWinTest, AFrameOutlivesAWindowThatOwnedIt) {
    bar->SetCurrentDock(nullptr);
    TTBFloatingWindowParent* frame = bar->FloatParent();
    ASSERT_NE(frame, nullptr);
    HWND frameWnd = ControlHandle(*frame);
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    SetWindowLongPtrW(frameWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    ASSERT_EQ(GetWindow(frameWnd, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_TRUE(IsWindow(frameWnd));
    EXPECT_EQ(GetWindow(frameWnd, GW_OWNER), nullptr);
    EXPECT_EQ(bar->FloatParent(), frame);
    EXPECT_EQ(bar->Parent(), frame);
    // The next showing puts it back over its form.
    bar->UpdateFloatingVisibility();
    EXPECT_EQ(GetWindow(frameWnd, GW_OWNER), ControlHandle(*form));
}

// A background in 8-pixel columns of two colours, counted from the left edge of the dock's parent
// (so a bar's part lines up with the dock's); it counts the system colour changes it hears.
class TColumns final : public TTBBasicBackground {
public:
    static COLORREF At(int parentX) { return (parentX / 8) % 2 ? RGB(40, 40, 200) : RGB(200, 40, 40); }
    int sysColorChanges = 0;
    void RegisterChanges(const void*, std::function<void()>) override {}
    void UnregisterChanges(const void*) override {}
    void Draw(void* dc, const TRect& rect, TPoint origin) override {
        for (int x = rect.Left; x < rect.Right; ++x) {
            const TGdiBrush brush(CreateSolidBrush(At(x - origin.X)));
            const RECT column{x, rect.Top, x + 1, rect.Bottom};
            FillRect(static_cast<HDC>(dc), &column, brush.Get());
        }
    }
    bool UsingBackground() const override { return true; }
    void SysColorChanged() override { ++sysColorChanges; }
};

// A dock's background reaches the bars on it (while BackgroundOnToolbars holds), lined up with the
// dock's own; the system's colour change, told to the form, reaches the background.
TEST_F(DockWinTest, DockedBarsShowTheDocksBackground) {
    TColumns columns;
    top->SetBackground(&columns);
    const ScopeExit unset([this] { top->SetBackground(nullptr); });
    HWND formWnd = ControlHandle(*form), dockWnd = ControlHandle(*top);
    auto pixel = [formWnd](HWND of, int x, int y) {
        RedrawWindow(formWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const TWindowDC dc(of, GetDC(of));
        return GetPixel(dc.Get(), x, y);
    };
    auto parentX = [formWnd](HWND of, int x) {
        POINT p{x, 0};
        MapWindowPoints(of, formWnd, &p, 1);
        return p.x;
    };
    RECT barClient;
    GetClientRect(wnd, &barClient);
    const int y = barClient.bottom / 2;
    for (int x : {1, 6, 7, 8, 20, static_cast<int>(barClient.right) - 2}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel(wnd, x, y), TColumns::At(parentX(wnd, x)));
    }
    RECT dockClient;
    GetClientRect(dockWnd, &dockClient);
    const int beside = dockClient.right - 5;
    EXPECT_EQ(pixel(dockWnd, beside, dockClient.bottom / 2), TColumns::At(parentX(dockWnd, beside)));
    WriteScreenShot([&] {
        RECT r;
        GetWindowRect(dockWnd, &r);
        return r;
    }(), "dock_background");
    // Kept to the dock: the bar shows its own colour.
    top->SetBackgroundOnToolbars(false);
    EXPECT_EQ(pixel(wnd, 8, y), static_cast<COLORREF>(0x00C08040));
    EXPECT_EQ(pixel(dockWnd, beside, dockClient.bottom / 2), TColumns::At(parentX(dockWnd, beside)));
    SendMessageW(formWnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(columns.sysColorChanges, 1);
}

// Through a smooth drag the pointer says where the bar may go: not-allowed away from the docks
// when it may not float, the sizing pointer along its row while it keeps its row.
TEST_F(DockWinTest, ThePointerShowsWhereADragMayGo) {
    bar->SetDockMode(dmCannotFloat);
    auto shape = [](LPCSTR id) { return LoadCursorA(nullptr, id); };
    HCURSOR seenAway = nullptr, seenAlong = nullptr;
    // Given up, the drag ends (its loop would wait for the release).
    mosaro::testing::TTimedSteps steps(300, [] { Release(); });
    MoveTo(On(wnd, 4, 10));
    Press();
    steps.Start({
        [&] {
            if (!bar->Dragging()) return false;
            MoveTo(OnControl(*form, 200, 150));
            return true;
        },
        [&] {
            if (GetCursor() != shape(IDC_NO)) return false;
            seenAway = GetCursor();
            MoveTo(OnControl(*top, 80, 12));
            return true;
        },
        [&] {
            if (GetCursor() != shape(IDC_SIZEWE)) return false;
            seenAlong = GetCursor();
            Release();
            return true;
        },
    });
    PumpUntil([&] { return steps.Done() && !bar->Dragging(); });
    steps.Stop();
    WaitForMouseRelease();
    EXPECT_EQ(seenAway, shape(IDC_NO));
    EXPECT_EQ(seenAlong, shape(IDC_SIZEWE));
    EXPECT_EQ(bar->CurrentDock(), top);
    EXPECT_GT(bar->Left(), 40);
}

// The floating frame answers for its own sizing borders: the corners reach along the edges by the
// small caption's height and the frame's width.
TEST_F(DockWinTest, TheFloatingFramesCornersAreItsOwn) {
    bar->SetCurrentDock(nullptr);
    Application().ProcessMessages();
    HWND frameWnd = ControlHandle(*bar->FloatParent());
    RECT fr;
    GetWindowRect(frameWnd, &fr);
    const int w = fr.right - fr.left, h = fr.bottom - fr.top;
    const TSize border = bar->GetFloatingBorderSize();
    const int corner = DockPlatform().SmallCaptionHeight() + border.cx;
    ASSERT_GT(h, 2 * corner);  // room for a plain side between the corners
    auto expected = [&](int x, int y) -> LRESULT {
        switch (SizingEdgesAt({x, y}, {w, h}, border, corner)) {
            case seLeft: return HTLEFT;
            case seRight: return HTRIGHT;
            case seTop: return HTTOP;
            case seBottom: return HTBOTTOM;
            case seTop | seLeft: return HTTOPLEFT;
            case seTop | seRight: return HTTOPRIGHT;
            case seBottom | seLeft: return HTBOTTOMLEFT;
            case seBottom | seRight: return HTBOTTOMRIGHT;
            default: return HTNOWHERE;
        }
    };
    // Down the right and the left border, and along the bottom one.
    std::vector<POINT> points;
    for (int y = 0; y < h; ++y) points.push_back({w - 1, y}), points.push_back({0, y});
    for (int x = 0; x < w; ++x) points.push_back({x, h - 1});
    int checked = 0;
    for (const POINT p : points) {
        const LRESULT want = expected(p.x, p.y);
        if (want == HTNOWHERE) continue;
        ++checked;
        EXPECT_EQ(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(fr.left + p.x, fr.top + p.y)), want)
            << p.x << "," << p.y;
    }
    EXPECT_GT(checked, 2 * h);
    // Not resizable: the system's frame answers (no sizing borders).
    bar->SetResizable(false);
    EXPECT_NE(SendMessageW(frameWnd, WM_NCHITTEST, 0, MAKELPARAM(fr.left, fr.top + h / 2)), HTLEFT);
}

}  // namespace
