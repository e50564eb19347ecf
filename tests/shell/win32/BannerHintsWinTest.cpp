// Banners on real windows: resting the pointer on a banner with a link shows the hint window
// with "Visit " and the link below the pointer once the hover time has run on the test's clock;
// a banner without a link shows none (and takes away the one that showed); the pointer is the
// hand over a banner whose click does something and the window's own otherwise. With
// MOSARO_SHOTS set, the banner with its hint is written there as banner-hint.bmp. A banner clicked
// with the mouse whose command restarts the game (through the difficulty dialog) goes only after
// its click, and the new game's banner shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>

#include "classlib/Application.h"
#include "classlib/HintPlatform.h"
#include "classlib/Hints.h"
#include "classlib/win32/WindowHandle.h"
#include "data/BannerImageManager.h"
#include "shell/GameBanners.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/FreeWatch.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;

namespace {

HWND HintWindow() { return FindWindowW(L"MosaroHintWindow", nullptr); }

bool HintShown() {
    HWND hint = HintWindow();
    return hint && IsWindowVisible(hint);
}

std::string HintText() {
    char text[256] = {};
    GetWindowTextA(HintWindow(), text, sizeof(text));
    return text;
}

// The pointer's shape the panel sets for the point the pointer is on.
HCURSOR CursorOver(HWND wnd) {
    SetCursor(nullptr);
    SendMessageW(wnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

std::vector<uint8_t> BmpBytes(int w, int h) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    TMemoryStream out;
    bmp.SaveToStream(out);
    return out.TakeData();
}

TEST_F(MainFormTest, ABannerWithALinkShowsItAsItsHintAndAClickableOneTheHand) {
    const std::string url = "http://example.invalid/puzzles";
    Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                TBanner* linked = p.Banners.Add();
                linked->TypeData = tdJPG;
                linked->Data().Data() = mosaro::testing::main_window::TestJpeg(160, 40);
                linked->Interval = 1000;
                linked->URL = url;
                linked->SetEventID(0);
                TBanner* clickable = p.Banners.Add();
                clickable->TypeData = tdBMP;
                clickable->Data().Data() = BmpBytes(160, 40);
                clickable->Interval = 1000;
                clickable->SetEventID(8);
            }).string()});
    ASSERT_TRUE(form->Banners->pnlBanner);
    form->Show();
    Application().ProcessMessages();
    TBannerImage* image = form->Banners->BannerImages->GetImage(0);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Hint(), "Visit " + url);
    HWND panel = ControlHandle(*form->Banners->pnlBanner);
    POINT p{image->Left() + image->Width() / 2, image->Top() + image->Height() / 2};
    ClientToScreen(panel, &p);

    // The pointer comes to rest on the banner: after the hover time the hint shows below it.
    mosaro::testing::MoveTo(p);
    ASSERT_TRUE(mosaro::testing::PumpUntil([] { return HintManager().State() == THintManager::TState::Waiting; }));
    EXPECT_FALSE(HintShown());
    clock.Advance(HintPlatform().HoverTime());
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "Visit " + url);
    RECT hint{};
    GetWindowRect(HintWindow(), &hint);
    EXPECT_GT(hint.top, p.y);
    EXPECT_GE(hint.left, 0);
    EXPECT_LE(hint.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(hint.right - hint.left, 40);
    // A banner whose script does nothing keeps the window's pointer.
    EXPECT_EQ(CursorOver(panel), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    RECT banner{};
    GetWindowRect(panel, &banner);
    // The banner and its hint, within the screen.
    const RECT shot{std::max(0L, std::min(banner.left, hint.left - 40)), banner.top,
                    std::min(static_cast<LONG>(GetSystemMetrics(SM_CXSCREEN)), std::max(banner.right, hint.right + 40)),
                    std::max(banner.bottom, hint.bottom) + 8};
    Application().ProcessMessages();
    mosaro::testing::WriteScreenShot(shot, "banner-hint");

    // The next banner has no link: its hint goes at the switch, and none comes while the pointer
    // rests there; its click switches the sound, so the pointer is the hand.
    for (int i = 0; i < 20 && !image->Hint().empty(); ++i) clock.Advance(100);
    ASSERT_TRUE(image->Hint().empty());
    EXPECT_FALSE(HintShown());
    mosaro::testing::MoveTo({p.x + 2, p.y + 1});
    Application().ProcessMessages();
    clock.Advance(HintPlatform().HoverTime());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(CursorOver(panel), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
}

// The player clicks a banner whose command asks for another difficulty and restarts the game: the
// dialog and the cut's progress run modal loops inside the click, and the new game frees every
// banner picture, the clicked one included.
TEST_F(MainFormTest, ABannerWhoseClickRestartsTheGameOutlivesItsClick) {
    Create({WriteProject(0, 24, 1, [&](TMosaroProject2& p) {
                TBanner* banner = p.Banners.Add();
                banner->TypeData = tdBMP;
                banner->Data().Data() = BmpBytes(160, 40);
                banner->Interval = 1000;
                banner->SetEventID(23);
            }).string()});
    ASSERT_TRUE(form->Banners->pnlBanner);
    form->Show();
    Application().ProcessMessages();
    dialogs.difficultyAnswer = std::make_pair(25, 50);
    // Each dialog's own loop, as a shown dialog runs it; the banner clicked lives through them.
    std::unique_ptr<mosaro::testing::FreeWatch> clicked;
    int freedInLoop = 0;
    dialogs.onShow = [&] {
        Application().ProcessMessages();
        freedInLoop += clicked->Gone();
    };
    HWND panel = ControlHandle(*form->Banners->pnlBanner);
    for (int round = 0; round < 3; ++round) {
        TBannerImage* image = form->Banners->BannerImages->GetImage(0);
        ASSERT_TRUE(image);
        clicked = std::make_unique<mosaro::testing::FreeWatch>(*image);
        const int progress = dialogs.progressShown;
        // A press near the last one soon after it would be a double click.
        POINT p{image->Left() + 20 + 30 * round, image->Top() + image->Height() / 2};
        ClientToScreen(panel, &p);
        mosaro::testing::MoveTo(p);
        mosaro::testing::Press();
        mosaro::testing::Release();
        mosaro::testing::WaitForMouseRelease();
        ASSERT_TRUE(mosaro::testing::PumpUntil([&] { return dialogs.progressShown == progress + 1; })) << round;
        Application().ProcessMessages();
        EXPECT_EQ(dialogs.difficulty, round + 1);
        ASSERT_TRUE(form->Game.Board);
        ASSERT_EQ(form->Banners->BannerImages->Count(), 1);
        EXPECT_TRUE(form->Banners->BannerImages->GetImage(0)->Visible());
        EXPECT_EQ(freedInLoop, 0) << round;
        EXPECT_TRUE(clicked->Gone()) << round;
    }
    dialogs.onShow = nullptr;
}

}  // namespace
