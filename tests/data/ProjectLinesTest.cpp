/*
 * Checks that the text-line builders turn pipe-separated lines into project records that come back
 * unchanged after the project is written to a stream and read again. It also checks that a bad
 * line raises EProjectLinesError naming its line number and fault. Files stands in for the disk:
 * builders that need pictures or sounds get its Reader, which returns bytes by name. RoundTrip
 * saves, rewinds and loads into a fresh project that the assertions then read.
 */
#include "data/ProjectLines.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "data/Project.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

// Taken from the MOSARO_FIXTURES_DIR macro; the GIF, MP3 and WMA inputs are read from under it.
const std::string kFixtures = MOSARO_FIXTURES_DIR;

// A W x H BMP file whose pixel (x, y) is 0x00RRGGBB Pixel(x, y).
std::vector<uint8_t> BmpOf(int w, int h, uint32_t (*pixel)(int, int)) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = pixel(x, y);
    TMemoryStream out;
    b.SaveToStream(out);
    return out.TakeData();
}

// Channels vary with position so a misplaced pixel is caught: red is x * 6, green y * 8, blue
// 0x40. Pixel (39, 29) is 0xEAE840, and both channels stay below 256 on the 40 x 30 skin.
uint32_t Gradient(int x, int y) { return static_cast<uint32_t>(x * 6) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x40; }
uint32_t Red(int, int) { return 0xFF0000; }
uint32_t Blue(int, int) { return 0x0000FF; }

// Lines name files in this map.
struct Files {
    std::map<std::string, std::vector<uint8_t>> bytes;
    // The lambda captures this, so the Files must outlive the reader. A missing name throws "no
    // such file", which the bad-line cases expect inside their "cannot read" message.
    TReadLineFile Reader() const {
        return [this](const std::string& name) {
            const auto it = bytes.find(name);
            if (it == bytes.end()) throw std::runtime_error("no such file");
            return it->second;
        };
    }
};

// A project written and read back.
std::unique_ptr<TMosaroProject2> RoundTrip(TMosaroProject2& p) {
    // Every round-tripped project gets one 32 x 24 JPEG puzzle picture besides what its lines
    // added. SetPosition(0) makes the load start at the first byte written.
    p.AddPicture(0, 1).Stream = testing::JpegOf(32, 24);
    TMemoryStream s;
    p.SaveToStream(s);
    s.SetPosition(0);
    auto q = std::make_unique<TMosaroProject2>();
    q->LoadFromStream(s);
    return q;
}

