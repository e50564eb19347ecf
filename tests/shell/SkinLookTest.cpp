// The skinned look on a headless window, with the shell platform faked: a skin gives the window its
// border, size and play rectangle, its buttons and clocks; the background goes under the play area
// and drags the window with the pointer; a button's command goes to the window's runner, on the
// press or on the click as its code says; the full-screen look takes the screen the window is on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Streams.h"
#include "data/ActionCodes.h"
#include "data/Project.h"
#include "imaging/Image32.h"
#include "shell/GameBanners.h"
#include "shell/ShellPlatform.h"
#include "shell/SkinLayout.h"
#include "shell/SkinLook.h"
#include "tests/support/FreeWatch.h"

namespace mosaro {
namespace {

// Answers the pointer and the screen as set, records what the look asked of the platform.
class FakeShellPlatform : public IShellPlatform {
public:
    // Installs this fake as the shell platform and keeps the one it replaced; the destructor puts
    // that one back, so the fake's lifetime bounds every platform call the look makes.
    FakeShellPlatform() : previous_(SetShellPlatform(this)) {}
    ~FakeShellPlatform() override { SetShellPlatform(previous_); }

    void OpenDocument(TWinControl*, const std::string&) override {}
    bool RunsAsProgram(const std::filesystem::path&) override { return false; }
    // WorkArea and ScreenOf both answer the same `screen`, so a test that moves `screen` changes
    // both answers at once.
    TRect WorkArea() override { return screen; }
    TRect ScreenOf(TWinControl&) override { return screen; }
    TPoint CursorPos() override { return cursor; }
    // Client points come back unchanged, so client and screen coordinates are the same in these
    // tests and drag positions can be checked with plain subtraction.
    TPoint ClientToScreen(TWinControl&, TPoint Client) override { return Client; }
    void SendToBack(TWinControl& Control) override { sentToBack.push_back(&Control); }
    void StopSimpleSound() override {}
    void KeepAbove(TForm&, TForm&) override {}
    void SetBusyPointer(bool) override {}
    void SetClockFont(TBitmap32&, const TClockFont& Font) override { clockFonts.push_back(Font.Name); }
    // Each drawn clock is recorded as "X,Y Text", for example "130,60 00:00:00", so one string
    // checks both where and what was drawn.
    void DrawClockText(TBitmap32&, TBitmap32&, TPoint At, const std::string& Text, const std::string&) override {
        clockTexts.push_back(std::to_string(At.X) + "," + std::to_string(At.Y) + " " + Text);
    }
    void PaintPicture(TCustomControl&, const TGraphic&) override {}
    TSize TextExtent(const std::string&, int, uint8_t, const std::string&) override { return {}; }
    void PaintPage(THtmlView&) override {}
    TSize ScrollBarSize() override { return {16, 16}; }
    int WheelScrollLines() override { return 3; }
    void SetScrollBars(TWinControl&, const TScrollBarState&, const TScrollBarState&) override {}
    bool ScrollRequestOf(TWinControl&, uint32_t, uintptr_t, intptr_t, TScrollRequest&) override { return false; }

    TRect screen{0, 0, 1024, 768};
    TPoint cursor;
    std::vector<TWinControl*> sentToBack;
    std::vector<std::string> clockFonts, clockTexts;

private:
    IShellPlatform* previous_;
};

// Builds a w x h 24-bit bitmap with every pixel set to one value and returns its saved bytes, for
// use as a skin's background picture.
std::vector<uint8_t> SkinPicture(int w, int h) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.ScanLine(y)[x] = 0x808080u;
    TMemoryStream out;
    bmp.SaveToStream(out);
    return out.TakeData();
}

class SkinLookTest : public ::testing::Test {
protected:
    // The window is 800 x 600 and holds a status bar and a client-aligned play area; the skinned
    // tests expect the look to change all three.
    void SetUp() override {
        window.SetBounds(0, 0, 800, 600);
        status = new TStatusBar(&window);
        status->SetParent(&window);
        playArea = new TImage32(&window);
        playArea->SetParent(&window);
        playArea->SetAlign(alClient);
        // The project is made before the banners and the look because both are constructed from
        // it.
        project = MakeComponent<TMosaroProject2>();
        banners = std::make_unique<TGameBanners>(project, window);
        look = std::make_unique<TSkinLook>(
            project, TSkinLook::TParts{window, *status, *playArea, *banners,
                                       [this](TScriptItem& command) {
                                           // The command is recorded before onCommand runs, so a
                                           // test hook that replaces the skin still finds the
                                           // command in `commands`.
                                           commands.push_back(command.ID());
                                           if (onCommand) onCommand();
                                       },
                                       [this] { ++menuBarHidden; }});
    }
    // The look and banners are freed first; pending messages are then processed while the window
    // and the platform fake still exist.
    void TearDown() override {
        look.reset();
        banners.reset();
        Application().ProcessMessages();
    }

