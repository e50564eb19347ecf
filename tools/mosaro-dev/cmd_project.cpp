// mosaro-dev project: prints a project file's content, or builds a small project from pictures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/MenuLines.h"
#include "data/Project.h"
#include "data/ProjectLines.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Recurses through Children depth first, printing each item before its subtree. The pad is
// 2*depth+2 spaces, so top items get 2 and their children 4. The action printed is the ID of the
// item's script.
void PrintMenu(const TMenuTree& list, int depth) {
    for (const TMenuExRec& item : list) {
        std::printf("%*s\"%s\" id %u parent %u byte %u action %d visible %u\n", 2 * depth + 2, "", item.Caption.c_str(),
                    item.ID, item.ParentID, static_cast<unsigned>(item.Level), item.Script->ID(),
                    static_cast<unsigned>(item.Visible));
        PrintMenu(item.Children, depth + 1);
    }
}

// Loads the whole project and prints its counts and settings, one line per picture and per picture
// setting, and then the menu tree.
int Dump(const std::string& fileName) {
    TMosaroProject2 p;
    p.LoadFromFile(fileName);
    std::printf("title \"%s\"\npreview %dx%d grid %ux%u\n", p.Title.c_str(), p.Preview.Width(), p.Preview.Height(),
                p.PreviewCols, p.PreviewRows);
    std::printf("pictures %zu (puzzle %u, wallpaper %u)\n", p.Pictures.size(), p.PictureCount, p.WallpaperCount);
    for (const TBMPData& pic : p.Pictures) std::printf("  id %u \"%s\" %zu bytes\n", pic.ID, pic.Name.c_str(), pic.Stream.size());
    for (const TPictureSetting& s : p.PictureSettings)
        std::printf("  setting picture %u pieces %d..%d store-layout %u\n", s.PictureID, s.MinPieces, s.MaxPieces,
                    static_cast<unsigned>(s.StoreLayout));
    std::printf("sounds %zu, slots %zu, skins %zu, skin buttons %zu, clock areas %zu, banners %d, banner slots %d\n",
                p.Sounds.size(), p.SoundSlots.size(), p.Skins.size(), p.SkinButtons.size(), p.ClockAreas.size(),
                p.Banners.Count(), p.BannerContainers.Count());
    std::printf("piece-scale %u magnet %u range %d..%d store-layout %u layout %ux%u picture-layouts %zu\n",
                static_cast<unsigned>(p.PieceScale), static_cast<unsigned>(p.Magnet), p.MinPieces, p.MaxPieces,
                p.StoreLayout, p.LayoutPiecesX, p.LayoutPiecesY, p.PictureLayouts.size());
    std::printf("picture-mode %u time-trial %u limit %u skin-look %u sound-on %u form-position %u\n",
                static_cast<unsigned>(p.PictureMode), static_cast<unsigned>(p.TimeTrialMode), p.TimeLimit,
                static_cast<unsigned>(p.SkinLook), static_cast<unsigned>(p.SoundOn),
                static_cast<unsigned>(p.FormPosition));
    std::printf("scripts: start %d, exit %d, win %d items; action groups %zu\nmenu\n", p.StartScript.ScriptCount(),
                p.ExitScript.ScriptCount(), p.WinScript.ScriptCount(), p.ActionGroups.size());
    PrintMenu(p.MenuTree, 0);
    return 0;
}

// The JPEG bytes of a picture file: a JPEG as it is, anything else read as a BMP and compressed.
std::vector<uint8_t> PictureBytes(const std::string& fileName) {
    std::vector<uint8_t> bytes = ReadFileBytes(fileName);
    // FF D8 is the JPEG start-of-image marker; such files are returned byte for byte, not
    // recompressed. Anything else must load as a BMP, or the loader's error reaches main.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return bytes;
    TBitmap bmp;
    // bytes is moved into the stream and is not used after this line.
    TMemoryStream in(std::move(bytes));
    bmp.LoadFromStream(in);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    return out.TakeData();
}

// The text of a lines file, and a reader for the files its lines name: relative names are taken
// from the lines file's folder.
std::string LinesText(const std::string& fileName) {
    const std::vector<uint8_t> bytes = ReadFileBytes(fileName);
    return std::string(bytes.begin(), bytes.end());
}

