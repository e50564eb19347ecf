// The skinned and full-screen looks on a real window: the window's size and shape from the skin
// picture, image buttons driven by posted mouse messages, clock areas, switching skins through
// the skin button and the skin dialog, dragging by the background, and the full-screen window. With MOSARO_SHOTS set,
// the skinned window with its clocks is written there (shell-skin.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "classlib/Timer.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/WindowTest.h"

namespace fs = std::filesystem;

namespace mosaro {
namespace {

constexpr uint32_t kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000;  // B, G, R in memory order

class SkinDialogs : public mosaro::testing::RecordingDialogs {
public:
    SkinDialogs() { name.clear(); }
    bool ChooseSkin(const TMosaroProject2&, int& index) override {
        ++skinDialogs;
        shownIndex = index;
        index = nextSkin;
        return accept;
    }
    int skinDialogs = 0, shownIndex = -1, nextSkin = 1;
    bool accept = true;
};

std::vector<uint8_t> Jpeg(int w, int h) {
    return mosaro::testing::JpegOf(w, h, [](int x, int y) { return 0x406080u + static_cast<uint32_t>(x ^ y); });
}

// A skin picture W x H in a grey (0x808080) with the key colour (black) in the rectangle Cut.
std::vector<uint8_t> SkinBmp(int w, int h, TRect cut) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.ScanLine(y)[x] = x >= cut.Left && x < cut.Right && y >= cut.Top && y < cut.Bottom ? 0u : 0x808080u;
    TMemoryStream out;
    bmp.SaveToStream(out);
    return out.TakeData();
}

std::vector<uint8_t> Pixels(uint32_t w, uint32_t h, uint32_t bgr) {
    std::vector<uint8_t> p(std::size_t{w} * h * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) {
        p[i] = static_cast<uint8_t>(bgr), p[i + 1] = static_cast<uint8_t>(bgr >> 8),
        p[i + 2] = static_cast<uint8_t>(bgr >> 16);
    }
    return p;
}

class SkinsTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        InstallActionDispatcher();
        program = dir / "mosaro.exe";
        std::ofstream(program, std::ios::binary) << "MZ not a real program";
    }
    void FreeWindows() override { form.reset(); }

    uint32_t AddButton(TMosaroProject2& p, int left, int top, uint32_t code) {
        TSkinButton& b = p.NewSkinButton();
        b.Left = left, b.Top = top, b.Width = 30, b.Height = 20, b.ActionCode = code;
        b.Normal = Pixels(30, 20, kRed);
        b.Up = Pixels(30, 20, kGreen);
        b.Down = Pixels(30, 20, kBlue);
        TSkinButtonAction& a = p.NewSkinButtonAction();
        a.ButtonID = b.ID;
        a.Script->SetID(0);  // the button's own code replaces it
        return b.ID;
    }

    // Skin 0: 200 x 150 with the top-right corner (150..200, 0..50) cut away, a button of code
    // 20 (timer, on click) at (150, 100) and one of code 9 (skin dialog, on press) at (10, 10),
    // a plain clock, a see-through one and one partly outside the picture. Skin 1: 180 x 120 with the left strip (0..20) cut,
    // the timer button listed twice. Skin 2: not a skinned look.
    void WriteSkinnedProject(uint16_t look = 19, TPlayRect playRect0 = {10, 40, 120, 90}, int32_t skinIndex = 0) {
        TMosaroProject2 p;
        p.Title = "Skinned";
        p.AddPicture(0).Stream = Jpeg(160, 120);
        p.MinPieces = 0, p.MaxPieces = 8;
        p.PictureSettings.clear();
        p.SoundOn = 0;
        p.SkinLook = look;
        const uint32_t timer = AddButton(p, 150, 100, 20);
        const uint32_t skinButton = AddButton(p, 10, 10, 9);
        TSkinRec& s0 = p.NewSkin();
        s0.Look = 19;
        s0.Bitmap = SkinBmp(200, 150, {150, 0, 200, 50});
        s0.ButtonIDs = {timer, skinButton};
        s0.PlayRect = playRect0;
        const uint32_t skin0 = s0.ID;  // a new skin may move the list
        TSkinRec& s1 = p.NewSkin();
        s1.Look = 19;
        s1.Bitmap = SkinBmp(180, 120, {0, 0, 20, 120});
        s1.ButtonIDs = {timer, timer};
        s1.PlayRect = {30, 10, 100, 80};
        TSkinRec& s2 = p.NewSkin();
        s2.Look = 15;
        s2.Bitmap = SkinBmp(100, 100, {0, 0, 0, 0});
        p.SkinIndex = skinIndex;
        TClockArea plain;
        plain.ID = 1, plain.SkinID = skin0, plain.Left = 130, plain.Top = 60, plain.Width = 66, plain.Height = 30;
        plain.BackColor = 0xFFFFFF;
        plain.Font.Name = "Arial";
        plain.Font.Size = 10;
        plain.Font.Height = -99;  // the size decides
        p.ClockAreas.push_back(plain);
        TClockArea clear = plain;
        clear.ID = 2, clear.Top = 0, clear.Left = 40, clear.Transparent = 1;
        p.ClockAreas.push_back(clear);
        TClockArea outside = clear;  // partly beyond the skin's picture
        outside.ID = 3, outside.Left = 180, outside.Top = 140;
        p.ClockAreas.push_back(outside);
        projectFile = dir / "skinned.prj";
        TFileStream out(projectFile, fmCreate);
        p.SaveToStream(out);
    }

    void Create() {
        form = std::make_unique<TfrmMain>(program, std::vector<std::string>{projectFile.string()}, dialogs);
        form->OnTerminate = [] {};
        form->FormCreate();
        Application().ProcessMessages();
    }

    HWND Window() { return ControlHandle(*form); }

    bool InRegion(int x, int y) {
        const TGdiRegion rgn(CreateRectRgn(0, 0, 0, 0));
        const int kind = GetWindowRgn(Window(), rgn.Get());
        return kind != ERROR && PtInRegion(rgn.Get(), x, y);
    }

    int ChildWindowsOfBackground() {
        int count = 0;
        for (HWND w = GetWindow(ControlHandle(*form->Look.Skin->ImageBack), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++count;
        return count;
    }

    static uint32_t Shown(TImgBtn& b) {
        TGraphic* g = b.Picture().Graphic();
        if (!g) return 0xFFFFFFFF;
        return b.Picture().Bitmap().ScanLine(0)[0] & 0xFFFFFF;
    }

    void Post(TImgBtn& b, UINT msg, WPARAM keys) {
        PostMessageW(ControlHandle(b), msg, keys, MAKELPARAM(5, 5));
        Application().ProcessMessages();
    }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    SkinDialogs dialogs;
    mosaro::testing::ScratchFolder dir{"mosaro-skins-"};
    fs::path program, projectFile;
    std::unique_ptr<TfrmMain> form;
};

TEST_F(SkinsTest, ASkinGivesTheWindowItsSizeAndShape) {
    WriteSkinnedProject();
    Create();
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_FALSE(form->StatusBar1->Visible());
    RECT r;
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 150);
    // The opaque part is in the region, the key colour's corner is not (edges may differ by one).
    for (const POINT p : {POINT{1, 1}, POINT{148, 1}, POINT{198, 52}, POINT{198, 148}, POINT{1, 148}})
        EXPECT_TRUE(InRegion(p.x, p.y)) << p.x << "," << p.y;
    for (const POINT p : {POINT{152, 1}, POINT{198, 48}, POINT{175, 25}})
        EXPECT_FALSE(InRegion(p.x, p.y)) << p.x << "," << p.y;
    // The play area sits at the skin's play rectangle with a bitmap of its size.
    EXPECT_EQ(form->Image321->Align(), alNone);
    EXPECT_EQ(form->Image321->BoundsRect(), (TRect{10, 40, 130, 130}));
    EXPECT_EQ(form->Image321->Bitmap().Width(), 120);
    EXPECT_EQ(form->Image321->Bitmap().Height(), 90);
    EXPECT_EQ(form->Look.Skin->ImageBack->Bitmap().Width(), 200);
    EXPECT_EQ(form->Look.Skin->SkinButtons.size(), 2u);
    EXPECT_EQ(form->Look.Skin->Clocks.size(), 3u);
    // The about form is centred over the skin's picture where the window is.
    EXPECT_EQ(form->SkinArea(), (TRect{r.left, r.top, r.left + 200, r.top + 150}));
}

