// The play area's work for one pointer move while dragging: one loose piece, and a joined group of
// 20 pieces, on a 1920 x 1080 board holding about 150 and about 1000 pieces. A frame is the move,
// the redraw of what it touched and the copy of the changed area that would be presented; it is
// set against a memcpy of the whole frame measured in the same run. The last frame of a group is
// checked against the group drawn member by member.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/PhotoPicture.h"
#include "bench/RecordingReporter.h"
#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/PieceDraw.h"
#include "engine/PlayBoard.h"
#include "engine/SpriteCreator.h"

namespace {

using namespace mosaro;

constexpr int kBoardW = 1920, kBoardH = 1080;
constexpr int kGroupCols = 5, kGroupRows = 4;

class IdleTimer : public TPlayTimer {
public:
    void SetEnabled(bool value) override { enabled_ = value; }
    bool Enabled() const override { return enabled_; }

private:
    bool enabled_ = false;
};

// Presents by copying the changed part of the frame to a screen-sized buffer.
class CopyPort : public TPlayPort {
public:
    CopyPort() : screen(static_cast<std::size_t>(kBoardW) * kBoardH) {}
    std::unique_ptr<TPlayTimer> MakeTimer(uint32_t, std::function<void()>) override {
        return std::make_unique<IdleTimer>();
    }
    void ReleaseLater(std::unique_ptr<TPlayTimer>) override {}
    void SetIdle(bool) override {}
    void Present(const TBitmap32& frame) override {
        const TRect a = board->ChangedArea();
        for (int y = std::max(a.Top, 0); y < std::min(a.Bottom, kBoardH); ++y)
            std::copy(frame.GetScanLine(y) + a.Left, frame.GetScanLine(y) + a.Right,
                      screen.data() + static_cast<std::size_t>(y) * kBoardW + a.Left);
    }
    void UpdateHostImage(const TBitmap32&) override {}
    TColor32 WorkspaceColor() override { return 0xFF808080; }
    bool Confirm(const std::string&) override { return false; }

