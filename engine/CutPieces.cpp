// Cutting the prepared picture into piece images.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "classlib/ThreadPool.h"
#include "engine/Rotate.h"
#include "engine/SpriteCreator.h"

namespace mosaro {

namespace {

// The transparency key of a cut piece before its alpha is set: opaque black.
constexpr TColor32 kCutKey = 0xFF000000;

TColor32 OpaqueOf(TColor color) {
    const auto v = static_cast<uint32_t>(color);
    return 0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

std::span<const uint8_t> BytesOf(const TBitmap32& bitmap) {
    const std::size_t n = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
    return {reinterpret_cast<const uint8_t*>(bitmap.Bits()), n * sizeof(TColor32)};
}

int32_t Moved(int32_t v, int32_t by) { return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} - by, INT32_MIN, INT32_MAX)); }

// A saved game or stored cut written while every knob was cut in a box of K + 2 past its seam holds
// that box (its home corner and size) and positions of it. Where the box is now larger, such a
// piece is moved by how much the sides at the left and the top of its turned box have grown, so
// that its picture lies where it was saved and joined pieces still fit.
void MoveFromShortKnobBox(TPieceSprite& p, const TRect& box, const TRect& shortBox) {
    if (box == shortBox) return;
    const bool storedShort = p.HomeX == shortBox.Left && p.HomeY == shortBox.Top &&
                             p.Width == shortBox.Right - shortBox.Left + 1 &&
                             p.Height == shortBox.Bottom - shortBox.Top + 1;
    if (!storedShort) return;
    std::array<int32_t, 4> grown{};
    grown[psLeft] = shortBox.Left - box.Left;
    grown[psTop] = shortBox.Top - box.Top;
    grown[psRight] = box.Right - shortBox.Right;
    grown[psBottom] = box.Bottom - shortBox.Bottom;
    // Clockwise quarter turns bring the bottom, right and top sides to the left of the box, and the
    // left, bottom and right sides to its top.
    static constexpr int kLeftSide[kRotationCount] = {psLeft, psBottom, psRight, psTop};
    static constexpr int kTopSide[kRotationCount] = {psTop, psLeft, psBottom, psRight};
    const int r = p.Rotation & 3;
    p.X = Moved(p.X, grown[static_cast<std::size_t>(kLeftSide[r])]);
    p.Y = Moved(p.Y, grown[static_cast<std::size_t>(kTopSide[r])]);
}

}  // namespace

void AvoidBlackRow(uint32_t* row, int32_t width) {
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        if (((p >> 16) & 0xFF) < 30 && ((p >> 8) & 0xFF) < 30 && (p & 0xFF) < 30) row[x] = 0x101010;
    }
}

void TMosaroSpriteCreator::AvoidBlack() {
    const int32_t w = WorkPicture.Width(), h = WorkPicture.Height();
    WorkPicture.Flush();
    for (int32_t y = 0; y < h; ++y) AvoidBlackRow(WorkPicture.ScanLine(y), w);
}

void TMosaroSpriteCreator::DrawPieceOutline(TPieceMask& mask, int row, int col) const {
    mosaro::DrawPieceOutline(mask, Geometry(), Pieces[row][col].Sides);
}

void TMosaroSpriteCreator::DrawKnobCurve(TPieceMask& mask, int x, int y, const TKnobTable& table) {
    KnobPoints = mosaro::KnobPoints(table, x, y, Scale);
    mask.PolyBezier(KnobPoints);
}

void TMosaroSpriteCreator::CreatePieces() {
    PreparePicture();
    CutPieces();
}

void TMosaroSpriteCreator::CutPieces() {
    PlacePieces();
    CutPlacedPieces();
}

void TMosaroSpriteCreator::PlacePieces() {
    if (!Ready) return;
    FillDiv25Table(div25_);
    BeginLayout(true);
    if (BevelPoly != nullptr) {
        BevelPoly->SetTotalPiecesX(PiecesX);
        BevelPoly->SetTotalPiecesY(PiecesY);
    }
    // In row-major order: the records draw from the random generator and a restored piece is
    // aligned to its neighbours above and to the left.
    for (int row = 0; row < PiecesY; ++row)
        for (int col = 0; col < PiecesX; ++col) {
            FillPiece(row, col, true);
            PlacePiece(row, col);
            ++CurrentPiece;
        }
    CurrentPiece = 0;
}

