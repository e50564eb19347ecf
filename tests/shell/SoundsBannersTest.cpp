// The main window's sounds and banners (with or without a real window): each game event plays the
// first sound of its slot on that sound's player, sound off and a project without sounds play
// nothing, a missing wave device leaves the game running, the music stops and starts again with
// the game; banners show in the panel at the top, rotate on the timer clock, and run their script
// when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/SystemColors.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "classlib/Timer.h"
#include "data/Project.h"
#include "shell/MainForm.h"
#include "tests/support/FreeWatch.h"
#include "tests/shell/SoundFakes.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/shell/FormTest.h"

namespace fs = std::filesystem;
using namespace mosaro;
using mosaro::testing::ShellSoundFakes;

namespace {

using QuietDialogs = mosaro::testing::RecordingDialogs;

std::vector<uint8_t> JpegBytes(int w, int h) {
    return mosaro::testing::JpegOf(w, h, [](int x, int y) { return 0x406080u + static_cast<uint32_t>((x * 3) ^ (y * 5)); });
}

std::vector<uint8_t> BmpBytes(int w, int h) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    TMemoryStream out;
    bmp.SaveToStream(out);
    return out.TakeData();
}

bool Has(const std::vector<std::string>& commands, const std::string& what) {
    return std::find(commands.begin(), commands.end(), what) != commands.end();
}

class SoundsBannersTest : public mosaro::testing::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        InstallActionDispatcher();
        program = dir / "mosaro.exe";
        std::ofstream(program, std::ios::binary) << "MZ not a real program";
    }
    void FreeWindows() override { form.reset(); }
    void TearDown() override {
        FormTest::TearDown();
        fakes.reset();
    }

    void Start(int waveDevices, const std::function<void(TMosaroProject2&)>& change) {
        fakes.reset();  // the fakes put back what they replaced: the old ones go first
        fakes = std::make_unique<ShellSoundFakes>(waveDevices, dir / "temp");
        TMosaroProject2 p;
        p.Title = "Sound Puzzle";
        p.AddPicture(0).Stream = JpegBytes(160, 120);
        p.MinPieces = 0;
        p.MaxPieces = 24;
        p.PictureSettings.clear();
        p.SoundOn = 1;
        change(p);
        const fs::path file = dir / "game.prj";
        {
            TFileStream out(file, fmCreate);
            p.SaveToStream(out);
        }
        form = std::make_unique<TfrmMain>(program, std::vector<std::string>{file.string()}, dialogs);
        form->OnTerminate = [] {};
        form->FormCreate();
        ASSERT_TRUE(form->Game.Board);
    }

    // The temporary file the player of sound Index plays.
    std::string FileOf(int index) const { return form->Sounds->FMediaPlayerCollect->Players(index)->TempFile(); }
    // Which players were told to play since the last look.
    std::vector<int> Played() {
        std::vector<int> played;
        for (int i = 0; i < form->Sounds->FMediaPlayerCollect->Count(); ++i)
            if (Has(fakes->MediaCommands(FileOf(i)), "play")) played.push_back(i);
        fakes->ClearMediaCommands();
        return played;
    }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    QuietDialogs dialogs;
    mosaro::testing::ScratchFolder dir{"mosaro-sounds-"};
    fs::path program;
    std::unique_ptr<ShellSoundFakes> fakes;
    std::unique_ptr<TfrmMain> form;
};

// Four MIDI sounds: IDs 11..14 are players 0..3. Music is sound 11; a click plays 12 (the slot's
// first), a turn 13, a piece in place 14, quitting 12.
void FourMidiSounds(TMosaroProject2& p) {
    for (uint32_t id = 11; id <= 14; ++id) {
        p.Sounds.push_back({id, std::to_string(id).append(".mid"), std::vector<uint8_t>(64, static_cast<uint8_t>(id)), 0});
        p.SoundFormats.Add(id, kSoundFormatMIDI);
    }
    p.SoundSlots[0].SoundIDs = {11};
    p.SoundSlots[9].SoundIDs = {12, 11};
    p.SoundSlots[8].SoundIDs = {13};
    p.SoundSlots[7].SoundIDs = {14};
    p.SoundSlots[4].SoundIDs = {12};
    p.SoundSlots[6].SoundIDs = {99, 13};  // the first is no sound of the project: nothing plays
}

