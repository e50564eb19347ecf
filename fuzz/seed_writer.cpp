// fuzz-seeds OUTDIR: writes a starting corpus for every fuzz target, OUTDIR/NAME/ for target
// fuzz_NAME, made by the program's own writers (and, for the formats the program only reads, by
// the small hand-made writers of the tests). Each seed is a well-formed input of its reader, so
// that every target starts inside the reader it exercises instead of having to find the reader's
// magic numbers and framing by chance.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/Banners.h"
#include "data/HighScore.h"
#include "data/MosaroFile.h"
#include "data/Project.h"
#include "data/ScriptAction.h"
#include "data/SoundFormats.h"
#include "data/Splash.h"
#include "data/ZCompression.h"
#include "engine/PieceSprite.h"
#include "engine/Rle.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "imaging/Bitmap32.h"
#include "tests/data/PeFixture.h"
#include "tests/support/MetafileMaker.h"
#include "tests/support/WavBuilder.h"

namespace {

using namespace mosaro;
using Bytes = std::vector<uint8_t>;
using Seeds = std::map<std::string, Bytes>;

// Appends the parts in the order given; an empty list gives an empty buffer.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Copies the string's characters, not including a terminating NUL.
Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// Runs the writer against a fresh memory stream and hands back everything it wrote, so each
// format's own SaveToStream can produce a seed.
Bytes StreamBytes(const std::function<void(TStream&)>& write) {
    TMemoryStream stream;
    write(stream);
    return stream.TakeData();
}

// A small picture with a few colours.
std::unique_ptr<TBitmap> SmallBitmap(int width, int height) {
    // Channels are not masked, so for larger coordinates a value carries into the next channel up.
    // For x = 1, y = 2 the pixel is 0xFF285A5A (red 40, green 120 becoming 0x78, then blue 90);
    // with x = 7, red is 280 and spills into the alpha byte.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>((x * 40) << 16 | (y * 60) << 8 | ((x + y) * 30));
    return bitmap;
}

// The pixel format is set before saving so that the 8-, 24- and 32-bit seeds each go through that
// depth's encoder.
Bytes BmpFile(int width, int height, TPixelFormat format) {
    const auto bitmap = SmallBitmap(width, height);
    bitmap->SetPixelFormat(format);
    return StreamBytes([&](TStream& s) { bitmap->SaveToStream(s); });
}

Bytes JpegFile(int width, int height) {
    TJPEGImage jpeg;
    jpeg.Assign(*SmallBitmap(width, height));
    return StreamBytes([&](TStream& s) { jpeg.SaveToStream(s); });
}

// One-frame GIF of the small picture, and a two-frame one with the extensions an animation has.
Bytes GifFile(int width, int height) {
    TGIFImage gif;
    gif.Assign(*SmallBitmap(width, height));
    return StreamBytes([&](TStream& s) { gif.SaveToStream(s); });
}

// The two frames are 3 x 2 and 2 x 3, so the screen is set to 3 x 3 to hold both. Every frame gets
// a graphic control block with a delay of 5 and transparency on index 0. Only the first frame also
// gets a comment and a loop block with a count of 0.
Bytes AnimatedGif() {
    TGIFImage gif;
    gif.Add(*SmallBitmap(3, 2));
    gif.Add(*SmallBitmap(2, 3));
    for (int i = 0; i < gif.Images().Count(); ++i) {
        TGIFSubImage& frame = *gif.Images()[i];
        auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
        control->SetDelay(5);
        control->SetTransparent(true);
        control->SetTransparentColorIndex(0);
        frame.Extensions().Add(std::move(control));
    }
    auto comment = std::make_unique<TGIFCommentExtension>(*gif.Images()[0]);
    comment->SetText("seed");
    gif.Images()[0]->Extensions().Add(std::move(comment));
    auto loop = std::make_unique<TGIFAppExtNSLoop>(*gif.Images()[0]);
    loop->SetLoops(0);
    gif.Images()[0]->Extensions().Add(std::move(loop));
    gif.SetWidth(3);
    gif.SetHeight(3);
    return StreamBytes([&](TStream& s) { gif.SaveToStream(s); });
}

// An icon file of one 2 x 2 32-bit image (header, directory entry, bitmap header, pixels, mask).
Bytes IconFile() {
    // Layout: 6-byte header (reserved 0, type 1, one image), one 16-byte directory entry, then the
    // image at offset 22 = 6 + 16. Its 64 bytes are a 40-byte bitmap header, four 4-byte pixels
    // and 8 mask bytes (two rows of 32-bit-padded mask). The bitmap height of 4 is twice the real
    // height, covering colour rows and mask rows. The 24 zeros fill the header's remaining 40 - 16
    // bytes.
    ByteWriter w;
    w.U16(0);
    w.U16(1);
    w.U16(1);
    w.U8(2);
    w.U8(2);
    w.U8(0);
    w.U8(0);
    w.U16(1);
    w.U16(32);
    w.U32(40 + 16 + 8);
    w.U32(22);
    w.U32(40);
    w.I32(2);
    w.I32(4);
    w.U16(1);
    w.U16(32);
    w.Zeros(24);
    // Alpha values 0xFF, 0xFF, 0x80 and 0x00 give the seed opaque, half-transparent and fully
    // transparent pixels.
    for (uint32_t p : {0xFF102030u, 0xFF405060u, 0x80708090u, 0x00A0B0C0u}) w.U32(p);
    w.Zeros(8);
    return w.Take();
}

// Adds two scripts, ID 11 with one string parameter and ID 7 with one 4-byte integer parameter of
// 3. The action is returned so a caller can fill and save it in one expression.
TActionItem& FillAction(TActionItem& action, const std::string& caption) {
    action.SetCaption(caption);
    TScriptItem* open = action.AddScript();
    open->SetID(11);
    open->AddStringParam("http://localhost/");
    TScriptItem* count = action.AddScript();
    count->SetID(7);
    const int32_t value = 3;
    count->Parameter().Add(kScriptParamInteger, sizeof value, &value);
    return action;
}

// The group holds one action with a caption and one with an empty caption, so both caption cases
// are seeded.
void ScriptSeeds(Seeds& out) {
    TActionGroup group;
    group.SetCaption("Menu");
    FillAction(*group.AddAction(), "Go");
    FillAction(*group.AddAction(), "");
    out["group"] = StreamBytes([&](TStream& s) { group.SaveToStream(s); });
    TActionItem action;
    // This lambda is what fills the action. The item and parameter seeds below read its scripts,
    // so they must come after it.
    out["action"] = StreamBytes([&](TStream& s) { FillAction(action, "Start").SaveToStream(s); });
    out["item"] = StreamBytes([&](TStream& s) { action.GetScript(0)->SaveToStream(s); });
    out["parameters"] = StreamBytes([&](TStream& s) { action.GetScript(1)->Parameter().SaveToStream(s); });
}

// A banner of each picture format in Store, and a slot that shows them all.
void AddBanners(TBanners& store, TBannerContainer& slot) {
    // One picture for each of GIF, BMP and JPEG, built first so each banner can copy its bytes.
    const std::pair<TTypeData, Bytes> pictures[] = {
        {tdGIF, GifFile(3, 2)}, {tdBMP, BmpFile(3, 2, pf24bit)}, {tdJPG, JpegFile(8, 8)}};
    // The slot keeps a pointer to the store, so the store must outlive the slot.
    slot.Banners = &store;
    slot.Name = "slot";
    for (const auto& [type, picture] : pictures) {
        TBanner* banner = store.Add();
        banner->Name = "banner";
        banner->URL = "http://localhost/";
        banner->Interval = 500;
        banner->TypeData = type;
        banner->Data().WriteBuffer(picture.data(), picture.size());
        banner->SetEventID(kBannerUrlAction);
        // Called only once the picture bytes are in the banner's Data().
        banner->UpdateSize();
        slot.AddBanner(banner);
    }
}

// The banner and slot records, alone and in a row.
void BannerSeeds(Seeds& out) {
    // Each banner is saved alone under a key made from its type number, and also appended to a
    // running concatenation. The last seed is every banner followed by the slot.
    TBanners store;
    TBannerContainer slot;
    AddBanners(store, slot);
    Bytes all;
    for (int i = 0; i < store.Count(); ++i) {
        ByteWriter w;
        store.GetBanner(i)->Save(w);
        out["banner-" + std::to_string(store.GetBanner(i)->TypeData)] = w.Data();
        all = Cat({all, w.Data()});
    }
    ByteWriter w;
    slot.Save(w);
    out["slot"] = w.Data();
    out["banners-and-slot"] = Cat({all, w.Data()});
}

// A project with a record of every kind it writes.
void FillProject(TMosaroProject2& p) {
    // The random source gets a fixed seed first, so repeated runs draw the same values while the
    // project is built.
    SetRandSeed(5);
    p.Title = "Seed";
    TBMPData& picture = p.AddPicture(0);
    picture.Name = "picture";
    picture.Stream = JpegFile(16, 16);
    const uint32_t pictureID = picture.ID;
    TBMPData& wallpaper = p.AddPicture(1);  // the reference above is gone from here on
    wallpaper.Stream = JpegFile(8, 8);
    const uint32_t wallpaperID = wallpaper.ID;
    // Sound 1 is mono, 11025 Hz, 8-bit, 16 samples of 0x80 (the silent midpoint of unsigned 8-bit
    // PCM). The format table entry below refers to the same ID.
    p.Sounds.push_back({1, "sound.wav", testing::PcmWave(1, 11025, 8, Bytes(16, 0x80)), 0});
    p.SoundFormats.Add(1, 1);
    // The settings, layout and piece-shape records below all name the first picture through the ID
    // copied above.
    p.PictureSettings.push_back({pictureID, 4, 9, 1, 0});
    p.PictureLayouts.push_back({pictureID, 1, 1, Bytes(40, 0), 0});
    p.LayoutPiecesX = p.LayoutPiecesY = 1;
    p.LayoutData = Bytes(40, 0);
    p.TextPairs.push_back({"a", "b", 1, 0});
    p.PlayRect = {1, 2, 30, 40};
    p.AboutPicture = JpegFile(4, 4);
    p.SkinBitmap = BmpFile(4, 4, pf24bit);
    // The skin, its button and the button's action are tied together by IDs: the skin lists the
    // button's ID, and the action names it as ButtonID.
    TSkinRec& skin = p.NewSkin();
    skin.Bitmap = BmpFile(4, 4, pf24bit);
    skin.PlayRect = {0, 0, 4, 4};
    TSkinButton& button = p.NewSkinButton();
    button.Width = button.Height = 2;
    button.Normal = button.Up = button.Down = Bytes(16, 0x7F);
    button.ActionCode = 3;
    skin.ButtonIDs.push_back(button.ID);
    TSkinButtonAction& buttonAction = p.NewSkinButtonAction();
    buttonAction.ButtonID = button.ID;
    buttonAction.Script->SetID(4);
    p.WallpaperSettings.push_back({wallpaperID, 2, 0, 0});
    p.ActionGroups.push_back(MakeComponent<TActionGroup>(&p));
    FillAction(*p.ActionGroups.back()->AddAction(), "Go");
    p.PieceShapes.push_back({pictureID, {0x01020102u}});
    // The clock area names the skin it belongs to through skin.ID.
    TClockArea clock;
    clock.SkinID = skin.ID;
    clock.Width = clock.Height = 10;
    clock.Font.Name = "Tahoma";
    clock.Font.Size = 9;
    clock.Data = Bytes(3, 1);
    p.ClockAreas.push_back(clock);
    AddBanners(p.Banners, *p.BannerContainers.Add());
    p.Splash.Assign(*SmallBitmap(4, 4));
    p.HighscoreEntry = {1, 1, "score.html", 300, 200};
    FillAction(p.StartScript, "start");
    p.WinScript.SetCaption("win");
    // The project icon is read back from the hand-made icon file, so the project carries a valid
    // icon record.
    TMemoryStream icon(IconFile());
    p.Icon.LoadFromStream(icon);
}

// Three seeds: the body of a cleared project, the body of a fully filled one, and that filled
// project as a whole stream from SaveToBytes.
void ProjectSeeds(Seeds& out) {
    TMosaroProject2 empty;
    empty.ClearProject();
    out["empty-body"] = empty.WriteBody();
    TMosaroProject2 p;
    FillProject(p);
    out["body"] = p.WriteBody();
    out["stream"] = p.SaveToBytes();
}

// A game of the program's own building: an image, the project and the extra pictures.
Bytes BuiltGame(const Bytes& project) {
    // Layout: image bytes, project bytes, then a trailer of the project size, the image size and
    // the project magic. After that come three tagged records and a second trailer. The first
    // record carries a JPEG with its length and three fields; the last has a zero-length body.
    const Bytes image = testing::MakePe({}).Bytes;
    ByteWriter w;
    w.Bytes(image.data(), image.size());
    w.Bytes(project.data(), project.size());
    w.U32(static_cast<uint32_t>(project.size()));
    w.U32(static_cast<uint32_t>(image.size()));
    w.U32(kProjectTrailerMagic);
    // The extra area is measured from here, so the length written below covers the three records.
    // It excludes that length field and the final magic.
    const uint64_t extraStart = w.Size();
    w.U16(3240);
    const Bytes picture = JpegFile(4, 4);
    w.U16(3242);
    w.U32(static_cast<uint32_t>(picture.size()));
    w.U32(1);
    w.U8(0);
    w.U8(0);
    w.Bytes(picture.data(), picture.size());
    w.U16(3241);
    w.U32(0);
    w.U32(static_cast<uint32_t>(w.Size() - extraStart));
    w.U32(kExtraTrailerMagic);
    return w.Take();
}

// A 3 x 2 grid of 15-pixel pieces, each placed on its home position. The piece at row 1, column 2
// sits at (30, 15).
Bytes SavedGame() {
    TMosaroFile file;
    file.PiecesX = 3;
    file.PiecesY = 2;
    file.Scale = 1.0f;
    file.Ticks = 42;
    file.Name = "game";
    file.PictureID = 1;
    file.Level = 1;
    TPieces pieces;
    // Rows come first here (2 rows of 3), matching the r and c loops below.
    SetPiecesSize(pieces, 2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TPieceSprite& piece = pieces[r][c];
            piece.HomeX = piece.X = c * 15;
            piece.HomeY = piece.Y = r * 15;
            piece.Width = piece.Height = 15;
            piece.Sides = {0, 1, 2, 1};
        }
    // Only a pointer to the local pieces is passed, and they are still alive when SaveToBytes
    // runs.
    file.SetSprites(&pieces);
    return file.SaveToBytes();
}

// Three entries per level, scored 10 * (i + 1) + level. At level 2, "player1" gets 22.
Bytes HighScores() {
    THighScore table;
    for (int level = 0; level < THighScore::kLevelCount; ++level)
        for (int i = 0; i < 3; ++i) table.AddScore({"player" + std::to_string(i), 10 * (i + 1) + level, static_cast<uint8_t>(level)});
    table.WriteScores();
    return {table.Image().Bytes().begin(), table.Image().Bytes().end()};
}

// The readers the targets feed, with the byte that selects a reader where a target has one.
Seeds AllSeeds(const std::string& target) {
    // An unknown target gets an empty map, so main still creates its folder but writes no files
    // into it.
    Seeds s;
    if (target == "accel") {
        s["plain"] = Text("\x00" "E&xit && more&");
        s["double-byte"] = Text("\x01" "\x82\xA0&F\x93\x26ile");
    } else if (target == "appended") {
        // A default-constructed project, not cleared, is saved and wrapped in a built game.
        TMosaroProject2 p;
        s["game"] = BuiltGame(p.SaveToBytes());
    } else if (target == "banners") {
        BannerSeeds(s);
    } else if (target == "bitmapdata") {
        TBitmap32 bitmap;
        bitmap.SetSize(3, 2);
        bitmap.Clear(0x80402010);
        s["data"] = StreamBytes([&](TStream& st) { bitmap.WriteData(st); });
    } else if (target == "bmp") {
        // The leading byte picks the reader in this target: 0 bitmap, 1 JPEG, 2 icon, 3 run-length
        // bitmap data (the two hand-written seeds), 4 metafile.
        s["bmp24"] = Cat({{0}, BmpFile(3, 2, pf24bit)});
        s["bmp8"] = Cat({{0}, BmpFile(3, 2, pf8bit)});
        s["bmp32"] = Cat({{0}, BmpFile(3, 2, pf32bit)});
        s["jpeg"] = Cat({{1}, JpegFile(9, 7)});
        s["icon"] = Cat({{2}, IconFile()});
        s["rle8"] = Bytes{3, 0x04, 0x03, 2, 5, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1};
        s["rle4"] = Bytes{3, 0x05, 0x03, 4, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 1};
        s["metafile"] = Cat({{4}, testing::MakeMetafile(100, 80)});
    } else if (target == "bytereader") {
        s["program"] = Bytes{0, 1, 2, 1, 3, 3, 0, 0, 0, 2, 2, 0, 0, 0, 'a', 'b', 7, 6, 1, 0, 0, 0, 0, 9, 1, 2, 3, 4};
    } else if (target == "css") {
        s["sheet"] = Text("body { color: #123456; margin: 2px 4px } p.x > b, #id { font: bold 12pt Tahoma; "
                          "background: url(a.gif) no-repeat; width: 50% }");
        s["page"] = Text("<html><head><style>td { padding: 3px } .r { text-align: right }</style></head>"
                         "<body style=\"background-color: silver\"><table width=\"80%\"><tr><td class=\"r\">1</td>"
                         "<td style=\"color: red\">x<img src=\"a.gif\" width=4 height=5></td></tr></table></body></html>");
    } else if (target == "gif") {
        s["still"] = GifFile(5, 4);
        s["animated"] = AnimatedGif();
    } else if (target == "highscore") {
        s["table"] = HighScores();
    } else if (target == "html") {
        s["scores"] = Text("<html><head><title>Scores</title></head><body><form><input id=\"name\" value=\"me\">"
                           "<a href=\"#\" id=\"ok\">OK</a></form><table><tr><td id=\"name1\"></td><td id=\"time1\">"
                           "</td></tr></table><p>a &amp; b<br>c</p></body></html>");
    } else if (target == "msr") {
        s["game"] = SavedGame();
    } else if (target == "peicon") {
        // The first byte times 64 is the length of the icon at the end.
        for (const bool plus : {false, true}) {
            testing::PeOptions options;
            options.Pe32Plus = plus;
            // The icon is padded with zeros to the next multiple of 64, so the length byte times
            // 64 is exactly the icon's size. For example, 100 bytes pads to 128, giving a first
            // byte of 2. This holds only while the padded icon is shorter than 256 * 64 bytes,
            // since the count is stored in one byte.
            const Bytes ico = testing::MakeIco({40, 64}, 0xAB);
            Bytes icon = ico;
            icon.resize((ico.size() + 63) / 64 * 64, 0);
            s[plus ? "pe32plus" : "pe32"] =
                Cat({{static_cast<uint8_t>(icon.size() / 64)}, testing::MakePe(options).Bytes, icon});
        }
    } else if (target == "project") {
        ProjectSeeds(s);
    } else if (target == "rle") {
        // Forty equal bytes, eight distinct ones and 300 zeros, so the encoded stream holds runs
        // of both kinds. The leading 64 makes the rle target's destination size data[0] * size /
        // 64 equal to its input size.
        Bytes run;
        RLEEncode(Cat({Bytes(40, 7), Text("abcdefgh"), Bytes(300, 0)}), run);
        s["runs"] = Cat({{64}, run});
    } else if (target == "script") {
        ScriptSeeds(s);
    } else if (target == "soundformats") {
        TSoundIDFormatAssoc table;
        // IDs 1 to 4, each associated with the format of the same number.
        for (uint32_t id = 1; id <= 4; ++id) table.Add(id, static_cast<uint8_t>(id));
        s["table"] = StreamBytes([&](TStream& st) { table.SaveToStream(st); });
    } else if (target == "splash") {
        TSplash splash;
        splash.Assign(*SmallBitmap(4, 4));
        s["picture"] = StreamBytes([&](TStream& st) { splash.SaveToStream(st); });
    } else if (target == "wav") {
        // One mono 8-bit file of four samples and one stereo 16-bit file of two frames (eight
        // bytes).
        s["pcm8"] = testing::PcmWave(1, 11025, 8, Bytes{0x80, 0x90, 0x70, 0x80});
        s["pcm16"] = testing::PcmWave(2, 22050, 16, Bytes{0, 1, 0, 2, 0, 3, 0, 4});
    } else if (target == "zlib") {
        // Repetitive text deflated at the default level, and 300 equal bytes at level zcNone.
        s["text"] = ZCompressBuffer(Text("a project body, a project body, a project body"), TZCompressionLevel::zcDefault);
        s["stored"] = ZCompressBuffer(Bytes(300, 9), TZCompressionLevel::zcNone);
    }
    return s;
}

}  // namespace

// Needs an output folder and at least one target, otherwise prints usage and exits with 2.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz-seeds OUTDIR TARGET...\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string target = argv[i];
        // A leading "fuzz_" is dropped, so "fuzz_gif" and "gif" both write to OUTDIR/gif.
        if (target.rfind("fuzz_", 0) == 0) target.erase(0, 5);
        const Seeds seeds = AllSeeds(target);
        const std::filesystem::path folder = root / target;
        // The folder is created even when the target has no seeds. Files are named by their map
        // keys and written in key order.
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : seeds) WriteFileBytes(folder / name, bytes);
    }
    return 0;
}