    // One skinned skin of 200 x 150 with a button of Code at (20, 30) and a clock at (130, 60).
    void AddSkin(uint32_t code) {
        TMosaroProject2& p = *project;
        // The button is 30 x 20, and its Normal image is 30 * 20 * 4 = 2400 bytes of 0x40, four
        // bytes per pixel.
        TSkinButton& b = p.NewSkinButton();
        b.Left = 20, b.Top = 30, b.Width = 30, b.Height = 20, b.ActionCode = code;
        b.Normal = std::vector<uint8_t>(30 * 20 * 4, 0x40);
        TSkinButtonAction& a = p.NewSkinButtonAction();
        // The action is tied to the button by the button's ID, which is copied before NewSkin is
        // called.
        a.ButtonID = b.ID;
        const uint32_t button = b.ID;
        TSkinRec& s = p.NewSkin();
        s.Look = 19;
        s.Bitmap = SkinPicture(200, 150);
        s.ButtonIDs = {button};
        // Read by the tests as left 10, top 40, width 120, height 90: the play area lands at (10,
        // 40) with a 120 x 90 bitmap.
        s.PlayRect = {10, 40, 120, 90};
        TClockArea clock;
        // The clock's Left and Top are the "130,60" that the tests expect in the recorded clock
        // texts.
        clock.ID = 1, clock.SkinID = s.ID, clock.Left = 130, clock.Top = 60, clock.Width = 66, clock.Height = 30;
        clock.Font.Name = "Arial";
        p.ClockAreas.push_back(clock);
        p.SkinLook = 19;
    }

    // As the first member, the fake is constructed before the window and look and destroyed after
    // them, so it stays installed for their whole life.
    FakeShellPlatform platform;
    TForm window{nullptr};
    TStatusBar* status = nullptr;
    TImage32* playArea = nullptr;
    // Tests reassign this pointer to a fresh project when they need a clean one.
    TComponentPtr<TMosaroProject2> project;
    std::unique_ptr<TGameBanners> banners;
    std::unique_ptr<TSkinLook> look;
    std::vector<int32_t> commands;
    std::function<void()> onCommand;  // runs after each command is recorded
    int menuBarHidden = 0;
};

TEST_F(SkinLookTest, ASkinShapesTheWindowAndPlacesThePlayAreaButtonsAndClocks) {
    AddSkin(acTimerOnOff);
    look->ApplyLook();
    look->ApplyLayout();
    ASSERT_NE(look->ImageBack, nullptr);
    // Only the background image is sent to back, and only once.
    EXPECT_EQ(platform.sentToBack, (std::vector<TWinControl*>{look->ImageBack}));
    EXPECT_EQ(window.BorderStyle(), bsNone);
    EXPECT_FALSE(status->Visible());
    EXPECT_EQ(menuBarHidden, 1);
    // The client area takes the skin picture's 200 x 150 size, replacing the window's 800 x 600
    // bounds.
    EXPECT_EQ(window.ClientWidth(), 200);
    EXPECT_EQ(window.ClientHeight(), 150);
    // The play area stops filling the client area and is placed by the skin's play rectangle
    // instead.
    EXPECT_EQ(playArea->Align(), alNone);
    EXPECT_EQ(playArea->Left(), 10);
    EXPECT_EQ(playArea->Top(), 40);
    EXPECT_EQ(playArea->Bitmap().Width(), 120);
    EXPECT_EQ(playArea->Bitmap().Height(), 90);
    ASSERT_EQ(look->SkinButtons.size(), 1u);
    EXPECT_EQ(look->SkinButtons[0].Button->Left(), 20);
    ASSERT_EQ(look->Clocks.size(), 1u);
    EXPECT_EQ(platform.clockFonts, (std::vector<std::string>{"Arial"}));
    // The layout shows the zero time at the clock's place.
    EXPECT_EQ(platform.clockTexts, (std::vector<std::string>{"130,60 00:00:00"}));
    // Redrawing the clocks writes the new text at the same place the layout used.
    look->DrawClocks("01:02:05");
    EXPECT_EQ(platform.clockTexts.back(), "130,60 01:02:05");
}

TEST_F(SkinLookTest, TheBackgroundDragsTheWindowWithThePointer) {
    AddSkin(acTimerOnOff);
    // Only ApplyLayout is called here, yet the background exists.
    look->ApplyLayout();
    ASSERT_NE(look->ImageBack, nullptr);
    TImage32& back = *look->ImageBack;
    back.OnMouseDown(&back, mbLeft, ssLeft, 180, 140, nullptr);
    platform.cursor = {300, 200};
    back.OnMouseMove(&back, ssLeft, 180, 140, nullptr);
    // The window lands at (120, 60): the cursor at (300, 200) less the press point at (180, 140).
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 60);
    // Without the left button held the window stays.
    platform.cursor = {500, 500};
    // Shift state 0 means no button is held, so this move must leave the window where it is.
    back.OnMouseMove(&back, 0, 180, 140, nullptr);
    EXPECT_EQ(window.Left(), 120);
}

