// mosaro-dev project: prints a project file's content, or builds a small project from pictures.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "data/MenuLines.h"
#include "data/Project.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

void PrintMenu(const TMenuTree& list, int depth) {
    for (const TMenuExRec& item : list) {
        std::printf("%*s\"%s\" id %u parent %u byte %u action %d visible %u\n", 2 * depth + 2, "", item.Caption.c_str(),
                    item.ID, item.ParentID, static_cast<unsigned>(item.Level), item.Script->ID(),
                    static_cast<unsigned>(item.Visible));
        PrintMenu(item.Children, depth + 1);
    }
}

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
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return bytes;
    TBitmap bmp;
    TMemoryStream in(std::move(bytes));
    bmp.LoadFromStream(in);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    return out.TakeData();
}

// project make FILE PICTURE... [title=TEXT] [pieces=MIN,MAX] [start=CODE] [sound=0|1] [look=CODE]
//              [menus=FILE]
// Pictures get IDs 1, 2, 3 ... and the names "Sample 1", "Sample 2" ...; several pictures are
// played in turn. The start script, when given, holds the one action code. The menu tree, when
// given, replaces the new project's own: one record a line (data/MenuLines.h).
int Make(const Args& args) {
    if (args.size() < 3) throw std::invalid_argument("usage: project make FILE PICTURE... [key=value ...]");
    TMosaroProject2 p;
    int32_t minPieces = 0, maxPieces = 24;
    uint32_t nextID = 1;
    p.SoundOn = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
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
            minPieces = static_cast<int32_t>(ParseInt(value.substr(0, comma), "pieces minimum"));
            maxPieces = static_cast<int32_t>(ParseInt(value.substr(comma + 1), "pieces maximum"));
        } else if (key == "start") {
            p.StartScript.AddScript()->SetID(static_cast<int32_t>(ParseInt(value, "start")));
        } else if (key == "sound") {
            p.SoundOn = static_cast<uint8_t>(ParseInt(value, "sound") != 0);
        } else if (key == "look") {
            const long long look = ParseInt(value, "look");
            if (look < 0 || look > UINT16_MAX) throw std::invalid_argument("bad look: " + value);
            p.SkinLook = static_cast<uint16_t>(look);
        } else if (key == "menus") {
            const std::vector<uint8_t> bytes = ReadFileBytes(value);
            try {
                p.MenuTree = ParseMenuLines(std::string(bytes.begin(), bytes.end()));
            } catch (const EMenuLinesError& e) {
                throw std::invalid_argument(value + ", " + e.what());
            }
        } else {
            throw std::invalid_argument("unknown key: " + key);
        }
    }
    if (p.Pictures.empty()) throw std::invalid_argument("give at least one picture");
    for (TPictureSetting& s : p.PictureSettings) {
        s.MinPieces = minPieces;
        s.MaxPieces = maxPieces;
    }
    p.MinPieces = minPieces;
    p.MaxPieces = maxPieces;
    p.PictureMode = p.Pictures.size() > 1 ? 1 : 0;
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
                   "[start=CODE] [sound=0|1] [look=CODE] [menus=FILE]",
                   Run);

}  // namespace mosaro::dev
