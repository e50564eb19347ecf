// Forms and standard controls on real windows: frame styles, the modal loop disabling the other
// windows, key preview over a focused edit box, window regions, icons, and control state in the
// platform's controls.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "classlib/Application.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Icon.h"
#include "classlib/StdCtrls.h"
#include "classlib/Streams.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"

using namespace mosaro;

namespace {

// Reads the window text through the ANSI call, truncated to fit 256 chars with the terminator.
std::string Text(HWND wnd) {
    char text[256] = {};
    GetWindowTextA(wnd, text, sizeof(text));
    return text;
}

TEST(FormsWinTest, BorderStyleGivesTheFrame) {
    TForm form;
    form.SetBorderStyle(bsDialog);
    // Creates the window now so its styles can be read. Later border-style changes must update the
    // live window.
    form.HandleNeeded();
    HWND wnd = ControlHandle(form);
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    form.SetBorderStyle(bsNone);
    EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION);
    // The size applies to the client area, so the frame grows around a 150 by 90 client.
    form.SetClientSize(150, 90);
    RECT client{};
    GetClientRect(wnd, &client);
    EXPECT_EQ(client.right, 150);
    EXPECT_EQ(client.bottom, 90);
}

TEST(FormsWinTest, ModalLoopDisablesOtherWindowsUntilItEnds) {
    TForm other;
    other.Show();
    HWND otherWnd = ControlHandle(other);
    TForm dialog;
    bool enabledDuring = true;
    // The posted call runs inside the modal loop. It records whether the other window is enabled,
    // then closes the dialog, which makes ShowModal return mrCancel.
    Application().PostCall([&] {
        enabledDuring = IsWindowEnabled(otherWnd) != FALSE;
        SendMessageW(ControlHandle(dialog), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_FALSE(enabledDuring);
    // The other window is enabled again once the modal loop has ended.
    EXPECT_TRUE(IsWindowEnabled(otherWnd));
}

// The state the player gives the shown window (restored, minimised, maximised by its caption's
// commands) is the form's: showing the form again after a hide keeps it. The state a hidden form
// is given is the one it shows in, whatever its size meanwhile.
TEST(FormsWinTest, TheStateGivenToTheShownWindowIsKeptThroughHideAndShow) {
    TForm form;
    form.SetBounds(30, 30, 500, 400);
    // The state is set before the window exists and the bounds change afterwards, yet the window
    // must still come up maximised.
    form.SetWindowState(wsMaximized);
    form.HandleNeeded();
    HWND wnd = ControlHandle(form);
    form.SetBounds(40, 40, 510, 410);
    form.Show();
    Application().ProcessMessages();
    EXPECT_TRUE(IsZoomed(wnd));
    EXPECT_EQ(form.WindowState(), wsMaximized);
    const struct {
        WPARAM command;
        TWindowState state;
    } cases[] = {{SC_RESTORE, wsNormal}, {SC_MINIMIZE, wsMinimized}, {SC_MAXIMIZE, wsMaximized}, {SC_RESTORE, wsNormal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SendMessageW(wnd, WM_SYSCOMMAND, c.command, 0);
        Application().ProcessMessages();
        EXPECT_EQ(form.WindowState(), c.state);
        RECT before{};
        GetWindowRect(wnd, &before);
        form.Hide();
        form.Show();
        Application().ProcessMessages();
        EXPECT_EQ(form.WindowState(), c.state);
        EXPECT_EQ(IsZoomed(wnd) != FALSE, c.state == wsMaximized);
        EXPECT_EQ(IsIconic(wnd) != FALSE, c.state == wsMinimized);
        RECT after{};
        GetWindowRect(wnd, &after);
        EXPECT_TRUE(EqualRect(&before, &after));
    }
}

TEST(FormsWinTest, KeyPreviewSeesKeysOfFocusedControlFirst) {
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    form.Show();
    std::vector<uint16_t> seen;
    form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
        seen.push_back(key);
        // Setting key to 0 consumes the key.
        if (key == VK_ESCAPE) key = 0;
    };
    HWND editWnd = ControlHandle(*edit);
    SendMessageW(editWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(seen.empty());  // no preview asked for
    form.SetKeyPreview(true);
    SendMessageW(editWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(seen, std::vector<uint16_t>{VK_ESCAPE});
}

TEST(FormsWinTest, WindowRegionIsTheUnionOfRectangles) {
    TForm form;
    form.SetBorderStyle(bsNone);
    form.SetBounds(10, 10, 100, 100);
    // Two rectangles form an L: 50 by 10 on top, and 20 wide from 10 to 60 below it. The point
    // 10,30 lies in the lower bar and 40,30 in neither.
    form.SetWindowRegion({{0, 0, 50, 10}, {0, 10, 20, 60}});
    form.Show();
    TGdiRegion rgn(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(ControlHandle(form), rgn.Get()), ERROR);
    RECT box{};
    GetRgnBox(rgn.Get(), &box);
    EXPECT_EQ(box.right, 50);
    EXPECT_EQ(box.bottom, 60);
    EXPECT_TRUE(PtInRegion(rgn.Get(), 10, 30));
    EXPECT_FALSE(PtInRegion(rgn.Get(), 40, 30));
    // An empty list removes the region, so GetWindowRgn reports ERROR.
    form.SetWindowRegion({});
    rgn.Reset(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(ControlHandle(form), rgn.Get()), ERROR);
}

TEST(FormsWinTest, IconFromIconFileBytes) {
    // A 16 by 16 32-bit icon: directory, entry, header, pixels, mask.
    std::vector<uint8_t> file;
    auto u16 = [&](uint16_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto u32 = [&](uint32_t v) { u16(uint16_t(v)); u16(uint16_t(v >> 16)); };
    // A 40-byte header, 16 by 16 pixels of 4 bytes each, and a 1-bit mask padded to 4 bytes per
    // row for 16 rows.
    const uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
    // Directory: reserved 0, type 1 for an icon, one image.
    u16(0), u16(1), u16(1);
    file.insert(file.end(), {16, 16, 0, 0});
    // The entry's planes, bit depth, image size and offset 22, which is the 6-byte directory plus
    // the 16-byte entry.
    u16(1), u16(32), u32(imageSize), u32(22);
    // The bitmap header's height of 32 is twice 16, because an icon image stacks its colour and
    // mask halves.
    u32(40), u32(16), u32(32), u16(1), u16(32), u32(0), u32(16 * 16 * 4), u32(0), u32(0), u32(0), u32(0);
    for (int i = 0; i < 16 * 16; ++i) u32(0xFF2080C0);
    for (int i = 0; i < 16; ++i) u32(0);
    TMemoryStream stream(file);
    TIcon icon;
    icon.LoadFromStream(stream);
    TForm form;
    form.SetIcon(icon);
    form.HandleNeeded();
    EXPECT_NE(SendMessageW(ControlHandle(form), WM_GETICON, ICON_SMALL, 0), 0);
    // An empty icon clears the small icon.
    form.SetIcon(TIcon());
    EXPECT_EQ(SendMessageW(ControlHandle(form), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(StdCtrlsWinTest, StateReachesThePlatformsControls) {
    TForm form;
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->Items().Add("first");
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetText("Bob");
    edit->SetMaxLength(5);
    auto* status = new TStatusBar(&form);
    status->SetParent(&form);
    status->AddPanel(50, "12");
    status->AddPanel(50);
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    // Range and position are set before any window exists, so they must be carried into the
    // control when it is made.
    bar->SetRange(0, 8);
    bar->SetPosition(5);
    form.Show();
    // Items added and a selection set after showing must reach the live list box directly.
    list->Items().Add("second");
    list->SetItemIndex(1);
    HWND listWnd = ControlHandle(*list);
    EXPECT_EQ(SendMessageW(listWnd, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(listWnd, LB_GETCURSEL, 0, 0), 1);
    HWND editWnd = ControlHandle(*edit);
    EXPECT_EQ(Text(editWnd), "Bob");
    EXPECT_EQ(SendMessageW(editWnd, EM_GETLIMITTEXT, 0, 0), 5);
    // Text changed in the window itself is read back through the control.
    SetWindowTextA(editWnd, "Carl");
    EXPECT_EQ(edit->Text(), "Carl");
    status->SetPanelText(1, "34");
    char part[32] = {};
    SendMessageA(ControlHandle(*status), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(part));
    EXPECT_STREQ(part, "34");
    EXPECT_EQ(SendMessageW(ControlHandle(*bar), PBM_GETPOS, 0, 0), 5);
    // The status bar's bottom edge must meet the bottom of the form's client area.
    EXPECT_EQ(status->Top() + status->Height(), form.ClientHeight());
}

}  // namespace

namespace {

TEST(FormsWinTest, FirstTabStopTakesFocusAndEnterClicksDefaultButton) {
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetTop(40);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    HWND focused = nullptr;
    // Runs once the modal loop is up. Focus should already be on the edit, the first tab stop.
    // Enter there clicks the default button, whose modal result ends the loop.
    Application().PostCall([&] {
        focused = GetFocus();
        SendMessageW(ControlHandle(*edit), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(focused, ControlHandle(*edit));
}

}  // namespace

namespace {

TEST(StdCtrlsWinTest, ComboBoxWindowLeavesRoomForItsList) {
    TForm form;
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->Items().Add("one");
    combo->SetItemIndex(0);
    form.Show();
    combo->SetTop(5);
    RECT r{};
    GetWindowRect(ControlHandle(*combo), &r);
    // The closed combo is under 40 pixels tall while its dropped list is over 100, so the list's
    // room is kept apart from the control's height.
    EXPECT_LT(r.bottom - r.top, 40);
    RECT dropped{};
    SendMessageW(ControlHandle(*combo), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_GT(dropped.bottom - dropped.top, 100);
}

}  // namespace