TEST_F(SoundsBannersTest, EachEventPlaysTheFirstSoundOfItsSlotOnItsPlayer) {
    Start(1, FourMidiSounds);
    ASSERT_EQ(form->Sounds->FMediaPlayerCollect->Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->Sounds->FMediaPlayerCollect->Players(i)->SoundFormat(), sfMIDI);
    // The game's start plays the music, looping.
    EXPECT_EQ(Played(), std::vector<int>{0});
    EXPECT_TRUE(form->Sounds->FMediaPlayerCollect->Players(0)->Continue());

    TSpriteDraw& board = *form->Game.Board;
    struct Case {
        const char* event;
        std::function<void()> fire;
        std::vector<int> players;
    };
    const std::vector<Case> cases = {
        {"click", [&] { board.OnPiecesClick(&board, 0, 0); }, {1}},
        {"turn", [&] { board.OnPiecesRotate(&board, 0, 0); }, {2}},
        {"in place", [&] { board.OnPiecesInRightPlace(&board, 0, 0); }, {3}},
        {"quit refused", [&] { EXPECT_FALSE(form->FormCloseQuery()); }, {0, 1}},  // the quit sound and the music again
        {"quit refused while a page keeps the game still",
         [&] {
             TPlayBoard& b = board.Board();
             b.SetSilentPause(true);
             b.TogglePause();
             EXPECT_FALSE(form->FormCloseQuery());
             b.TogglePause();
             b.SetSilentPause(false);
         },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.fire();
        EXPECT_EQ(Played(), c.players);
    }
    EXPECT_EQ(form->Sounds->FindEventSound(6), -1);
    EXPECT_EQ(form->Sounds->FindEventSound(5), -1);  // an empty slot
    EXPECT_EQ(form->Sounds->FindEventSound(9), 1);
}

TEST_F(SoundsBannersTest, SoundOffPlaysNothingButThePiecesInPlaceStillCount) {
    Start(1, [](TMosaroProject2& p) {
        FourMidiSounds(p);
        p.SoundOn = 0;
    });
    EXPECT_TRUE(Played().empty());
    TSpriteDraw& board = *form->Game.Board;
    form->StatusBar1->SetPanelText(0, "");
    board.OnPiecesClick(&board, 0, 0);
    board.OnPiecesInRightPlace(&board, 0, 0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(form->StatusBar1->Panel(0).Text, std::to_string(board.Board().PiecesLeft()));
    EXPECT_EQ(form->StatusBar1->Panel(1).Text, std::to_string(board.Board().PiecesTotal()));
}

TEST_F(SoundsBannersTest, MusicStopsAndStartsAgainWithTheSoundSwitch) {
    Start(1, FourMidiSounds);
    fakes->ClearMediaCommands();
    const TScriptParameter none;
    ScriptHandler(nullptr, 8, none);
    EXPECT_FALSE(form->Sounds->SoundOn);
    const std::vector<std::string> off = fakes->MediaCommands(FileOf(0));
    EXPECT_TRUE(Has(off, "stop"));
    EXPECT_TRUE(Has(off, "close wait"));  // MIDI players are closed while the music pauses
    EXPECT_FALSE(form->Sounds->FMediaPlayerCollect->Players(0)->isOpen());
    EXPECT_TRUE(Played().empty());
    ScriptHandler(nullptr, 8, none);
    EXPECT_TRUE(form->Sounds->SoundOn);
    EXPECT_EQ(Played(), std::vector<int>{0});
    EXPECT_TRUE(form->Sounds->FMediaPlayerCollect->Players(0)->isOpen());
}

// A paused game is still: its music stops, and comes back when the game resumes.
TEST_F(SoundsBannersTest, MusicStopsWhileTheGameIsPaused) {
    Start(1, FourMidiSounds);
    fakes->ClearMediaCommands();
    const TScriptParameter none;
    ScriptHandler(nullptr, 24, none);
    ASSERT_TRUE(form->Game.Board->Board().GamePaused());
    EXPECT_TRUE(Has(fakes->MediaCommands(FileOf(0)), "stop"));
    EXPECT_FALSE(form->Sounds->FMediaPlayerCollect->Players(0)->isOpen());
    EXPECT_TRUE(Played().empty());
    ScriptHandler(nullptr, 24, none);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
    EXPECT_EQ(Played(), std::vector<int>{0});
    EXPECT_TRUE(form->Sounds->FMediaPlayerCollect->Players(0)->isOpen());
}

// A paused game holds no sound device open (an open one keeps the machine busy even silent): the
// music's player is closed and the wave mixer lets go of the output device. The music goes on
// where it stopped, and a sound played meanwhile takes the device again.
TEST_F(SoundsBannersTest, APausedGameLetsGoOfTheSoundDevicesAndTheMusicGoesOnWhereItStopped) {
    Start(1, [](TMosaroProject2& p) {
        p.Sounds.push_back({21, "click.wav", mosaro::testing::TestWave(), 0});
        p.SoundFormats.Add(21, kSoundFormatWAV);
        p.Sounds.push_back({22, "tune.mp3", std::vector<uint8_t>(64, 1), 0});
        p.SoundFormats.Add(22, kSoundFormatMP3);
        p.SoundSlots[9].SoundIDs = {21};
        p.SoundSlots[0].SoundIDs = {22};
    });
    ASSERT_TRUE(fakes->WaveDeviceOpen());
    TCSMediaPlayer& music = *form->Sounds->FMediaPlayerCollect->Players(1);
    fakes->SetMediaPosition(FileOf(1), 1234);
    fakes->ClearMediaCommands();
    const TScriptParameter none;
    ScriptHandler(nullptr, 24, none);
    ASSERT_TRUE(form->Game.Board->Board().GamePaused());
    EXPECT_FALSE(music.isOpen());
    EXPECT_FALSE(fakes->WaveDeviceOpen());
    // A command run while paused pauses again: the place is kept.
    form->Sounds->PauseMusic();
    ScriptHandler(nullptr, 24, none);
    EXPECT_FALSE(form->Game.Board->Board().GamePaused());
    std::vector<std::string> commands = fakes->MediaCommands(FileOf(1));
    const auto seek = std::find(commands.begin(), commands.end(), "seek 1234");
    ASSERT_NE(seek, commands.end());
    EXPECT_NE(std::find(seek, commands.end(), "play"), commands.end()) << "the music plays on from there";
    EXPECT_FALSE(fakes->WaveDeviceOpen()) << "the device is taken only when a wave plays";
    TSpriteDraw& board = *form->Game.Board;
    board.OnPiecesClick(&board, 0, 0);
    EXPECT_TRUE(fakes->WaveDeviceOpen());
    EXPECT_GT(fakes->WaveBlocksWritten(), 0u);
}

TEST_F(SoundsBannersTest, AProjectWithoutSoundsPlaysNothing) {
    Start(1, [](TMosaroProject2& p) { p.SoundSlots[9].SoundIDs = {5}; });
    EXPECT_FALSE(form->Sounds->HasSounds);
    EXPECT_EQ(form->Sounds->FMediaPlayerCollect->Count(), 0);
    EXPECT_FALSE(form->Sounds->WaveMixer1) << "no output device is held open for nothing";
    TSpriteDraw& board = *form->Game.Board;
    board.OnPiecesClick(&board, 0, 0);
    EXPECT_EQ(fakes->MediaDevices(), 0u);
    EXPECT_EQ(fakes->WaveBlocksWritten(), 0u);
}

TEST_F(SoundsBannersTest, WaveSoundsPlayThroughTheMixerAndAMissingDeviceLeavesTheGameRunning) {
    const auto waves = [](TMosaroProject2& p) {
        p.Sounds.push_back({21, "click.wav", mosaro::testing::TestWave(), 0});
        p.SoundFormats.Add(21, kSoundFormatWAV);
        p.Sounds.push_back({22, "tune.mid", std::vector<uint8_t>(64, 1), 0});
        p.SoundFormats.Add(22, kSoundFormatMIDI);
        p.SoundSlots[9].SoundIDs = {21};
        p.SoundSlots[0].SoundIDs = {22};
    };
    for (const int devices : {1, 0}) {
        SCOPED_TRACE(devices);
        Start(devices, waves);
        EXPECT_EQ(static_cast<bool>(form->Sounds->WaveMixer1), devices == 1);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(Played(), std::vector<int>{1});  // the MIDI music plays either way
        TSpriteDraw& board = *form->Game.Board;
        board.OnPiecesClick(&board, 0, 0);
        if (devices == 1) {
            EXPECT_GT(fakes->WaveBlocksWritten(), 0u);
        } else {
            EXPECT_EQ(form->Sounds->FMediaPlayerCollect->Players(0)->Wave(), nullptr);
        }
        form.reset();
        fakes.reset();
    }
}

// Two banners of the plain look: a JPEG of 60 x 20 for 1000 ms with a link, and a BMP of 40 x 30
// for 500 ms whose click switches the sound off; a third that does not decode comes last.
void ThreeBanners(TMosaroProject2& p) {
    TBanner* first = p.Banners.Add();
    first->TypeData = tdJPG;
    first->Data().Data() = JpegBytes(60, 20);
    first->Interval = 1000;
    first->URL = "http://example.invalid/";
    first->SetEventID(0);
    TBanner* second = p.Banners.Add();
    second->TypeData = tdBMP;
    second->Data().Data() = BmpBytes(40, 30);
    second->Interval = 500;
    second->SetEventID(8);
    TBanner* broken = p.Banners.Add();
    broken->TypeData = tdGIF;
    broken->Data().Data() = {'G', 'I', 'F', '8', '9', 'a', 1};
    broken->Interval = 700;
    broken->SetEventID(15);
}

TEST_F(SoundsBannersTest, PlainBannersShowInThePanelRotateOnTheClockAndRunTheirScript) {
    Start(1, ThreeBanners);
    ASSERT_NE(form->Banners->pnlBanner, nullptr);
    EXPECT_TRUE(form->Banners->pnlBanner->Visible());
    EXPECT_EQ(form->Banners->pnlBanner->Height(), 30 + 4);
    ASSERT_EQ(form->Banners->BannerImages->Count(), 1);
    TBannerImage* image = form->Banners->BannerImages->GetImage(0);
    // The image is centred in the panel as wide as the panel is at the switch.
    const auto expectShown = [&](int w, int h, bool placed = true) {
        EXPECT_EQ(image->Picture().Width(), w);
        EXPECT_EQ(image->Picture().Height(), h);
        EXPECT_EQ(image->Width(), w);
        if (placed) {
            EXPECT_EQ(image->Left(), (form->Banners->pnlBanner->Width() - w) / 2);
        }
        EXPECT_EQ(image->Top(), (34 - h) / 2);
    };
    expectShown(60, 20, false);
    EXPECT_EQ(image->Hint(), "Visit http://example.invalid/");
    EXPECT_TRUE(image->ShowHint());
    EXPECT_EQ(image->Cursor(), crDefault);

    clock.Advance(999);
    expectShown(60, 20, false);
    clock.Advance(1);
    expectShown(40, 30);
    EXPECT_TRUE(image->Hint().empty());
    EXPECT_FALSE(image->ShowHint());
    EXPECT_EQ(image->Cursor(), crHandPoint);
    const bool sound = form->Sounds->SoundOn;
    image->Click();
    EXPECT_NE(form->Sounds->SoundOn, sound);

    // The picture that does not decode leaves the last one showing; then the first comes back.
    clock.Advance(500);
    expectShown(40, 30);
    clock.Advance(700);
    expectShown(60, 20);
}

// The plain look's banner stays in the middle of its panel whatever the window's size does between
// two banners: a resize, a minimise to a narrow window and the restore.
TEST_F(SoundsBannersTest, ThePlainBannerIsCentredAgainOnEverySizeOfItsPanel) {
    Start(1, ThreeBanners);
    TPanel* panel = form->Banners->pnlBanner;
    ASSERT_NE(panel, nullptr);
    TBannerImage* image = form->Banners->BannerImages->GetImage(0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), 60);
    for (const int width : {1000, 120, 40, 777, 800}) {
        SCOPED_TRACE(width);
        form->SetBounds(form->Left(), form->Top(), width, 600);
        ASSERT_EQ(panel->Width(), form->ClientWidth());
        EXPECT_EQ(image->Left(), (panel->Width() - 60) / 2);
        EXPECT_EQ(image->Top(), (panel->Height() - 20) / 2);
    }
}

// Nothing changes on the screen of a paused game: the banners stand still, and after the pause the
// banner shown stays its full interval before the next comes.
TEST_F(SoundsBannersTest, BannersStandStillWhileTheGameIsPaused) {
    Start(1, ThreeBanners);
    TBannerImage* image = form->Banners->BannerImages->GetImage(0);
    const TScriptParameter none;
    clock.Advance(600);
    ScriptHandler(nullptr, 24, none);
    ASSERT_TRUE(form->Game.Board->Board().GamePaused());
    clock.Advance(5000);
    EXPECT_EQ(image->Picture().Width(), 60);
    ScriptHandler(nullptr, 24, none);
    ASSERT_FALSE(form->Game.Board->Board().GamePaused());
    clock.Advance(999);
    EXPECT_EQ(image->Picture().Width(), 60);
    clock.Advance(1);
    EXPECT_EQ(image->Picture().Width(), 40);
}

TEST_F(SoundsBannersTest, ABannerWhoseClickStartsANewGameOutlivesItsClick) {
    Start(1, [](TMosaroProject2& p) {
        TBanner* b = p.Banners.Add();
        b->TypeData = tdBMP;
        b->Data().Data() = BmpBytes(30, 10);
        b->SetEventID(15);
    });
    TBannerImage* image = form->Banners->BannerImages->GetImage(0);
    ASSERT_NE(image, nullptr);
    image->Click();
    Application().ProcessMessages();
    ASSERT_TRUE(form->Game.Board);
    ASSERT_EQ(form->Banners->BannerImages->Count(), 1);
    EXPECT_NE(form->Banners->BannerImages->GetImage(0), image);
    EXPECT_EQ(form->Banners->BannerImages->GetImage(0)->Picture().Width(), 30);
}

// A banner clicked with the mouse whose command starts a new game (which frees every banner
// picture) while a modal loop runs inside the click, as the cut's progress does: in the panel and
// in a skin's slot the picture outlives its click and goes after it.
TEST_F(SoundsBannersTest, ABannerClickedIntoANewGameUnderAModalLoopGoesAfterItsClick) {
    for (const bool inSlot : {false, true}) {
        Start(1, [](TMosaroProject2& p) {
            TBanner* b = p.Banners.Add();
            b->TypeData = tdBMP;
            b->Data().Data() = BmpBytes(30, 10);
            b->SetEventID(15);
            TBannerContainer* slot = p.BannerContainers.Add();
            slot->SkinID = 7;
            slot->Left = 5;
            slot->Top = 6;
            slot->AddBanner(b);
        });
        if (inSlot) form->Banners->Show(form.get(), 7);
        ASSERT_EQ(form->Banners->BannerImages->Count(), 1) << inSlot;
        TBannerImage* image = form->Banners->BannerImages->GetImage(0);
        const mosaro::testing::FreeWatch watch(*image);
        const TNotifyEvent command = image->OnClick;
        ASSERT_TRUE(command);
        image->OnClick = [&, command](TObject* sender) {
            command(sender);
            Application().ProcessMessages();
            EXPECT_FALSE(watch.Gone()) << inSlot;
        };
        TWinControl& host = *image->Parent();
        const int x = image->Left() + image->Width() / 2, y = image->Top() + image->Height() / 2;
        host.RouteMouse(0, mbLeft, 0, x, y);
        host.RouteMouse(2, mbLeft, 0, x, y);
        EXPECT_FALSE(watch.Gone()) << inSlot;
        Application().ProcessMessages();
        EXPECT_TRUE(watch.Gone()) << inSlot;
        ASSERT_EQ(form->Banners->BannerImages->Count(), 1) << inSlot;
        EXPECT_NE(form->Banners->BannerImages->GetImage(0), image) << inSlot;
        form.reset();
    }
}

TEST_F(SoundsBannersTest, NoBannersOrOnlyOtherSkinsSlotsShowNothing) {
    Start(1, [](TMosaroProject2& p) {
        TBanner* b = p.Banners.Add();
        b->TypeData = tdBMP;
        b->Data().Data() = BmpBytes(30, 10);
        TBannerContainer* slot = p.BannerContainers.Add();
        slot->SkinID = 7;
        slot->Left = 5;
        slot->Top = 6;
        slot->AddBanner(b);
    });
    // The skinned look shows only the slots of its skin, and never the panel.
    form->Banners->Show(form.get(), 8);
    EXPECT_FALSE(form->Banners->pnlBanner->Visible());
    EXPECT_EQ(form->Banners->BannerImages->Count(), 0);
    form->Banners->Show(form.get(), 7);
    ASSERT_EQ(form->Banners->BannerImages->Count(), 1);
    EXPECT_EQ(form->Banners->BannerImages->GetImage(0)->Left(), 5);
    EXPECT_EQ(form->Banners->BannerImages->GetImage(0)->Top(), 6);
    EXPECT_EQ(form->Banners->BannerImages->GetImage(0)->Picture().Width(), 30);
    Application().ProcessMessages();

    form.reset();
    Start(1, [](TMosaroProject2&) {});
    EXPECT_FALSE(form->Banners->pnlBanner->Visible());
    EXPECT_EQ(form->Banners->BannerImages->Count(), 0);
    // The panel as the window made it: 74 high in the workspace colour, at the window's top.
    EXPECT_EQ(form->Banners->pnlBanner->Height(), 74);
    EXPECT_EQ(form->Banners->pnlBanner->Color(), clAppWorkSpace);
    EXPECT_EQ(form->Banners->pnlBanner->Align(), alTop);
}

}  // namespace
