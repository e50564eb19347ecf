// Frames of a dragged joined group: whichever way the board draws them, each must show exactly
// what drawing the work buffer's copy, the members' shadows and then every member from the bottom
// of the z-order up gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/PieceDraw.h"
#include "engine/PlayBoard.h"
#include "tests/engine/PlayBoardFixture.h"
#include "tests/support/TestPuzzle.h"

namespace mosaro::playtest {
namespace {

struct GroupCase {
    bool bevels;
    bool shadows;
    int turns;  // quarter turns given to the group before the drag
    uint32_t seed;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << (c.bevels ? "bevels" : "flat") << (c.shadows ? ", shadows" : ", no shadows") << ", " << c.turns
        << " turns, seed " << c.seed;
}

class GroupDrag : public ::testing::TestWithParam<GroupCase> {
protected:
    static constexpr int kCols = 4, kRows = 3, kBoardW = 400, kBoardH = 300;

    void SetUp() override {
        const GroupCase& c = GetParam();
        testing::TestPuzzle puzzle;
        puzzle.Cols = kCols;
        puzzle.Rows = kRows;
        puzzle.BoardWidth = kBoardW;
        puzzle.BoardHeight = kBoardH;
        puzzle.Seed = c.seed;
        puzzle.Pixel = PictureColor;
        puzzle.Bevel = c.bevels ? &bevel : nullptr;
        const auto creator = testing::CutTestPuzzle(puzzle);
        board = std::make_unique<TPlayBoard>(port, *creator, TSpriteDrawParam{}, kBoardW, kBoardH);
        testing::LayOutApart(*board);
        board->SetBevelPoly(c.bevels ? &bevel : nullptr);
        board->SetNoPieceShadow(!c.shadows);
        // The top two rows but the last column joined as in the picture, at (150, 60); the other
        // pieces loose at their places apart, some under the group's way.
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < kCols - 1; ++col) {
                TPieceSprite& p = board->Piece(r, col);
                p.X = 150 + p.HomeX;
                p.Y = 60 + p.HomeY;
                p.Joined = 1;
            }
        board->Redraw(true);
        int hitCol = -1, hitRow = -1;
        for (int t = 0; t < c.turns; ++t) {
            const TPieceSprite& p = board->Piece(0, 1);
            board->PiecesMouseDown(nullptr, false, p.X + 5, p.Y + 5, TPlayButton::Right, hitCol, hitRow);
            board->PiecesMouseUp(nullptr, TPlayButton::Right, false, p.X + 5, p.Y + 5);
        }
    }

    // Whether Frame is the group drawn member by member over the work buffer.
    bool IsReference(const TBitmap32& frame) {
        TBitmap32 ref, scratch, shadowScratch;
        ref.Assign(board->WorkBuffer());
        scratch.SetDrawMode(dmBlend);
        shadowScratch.SetDrawMode(dmBlend);
        shadowScratch.SetMasterAlpha(220);
        const TSelectedPieces& group = board->Group();
        if (!board->NoPieceShadow())
            for (const TSelectedPieceRec& m : group)
                if (m.DrawShadow != 0) BlendPieceShadow(ref, shadowScratch, board->Piece(m.Row, m.Col));
        const auto& z = board->ZPos();
        for (auto it = z.rbegin(); it != z.rend(); ++it)
            if (std::any_of(group.begin(), group.end(),
                            [&](const TSelectedPieceRec& m) { return m.Row == it->Row && m.Col == it->Col; }))
                BlendPieceSprite(ref, scratch, board->Piece(it->Row, it->Col), false, it->Col, it->Row,
                                 board->BevelPoly());
        return SamePixels(frame, ref);
    }

    TBevelPoly bevel;
    FakePort port;
    std::unique_ptr<TPlayBoard> board;
};

TEST_P(GroupDrag, EveryFrameIsTheGroupDrawnMemberByMember) {
    ScopedRandSeed rand(GetParam().seed);
    const TPieceSprite& held = board->Piece(1, 1);
    const int gx = held.BoxWidth(held.Rotation) / 2, gy = held.BoxHeight(held.Rotation) / 2;
    int col = -1, row = -1;
    board->PiecesMouseDown(nullptr, false, held.X + gx, held.Y + gy, TPlayButton::Left, col, row);
    ASSERT_TRUE(board->GroupDragging());
    ASSERT_EQ(board->Group().size(), 6u);
    for (int frame = 0; frame < 24; ++frame) {
        // Short steps, long jumps, and places where the group reaches past the board's edges.
        const int reach = 1 << Random(9);
        const int x = std::clamp(held.X + gx + Random(2 * reach + 1) - reach, -20, kBoardW + 20);
        const int y = std::clamp(held.Y + gy + Random(2 * reach + 1) - reach, -20, kBoardH + 20);
        board->PiecesMouseMove(nullptr, false, x, y);
        bool done = true;
        board->AppIdle(done);
        ASSERT_TRUE(IsReference(board->Display())) << "frame " << frame;
    }
    board->PiecesMouseUp(nullptr, TPlayButton::Left, false, 0, 0);
}

std::vector<GroupCase> Cases() {
    std::vector<GroupCase> cases;
    uint32_t seed = 1;
    for (bool bevels : {true, false})
        for (bool shadows : {true, false})
            for (int turns : {0, 1, 2, 3}) cases.push_back({bevels, shadows, turns, seed++});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Looks, GroupDrag, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace mosaro::playtest