TEST_F(SkinLookTest, AButtonsCommandGoesToTheRunnerOnThePressOrTheClick) {
    const struct {
        uint32_t code;
        bool onPress;
    } cases[] = {{acNewGame, true}, {acSelectSkin, true}, {acTimerOnOff, false}, {acHtmlPage, false}};
    for (const auto& c : cases) {
        // Each case starts from a new project, so the skin holds exactly one button.
        project = MakeComponent<TMosaroProject2>();
        commands.clear();
        AddSkin(c.code);
        look->ApplySkin(0);
        ASSERT_EQ(look->SkinButtons.size(), 1u);
        TImgBtn& button = *look->SkinButtons[0].Button;
        // A code that runs on the press records its command here. The click must then add nothing,
        // because exactly one command is asserted after it.
        if (button.OnMouseDown) button.OnMouseDown(&button, kMsgLButtonDown);
        EXPECT_EQ(commands.size(), c.onPress ? 1u : 0u) << c.code;
        if (button.OnClick) button.OnClick(&button);
        ASSERT_EQ(commands.size(), 1u) << c.code;
        // The recorded command ID equals the button's action code.
        EXPECT_EQ(commands[0], static_cast<int32_t>(c.code));
    }
}

// A command that changes the skin frees the button that ran it, with a modal loop inside (a
// dialog): the button lives until its press or click has returned, and goes after it.
TEST_F(SkinLookTest, AButtonFreedByItsOwnCommandGoesAfterItsPressOrClick) {
    for (const uint32_t code : {acNewGame, acTimerOnOff}) {
        project = MakeComponent<TMosaroProject2>();
        AddSkin(code);
        look->ApplySkin(0);
        ASSERT_EQ(look->SkinButtons.size(), 1u);
        TImgBtn* button = look->SkinButtons[0].Button.get();
        // The watch reports when the button is destroyed.
        const mosaro::testing::FreeWatch watch(*button);
        // The hook replaces the skin, which replaces its buttons, and pumps messages as a modal
        // loop would. The running button must still exist inside it.
        onCommand = [&] {
            look->ApplySkin(0);
            Application().ProcessMessages();
            EXPECT_FALSE(watch.Gone()) << code;
        };
        button->MouseDown(mbLeft, 0, 5, 5);
        // Codes that do not run on the press need the mouse-up to complete a click.
        if (!RunsOnPress(code)) button->MouseUp(mbLeft, 0, 5, 5);
        onCommand = nullptr;
        ASSERT_EQ(commands.size(), 1u) << code;
        EXPECT_FALSE(watch.Gone()) << code;
        // Only after the handler has returned does processing messages free the old button.
        Application().ProcessMessages();
        EXPECT_TRUE(watch.Gone()) << code;
        ASSERT_EQ(look->SkinButtons.size(), 1u);
        EXPECT_NE(look->SkinButtons[0].Button.get(), button);
        commands.clear();
    }
}

TEST_F(SkinLookTest, AButtonLeftFromAnotherProjectRunsNothing) {
    AddSkin(acTimerOnOff);
    look->ApplySkin(0);
    ASSERT_EQ(look->SkinButtons.size(), 1u);
    TImgBtn& button = *look->SkinButtons[0].Button;
    // The button still exists, but after the project is replaced its click records no command.
    project = MakeComponent<TMosaroProject2>();  // its command went with the old project
    button.OnClick(&button);
    EXPECT_TRUE(commands.empty());
}

TEST_F(SkinLookTest, FullScreenTakesTheScreenTheWindowIsOn) {
    // No skin is added here. The project's look value alone gives the window the full-screen
    // layout.
    project->SkinLook = 49;
    // The screen is a 640 x 480 area starting at x 1024, so the window has to move there, not only
    // resize.
    platform.screen = {1024, 0, 1024 + 640, 480};
    look->ApplyLayout();
    EXPECT_EQ(window.BorderStyle(), bsNone);
    EXPECT_EQ(window.Left(), 1024);
    EXPECT_EQ(window.Width(), 640);
    EXPECT_EQ(window.Height(), 480);
    ASSERT_NE(look->ImageBack, nullptr);
    // Unlike the skinned layout, the play area keeps filling the client area.
    EXPECT_EQ(playArea->Align(), alClient);
}

}  // namespace
}  // namespace mosaro
