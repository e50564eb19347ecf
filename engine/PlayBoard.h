// The play area's board: the pieces taken over from the sprite creator, their z-order, selection
// and dragged group, snapping and joining, the win test, the game clock, pause, the two solvers,
// and the composition of background and pieces into off-screen bitmaps.
//
// The board needs no window. Whatever the platform provides (timers, the idle hook, showing a
// frame, the workspace colour, the Yes/No question, the host image's previous mouse handlers)
// comes through a TPlayPort; the window-bound play area control implements it, tests use a fake
// and drive the board by explicit calls and timer ticks.
//
// Events are raised last in a method, after the board's state is consistent: a handler may end
// the game (the owner then releases the board after the current message, never inside it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "classlib/Types.h"
#include "engine/Bevel.h"
#include "engine/PieceSprite.h"
#include "engine/Shadow.h"
#include "imaging/Bitmap32.h"

namespace mosaro {

class TMosaroSpriteCreator;

struct TSpriteDrawParam {
    std::string BackgroundName;         // a picture file for the background
    TStream* BackgroundStream = nullptr;  // JPEG data for the background, not owned
    int32_t BackgroundStyle = 0;        // 0 at (0, 0), 1 centred, 2 tiled, 3 stretched
};

// One z-order entry; index 0 of the order is the top (hit first, drawn last).
struct TZPosEntry {
    uint16_t Col = 0;
    uint16_t Row = 0;
    friend bool operator==(const TZPosEntry&, const TZPosEntry&) = default;
};
using TZPos = std::vector<TZPosEntry>;

struct TSelectedPieceRec {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t GrabX = 0;  // pointer minus piece position when the drag began
    int32_t GrabY = 0;
    int32_t DrawShadow = 0;
};
using TSelectedPieces = std::vector<TSelectedPieceRec>;

enum class TPlayButton : uint8_t { Left, Right, Middle };

// Virtual-key codes of the arrow keys.
inline constexpr uint16_t kKeyLeft = 37;
inline constexpr uint16_t kKeyUp = 38;
inline constexpr uint16_t kKeyRight = 39;
inline constexpr uint16_t kKeyDown = 40;

class TPlayTimer {
public:
    virtual ~TPlayTimer() = default;
    virtual void SetEnabled(bool value) = 0;
    virtual bool Enabled() const = 0;
    // The sender of the events raised from this timer's ticks.
    virtual void* Sender() { return this; }
};

class TPlayPort {
public:
    virtual ~TPlayPort() = default;
    // A timer calling Tick every Interval ms while enabled; created disabled.
    virtual std::unique_ptr<TPlayTimer> MakeTimer(uint32_t interval, std::function<void()> tick) = 0;
    // Frees a timer after the message being handled (it may be the one whose tick is running).
    virtual void ReleaseLater(std::unique_ptr<TPlayTimer> timer) = 0;
    // Installs (true) or removes the board's AppIdle as the application's idle handler.
    virtual void SetIdle(bool installed) = 0;
    // Draws the frame onto the host control's canvas at (0, 0).
    virtual void Present(const TBitmap32& frame) = 0;
    // Copies the frame into the host image's own bitmap and lets the host repaint.
    virtual void UpdateHostImage(const TBitmap32& frame) = 0;
    // The system colour of the application workspace.
    virtual TColor32 WorkspaceColor() = 0;
    // Asks Text with Yes and No buttons; true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // The host image's previous mouse handlers, called with the arguments of the event the
    // board is handling; nothing when there were none.
    virtual void ChainMouseMove() {}
    virtual void ChainMouseUp() {}
};

class TPlayBoard {
public:
    using TSender = void*;
    using TPiecesEvent = std::function<void(TSender sender, int32_t col, int32_t row)>;
    using TPiecesDraggedEvent = std::function<void(TSender sender, int32_t col, int32_t row, int32_t x, int32_t y)>;
    using TNotifyEvent = std::function<void(TSender sender)>;
    using TTicksEvent = std::function<void(TSender sender, int32_t& tickCounter)>;
    using TPiecesDrawEvent = std::function<void(TSender sender, TColor32* backbuffer)>;

    // Takes over the creator's pieces (the creator may be freed afterwards) on a board of
    // BoardWidth x BoardHeight; Port must outlive the board.
    TPlayBoard(TPlayPort& port, const TMosaroSpriteCreator& creator, const TSpriteDrawParam& param, int32_t boardWidth,
               int32_t boardHeight);
    ~TPlayBoard();
    TPlayBoard(const TPlayBoard&) = delete;
    TPlayBoard& operator=(const TPlayBoard&) = delete;

    // The sender of the events the board raises as itself (the play area control); the board
    // by default.
    void SetSelfSender(TSender sender) { self_ = sender; }

    // --- Look -------------------------------------------------------------------------------
    void ApplyBackground(const TSpriteDrawParam& param, int32_t width, int32_t height);
    void SetBackgroundName(const std::string& fileName);
    void SetBackgroundStream(TStream& stream);
    void Redraw(bool full);
    void UpdateHostImage();
    void DrawBackgroundOnly();
    void SelectAll();
    void SelectNone();
    // The application's idle handler: Done := false keeps the loop calling it.
    void AppIdle(bool& done);

