// mosaro-dev cut: cuts a picture into pieces as a game would and writes one sheet showing them,
// either spread out on a grid (each with bevel and shadow) or assembled at their home positions.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/PieceDraw.h"
#include "engine/Rle.h"
#include "engine/Shadow.h"
#include "engine/SpriteCreator.h"
#include "imaging/Bitmap32.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// The background that fills the whole sheet before any piece is drawn.
constexpr TColor32 kSheetColor = 0xFF3C6478;
// The pixel margin around the sheet's edge and between neighbouring grid cells.
constexpr int kGap = 12;

// Checks the inclusive range [lo, hi] before narrowing to int, so a huge value throws instead of
// wrapping. For example, "--rotation 4" throws "out of range R: 4".
int IntArg(const std::string& text, const char* what, long long lo, long long hi) {
    const long long v = ParseInt(text, what);
    if (v < lo || v > hi) throw std::invalid_argument(std::string("out of range ") + what + ": " + text);
    return static_cast<int>(v);
}

// The shadow of the piece's current rotation, built from its pixels when the cut did not make it.
void EnsureShadow(TPieceSprite& p, const TDiv25Table& table) {
    const int r = p.Rotation;
    // Returns when this rotation already has a shadow, or has no pixel data to build one from.
    if (!p.Shadow[r].empty() || p.RLEData[r].empty()) return;
    const std::size_t n = static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height);
    p.Shadow[r].assign(n, 0);
    std::size_t written = 0;
    // Decodes the RLE pixels straight into the shadow buffer as n four-byte pixels; MakeShadow
    // then converts that buffer in place.
    RLEDecode(p.RLEData[r], {reinterpret_cast<uint8_t*>(p.Shadow[r].data()), n * 4}, written);
    MakeShadow(p.Shadow[r].data(), p.Shadow[r].data(), p.BoxWidth(p.Rotation), p.BoxHeight(p.Rotation), kShadowRed,
               kShadowGreen, kShadowBlue, table);
    // ShadowSize counts pixels, not bytes.
    p.ShadowSize = static_cast<uint32_t>(n);
}

// Flags may appear anywhere among the positional arguments. A flag at the end with no value, such
// as a trailing "--seed", is taken as positional, which breaks the count of six and ends in the
// usage error.
int Cut(const Args& args) {
    std::vector<std::string> positional;
    int rotation = 0;
    uint32_t seed = 1;
    bool assembled = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assembled") {
            assembled = true;
        } else if (args[i] == "--rotation" && i + 1 < args.size()) {
            rotation = IntArg(args[++i], "R", 0, 3);
        } else if (args[i] == "--seed" && i + 1 < args.size()) {
            seed = static_cast<uint32_t>(IntArg(args[++i], "S", 0, INT32_MAX));
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 6)
        throw std::invalid_argument(
            "usage: cut PICTURE MIN MAX BOARDW BOARDH OUT.bmp [--rotation R] [--seed S] [--assembled]");
    const int minPieces = IntArg(positional[1], "MIN", 0, 100000);
    const int maxPieces = IntArg(positional[2], "MAX", 0, 100000);
    const int boardW = IntArg(positional[3], "BOARDW", 100, 16384);
    const int boardH = IntArg(positional[4], "BOARDH", 100, 16384);

    TBitmap32 loaded;
    loaded.LoadFromFile(positional[0]);
    TBitmap picture;
    picture.Assign(loaded);
    picture.SetPixelFormat(pf24bit);

    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 1.0f;
    // ComputeGrid fills the cell, knob, grid and scale from the piece range, the picture and the
    // board; the creator is given the scale it found.
    ComputeGrid(minPieces, maxPieces, picture.Width(), picture.Height(), cell, knob, cols, rows, scale, boardW,
                boardH);
    TBevelPoly bevel;
    TMosaroSpriteCreator creator(picture);
    creator.SetBoardWidth(boardW);
    creator.SetBoardHeight(boardH);
    creator.BoardRect = {0, 0, boardW, boardH};
    creator.SetScale(scale);
    creator.BevelPoly = &bevel;
    // The seed is set just before CreatePieces, so the same seed and arguments reproduce the same
    // cut.
    SetRandSeed(seed);
    creator.CreatePieces();
    std::printf("scale %g, %d x %d pieces, cell %d, knob %d, picture %d x %d\n", static_cast<double>(scale),
                creator.PiecesX, creator.PiecesY, creator.CellSize, creator.KnobSize, creator.PictureRect.Width(),
                creator.PictureRect.Height());

    TDiv25Table table;
    FillDiv25Table(table);
    int cellW = 0, cellH = 0;
    // Assembled pieces keep rotation 0 whatever --rotation says. Each grid cell is the largest box
    // over all pieces, so every piece fits; boxes of 80x90 and 95x70 give a 95x90 cell.
    for (TPieceRow& row : creator.Pieces)
        for (TPieceSprite& p : row) {
            p.Rotation = static_cast<TPieceRotation>(assembled ? 0 : rotation);
            cellW = std::max(cellW, p.BoxWidth(p.Rotation));
            cellH = std::max(cellH, p.BoxHeight(p.Rotation));
        }
    TBitmap32 sheet;
    if (assembled)
        sheet.SetSize(creator.PictureRect.Width() + 2 * kGap, creator.PictureRect.Height() + 2 * kGap);
    else
        sheet.SetSize(creator.PiecesX * (cellW + kGap) + kGap, creator.PiecesY * (cellH + kGap) + kGap);
    sheet.Clear(kSheetColor);

    TBitmap32 scratch, shadowScratch;
    scratch.SetDrawMode(dmBlend);
    shadowScratch.SetDrawMode(dmBlend);
    // Shadows are blended at master alpha 220 of 255.
    shadowScratch.SetMasterAlpha(220);
    for (int r = 0; r < creator.PiecesY; ++r)
        for (int c = 0; c < creator.PiecesX; ++c) {
            TPieceSprite& p = creator.Pieces[r][c];
            if (assembled) {
                // Assembled pieces sit at their home positions, shifted by the margin, and are
                // drawn without shadows.
                p.X = kGap + p.HomeX;
                p.Y = kGap + p.HomeY;
                DrawPieceSprite(sheet, scratch, p, false, c, r, &bevel);
            } else {
                // The shadow must exist before DrawPieceWithShadow draws it.
                EnsureShadow(p, table);
                p.X = kGap + c * (cellW + kGap);
                p.Y = kGap + r * (cellH + kGap);
                DrawPieceWithShadow(sheet, scratch, shadowScratch, p, false, c, r, &bevel);
            }
        }
    TBitmap out;
    out.Assign(sheet);
    // Saved as 24 bits, so the sheet's alpha is dropped.
    out.SetPixelFormat(pf24bit);
    out.SaveToFile(positional[5]);
    std::printf("wrote %s (%d x %d)\n", positional[5].c_str(), sheet.Width(), sheet.Height());
    return 0;
}

MOSARO_DEV_COMMAND("cut", "cut PICTURE MIN MAX BOARDW BOARDH OUT.bmp [--rotation R] [--seed S] [--assembled]", Cut);

}  // namespace
}  // namespace mosaro::dev
