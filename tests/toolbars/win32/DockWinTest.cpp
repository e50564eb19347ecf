// Docks and dockable windows on real windows, driven by the system's input queue: a bar dragged
// from the top dock of a form into the bottom one and out to float, floated by a double-click on
// its handle and docked again by one on its caption (always the same window), Escape and a
// cancelled capture putting a dragged bar back, the docked close button asking OnCloseQuery, and
// a hidden bar shrinking its dock to nothing. With MOSARO_SHOTS set, the docked and the floating
// bar are written there as BMP files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/win32/WindowHandle.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/WindowTest.h"
#include "tests/toolbars/TestBar.h"
#include "toolbars/DockPlatform.h"

using namespace mosaro;
using mosaro::testing::PumpUntil;
using mosaro::testing::TTestBar;

namespace {

// --- Input through the system's queue ---------------------------------------------------------------

void SendMouse(DWORD flags, POINT p = {0, 0}) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_MOVE) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + w / 2) / w);
        in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + h / 2) / h);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
}
void MoveTo(POINT p) { SendMouse(MOUSEEVENTF_MOVE, p); }
void Press() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void Release() { SendMouse(MOUSEEVENTF_LEFTUP); }
void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
}

// --- Pictures of what was drawn ---------------------------------------------------------------------

// Writes the screen's pixels under Rect as a 24-bit BMP into $MOSARO_SHOTS, when set.
void Shot(const RECT& r, const char* name) {
    const char* dir = std::getenv("MOSARO_SHOTS");
    if (!dir || !*dir) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const int stride = (w * 3 + 3) & ~3;
    const DWORD size = static_cast<DWORD>(stride * h);
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof(fh) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                        sizeof(fh) + sizeof(BITMAPINFOHEADER)};
    bi.bmiHeader.biSizeImage = size;
    const std::string path = std::string(dir) + "/" + name + ".bmp";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&fh, sizeof(fh), 1, f);
        std::fwrite(&bi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
        std::fwrite(bits, size, 1, f);
        std::fclose(f);
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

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
    // A point of a window on the screen (window coordinates, frame included).
    static POINT On(HWND w, int x, int y) {
        RECT r;
        GetWindowRect(w, &r);
        return {r.left + x, r.top + y};
    }
    static POINT OnControl(TControl& c, int x, int y) {
        const TRect r = ScreenBounds(c);
        return {r.Left + x, r.Top + y};
    }
    // Presses on the bar's drag handle, moves through Path and lets go; waits for it to be done.
    void Drag(POINT from, const std::vector<POINT>& path, bool release = true) {
        MoveTo(from);
        Press();
        for (POINT p : path) MoveTo(p);
        if (release) Release();
        PumpUntil([] { return GetCapture() == nullptr && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; });
        Application().ProcessMessages();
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
    Shot(frame, "dock_docked");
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
    Press(), Release(), Press(), Release();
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
    Shot(fr, "dock_floating");

    // A double-click on its caption docks it back into its last dock.
    RECT wr;
    GetWindowRect(wnd, &wr);
    MoveTo({(fr.left + fr.right) / 2, (fr.top + wr.top) / 2});
    Press(), Release(), Press(), Release();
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
    PumpUntil([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 && GetCapture() == nullptr; });
    Application().ProcessMessages();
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
    PumpUntil([] { return GetCapture() == nullptr && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; });
    Application().ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(closes, 0);
    // Pressed on the button but let go elsewhere: nothing.
    allow = true;
    MoveTo(button);
    Press();
    MoveTo(OnControl(*form, 300, 200));
    Release();
    PumpUntil([] { return GetCapture() == nullptr && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; });
    Application().ProcessMessages();
    EXPECT_EQ(closes, 0);
    MoveTo(button);
    Press(), Release();
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(top->Height(), 2);  // the bound lines only
    bar->Show();
    EXPECT_EQ(top->Height(), 28);
}

}  // namespace