    // --- Input ------------------------------------------------------------------------------
    void PiecesMouseDown(TSender sender, bool ctrl, int32_t x, int32_t y, TPlayButton button, int32_t& col,
                         int32_t& row);
    void PiecesMouseMove(TSender sender, bool ctrl, int32_t x, int32_t y);
    void PiecesMouseUp(TSender sender, TPlayButton button, bool ctrl, int32_t x, int32_t y);
    void KeyNudge(uint16_t key);

    // --- Snapping and the win test ------------------------------------------------------------
    static bool IsNeighbour(int32_t row1, int32_t col1, int32_t col2, int32_t row2);
    // The piece box in the assembled, unturned picture, both corners included.
    TRect NominalPieceRect(int32_t row, int32_t col) const;
    // The top-left corner of the piece box in the picture turned by the piece's rotation.
    TPoint RotatedPieceRect(int32_t row, int32_t col) const;
    // The piece position minus RotatedPieceRect: two neighbours fit when theirs are equal.
    TPoint PlacementOffset(int32_t row, int32_t col) const;
    // Snaps the last piece to a grid neighbour of the same rotation within the magnet distance (one
    // not in Skip): X, Y receive the fitting position and both pieces are marked joined.
    bool TrySnapBeside(int32_t& x, int32_t& y, const TSelectedPieces& skip);
    bool TrySnapPiece(int32_t& x, int32_t& y);
    bool TrySnapGroup(int32_t& x, int32_t& y);
    // Adds the joined group around the last entry of List (put there by the caller).
    void CollectJoinedGroup(int32_t col, int32_t row, TSelectedPieces& list) const;
    bool CheckWin() const;
    int32_t CountPiecesLeft() const;

    // --- Clock, pause and solvers -------------------------------------------------------------
    void GameTimerTick();
    void AnimTimerTick();
    void TogglePause();
    void SolveAll(uint8_t ask);
    void OnePieceSolve();

    // --- Properties -------------------------------------------------------------------------
    int32_t PiecesX() const { return piecesX_; }
    int32_t PiecesY() const { return piecesY_; }
    int32_t PiecesTotal() const { return piecesX_ * piecesY_; }
    int32_t PiecesLeft() const { return piecesLeft_; }
    uint8_t MosaroMagnet() const { return magnet_; }
    void SetMosaroMagnet(uint8_t value) { magnet_ = value; }
    int32_t IndexX() const { return indexX_; }
    int32_t IndexY() const { return indexY_; }
    void SetIndexX(int32_t value);
    void SetIndexY(int32_t value);
    bool TimeTrialMode() const { return timeTrial_; }
    void SetTimeTrialMode(bool value) { timeTrial_ = value; }
    int32_t Ticks() const { return ticks_; }
    void SetTicks(int32_t value);
    bool EnabledTimer() const { return enabledTimer_; }
    void SetEnabledTimer(bool value);
    bool GamePaused() const { return paused_; }
    bool SilentPause() const { return silentPause_; }
    void SetSilentPause(bool value) { silentPause_ = value; }
    bool DrawContinue() const { return drawContinue_; }
    void SetDrawContinue(bool value) { drawContinue_ = value; }
    bool PiecesVisible() const { return piecesVisible_; }
    void SetPiecesVisible(bool value) { piecesVisible_ = value; }
    bool NoPieceRotation() const { return noRotation_; }
    void SetNoPieceRotation(bool value) { noRotation_ = value; }
    bool NoPieceShadow() const { return noShadow_; }
    void SetNoPieceShadow(bool value) { noShadow_ = value; }
    bool FlatPiece() const { return flat_; }
    void SetFlatPiece(bool value) { flat_ = value; }
    const TBevelPoly* BevelPoly() const { return bevelPoly_; }
    void SetBevelPoly(const TBevelPoly* value) { bevelPoly_ = value; }
    int32_t BackgroundStyle() const { return backgroundStyle_; }
    void SetBackgroundStyle(int32_t value) { backgroundStyle_ = value; }
    const TBitmap& SolutionBitmap() const { return solution_; }
    bool Won() const { return won_; }
    bool GameOver() const { return gameOver_; }
    bool SolvingAll() const { return solvingAll_; }
    bool SolvingOne() const { return solvingOne_; }

    void SetOnTicks(TTicksEvent handler);
    void SetOnLose(TNotifyEvent handler) { onLose_ = std::move(handler); }
    void SetOnPiecesDraw(TPiecesDrawEvent handler);
    TPiecesEvent OnPiecesClick;
    TPiecesEvent OnPiecesRotate;
    TPiecesDraggedEvent OnPiecesDrag;
    TPiecesEvent OnPiecesInRightPlace;
    TNotifyEvent OnWin;