    const TPlayBoard* board = nullptr;
    std::vector<TColor32> screen;
};

struct Game {
    TBevelPoly bevel;
    CopyPort port;
    std::unique_ptr<TPlayBoard> board;
};

// A board cut from the photo with about MaxPieces pieces: a 5 x 4 joined group in the top-left
// part, one loose piece beside it, every other piece scattered over the lower right.
Game& GameOf(int maxPieces) {
    static std::map<int, std::unique_ptr<Game>> games;
    auto& slot = games[maxPieces];
    if (slot) return *slot;
    slot = std::make_unique<Game>();
    Game& g = *slot;
    TBitmap picture;
    bench::MakePhotoPicture(picture, 3840, 2400);
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    ComputeGrid(maxPieces * 2 / 3, maxPieces, picture.Width(), picture.Height(), cell, knob, cols, rows, scale,
                kBoardW, kBoardH);
    TMosaroSpriteCreator creator(picture);
    creator.SetBoardWidth(kBoardW);
    creator.SetBoardHeight(kBoardH);
    creator.BoardRect = {0, 0, kBoardW, kBoardH};
    creator.SetScale(scale);
    creator.BevelPoly = &g.bevel;
    creator.NoPieceRotation = false;
    SetRandSeed(5);
    creator.CreatePieces();
    g.board = std::make_unique<TPlayBoard>(g.port, creator, TSpriteDrawParam{}, kBoardW, kBoardH);
    g.port.board = g.board.get();
    TPlayBoard& b = *g.board;
    b.SetBevelPoly(&g.bevel);
    for (int r = 0; r < b.PiecesY(); ++r)
        for (int c = 0; c < b.PiecesX(); ++c) {
            TPieceSprite& p = b.Piece(r, c);
            p.Rotation = 0;
            p.Joined = 0;
            p.X = 900 + Random(kBoardW - 1000);
            p.Y = 500 + Random(kBoardH - 600);
        }
    for (int r = 0; r < kGroupRows; ++r)
        for (int c = 0; c < kGroupCols; ++c) {
            TPieceSprite& p = b.Piece(r, c);
            p.X = 100 + p.HomeX;
            p.Y = 100 + p.HomeY;
            p.Joined = 1;
        }
    TPieceSprite& loose = b.Piece(b.PiecesY() - 1, b.PiecesX() - 1);
    loose.X = 1400;
    loose.Y = 100;
    b.Redraw(true);
    std::fprintf(stderr, "board of %d x %d = %d pieces, cell %d\n", b.PiecesX(), b.PiecesY(), b.PiecesTotal(),
                 cell);
    return g;
}

// Whether the display shows the held group drawn member by member over the work buffer (the
// shadows of those that cast one, then every member from the bottom of the z-order up), as it must
// however the board composes a frame.
bool GroupFrameIsExact(const TPlayBoard& b) {
    TBitmap32 ref, scratch, shadowScratch;
    ref.Assign(b.WorkBuffer());
    scratch.SetDrawMode(dmBlend);
    shadowScratch.SetDrawMode(dmBlend);
    shadowScratch.SetMasterAlpha(220);
    const TSelectedPieces& members = b.Group();
    if (!b.NoPieceShadow())
        for (const TSelectedPieceRec& m : members)
            if (m.DrawShadow != 0) BlendPieceShadow(ref, shadowScratch, b.Piece(m.Row, m.Col));
    const TZPos& z = b.ZPos();
    for (auto it = z.rbegin(); it != z.rend(); ++it)
        if (std::any_of(members.begin(), members.end(),
                        [&](const TSelectedPieceRec& m) { return m.Row == it->Row && m.Col == it->Col; }))
            BlendPieceSprite(ref, scratch, b.Piece(it->Row, it->Col), b.FlatPiece(), it->Col, it->Row, b.BevelPoly());
    const TBitmap32& shown = b.Display();
    return std::equal(ref.Bits(), ref.Bits() + static_cast<std::size_t>(ref.Width()) * ref.Height(), shown.Bits());
}

void DragFrames(benchmark::State& state, int maxPieces, bool group) {
    Game& g = GameOf(maxPieces);
    TPlayBoard& b = *g.board;
    const TPieceSprite& held = group ? b.Piece(0, 0) : b.Piece(b.PiecesY() - 1, b.PiecesX() - 1);
    const int x0 = held.X + held.Width / 2, y0 = held.Y + held.Height / 2;
    int col = -1, row = -1;
    b.PiecesMouseDown(nullptr, false, x0, y0, TPlayButton::Left, col, row);
    if (group != b.GroupDragging() || !(b.Dragging() || b.GroupDragging())) state.SkipWithError("nothing held");
    int step = 0;
    bool done = true;
    for (auto _ : state) {
        // Back and forth along a short diagonal, as a hand moves.
        const int d = (step++ % 8) * 6;
        b.PiecesMouseMove(nullptr, false, x0 + d, y0 + d / 2);
        b.AppIdle(done);
    }
    state.counters["held"] = group ? static_cast<double>(b.Group().size()) : 1;
    if (group && !GroupFrameIsExact(b)) state.SkipWithError("a frame differs from the group drawn member by member");
    // The last frame, to be looked at: $MOSARO_SHOTS/dragframe-{piece,group}-N.bmp.
    if (const char* shots = std::getenv("MOSARO_SHOTS"); shots != nullptr && *shots != 0) {
        TBitmap frame;
        frame.Assign(b.Display());
        frame.SaveToFile(std::string(shots) + "/dragframe-" + (group ? "group-" : "piece-") +
                         std::to_string(maxPieces) + ".bmp");
    }
    b.PiecesMouseUp(nullptr, TPlayButton::Left, false, x0, y0);
}

void BM_DragPiece(benchmark::State& state) { DragFrames(state, static_cast<int>(state.range(0)), false); }
void BM_DragGroup(benchmark::State& state) { DragFrames(state, static_cast<int>(state.range(0)), true); }

void BM_MemcpyFrame(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(kBoardW) * kBoardH * 4;
    std::vector<uint8_t> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_DragPiece)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragGroup)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.TimePerIteration("BM_MemcpyFrame");
    if (copy > 0)
        for (const char* what : {"BM_DragPiece", "BM_DragGroup"})
            for (int n : {150, 1000}) {
                const double t = reporter.TimePerIteration(std::string(what) + "/" + std::to_string(n));
                if (t > 0)
                    std::printf("%s, about %d pieces: frame / memcpy of the %d x %d frame: %.2f\n", what, n, kBoardW,
                                kBoardH, t / copy);
            }
    benchmark::Shutdown();
    return 0;
}