TEST(ProjectLines, SkinsButtonsAndClocksSurviveTheProjectStream) {
    Files files;
    files.bytes["skin.bmp"] = BmpOf(40, 30, Gradient);
    files.bytes["skin2.jpg"] = testing::JpegOf(20, 10);
    files.bytes["n.bmp"] = BmpOf(3, 2, Gradient);
    files.bytes["h.bmp"] = BmpOf(3, 2, Red);
    files.bytes["p.bmp"] = BmpOf(3, 2, Blue);
    TMosaroProject2 p;
    // A line starting with # is passed over. The button line puts button 21 on skins 7 and 8 at
    // 5,6, with normal, up and down pictures, action 14 and integer parameter 2.
    AddSkinLines(p,
                 "# two skins, buttons on them, a clock\n"
                 "skin|7|skin.bmp|2,3,30,20\n"
                 "skin|8|skin2.jpg|0,0,20,10\n"
                 "button|21|7,8|5,6|n.bmp|h.bmp|p.bmp|14|i:2\n"
                 "button|22|8|-1,0|n.bmp|-|-|15\n"
                 "clock|31|7|1,2,60,16|#102030|1|Tahoma|12|bi|#FFEE00\n",
                 files.Reader());
    const auto q = RoundTrip(p);

    ASSERT_EQ(q->Skins.size(), 2u);
    const TSkinRec& skin = q->Skins[0];
    EXPECT_EQ(skin.ID, 7u);
    // No skin field gives a look, so the 19 comes from the builder itself.
    EXPECT_EQ(skin.Look, 19);
    EXPECT_EQ(skin.PlayRect.Left, 2);
    EXPECT_EQ(skin.PlayRect.Top, 3);
    EXPECT_EQ(skin.PlayRect.Width, 30);
    EXPECT_EQ(skin.PlayRect.Height, 20);
    // Button IDs gather on each skin a button line names: skin 7 gets 21 only, and skin 8 gets 21
    // and then 22, whose line names skin 8 alone.
    EXPECT_EQ(skin.ButtonIDs, std::vector<uint32_t>({21}));
    EXPECT_EQ(q->Skins[1].ButtonIDs, std::vector<uint32_t>({21, 22}));
    // The skin picture is stored as a BMP with its pixels.
    TBitmap picture;
    TMemoryStream bmp(skin.Bitmap);
    picture.LoadFromStream(bmp);
    ASSERT_EQ(picture.Width(), 40);
    ASSERT_EQ(picture.Height(), 30);
    // The bottom-right pixel of the 40 x 30 picture must match its source; the mask keeps the low
    // three bytes and drops the top one.
    EXPECT_EQ(picture.ScanLine(29)[39] & 0xFFFFFF, Gradient(39, 29));
    TBitmap fromJpeg;
    TMemoryStream bmp2(q->Skins[1].Bitmap);
    fromJpeg.LoadFromStream(bmp2);
    EXPECT_EQ(fromJpeg.Width(), 20);

    ASSERT_EQ(q->SkinButtons.size(), 2u);
    const TSkinButton& b = q->SkinButtons[0];
    EXPECT_EQ(b.ID, 21u);
    EXPECT_EQ(b.Left, 5);
    EXPECT_EQ(b.Top, 6);
    EXPECT_EQ(b.Width, 3u);
    EXPECT_EQ(b.Height, 2u);
    EXPECT_EQ(b.ActionCode, 14u);
    // Pixels as blue, green, red and a fourth byte, top row first.
    ASSERT_EQ(b.Normal.size(), 24u);
    const uint32_t last = Gradient(2, 1);
    // Pixel (2, 1) is the last of 3 x 2, so its bytes start at (1 * 3 + 2) * 4 = 20: blue at 20,
    // green at 21, red at 22.
    EXPECT_EQ(b.Normal[20], last & 0xFF);
    EXPECT_EQ(b.Normal[21], last >> 8 & 0xFF);
    EXPECT_EQ(b.Normal[22], last >> 16 & 0xFF);
    EXPECT_EQ(b.Up[2], 0xFF);    // red
    EXPECT_EQ(b.Down[0], 0xFF);  // blue
    // Button 22 gave - for its up and down pictures, so both come back as copies of its normal
    // picture.
    EXPECT_EQ(q->SkinButtons[1].Up, q->SkinButtons[1].Normal);
    EXPECT_EQ(q->SkinButtons[1].Down, q->SkinButtons[1].Normal);
    EXPECT_EQ(q->SkinButtons[1].Left, -1);

    ASSERT_EQ(q->SkinButtonActions.size(), 2u);
    EXPECT_EQ(q->SkinButtonActions[0].ButtonID, 21u);
    // Each button line also adds an action for its button whose script ID is the line's action
    // code, 14 and 15 here.
    EXPECT_EQ(q->SkinButtonActions[0].Script->ID(), 14);
    EXPECT_EQ(q->SkinButtonActions[0].Script->Parameter().IntegerAt(0), 2);
    EXPECT_EQ(q->SkinButtonActions[1].Script->ID(), 15);
    // Button 22's line ends after its action code, so its script has no parameters.
    EXPECT_EQ(q->SkinButtonActions[1].Script->Parameter().Count(), 0);

    ASSERT_EQ(q->ClockAreas.size(), 1u);
    const TClockArea& c = q->ClockAreas[0];
    EXPECT_EQ(c.ID, 31u);
    EXPECT_EQ(c.SkinID, 7u);
    EXPECT_EQ(c.Left, 1);
    EXPECT_EQ(c.Top, 2);
    EXPECT_EQ(c.Width, 60);
    EXPECT_EQ(c.Height, 16);
    EXPECT_EQ(c.BackColor, 0x302010u);  // #RRGGBB becomes the colour value 0x00BBGGRR
    EXPECT_EQ(c.Transparent, 1);
    EXPECT_EQ(c.Font.Name, "Tahoma");
    EXPECT_EQ(c.Font.Size, 12);
    EXPECT_EQ(c.Font.Height, -16);
    EXPECT_EQ(c.Font.Style, 3);  // bold and italic
    EXPECT_EQ(c.Font.Color, 0x00EEFFu);
}

