/*
 * Derives data from the project's JPEG pictures: the fixed piece shapes that RunFixups stores, the
 * preview thumbnail with its grid size, and the stored piece layouts that saving writes. Each
 * function decodes the picture through TryLoadJpeg and quietly skips any picture that does not
 * decode. The piece scale comes from the picture's setting through ComputeGrid or a fixed table.
 * The board is the play rectangle chosen by BoardSize from the project's skin look, so the skin
 * fields must be current before a save.
 */
#include "data/ProjectCuts.h"

#include <algorithm>
#include <cstring>

#include "classlib/ByteReader.h"
#include "classlib/Jpeg.h"
#include "classlib/Numbers.h"
#include "classlib/Streams.h"
#include "data/Project.h"
#include "engine/Grid.h"
#include "engine/PieceRecord.h"
#include "engine/Resize.h"
#include "engine/SpriteCreator.h"

namespace mosaro {

namespace {

// A larger picture's preview ends with both sides below this.
constexpr int kPreviewSide = 64;

bool IsPuzzlePictureID(uint32_t id) { return id < 65536; }

// Loads JPEG bytes into Jpeg; false when they do not decode or hold no picture.
bool TryLoadJpeg(const std::vector<uint8_t>& bytes, TJPEGImage& jpeg) {
    try {
        TMemoryStream stream(bytes);
        jpeg.LoadFromStream(stream);
        return !jpeg.Empty();
    } catch (const Exception&) {
        return false;
    }
}

// The scale of fixed shapes for a picture of W x H and its setting (none: the project's scale).
float ShapeScale(const TPictureSetting* s, float pieceScale, int w, int h) {
    if (!s) return pieceScale;
    if (s->MinPieces > 1 && s->MaxPieces > 1) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        // The picture's own size is also passed as the board size.
        ComputeGrid(s->MinPieces, s->MaxPieces, w, h, cell, knob, cols, rows, scale, w, h);
        return scale;
    }
    // Fixed ranges: 0..50 gives 4, 51..100 gives 3, and any minimum above 100 gives 2. Any other
    // pair, for example 30..1, keeps the project's scale.
    if (s->MinPieces == 0 && s->MaxPieces == 50) return 4.0f;
    if (s->MinPieces == 51 && s->MaxPieces == 100) return 3.0f;
    if (s->MinPieces > 100) return 2.0f;
    return pieceScale;
}

// The board a picture is cut for: the play rectangle of the project's look (0 x 0 otherwise).
void BoardSize(const TMosaroProject2& p, int& width, int& height) {
    width = height = 0;
    // Looks 15, 20 and 49 use the project's play rectangle, and look 19 uses the current skin's.
    // Every other look gets a 0 × 0 board.
    if (p.SkinLook == 15 || p.SkinLook == 20 || p.SkinLook == 49) {
        width = p.PlayRect.Width;
        height = p.PlayRect.Height;
    } else if (p.SkinLook == 19 && p.CurrentSkin >= 0 && static_cast<std::size_t>(p.CurrentSkin) < p.Skins.size()) {
        // A skin index that names no skin gives no board.
        width = p.Skins[static_cast<std::size_t>(p.CurrentSkin)].PlayRect.Width;
        height = p.Skins[static_cast<std::size_t>(p.CurrentSkin)].PlayRect.Height;
    }
}

auto FirstPuzzlePicture(TMosaroProject2& p) {
    return std::find_if(p.Pictures.begin(), p.Pictures.end(),
                        [](const TBMPData& picture) { return IsPuzzlePictureID(picture.ID); });
}

}  // namespace

TPieceShapeList FixedPieceShapes(const TMosaroProject2& project, const TBMPData& picture) {
    TPieceShapeList shapes;
    shapes.PictureID = picture.ID;
    TJPEGImage jpeg;
    // A picture that does not decode yields its ID with no shapes.
    if (!TryLoadJpeg(picture.Stream, jpeg)) return shapes;
    TMosaroSpriteCreator creator(jpeg.Width(), jpeg.Height());
    const auto setting = std::find_if(project.PictureSettings.begin(), project.PictureSettings.end(),
                                      [&picture](const TPictureSetting& s) { return s.PictureID == picture.ID; });
    creator.SetScale(ShapeScale(setting == project.PictureSettings.end() ? nullptr : &*setting, project.PieceScale,
                                jpeg.Width(), jpeg.Height()));
    creator.LayoutPieces();
    for (const auto& row : creator.Pieces)
        for (const TPieceSprite& piece : row) {
            uint32_t word = 0;
            // The first four side bytes of each piece, row by row, are packed into one word in the
            // machine's byte order.
            std::memcpy(&word, piece.Sides.data(), 4);
            shapes.Shapes.push_back(word);
        }
    return shapes;
}