// The lambda captures the folder by value, so it stays usable after fileName is gone. Example: for
// the lines file art/skins.txt, a line naming a.bmp reads art/a.bmp, while an absolute name is
// read as given.
TReadLineFile BesideLines(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    return [folder](const std::string& name) {
        const std::filesystem::path path(name);
        return ReadFileBytes(path.is_absolute() ? path : folder / path);
    };
}

// project make FILE PICTURE... [title=TEXT] [pieces=MIN,MAX] [start=CODE] [sound=0|1] [look=CODE]
//              [menus=FILE] [skins=FILE] [banners=FILE] [sounds=FILE] [scripts=FILE]
//              [timetrial=SECONDS] [picturemode=0|1|2] [scorepage=PAGE[,WIDTH,HEIGHT]] [scoretable=0|1]
// Pictures get IDs 1, 2, 3 ... and the names "Sample 1", "Sample 2" ...; several pictures are
// played in turn unless picturemode= says otherwise. The start script, when given, holds the one
// action code. The menu tree, when given, replaces the new project's own: one record a line
// (data/MenuLines.h); skins, banners, sounds and scripts are lines too (data/ProjectLines.h).
// Skins make the look 19 and sounds switch the sound on, unless look= or sound= say otherwise.
int Make(const Args& args) {
    // Here args still begins with "make": FILE is args[1], and pictures and keys are mixed from
    // index 2 in any order. Defaults are 0 to 24 pieces and no sound, and the picture mode is
    // chosen after parsing.
    if (args.size() < 3) throw std::invalid_argument("usage: project make FILE PICTURE... [key=value ...]");
    TMosaroProject2 p;
    int32_t minPieces = 0, maxPieces = 24;
    uint32_t nextID = 1;
    bool lookGiven = false, soundGiven = false;
    // -1 marks picturemode= as not given, so the default can depend on the final picture count.
    int pictureMode = -1;
    // Cleared so that the sound is on only when sound= or a sounds file turns it on.
    p.SoundOn = 0;
    // Lines files name files beside them; a bad line is reported with the file's name.
    const auto addLines = [](const std::string& fileName, const auto& add) {
        try {
            add(LinesText(fileName), BesideLines(fileName));
        } catch (const EProjectLinesError& e) {
            throw std::invalid_argument(fileName + ", " + e.what());
        }
    };
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
        // Any argument without '=' is a picture path. IDs count up in the order the pictures
        // appear: make F a.jpg title=T b.bmp gives a.jpg ID 1 and b.bmp ID 2.
        if (eq == std::string::npos) {
            TBMPData& pic = p.AddPicture(0, nextID);
            pic.Name = "Sample " + std::to_string(nextID);
            pic.Stream = PictureBytes(a);
            ++nextID;
            continue;
        }
        const std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        if (key == "title") {
            p.Title = value;
        } else if (key == "pieces") {
            const auto comma = value.find(',');
            if (comma == std::string::npos) throw std::invalid_argument("pieces=MIN,MAX");
            // Only the last pieces= counts. It applies to every picture whether given before or
            // after them, because the range is stored only after parsing.
            minPieces = static_cast<int32_t>(ParseInt(value.substr(0, comma), "pieces minimum"));
            maxPieces = static_cast<int32_t>(ParseInt(value.substr(comma + 1), "pieces maximum"));
        } else if (key == "start") {
            // Each start= appends one more script item whose action ID is the given code.
            p.StartScript.AddScript()->SetID(static_cast<int32_t>(ParseInt(value, "start")));
        } else if (key == "sound") {
            p.SoundOn = static_cast<uint8_t>(ParseInt(value, "sound") != 0);
            soundGiven = true;
        } else if (key == "look") {
            const long long look = ParseInt(value, "look");
            // Range-checked before the narrowing to uint16_t, so 65536 is refused instead of
            // wrapping to 0.
            if (look < 0 || look > UINT16_MAX) throw std::invalid_argument("bad look: " + value);
            p.SkinLook = static_cast<uint16_t>(look);
            lookGiven = true;
        } else if (key == "menus") {
            // The menus file name is read as given, not relative to any lines file. The parsed
            // tree replaces the project's whole menu tree, a later menus= replaces it again, and a
            // parse error is prefixed with the file name.
            const std::vector<uint8_t> bytes = ReadFileBytes(value);
            try {
                p.MenuTree = ParseMenuLines(std::string(bytes.begin(), bytes.end()));
            } catch (const EMenuLinesError& e) {
                throw std::invalid_argument(value + ", " + e.what());
            }
        } else if (key == "skins") {
            addLines(value, [&](const std::string& text, const TReadLineFile& read) { AddSkinLines(p, text, read); });
        } else if (key == "banners") {
            addLines(value, [&](const std::string& text, const TReadLineFile& read) { AddBannerLines(p, text, read); });
        } else if (key == "sounds") {
            addLines(value, [&](const std::string& text, const TReadLineFile& read) { AddSoundLines(p, text, read); });
        } else if (key == "scripts") {
            // Script lines name no other files, so the reader is ignored.
            addLines(value, [&](const std::string& text, const TReadLineFile&) { AddScriptLines(p, text); });
        } else if (key == "timetrial") {
            const long long seconds = ParseInt(value, "timetrial");
            // Accepts 1 to INT32_MAX seconds; giving a limit also switches time-trial mode on.
            if (seconds < 1 || seconds > INT32_MAX) throw std::invalid_argument("bad timetrial: " + value);
            p.TimeTrialMode = 1;
            p.TimeLimit = static_cast<uint32_t>(seconds);
        } else if (key == "picturemode") {
            const long long mode = ParseInt(value, "picturemode");
            if (mode < 0 || mode > 2) throw std::invalid_argument("bad picturemode: " + value + " (0, 1 or 2)");
            pictureMode = static_cast<int>(mode);
        } else if (key == "scorepage") {
            // Example: "scores.htm" sets only the page name, and "scores.htm,400,300" also sets
            // width 400 and height 300. "scores.htm,400" and ",400,300" are refused. Any valid
            // scorepage= turns the HTML entry on.
            const auto comma = value.find(',');
            p.HighscoreEntry.UseHtmlEntry = 1;
            p.HighscoreEntry.PageName = value.substr(0, comma);
            if (comma != std::string::npos) {
                const auto second = value.find(',', comma + 1);
                if (second == std::string::npos) throw std::invalid_argument("scorepage=PAGE[,WIDTH,HEIGHT]");
                p.HighscoreEntry.Width = static_cast<uint32_t>(ParseInt(value.substr(comma + 1, second - comma - 1), "page width"));
                p.HighscoreEntry.Height = static_cast<uint32_t>(ParseInt(value.substr(second + 1), "page height"));
            }
            if (p.HighscoreEntry.PageName.empty()) throw std::invalid_argument("scorepage=PAGE[,WIDTH,HEIGHT]");
        } else if (key == "scoretable") {
            p.HighscoreEntry.ShowTable = static_cast<uint8_t>(ParseInt(value, "scoretable") != 0);
        } else {
            throw std::invalid_argument("unknown key: " + key);
        }
    }
    if (p.Pictures.empty()) throw std::invalid_argument("give at least one picture");
    // Runs after all arguments, so the range reaches every picture setting no matter where pieces=
    // stood.
    for (TPictureSetting& s : p.PictureSettings) {
        s.MinPieces = minPieces;
        s.MaxPieces = maxPieces;
    }
    p.MinPieces = minPieces;
    p.MaxPieces = maxPieces;
    // Without picturemode=, two or more pictures give mode 1 and a single picture gives mode 0.
    p.PictureMode = static_cast<uint8_t>(pictureMode >= 0 ? pictureMode : p.Pictures.size() > 1 ? 1 : 0);
    // The skin and sound defaults apply only when look= or sound= were not given, whatever their
    // order relative to the lines files.
    if (!lookGiven && !p.Skins.empty()) p.SkinLook = 19;
    if (!soundGiven && !p.Sounds.empty()) p.SoundOn = 1;
    // Opened only after all arguments are parsed and all pictures are read, so any error above
    // throws before the output is touched.
    TFileStream out(args[1], fmCreate);
    p.SaveToStream(out);
    return 0;
}

int Run(const Args& args) {
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (!args.empty() && args[0] == "make") return Make(args);
    throw std::invalid_argument("usage: project dump FILE | project make FILE PICTURE... [key=value ...]");
}

}  // namespace

MOSARO_DEV_COMMAND("project",
                   "project dump FILE | project make FILE PICTURE(jpeg or bmp)... [title=TEXT] [pieces=MIN,MAX] "
                   "[start=CODE] [sound=0|1] [look=CODE] [menus=FILE] [skins=FILE] [banners=FILE] [sounds=FILE] "
                   "[scripts=FILE] [timetrial=SECONDS] [picturemode=0|1|2] [scorepage=PAGE[,WIDTH,HEIGHT]] "
                   "[scoretable=0|1]",
                   Run);

}  // namespace mosaro::dev