TEST(ProjectLines, BannersAndTheirSlotsSurviveTheProjectStream) {
    Files files;
    files.bytes["anim.gif"] = ReadFileBytes(kFixtures + "/gif/im-anim.gif");
    files.bytes["b.bmp"] = BmpOf(5, 4, Red);
    files.bytes["c.jpg"] = testing::JpegOf(9, 7);
    TMosaroProject2 p;
    // Banner lines are ID, file, interval, event ID and an optional URL, which may be empty as for
    // banner 5. The slot line places slot 9 on skin 7 at 10,12, holding banners 3 and 5 in that
    // order.
    AddBannerLines(p,
                   "banner|3|anim.gif|1500|11|https://example.org/a\n"
                   "banner|4|b.bmp|0|15\n"
                   "banner|5|c.jpg|250|0|\n"
                   "slot|9|7|10,12|3,5\n",
                   files.Reader());
    const auto q = RoundTrip(p);

    ASSERT_EQ(q->Banners.Count(), 3);
    const TBanner& gif = *q->Banners.FindByID(3);
    // The type comes from the file's bytes: a file that is no JPEG, BMP or GIF is refused even
    // when it is named .bmp.
    EXPECT_EQ(gif.TypeData, tdGIF);
    EXPECT_EQ(gif.Name, "anim.gif");
    EXPECT_EQ(gif.Interval, 1500);
    EXPECT_EQ(gif.URL, "https://example.org/a");
    EXPECT_EQ(gif.EventID(), 11);
    // The URL becomes the first string parameter of the banner's script as well as its URL field.
    EXPECT_EQ(gif.Script().Parameter().StringAt(0), "https://example.org/a");
    EXPECT_EQ(gif.Width(), 32);
    EXPECT_EQ(gif.Height(), 24);
    EXPECT_EQ(std::vector<uint8_t>(gif.Data().Bytes().begin(), gif.Data().Bytes().end()), files.bytes["anim.gif"]);
    const TBanner& bmp = *q->Banners.FindByID(4);
    EXPECT_EQ(bmp.TypeData, tdBMP);
    EXPECT_EQ(bmp.EventID(), 15);
    EXPECT_EQ(bmp.Script().Parameter().Count(), 0);
    EXPECT_EQ(bmp.Width(), 5);
    const TBanner& jpg = *q->Banners.FindByID(5);
    EXPECT_EQ(jpg.TypeData, tdJPG);
    EXPECT_EQ(jpg.Height(), 7);

    ASSERT_EQ(q->BannerContainers.Count(), 1);
    const TBannerContainer& slot = *q->BannerContainers.GetContainer(0);
    EXPECT_EQ(slot.ID, 9u);
    EXPECT_EQ(slot.SkinID, 7u);
    EXPECT_EQ(slot.Left, 10);
    EXPECT_EQ(slot.Top, 12);
    ASSERT_EQ(slot.Count(), 2);
    EXPECT_EQ(slot.GetBanner(0)->ID, 3u);
    EXPECT_EQ(slot.GetBanner(1)->ID, 5u);
}