TEST_F(SkinsTest, APlayRectangleLargerThanAPictureLeavesThePlayAreaAsItIs) {
    WriteSkinnedProject(19, TPlayRect{10, 40, 100000, 100000});
    Create();
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->Look.Skin->ImageBack->Bitmap().Width(), 200);
    EXPECT_NE(form->Image321->Align(), alNone);
    EXPECT_LE(form->Image321->Bitmap().Width(), 200);
    EXPECT_LE(form->Image321->Bitmap().Height(), 150);
}

TEST_F(SkinsTest, ImageButtonsShowTheirStatesAndRunTheirActionOnClick) {
    WriteSkinnedProject();
    Create();
    ASSERT_EQ(form->Look.Skin->SkinButtons.size(), 2u);
    TImgBtn& timer = *form->Look.Skin->SkinButtons[0].Button;
    EXPECT_EQ(form->Look.Skin->SkinButtons[0].ActionCode, 20);
    EXPECT_EQ(Shown(timer), kRed);
    // The pointer over the button: no leave comes from the real pointer meanwhile.
    POINT centre{15, 10};
    ClientToScreen(ControlHandle(timer), &centre);
    SetCursorPos(centre.x, centre.y);
    const bool timerOn = form->Game.Board->Board().EnabledTimer();
    Post(timer, WM_MOUSEMOVE, 0);
    EXPECT_EQ(Shown(timer), kGreen);
    Post(timer, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(Shown(timer), kBlue);
    EXPECT_EQ(form->Game.Board->Board().EnabledTimer(), timerOn) << "code 20 runs on the click, not the press";
    Post(timer, WM_LBUTTONUP, 0);
    EXPECT_EQ(Shown(timer), kGreen);
    EXPECT_NE(form->Game.Board->Board().EnabledTimer(), timerOn);
    Post(timer, WM_MOUSELEAVE, 0);
    EXPECT_EQ(Shown(timer), kRed);
    EXPECT_EQ(dialogs.skinDialogs, 0);
}

TEST_F(SkinsTest, ClockAreasShowTheTime) {
    WriteSkinnedProject();
    Create();
    ASSERT_EQ(form->Look.Skin->Clocks.size(), 3u);
    TBitmap32& back = form->Look.Skin->ImageBack->Bitmap();
    const auto countDark = [&](int left, int top) {
        int dark = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = left; x < left + 66; ++x) dark += (back.GetPixel(x, y) & 0xFFFFFF) == 0;
        return dark;
    };
    // The game's start drew "00:00:00": black digits on the white clock.
    const int darkAtStart = countDark(130, 60);
    EXPECT_GT(darkAtStart, 0);
    EXPECT_EQ(back.GetPixel(131, 61) & 0xFFFFFF, 0xFFFFFFu);
    // The see-through clock keeps the skin (grey) around its digits.
    EXPECT_EQ(back.GetPixel(41, 1) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(countDark(40, 0), 0);
    std::vector<uint32_t> before;
    for (int y = 60; y < 90; ++y)
        for (int x = 130; x < 196; ++x) before.push_back(back.GetPixel(x, y));
    int ticks = 3725;
    form->HandleTicks(nullptr, ticks);
    std::vector<uint32_t> after;
    for (int y = 60; y < 90; ++y)
        for (int x = 130; x < 196; ++x) after.push_back(back.GetPixel(x, y));
    EXPECT_NE(before, after);
    Application().ProcessMessages();
    mosaro::testing::WriteShot(*form, "shell-skin");
}

// A tick of the game's clock repaints the clocks and nothing else: the background outside them,
// the play area and the window stay valid, and what is repainted shows the new time.
TEST_F(SkinsTest, AClockTickRepaintsOnlyTheClocks) {
    WriteSkinnedProject();
    Create();
    TImage32& back = *form->Look.Skin->ImageBack;
    const HWND backWnd = ControlHandle(back);
    ASSERT_TRUE(form->Game.Board);
    ASSERT_TRUE(form->Game.Board->Board().EnabledTimer());
    UpdateWindow(Window());
    RECT nothing{};
    ASSERT_FALSE(GetUpdateRect(backWnd, &nothing, FALSE));

    clock.Advance(1000);
    const TGdiRegion update(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetUpdateRgn(backWnd, update.Get(), FALSE), NULLREGION);
    const TGdiRegion clocks(CreateRectRgn(0, 0, 0, 0));
    RECT client{};
    GetClientRect(backWnd, &client);
    for (const TSkinClock& c : form->Look.Skin->Clocks) {
        const TGdiRegion one(CreateRectRgn(c.Left, c.Top, c.Left + c.Bitmap->Width(), c.Top + c.Bitmap->Height()));
        CombineRgn(clocks.Get(), clocks.Get(), one.Get(), RGN_OR);
    }
    const TGdiRegion inside(CreateRectRgn(client.left, client.top, client.right, client.bottom));
    CombineRgn(clocks.Get(), clocks.Get(), inside.Get(), RGN_AND);
    EXPECT_TRUE(EqualRgn(update.Get(), clocks.Get())) << "only the clocks' rectangles wait to be repainted";
    EXPECT_FALSE(GetUpdateRect(ControlHandle(*form->Image321), &nothing, FALSE)) << "the play area";
    EXPECT_FALSE(GetUpdateRect(Window(), &nothing, FALSE)) << "the window";

    UpdateWindow(backWnd);
    const TWindowDC windowDC(backWnd, GetDC(backWnd));
    const TBitmap32& picture = back.Bitmap();
    int differing = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 130; x < 196; ++x) {
            const uint32_t argb = picture.GetPixel(x, y);
            differing += GetPixel(windowDC.Get(), x, y) != RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        }
    EXPECT_EQ(differing, 0) << "the clock on the screen shows the time drawn";
}

