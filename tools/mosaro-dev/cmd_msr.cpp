// mosaro-dev msr: prints a saved-game file as text, or writes one from given values.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "data/MosaroFile.h"
#include "engine/SpriteCreator.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Prints the header fields, then one line per piece record in row-major order, labelled with its
// row and column.
int Dump(const std::string& fileName) {
    TMosaroFile file;
    file.LoadFromFile(fileName);
    std::printf("version %u\ncolumns %u\nrows %u\nscale %g\nticks %u\nname \"%s\"\npicture-id %u\nlevel %u\n",
                file.Version, file.PiecesX, file.PiecesY, static_cast<double>(file.Scale), file.Ticks,
                file.Name.c_str(), file.PictureID, static_cast<unsigned>(file.Level));
    std::printf("picture %dx%d\n", file.Picture.Width(), file.Picture.Height());
    std::printf("# row col sides(l,t,r,b) x y home-x home-y start-x start-y width height rotation initial joined\n");
    for (uint32_t row = 0; row < file.PiecesY; ++row) {
        for (uint32_t col = 0; col < file.PiecesX; ++col) {
            // Records are stored row by row, so with 4 columns row 2, column 1 is record 9. The
            // row is widened to size_t before the multiplication, so a large index cannot overflow
            // uint32_t.
            const TPieceRecord& r = file.Records[std::size_t{row} * file.PiecesX + col];
            std::printf("%u %u %u,%u,%u,%u %d %d %d %d %d %d %d %d %u %u %u\n", row, col, r.Sides[0], r.Sides[1],
                        r.Sides[2], r.Sides[3], r.X, r.Y, r.HomeX, r.HomeY, r.StartX, r.StartY, r.Width, r.Height,
                        r.Rotation, r.InitialRotation, r.Joined);
        }
    }
    return 0;
}

// msr make FILE COLS ROWS SCALE [ticks=N] [name=TEXT] [id=N] [level=N] [seed=N] [board=WxH]
//                                [joined=1] [norotation=1]
// The pieces get random side codes, positions and rotations as a fresh layout does; their boxes are
// one cell square at their home cell. With joined=1 every piece is joined and lies at its home.
int Make(const Args& args) {
    // Make receives args without "make", so FILE is args[0], COLS, ROWS and SCALE follow, and the
    // optional key=value arguments start at index 4.
    if (args.size() < 4) throw std::invalid_argument("usage: msr make FILE COLS ROWS SCALE [key=value ...]");
    TMosaroFile file;
    const long long cols = ParseInt(args[1], "COLS");
    const long long rows = ParseInt(args[2], "ROWS");
    // Checked on the long long values before they are narrowed to uint32_t here and to int below.
    if (cols < 1 || rows < 1 || cols > TMosaroFile::kMaxPiecesPerSide || rows > TMosaroFile::kMaxPiecesPerSide)
        throw std::invalid_argument("COLS and ROWS must be 1 to 1024");
    file.PiecesX = static_cast<uint32_t>(cols);
    file.PiecesY = static_cast<uint32_t>(rows);
    // std::stof throws on text that is not a number, and main reports that like any other bad
    // argument.
    file.Scale = std::stof(args[3]);
    // Defaults for when seed= or board= are absent; a key given twice keeps its last value.
    long long seed = 1, boardW = 1024, boardH = 768;
    bool joined = false, noRotation = false;
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
        if (eq == std::string::npos) throw std::invalid_argument("expected key=value: " + a);
        const std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        if (key == "ticks") {
            file.Ticks = static_cast<uint32_t>(ParseInt(value, "ticks"));
        } else if (key == "name") {
            file.Name = value;
        } else if (key == "id") {
            file.PictureID = static_cast<uint32_t>(ParseInt(value, "id"));
        } else if (key == "level") {
            file.Level = static_cast<uint8_t>(ParseInt(value, "level"));
        } else if (key == "seed") {
            seed = ParseInt(value, "seed");
        } else if (key == "board") {
            const auto x = value.find('x');
            if (x == std::string::npos) throw std::invalid_argument("board=WxH");
            boardW = ParseInt(value.substr(0, x), "board width");
            boardH = ParseInt(value.substr(x + 1), "board height");
        } else if (key == "joined") {
            joined = ParseInt(value, "joined") != 0;
        } else if (key == "norotation") {
            noRotation = ParseInt(value, "norotation") != 0;
        } else {
            throw std::invalid_argument("unknown key: " + key);
        }
    }
    // The seed is set once, before the loop lays out any piece.
    SetRandSeed(static_cast<uint32_t>(seed));
    // Cell edge in pixels from the scale: scale 2.0 gives RoundInt(30.0) = 30, so in a 4 by 3 grid
    // the homes lie at multiples of 30, up to (90, 60).
    const int cell = RoundInt(static_cast<double>(file.Scale) * 15.0);
    TPieces pieces;
    SetPiecesSize(pieces, static_cast<int>(rows), static_cast<int>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // joined=1 switches the last argument on just as norotation=1 does.
            LayoutFreshPiece(pieces, r, c, static_cast<int>(cols), static_cast<int>(rows), static_cast<int>(boardW),
                             static_cast<int>(boardH), noRotation || joined);
            TPieceSprite& p = pieces[r][c];
            // Set after LayoutFreshPiece, so one square cell per grid position always replaces
            // whatever home and size the layout gave.
            p.HomeX = c * cell;
            p.HomeY = r * cell;
            p.Width = cell;
            p.Height = cell;
            // Joined pieces are moved onto their home, replacing the position the layout gave
            // them.
            if (joined) {
                p.X = p.HomeX;
                p.Y = p.HomeY;
                p.Joined = 1;
            }
        }
    }
    // The sprites are set on the file only after every piece is final, just before saving.
    file.SetSprites(&pieces);
    file.SaveToFile(args[0]);
    return 0;
}

int Msr(const Args& args) {
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    // Strips "make", so Make sees FILE at index 0; the hiscore and project subcommands keep their
    // first word instead.
    if (!args.empty() && args[0] == "make") return Make(Args(args.begin() + 1, args.end()));
    throw std::invalid_argument("usage: msr dump FILE | msr make FILE COLS ROWS SCALE [key=value ...]");
}

MOSARO_DEV_COMMAND("msr",
                   "msr dump FILE | msr make FILE COLS ROWS SCALE [ticks=N] [name=TEXT] [id=N] [level=N] [seed=N] "
                   "[board=WxH] [joined=1] [norotation=1]",
                   Msr);

}  // namespace
}  // namespace mosaro::dev