TEST(ProjectLines, SoundsTheirFormatsAndEventsSurviveTheProjectStream) {
    Files files;
    files.bytes["dir/win.wav"] = testing::PcmWave(1, 11025, 8, std::vector<uint8_t>(100, 200));
    files.bytes["tune.MID"] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60};
    files.bytes["music.mp3"] = ReadFileBytes(kFixtures + "/sound/tone.mp3");
    files.bytes["quiet.wma"] = ReadFileBytes(kFixtures + "/sound/tone.wma");
    TMosaroProject2 p;
    // Sound lines are ID, file, and the slots to play the sound on, separated by commas, or - for
    // none.
    AddSoundLines(p,
                  "1|dir/win.wav|6,9\n"
                  "300|tune.MID|5\n"
                  "2|music.mp3|0,9\n"
                  "3|quiet.wma|-\n",
                  files.Reader());
    const auto q = RoundTrip(p);

    ASSERT_EQ(q->Sounds.size(), 4u);
    EXPECT_EQ(q->Sounds[0].ID, 1u);
    EXPECT_EQ(q->Sounds[0].Name, "win.wav");
    EXPECT_EQ(q->Sounds[0].Stream, files.bytes["dir/win.wav"]);
    EXPECT_EQ(q->Sounds[2].Stream, files.bytes["music.mp3"]);
    EXPECT_EQ(q->SoundFormats.FormatOf(1), kSoundFormatWAV);
    // The format follows the extension, and the upper-case .MID still gives MIDI.
    EXPECT_EQ(q->SoundFormats.FormatOf(300), kSoundFormatMIDI);
    EXPECT_EQ(q->SoundFormats.FormatOf(2), kSoundFormatMP3);
    EXPECT_EQ(q->SoundFormats.FormatOf(3), kSoundFormatWMA);
    std::map<uint32_t, std::vector<uint32_t>> slots;
    for (const TSoundEventSlot& s : q->SoundSlots) slots[s.SlotID] = s.SoundIDs;
    // All ten slots, 0 to 9, come back even when no line uses them, as slot 7 shows; slot 9 lists
    // its sounds in line order.
    EXPECT_EQ(slots.size(), 10u);
    EXPECT_EQ(slots[0], std::vector<uint32_t>({2}));
    EXPECT_EQ(slots[5], std::vector<uint32_t>({300}));
    EXPECT_EQ(slots[6], std::vector<uint32_t>({1}));
    EXPECT_EQ(slots[9], std::vector<uint32_t>({1, 2}));
    EXPECT_TRUE(slots[7].empty());
}

TEST(ProjectLines, ScriptsSurviveTheProjectStreamInLineOrder) {
    TMosaroProject2 p;
    // Each line names a script, an action code and an optional parameter; commas inside s: text
    // stay part of the one string parameter.
    AddScriptLines(p,
                   "start|13|s:intro.htm,420,320\n"
                   "start|20\n"
                   "exit|16\n"
                   "win|18\n"
                   "win|14|i:1\n");
    const auto q = RoundTrip(p);

    // Lines for the same script append in line order, so the two start lines give actions 13 then
    // 20.
    ASSERT_EQ(q->StartScript.ScriptCount(), 2);
    EXPECT_EQ(q->StartScript.GetScript(0)->ID(), 13);
    EXPECT_EQ(q->StartScript.GetScript(0)->Parameter().StringAt(0), "intro.htm,420,320");
    EXPECT_EQ(q->StartScript.GetScript(1)->ID(), 20);
    ASSERT_EQ(q->ExitScript.ScriptCount(), 1);
    EXPECT_EQ(q->ExitScript.GetScript(0)->ID(), 16);
    ASSERT_EQ(q->WinScript.ScriptCount(), 2);
    EXPECT_EQ(q->WinScript.GetScript(1)->Parameter().IntegerAt(0), 1);
}