TEST_F(SkinsTest, TheSkinButtonSwitchesSkinsWithoutLeavingButtonsBehind) {
    WriteSkinnedProject();
    Create();
    ASSERT_EQ(form->Look.Skin->SkinButtons.size(), 2u);
    EXPECT_EQ(ChildWindowsOfBackground(), 2);
    TImgBtn& skinButton = *form->Look.Skin->SkinButtons[1].Button;
    const HWND skinButtonWindow = ControlHandle(skinButton);  // outlives the button in the message queue
    POINT centre{15, 10};
    ClientToScreen(skinButtonWindow, &centre);
    SetCursorPos(centre.x, centre.y);
    Post(skinButton, WM_MOUSEMOVE, 0);
    Post(skinButton, WM_LBUTTONDOWN, MK_LBUTTON);  // code 9 runs on the press, after its handling
    EXPECT_EQ(dialogs.skinDialogs, 1);
    EXPECT_EQ(dialogs.shownIndex, 0);
    EXPECT_EQ(form->Look.Skin->SkinIndex, 1);
    RECT r;
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.right - r.left, 180);
    EXPECT_EQ(r.bottom - r.top, 120);
    EXPECT_FALSE(InRegion(10, 60));
    EXPECT_TRUE(InRegion(25, 60));
    // The button listed twice is made twice; the old ones are gone with their windows.
    EXPECT_EQ(form->Look.Skin->SkinButtons.size(), 2u);
    EXPECT_EQ(form->Look.Skin->SkinButtons[0].ID, form->Look.Skin->SkinButtons[1].ID);
    EXPECT_EQ(form->Look.Skin->Clocks.size(), 0u);
    EXPECT_EQ(ChildWindowsOfBackground(), 2);
    EXPECT_EQ(form->Image321->BoundsRect(), (TRect{30, 10, 130, 90}));
    // The freed button's release goes nowhere (its window is gone; the button must not be touched).
    PostMessageW(skinButtonWindow, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Application().ProcessMessages();

    // Back and forth through the dialog (action 9): each switch replaces the buttons.
    for (const int next : {0, 1, 0}) {
        dialogs.nextSkin = next;
        form->ExecuteAction(nullptr, 9, TScriptParameter());
        EXPECT_EQ(form->Look.Skin->SkinIndex, next);
        EXPECT_EQ(ChildWindowsOfBackground(), 2);
    }
    // The skin in use again, a skin that is not a skinned look, or a cancelled dialog: nothing changes.
    for (const auto& [next, accept] : {std::pair{0, true}, std::pair{2, true}, std::pair{1, false}}) {
        dialogs.nextSkin = next;
        dialogs.accept = accept;
        TImgBtn* first = form->Look.Skin->SkinButtons[0].Button.get();
        form->ExecuteAction(nullptr, 9, TScriptParameter());
        EXPECT_EQ(form->Look.Skin->SkinButtons[0].Button.get(), first);
        GetWindowRect(Window(), &r);
        EXPECT_EQ(r.right - r.left, 200);
    }
    // An index before the first or past the last skin means the last, here not a skinned look.
    for (const int index : {-1, 3}) {
        TImgBtn* first = form->Look.Skin->SkinButtons[0].Button.get();
        form->Look.Skin->ApplySkin(index);
        EXPECT_EQ(form->Look.Skin->SkinButtons[0].Button.get(), first);
    }
}

