// mosaro-dev project make: every key reaches the project it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "data/Project.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

// Binary mode stops newline translation, so each "\n" reaches the tool as written. The temporary
// stream closes at the end of the statement, so the file is complete before the next step runs.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ProjectMake : public ::testing::Test {
protected:
    // In skins.txt, the third field of the button and clock lines is 1, the number of the skin
    // line above them. The bad-line test shows that this number must belong to an earlier line.
    void SetUp() override {
        WriteFileBytes(dir / "pic.jpg", testing::JpegOf(64, 48));
        WriteFileBytes(dir / "pic2.jpg", testing::JpegOf(48, 64));
        std::filesystem::create_directory(dir / "parts");
        // The lambda gives the four leftmost columns one colour and the rest another, so the skin
        // picture is not a single flat colour.
        WriteFileBytes(dir / "parts" / "skin.jpg", testing::JpegOf(80, 60, [](int x, int) { return x < 4 ? 0u : 0x336699u; }));
        WriteFileBytes(dir / "parts" / "button.jpg", testing::JpegOf(8, 8));
        WriteFileBytes(dir / "parts" / "ding.wav", testing::PcmWave(1, 11025, 8, std::vector<uint8_t>(50, 90)));
        WriteText(dir / "parts" / "skins.txt",
                  "skin|1|skin.jpg|4,4,70,50\nbutton|2|1|0,0|button.jpg|-|-|3\nclock|3|1|4,54,70,6|#000000|0|Tahoma|6|b|#FFFFFF\n");
        // Sounds[0].Name is expected to be "ding.wav", so the tool keeps only the file name and
        // not the folder.
        WriteText(dir / "parts" / "sounds.txt", "1|ding.wav|6\n");
    }

    // Runs the tool with Arguments; its exit code, its error text in Errors.
    int Run(const std::string& arguments) {
        // pic.jpg and out.prj are always passed, so every test has at least one picture. Standard
        // error goes to errors.txt and is read back into Errors after each run.
        const std::string command = std::string(MOSARO_DEV) + " project make " + (dir / "out.prj").string() + " " +
                                    (dir / "pic.jpg").string() + " " + arguments + " 2>" + (dir / "errors.txt").string();
        // The tests only compare this status with 0. Any other value counts as failure, whatever
        // its encoding.
        const int status = std::system(command.c_str());
        const std::vector<uint8_t> errors = ReadFileBytes(dir / "errors.txt");
        Errors.assign(errors.begin(), errors.end());
        return status;
    }
    // Made reads the project that the last Run wrote; call it only after a Run that returned 0.
    TMosaroProject2& Made() {
        project.LoadFromFile(dir / "out.prj");
        return project;
    }

    testing::ScratchFolder dir{"mosaro-project-make-"};
    std::string Errors;
    TMosaroProject2 project;
};

// Each key maps onto one field. pic2.jpg adds a second picture. timetrial=90 sets the mode and the
// limit. scorepage splits into page, width and height, and also turns on the HTML entry. Each of
// the three script lines gives one script.
TEST_F(ProjectMake, TakesEveryPartFromItsKey) {
    WriteText(dir / "parts" / "banners.txt", "banner|5|button.jpg|700|11|https://example.org/\n");
    WriteText(dir / "parts" / "scripts.txt", "start|13|s:intro.htm,400,300\nwin|18\nexit|16\n");
    // The trailing "/" lets each file name be appended directly.
    const std::string parts = (dir / "parts").string() + "/";
    ASSERT_EQ(Run((dir / "pic2.jpg").string() + " skins=" + parts + "skins.txt banners=" + parts + "banners.txt sounds=" +
                  parts + "sounds.txt scripts=" + parts + "scripts.txt timetrial=90 picturemode=2 scorepage=entry.htm,420,260 " +
                  "scoretable=1"),
              0)
        << Errors;
    const TMosaroProject2& p = Made();
    EXPECT_EQ(p.Pictures.size(), 2u);
    EXPECT_EQ(p.PictureMode, 2);
    EXPECT_EQ(p.TimeTrialMode, 1);
    EXPECT_EQ(p.TimeLimit, 90u);
    EXPECT_EQ(p.SkinLook, 19);  // skins choose the skinned look
    EXPECT_EQ(p.SoundOn, 1);    // and sounds switch the sound on
    ASSERT_EQ(p.Skins.size(), 1u);
    EXPECT_EQ(p.SkinButtons.size(), 1u);
    EXPECT_EQ(p.ClockAreas.size(), 1u);
    EXPECT_EQ(p.Banners.Count(), 1);
    ASSERT_EQ(p.Sounds.size(), 1u);
    EXPECT_EQ(p.Sounds[0].Name, "ding.wav");
    EXPECT_EQ(p.StartScript.ScriptCount(), 1);
    EXPECT_EQ(p.WinScript.ScriptCount(), 1);
    EXPECT_EQ(p.ExitScript.ScriptCount(), 1);
    EXPECT_EQ(p.HighscoreEntry.UseHtmlEntry, 1);
    EXPECT_EQ(p.HighscoreEntry.PageName, "entry.htm");
    EXPECT_EQ(p.HighscoreEntry.Width, 420u);
    EXPECT_EQ(p.HighscoreEntry.Height, 260u);
    EXPECT_EQ(p.HighscoreEntry.ShowTable, 1);
}

// Here look= and sound= come before the skins and sounds keys, and their values still replace the
// look and sound that those keys would choose.
TEST_F(ProjectMake, LookAndSoundKeysWinOverWhatSkinsAndSoundsChoose) {
    const std::string parts = (dir / "parts").string() + "/";
    ASSERT_EQ(Run("look=20 sound=0 skins=" + parts + "skins.txt sounds=" + parts + "sounds.txt"), 0) << Errors;
    const TMosaroProject2& p = Made();
    EXPECT_EQ(p.SkinLook, 20);
    EXPECT_EQ(p.SoundOn, 0);
    EXPECT_EQ(p.PictureMode, 0);  // one picture
    // With no timetrial or scorepage key, both modes stay 0.
    EXPECT_EQ(p.TimeTrialMode, 0);
    EXPECT_EQ(p.HighscoreEntry.UseHtmlEntry, 0);
}

TEST_F(ProjectMake, ABadLineIsReportedWithItsFile) {
    WriteText(dir / "parts" / "bad.txt", "skin|1|skin.jpg|4,4,70,50\nbutton|2|9|0,0|button.jpg|-|-|3\n");
    EXPECT_NE(Run("skins=" + (dir / "parts" / "bad.txt").string()), 0);
    EXPECT_NE(Errors.find("bad.txt, line 2: skin 9 is not on an earlier line"), std::string::npos) << Errors;
    // Each key alone must fail with some error text: a zero time limit, picture mode 3 (2 is
    // accepted), an empty page, and a page with only one size.
    for (const char* key : {"timetrial=0", "picturemode=3", "scorepage=", "scorepage=a.htm,5"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(Run(key), 0);
        EXPECT_FALSE(Errors.empty());
    }
}

}  // namespace
}  // namespace mosaro