void TMosaroSpriteCreator::CutPlacedPieces() {
    // Each piece on its own: the machine's cores share the pieces, and progress is reported
    // piece by piece in row-major order on this thread.
    if (!Ready || PiecesX <= 0 || PiecesY <= 0) return;
    WorkPicture.Flush();
    std::optional<TThreadPool> own;
    TThreadPool& pool = CutThreads == 0 ? TThreadPool::Shared() : own.emplace(CutThreads);
    while (scratch_.size() < pool.ThreadCount()) scratch_.push_back(std::make_unique<TCutScratch>());
    const auto cols = static_cast<std::size_t>(PiecesX);
    pool.RunOrdered(
        static_cast<std::size_t>(PiecesX) * static_cast<std::size_t>(PiecesY),
        [&](std::size_t item, unsigned thread) {
            CutPiece(static_cast<int>(item / cols), static_cast<int>(item % cols), *scratch_[thread]);
        },
        [&](std::size_t) {
            ++CurrentPiece;
            if (OnProgress) OnProgress(*this, CurrentPiece, PiecesTotal);
        });
}

void TMosaroSpriteCreator::PlacePiece(int row, int col) {
    TPieceSprite& piece = Pieces[row][col];
    const TPieceGeometry g = Geometry();
    const TRect box = PieceRect(g, row, col, piece.Sides);
    if (FromSavedGame) MoveFromShortKnobBox(piece, box, ShortKnobPieceRect(g, row, col, piece.Sides));
    piece.HomeX = box.Left;
    piece.HomeY = box.Top;
    piece.Width = box.Right - box.Left + 1;
    piece.Height = box.Bottom - box.Top + 1;
    AdjustRestoredPosition(row, col, piece.BoxWidth(piece.Rotation), piece.BoxHeight(piece.Rotation));
}

void TMosaroSpriteCreator::CutPiece(int row, int col, TCutScratch& scratch) {
    TPieceSprite& piece = Pieces[row][col];
    const TPieceGeometry g = Geometry();
    const int32_t w = piece.Width;
    const int32_t h = piece.Height;
    TPieceMask& mask = scratch.Mask;
    TBitmap32& image = scratch.Piece;
    TBitmap32& turnedImage = scratch.Turned;

    // The outline and the area it encloses; the picture shows through it, the rest stays black.
    BuildPieceMask(mask, g, piece.Sides, w, h);
    image.SetSize(w, h);
    const TColor32 outlineColor = OpaqueOf(static_cast<TColor>(OutlineColor));
    const int32_t pw = WorkPicture.Width(), ph = WorkPicture.Height();
    const TRect box{piece.HomeX, piece.HomeY, piece.HomeX + w - 1, piece.HomeY + h - 1};
    for (int32_t y = 0; y < h; ++y) {
        TColor32* d = image.GetScanLine(y);
        const int32_t py = box.Top + y;
        const uint32_t* s = py >= 0 && py < ph ? WorkPicture.ScanLine(py) : nullptr;
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t m = mask.At(x, y);
            TColor32 c = kCutKey;
            const int32_t px = box.Left + x;
            // Parts of the box beyond the picture read as black and become transparent.
            if (m != TPieceMask::Outside && s != nullptr && px >= 0 && px < pw) c = s[px] | 0xFF000000;
            if (Outline && m == TPieceMask::Outline) c = outlineColor;
            d[x] = c;
        }
    }
    ColorKeyToAlpha(image, kCutKey);

    const int rotations = NoPieceRotation ? 1 : kRotationCount;
    for (int r = 0; r < rotations; ++r) {
        const TBitmap32& turned = r == 0 ? image : turnedImage;
        if (r != 0) RotateQuarters(image, turnedImage, r);
        if (!FlatPiece && BevelPoly != nullptr)
            BevelPoly->BuildPieceBevel(turned, col, row, static_cast<uint8_t>(r));
        piece.RLEData[r].clear();
        RLEEncode(BytesOf(turned), piece.RLEData[r]);
        if ((piece.Joined != 0 || r == piece.Rotation) && piece.Shadow[r].empty()) {
            piece.ShadowSize = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
            piece.Shadow[r].resize(piece.ShadowSize);
            MakeShadow(turned.Bits(), piece.Shadow[r].data(), turned.Width(), turned.Height(), kShadowRed,
                       kShadowGreen, kShadowBlue, div25_);
        }
    }
}

}  // namespace mosaro