TEST_F(SkinsTest, AGameStartsInTheProjectsChosenSkin) {
    WriteSkinnedProject(19, {10, 40, 120, 90}, 1);
    Create();
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->Look.Skin->SkinIndex, 1);
    RECT r;
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.right - r.left, 180);
    EXPECT_EQ(r.bottom - r.top, 120);
    EXPECT_EQ(form->Image321->BoundsRect(), (TRect{30, 10, 130, 90}));
    // The skin dialog starts from the skin in use; choosing it again changes nothing.
    form->ExecuteAction(nullptr, 9, TScriptParameter());
    EXPECT_EQ(dialogs.shownIndex, 1);
    EXPECT_EQ(form->Look.Skin->SkinIndex, 1);
}

TEST_F(SkinsTest, TheWindowIsDraggedByItsBackground) {
    WriteSkinnedProject();
    Create();
    HWND back = ControlHandle(*form->Look.Skin->ImageBack);
    RECT start;
    GetWindowRect(Window(), &start);
    PostMessageW(back, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 140));
    Application().ProcessMessages();
    SetCursorPos(start.left + 180 + 37, start.top + 140 + 21);
    PostMessageW(back, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180 + 37, 140 + 21));
    Application().ProcessMessages();
    RECT moved;
    GetWindowRect(Window(), &moved);
    EXPECT_EQ(moved.left, start.left + 37);
    EXPECT_EQ(moved.top, start.top + 21);
    PostMessageW(back, WM_LBUTTONUP, 0, MAKELPARAM(180 + 37, 140 + 21));
    Application().ProcessMessages();
}

TEST_F(SkinsTest, FullScreenGivesABorderlessWindowTheSizeOfTheScreen) {
    WriteSkinnedProject(49);
    Create();
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_FALSE(form->StatusBar1->Visible());
    RECT r;
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(form->Image321->Align(), alClient);
    EXPECT_EQ(form->Image321->Bitmap().Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_TRUE(form->Look.Skin->SkinButtons.empty());
}

}  // namespace
}  // namespace mosaro