TEST(ProjectLines, BadLinesAreNamedWithWhatIsWrong) {
    Files files;
    files.bytes["s.bmp"] = BmpOf(4, 4, Red);
    files.bytes["small.bmp"] = BmpOf(2, 2, Red);
    files.bytes["text.bmp"] = {'h', 'e', 'l', 'l', 'o'};
    files.bytes["a.wav"] = testing::PcmWave(1, 11025, 8, std::vector<uint8_t>(10, 128));
    enum Kind { Skins, Banners, Sounds, Scripts };
    struct Case {
        Kind kind;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {Skins, "skin|1|s.bmp", "line 1: expected skin|ID|PICTURE|LEFT,TOP,WIDTH,HEIGHT, found 3 fields"},
        {Skins, "skin|0|s.bmp|0,0,1,1", "line 1: bad skin id \"0\""},
        {Skins, "skin|1|s.bmp|0,0,1", "line 1: expected play rectangle as 4 numbers"},
        {Skins, "skin|1|none.bmp|0,0,1,1", "line 1: cannot read \"none.bmp\": no such file"},
        {Skins, "skin|1|s.bmp|0,0,1,1\nskin|1|s.bmp|0,0,1,1", "line 2: skin id 1 is used twice"},
        {Skins, "panel|1", "line 1: unknown record \"panel\" (skin, button or clock)"},
        {Skins, "button|1|2|0,0|s.bmp|-|-|15", "line 1: skin 2 is not on an earlier line"},
        {Skins, "skin|1|s.bmp|0,0,1,1\n\nbutton|1|1|0,0|s.bmp|small.bmp|-|15",
         "line 3: \"small.bmp\" is not the size of \"s.bmp\""},
        {Skins, "skin|1|s.bmp|0,0,1,1\nbutton|1|1|0,0|s.bmp|-|-|15|x", "line 2: bad parameter \"x\" (i:NUMBER or s:TEXT)"},
        {Skins, "skin|1|s.bmp|0,0,1,1\nclock|1|1|0,0,9,9|102030|0|Tahoma|8|-|#000000",
         "line 2: bad colour \"102030\" (#RRGGBB)"},
        {Skins, "skin|1|s.bmp|0,0,1,1\nclock|1|1|0,0,9,9|#102030|0|Tahoma|8|bx|#000000",
         "line 2: bad font style \"bx\" (letters b, i, u, s, or -)"},
        {Banners, "banner|1|text.bmp|0|0", "line 1: \"text.bmp\" is not a JPEG, BMP or GIF picture"},
        {Banners, "banner|1|s.bmp|-5|0", "line 1: bad interval \"-5\""},
        {Banners, "slot|1|1|0,0|4", "line 1: banner 4 is not on an earlier line"},
        {Sounds, "1|a.wav", "line 1: expected ID|FILE|SLOT[,SLOT...], found 2 fields"},
        {Sounds, "1|a.ogg|0", "line 1: \"a.ogg\" is not a .wav, .mid, .midi, .wma or .mp3 file"},
        {Sounds, "1|a.wav|10", "line 1: bad sound-event slot \"10\""},
        {Sounds, "1|a.wav|0\n1|a.wav|1", "line 2: sound id 1 is used twice"},
        {Scripts, "begin|3", "line 1: unknown script \"begin\" (start, exit or win)"},
        {Scripts, "start", "line 1: expected start|CODE[|PARAMETER] (or exit or win), found 1 fields"},
        {Scripts, "win|x", "line 1: bad action code \"x\""},
    };
    // Each case loads into a fresh project. Only EProjectLinesError is caught, so any other
    // exception still fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TMosaroProject2 p;
        try {
            switch (c.kind) {
                case Skins: AddSkinLines(p, c.text, files.Reader()); break;
                case Banners: AddBannerLines(p, c.text, files.Reader()); break;
                case Sounds: AddSoundLines(p, c.text, files.Reader()); break;
                case Scripts: AddScriptLines(p, c.text); break;
            }
            ADD_FAILURE() << "accepted";
        } catch (const EProjectLinesError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace mosaro