void MakeProjectPreview(TMosaroProject2& project) {
    auto first = FirstPuzzlePicture(project);
    if (first == project.Pictures.end()) return;
    TJPEGImage jpeg;
    if (!TryLoadJpeg(first->Stream, jpeg)) return;
    const int w = jpeg.Width(), h = jpeg.Height();
    double f = 1.0;
    int pw = w, ph = h;
    // Example: 200 × 100 shrinks in 5% steps. At 0.95^22 the width is still 65; at 0.95^23 it
    // becomes 61 × 31. A 64 × 64 picture is kept as it is.
    if (w > kPreviewSide || h > kPreviewSide) {
        do {
            f *= 0.95;
            pw = RoundInt(w * f);
            ph = RoundInt(h * f);
        } while (pw >= kPreviewSide || ph >= kPreviewSide);
    }
    TBitmap preview;
    ResizeBitmap(jpeg.Bitmap(), preview, pw, ph, 1);
    project.Preview.Assign(preview);
    int boardW = 0, boardH = 0;
    BoardSize(project, boardW, boardH);
    // Without a setting for the first picture, PreviewCols and PreviewRows keep their previous
    // values.
    if (const TPictureSetting* s = project.FindPictureSetting(first->ID)) {
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(s->MinPieces, s->MaxPieces, w, h, cell, knob, cols, rows, scale, boardW, boardH);
        project.PreviewCols = static_cast<uint32_t>(cols);
        project.PreviewRows = static_cast<uint32_t>(rows);
    }
}

void MakeStoredLayouts(TMosaroProject2& project) {
    int boardW = 0, boardH = 0;
    BoardSize(project, boardW, boardH);
    const auto scaleFor = [&](int32_t minPieces, int32_t maxPieces, int w, int h) {
        // A bound of −1 means the project's PieceScale is used instead of a computed grid.
        if (minPieces == -1 || maxPieces == -1) return static_cast<float>(project.PieceScale);
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(minPieces, maxPieces, w, h, cell, knob, cols, rows, scale, boardW, boardH);
        return scale;
    };
    // Cuts a picture as the game would and returns its piece records; false when it does not decode.
    const auto cut = [&](const TBMPData& picture, int32_t minPieces, int32_t maxPieces, uint32_t& piecesX,
                         uint32_t& piecesY, std::vector<uint8_t>& data) {
        TJPEGImage jpeg;
        if (!TryLoadJpeg(picture.Stream, jpeg)) return false;
        TMosaroSpriteCreator creator(jpeg.Bitmap());
        creator.SetBoardWidth(boardW);
        creator.SetBoardHeight(boardH);
        creator.SetScale(scaleFor(minPieces, maxPieces, jpeg.Width(), jpeg.Height()));
        creator.OutlineColor = project.OutlineColor;
        creator.Outline = project.PieceOutline != 0;
        creator.CreatePieces();
        piecesX = static_cast<uint32_t>(creator.PiecesX);
        piecesY = static_cast<uint32_t>(creator.PiecesY);
        ByteWriter out;
        for (const TPieceRecord& record : PieceRecordsOf(creator.Pieces)) WritePieceRecord(out, record);
        data = out.Take();
        return true;
    };
    if (project.StoreLayout != 0) {
        auto first = FirstPuzzlePicture(project);
        // When no picture is a puzzle picture but exactly one picture exists, that one is cut.
        if (first == project.Pictures.end() && project.Pictures.size() == 1) first = project.Pictures.begin();
        if (first != project.Pictures.end() &&
            cut(*first, project.MinPieces, project.MaxPieces, project.LayoutPiecesX, project.LayoutPiecesY,
                project.LayoutData))
            project.LayoutExtra = 0;
    }
    // Per-picture layouts are made only when none are stored, so layouts already in the list are
    // never recut.
    if (project.PictureLayouts.empty()) {
        for (const TPictureSetting& s : project.PictureSettings) {
            if (s.StoreLayout == 0) continue;
            auto picture = std::find_if(project.Pictures.begin(), project.Pictures.end(),
                                        [&s](const TBMPData& p) { return p.ID == s.PictureID; });
            // A setting whose picture is missing, or whose picture fails to cut, adds no layout.
            if (picture == project.Pictures.end()) continue;
            TPictureLayout layout;
            layout.PictureID = s.PictureID;
            if (cut(*picture, s.MinPieces, s.MaxPieces, layout.PiecesX, layout.PiecesY, layout.Data))
                project.PictureLayouts.push_back(std::move(layout));
        }
    }
}

}  // namespace mosaro