    // --- State, for the control and for tests ------------------------------------------------
    TPieceSprite& Piece(int32_t row, int32_t col) { return pieces_[row][col]; }
    const TPieceSprite& Piece(int32_t row, int32_t col) const { return pieces_[row][col]; }
    const TZPos& ZPos() const { return zpos_; }
    const TBitmap32& Display() const { return display_; }
    const TBitmap32& WorkBuffer() const { return work_; }
    const TBitmap32& Background() const { return background_; }
    int32_t BoardWidth() const { return boardW_; }
    int32_t BoardHeight() const { return boardH_; }
    int32_t OffsetX() const { return offsetX_; }
    int32_t OffsetY() const { return offsetY_; }
    int32_t LastCol() const { return lastCol_; }
    int32_t LastRow() const { return lastRow_; }
    bool Dragging() const { return dragging_; }
    bool GroupDragging() const { return groupDragging_; }
    bool BandActive() const { return bandActive_; }
    const TSelectedPieces& Selection() const { return selection_; }
    const TSelectedPieces& Group() const { return group_; }
    TPlayTimer* GameClock() const { return clock_.get(); }
    TPlayTimer* AnimTimer() const { return anim_.get(); }

private:
    // The events a release leaves to raise once its work is done.
    struct TWinReport {
        bool placed = false;  // OnPiecesInRightPlace
        int32_t placedCol = 0;
        int32_t placedRow = 0;
        bool win = false;  // OnWin
        TSender winSender = nullptr;
    };

    bool HasPieces() const { return piecesX_ > 0 && piecesY_ > 0; }
    bool Inside(int32_t row, int32_t col) const { return row >= 0 && row < piecesY_ && col >= 0 && col < piecesX_; }
    void SetIdle(bool installed);
    // Drawing.
    void RebuildWork();
    void IncrementalDraw();
    void Present();
    void DrawPiece(int32_t row, int32_t col);
    void DrawBandFrame();
    bool IsMoving(int32_t row, int32_t col) const;
    void BuildShadow(TPieceSprite& piece, int rotation);
    // Input.
    bool HitTest(int32_t x, int32_t y);
    void BringToTop(int32_t row, int32_t col);
    void BringGroupToTop(const TSelectedPieces& group);
    void CollectSelection(int32_t x, int32_t y);
    void SetDrawShadowFlags(TSelectedPieces& group) const;
    void GroupTurn(int32_t row, int32_t col);
    // The win test after a release; the events to raise are left in Report.
    void RunWinTest(TSender mouseSender, TWinReport& report);
    // Solvers.
    void EnsureAnimTimer(uint32_t interval);
    void ReleaseAnimTimer();
    void SolveAllStep();
    bool OnePieceStep();
    void StopClock();

    TPlayPort& port_;
    TSender self_ = this;
    TPieces pieces_;
    TZPos zpos_;
    TSelectedPieces selection_;
    TSelectedPieces group_;
    TBitmap solution_;
    TBitmap32 display_;
    TBitmap32 background_;
    TBitmap32 work_;
    TBitmap32 pieceSprite_;
    TBitmap32 shadowSprite_;
    TDiv25Table div25_{};
    std::unique_ptr<TPlayTimer> clock_;
    std::unique_ptr<TPlayTimer> anim_;
    bool clockBeforePause_ = false;

    int32_t piecesX_ = 0;
    int32_t piecesY_ = 0;
    int32_t piecesLeft_ = 0;
    int32_t boardW_ = 0;
    int32_t boardH_ = 0;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t cellSize_ = 0;
    int32_t knobSize_ = 0;
    float scale_ = 1.0f;
    int32_t lastCol_ = 0;
    int32_t lastRow_ = 0;
    int32_t solveCol_ = 0;  // the one-piece solver's piece, neighbour and target
    int32_t solveRow_ = 0;
    int32_t neighbourCol_ = 0;
    int32_t neighbourRow_ = 0;
    TPoint solveTarget_;
    int32_t grabX_ = 0;
    int32_t grabY_ = 0;
    int32_t bandX1_ = 0, bandY1_ = 0, bandX2_ = 0, bandY2_ = 0;
    int32_t stepX_ = 15;
    int32_t stepY_ = 15;
    int32_t counter_ = 0;
    int32_t ticks_ = 0;
    int32_t indexX_ = 0;
    int32_t indexY_ = 0;
    int32_t backgroundStyle_ = 0;
    uint8_t magnet_ = 5;

    bool dragging_ = false;
    bool dragMoved_ = false;
    bool bandActive_ = false;
    bool bandMoved_ = false;
    bool rotatedByClick_ = false;
    bool groupDragging_ = false;
    bool groupMoved_ = false;
    bool allSelected_ = false;
    bool firstDraw_ = true;
    bool won_ = false;
    bool gameOver_ = false;
    bool solvingAll_ = false;
    bool solvingOne_ = false;
    bool winCheckPending_ = false;
    bool paused_ = false;
    bool silentPause_ = false;
    bool timeTrial_ = false;
    bool enabledTimer_ = true;
    bool drawContinue_ = false;
    bool piecesVisible_ = true;
    bool noRotation_ = false;
    bool noShadow_ = false;
    bool flat_ = false;
    bool idleInstalled_ = false;
    const TBevelPoly* bevelPoly_ = nullptr;

    TTicksEvent onTicks_;
    TNotifyEvent onLose_;
    TPiecesDrawEvent onPiecesDraw_;
};

}  // namespace mosaro
