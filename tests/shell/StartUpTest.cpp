// The ways a game starts: the splash instead of the progress at start-up, the picture chooser,
// random pictures, the wallpaper under the pieces, and the commands that act on a started game
// (select all and none by key, solve all asking first).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Random.h"
#include "classlib/SystemColors.h"
#include "data/Project.h"
#include "imaging/ColorConvert.h"
#include "shell/MainForm.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/support/JpegMaker.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;
using mosaro::testing::main_window::TestJpeg;

namespace {

TEST_F(MainFormTest, AProjectWithASplashShowsItInsteadOfTheProgressAtStartUpOnly) {
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                const std::vector<uint8_t> jpeg = TestJpeg(40, 30);
                p.Splash.Data().Write(jpeg.data(), static_cast<int64_t>(jpeg.size()));
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(dialogs.splashes, 1);
    EXPECT_FALSE(dialogs.splashShowing) << "the splash goes after the cut";
    EXPECT_EQ(dialogs.progressShown, 0);
    // A later game shows the progress.
    ScriptHandler(nullptr, 15, TScriptParameter());
    EXPECT_EQ(dialogs.splashes, 1);
    EXPECT_EQ(dialogs.progressShown, 1);
}

// The splash goes however the first start ends, also when it ends before any cut.
TEST_F(MainFormTest, TheSplashGoesHoweverTheFirstStartEnds) {
    const struct {
        const char* name;
        std::function<void(TMosaroProject2&)> change;
        bool reported;
        int pictures = 1;  // puzzle pictures; without one, a background
    } cases[] = {
        {"a first picture that does not decode", [](TMosaroProject2& p) { p.Pictures[0].Stream.assign(400, 0x5A); },
         true},
        {"a picture mode the game does not know", [](TMosaroProject2& p) { p.PictureMode = 3; }, false},
        {"no puzzle picture", [](TMosaroProject2& p) { p.Pictures.back().Stream = TestJpeg(64, 48); }, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        dialogs.messages.clear();
        dialogs.splashes = 0;
        Create({WriteProject(0, 24, c.pictures, [&](TMosaroProject2& p) {
                    const std::vector<uint8_t> jpeg = TestJpeg(40, 30);
                    p.Splash.Data().Write(jpeg.data(), static_cast<int64_t>(jpeg.size()));
                    if (p.Pictures.empty()) p.AddPicture(1);
                    c.change(p);
                }).string()});
        EXPECT_FALSE(form->Game.Board);
        EXPECT_EQ(dialogs.messages.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(dialogs.splashes, 1);
        EXPECT_FALSE(dialogs.splashShowing);
    }
}

TEST_F(MainFormTest, PictureModeZeroAsksWhichPictureAmongSeveral) {
    dialogs.chosenPicture = 2;
    Create({WriteProject(0, 24, 3, [](TMosaroProject2& p) { p.PictureMode = 0; }).string()});
    ASSERT_TRUE(form->Game.Board);
    EXPECT_EQ(dialogs.chooser, 1);
    EXPECT_EQ(form->Game.PictureIndex, 2);
    EXPECT_EQ(form->Game.PictureID, form->Project->Pictures[2].ID);
    // A chooser closed without a picture starts nothing.
    dialogs.chosenPicture = -1;
    ScriptHandler(nullptr, 15, TScriptParameter());
    EXPECT_EQ(dialogs.chooser, 2);
    EXPECT_EQ(form->Game.PictureIndex, -1);
}

// With one puzzle picture (beside a background) there is nothing to choose: the chooser, which here
// would start nothing, is not shown, and every game plays that picture.
TEST_F(MainFormTest, PictureModeZeroWithOnePicturePlaysItWithoutAsking) {
    dialogs.chosenPicture = -1;
    Create({WriteProject(0, 24, 1, [](TMosaroProject2& p) {
                p.PictureMode = 0;
                p.AddPicture(1).Stream = TestJpeg(64, 48);
            }).string()});
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(form->Game.Board);
        EXPECT_EQ(dialogs.chooser, 0);
        EXPECT_EQ(form->Game.PictureIndex, 0);
        ScriptHandler(nullptr, 15, TScriptParameter());
    }
}

TEST_F(MainFormTest, RandomModePicksAmongThePicturesWithoutAsking) {
    Create({WriteProject(0, 9, 3, [](TMosaroProject2& p) { p.PictureMode = 2; }).string()});
    ASSERT_TRUE(form->Game.Board);
    std::set<int> seen{form->Game.PictureIndex};
    for (int i = 0; i < 20 && seen.size() < 3; ++i) {
        ScriptHandler(nullptr, 15, TScriptParameter());
        ASSERT_TRUE(form->Game.Board);
        seen.insert(form->Game.PictureIndex);
    }
    EXPECT_EQ(dialogs.chooser, 0);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(MainFormTest, TheChosenWallpaperIsTheBackgroundUnderThePieces) {
    const uint32_t green = 0x20C040;
    Create({WriteProject(0, 9, 2, [&](TMosaroProject2& p) {
                TBMPData& wall = p.AddPicture(1);
                wall.Stream = mosaro::testing::JpegOf(64, 64, [&](int, int) { return green; });
                p.PictureMode = 1;
                p.WallpaperIndex = static_cast<int32_t>(p.Pictures.size()) - 1;
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    // A wallpaper is not a puzzle picture.
    EXPECT_EQ(form->Game.PlayList.size(), 2u);
    // Paused, the play area shows the background alone.
    ScriptHandler(nullptr, 24, TScriptParameter());
    ASSERT_TRUE(form->Game.Board->Board().GamePaused());
    const TBitmap32& shown = form->Image321->Bitmap();
    ASSERT_GT(shown.Width(), 10);
    const uint32_t pixel = static_cast<uint32_t>(shown.GetPixel(5, 5)) & 0xFFFFFF;
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((green >> shift) & 0xFF), 12) << shift;
}

// The wallpaper is drawn while the picture is cut: one that does not decode is reported once the
// cut is over, the progress goes, and no game is left half made (the old one ends too).
TEST_F(MainFormTest, AWallpaperThatDoesNotDecodeIsReportedAfterTheCutAndLeavesNoGame) {
    Create({WriteProject(0, 9, 1, [&](TMosaroProject2& p) {
                TBMPData& wall = p.AddPicture(1);
                wall.Stream = mosaro::testing::JpegOf(64, 64, [&](int, int) { return 0x20C040u; });
                p.WallpaperIndex = static_cast<int32_t>(p.Pictures.size()) - 1;
            }).string()});
    ASSERT_TRUE(form->Game.Board);
    ASSERT_TRUE(dialogs.messages.empty());
    std::vector<uint8_t>& wall = form->Project->Pictures.back().Stream;
    wall.resize(wall.size() / 3);  // the header reads, the picture does not
    wall.insert(wall.end(), 200, 0x5A);
    const int shown = dialogs.progressShown;
    form->NewGame();
    EXPECT_EQ(dialogs.progressShown, shown + 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("JPEG error"), std::string::npos) << dialogs.messages[0];
    EXPECT_FALSE(form->Game.Board);
    EXPECT_TRUE(form->Visible());
    // A good wallpaper again starts a game as before.
    wall = mosaro::testing::JpegOf(64, 64, [&](int, int) { return 0x20C040u; });
    form->NewGame();
    EXPECT_TRUE(form->Game.Board);
}

// A picture that fails before its cut (its header does not read) ends the game it was to replace
// as a failed cut does: no paused game stays behind the cleared play area.
TEST_F(MainFormTest, APictureThatFailsBeforeItsCutEndsTheGameItWasToReplace) {
    Create({WriteProject(0, 9, 2, [](TMosaroProject2& p) { p.Pictures[1].Stream.assign(400, 0x5A); }).string()});
    ASSERT_TRUE(form->Game.Board);
    ASSERT_TRUE(dialogs.messages.empty());
    TScriptParameter second;
    const int32_t one = 1;
    second.Add(1, 4, &one);
    ScriptHandler(nullptr, 14, second);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(form->Game.Board);
    EXPECT_TRUE(form->Visible());
    const TBitmap32& shown = form->Image321->Bitmap();
    ASSERT_GT(shown.Width(), 0);
    EXPECT_EQ(shown.GetPixel(shown.Width() / 2, shown.Height() / 2), Color32(clAppWorkSpace));
}

TEST_F(MainFormTest, CtrlASelectsEveryPieceAndCtrlDNone) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    const TPlayBoard& b = form->Game.Board->Board();
    const auto selected = [&] {
        int n = 0;
        for (int row = 0; row < b.PiecesY(); ++row)
            for (int col = 0; col < b.PiecesX(); ++col) n += b.Piece(row, col).Selected ? 1 : 0;
        return n;
    };
    uint16_t key = 'A';
    form->FormKeyDown(key, 0);  // without Ctrl: nothing
    EXPECT_EQ(selected(), 0);
    for (const uint16_t all : {uint16_t('A'), uint16_t(97)}) {
        key = all;
        form->FormKeyDown(key, ssCtrl);
        EXPECT_EQ(selected(), b.PiecesTotal());
        key = all == 'A' ? uint16_t('D') : uint16_t(100);
        form->FormKeyDown(key, ssCtrl);
        EXPECT_EQ(selected(), 0);
    }
    // Without a game the keys do nothing: nothing is asked, the window stays open and its play
    // area keeps the picture it shows.
    form->Game.Board.reset();
    TBitmap32 shown;
    shown.Assign(form->Image321->Bitmap());
    const std::size_t messages = dialogs.messages.size();
    const struct {
        uint16_t key;
        TShiftState shift;
    } keys[] = {{'A', ssCtrl}, {97, ssCtrl}, {'D', ssCtrl}, {100, ssCtrl}, {37, 0}, {38, 0}, {39, 0}, {40, 0}};
    for (const auto& k : keys) {
        key = k.key;
        form->FormKeyDown(key, k.shift);
        EXPECT_EQ(key, k.key);
    }
    EXPECT_EQ(dialogs.messages.size(), messages);
    EXPECT_FALSE(form->Closed());
    EXPECT_TRUE(form->Visible());
    const TBitmap32& now = form->Image321->Bitmap();
    ASSERT_EQ(now.Width(), shown.Width());
    ASSERT_EQ(now.Height(), shown.Height());
    EXPECT_TRUE(
        std::equal(now.Bits(), now.Bits() + static_cast<std::size_t>(now.Width()) * now.Height(), shown.Bits()));
}

TEST_F(MainFormTest, CodeSevenAsksBeforeSolvingAndCountsOnlyASolveThatStarted) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    TPlayBoard& b = form->Game.Board->Board();
    std::vector<std::string> asked;
    int answer = mrNo;
    const ScopedMessageDlgHandler handler([&](const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons) {
        asked.push_back(text);
        return answer;
    });
    ScriptHandler(nullptr, 7, TScriptParameter());
    EXPECT_EQ(asked, std::vector<std::string>{"Solve all pieces?"});
    EXPECT_FALSE(b.SolvingAll());
    EXPECT_EQ(form->Game.CheatCount, 0);
    answer = mrYes;
    ScriptHandler(nullptr, 7, TScriptParameter());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(b.SolvingAll());
    EXPECT_EQ(form->Game.CheatCount, b.PiecesTotal());
    for (int i = 0; i < 100000 && !b.Won(); ++i) clock.Advance(20);
    EXPECT_TRUE(b.Won());
}

}  // namespace
