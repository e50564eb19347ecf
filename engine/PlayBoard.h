// The play area's board: the pieces taken over from the sprite creator, their z-order, selection
// and dragged group, snapping and joining, the win test, the game clock, pause, the two solvers,
// and the composition of background and pieces into off-screen bitmaps.
//
// The board needs no window. Whatever the platform provides (timers, the idle hook, showing a
// frame, the workspace colour, the Yes/No question, the host image's previous mouse handlers)
// comes through a TPlayPort; the window-bound play area control implements it, tests use a fake
// and drive the board by explicit calls and timer ticks.
//
// Events are raised once the board's state is consistent. The piece events come where the game
// expects them: a click before the press's frame, a drag before the host's own move handler, a
// piece in place before the drop's frame and the host's own release handler. The events that may
// end the game (the win, the loss, the clock) come last; the owner then releases the board after
// the current message, never inside it.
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
#include "engine/GroupSprite.h"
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

// The board-sized layers of a board: the background, the work buffer (the background with the
// resting pieces) and the display (the frame shown). A board makes its own, or starts on layers
// made ahead (PrepareBoardLayers), which need no window and may be made on any thread.
struct TBoardLayers {
    TBitmap32 Background;
    TBitmap32 Work;
    TBitmap32 Display;
};

// Layers of Width x Height (negative sizes count as 0) as a board starts on them: the display
// clear, the work buffer in Workspace, and the background as ApplyBackground draws it from Param
// (Workspace under the JPEG stream placed by its style), or Param's picture file at (0, 0).
// Raises what reading the picture raises.
std::unique_ptr<TBoardLayers> PrepareBoardLayers(const TSpriteDrawParam& param, int32_t width, int32_t height,
                                                 TColor32 workspace);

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
    // Frees a timer: at once, or, when it is the one whose tick is running, once that tick has returned.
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

    // Takes over the creator's pieces, their images and shadows included, its resized picture
    // (the solution) and its look (no turning, no shadows, flat pieces, the bevel store) on a
    // board of BoardWidth x BoardHeight; the creator may be freed afterwards. The layers are
    // Layers when given for Param at the board's size, else made here. Port must outlive the
    // board.
    TPlayBoard(TPlayPort& port, TMosaroSpriteCreator&& creator, const TSpriteDrawParam& param, int32_t boardWidth,
               int32_t boardHeight, std::unique_ptr<TBoardLayers> layers = nullptr);
    // The same with copies of the pieces and the picture: the creator keeps its own.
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
    bool TimeTrialMode() const { return clock_.TimeTrial; }
    void SetTimeTrialMode(bool value) { clock_.TimeTrial = value; }
    int32_t Ticks() const { return clock_.Ticks; }
    void SetTicks(int32_t value);
    bool EnabledTimer() const { return clock_.Enabled; }
    void SetEnabledTimer(bool value);
    bool GamePaused() const { return clock_.Paused; }
    bool SilentPause() const { return clock_.SilentPause; }
    void SetSilentPause(bool value) { clock_.SilentPause = value; }
    bool DrawContinue() const { return draw_.Continue; }
    void SetDrawContinue(bool value) { draw_.Continue = draw_.Moved = value; }
    bool PiecesVisible() const { return look_.PiecesVisible; }
    void SetPiecesVisible(bool value) { look_.PiecesVisible = value; }
    bool NoPieceRotation() const { return look_.NoRotation; }
    void SetNoPieceRotation(bool value) { look_.NoRotation = value; }
    bool NoPieceShadow() const { return look_.NoShadow; }
    void SetNoPieceShadow(bool value) { look_.NoShadow = value; }
    bool FlatPiece() const { return look_.Flat; }
    void SetFlatPiece(bool value) { look_.Flat = value; }
    const TBevelPoly* BevelPoly() const { return look_.BevelPoly; }
    void SetBevelPoly(const TBevelPoly* value) { look_.BevelPoly = value; }
    int32_t BackgroundStyle() const { return backgroundStyle_; }
    void SetBackgroundStyle(int32_t value) { backgroundStyle_ = value; }
    const TBitmap& SolutionBitmap() const { return solution_; }
    bool Won() const { return won_; }
    bool GameOver() const { return gameOver_; }
    bool SolvingAll() const { return solver_.All; }
    bool SolvingOne() const { return solver_.One; }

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
    // The part of the display that the last frame changed (the whole board after a full copy).
    const TRect& ChangedArea() const { return draw_.Changed; }
    const TBitmap32& WorkBuffer() const { return work_; }
    const TBitmap32& Background() const { return background_; }
    int32_t BoardWidth() const { return boardW_; }
    int32_t BoardHeight() const { return boardH_; }
    int32_t OffsetX() const { return offsetX_; }
    int32_t OffsetY() const { return offsetY_; }
    int32_t LastCol() const { return lastCol_; }
    int32_t LastRow() const { return lastRow_; }
    bool Dragging() const { return drag_.Piece; }
    bool GroupDragging() const { return drag_.Group; }
    bool BandActive() const { return band_.Active; }
    // Whether a gesture runs: a piece, the selection or a group held, or a band drawn. Presses
    // meanwhile begin nothing; the release of the button that began it ends it.
    bool Holding() const { return drag_.Piece || drag_.Group || band_.Active; }
    const TSelectedPieces& Selection() const { return selection_; }
    const TSelectedPieces& Group() const { return group_; }
    TPlayTimer* GameClock() const { return clock_.Timer.get(); }
    TPlayTimer* AnimTimer() const { return solver_.Timer.get(); }

private:
    // Solution: the creator's picture to take over, or null to copy it.
    TPlayBoard(TPlayPort& port, const TMosaroSpriteCreator& creator, TPieces pieces, TBitmap* solution,
               const TSpriteDrawParam& param, int32_t boardWidth, int32_t boardHeight,
               std::unique_ptr<TBoardLayers> layers);
    // The win a release leaves to report once its work is done.
    struct TWinReport {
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
    // Brings the display back to the work buffer: only the areas drawn over it when it still holds
    // the last frame, else all of it.
    void RestoreDisplay();
    // Notes the area a piece drawn at its place may touch (its box, shadow and bevel).
    void NoteDrawn(const TPieceSprite& piece);
    // The work buffer or the display changed other than by a frame: the next frame copies all.
    void DisplayReplaced();
    // The work buffer takes the composed board as the base of a band's frames.
    void TakeBandBase();
    void DrawBandFrame();
    // The group: the shadows of the members that cast one while it is dragged, then every member.
    void DrawGroupMembers();
    // Draws the dragged group from its composed sprite (composed anew when the group or its look
    // changed); false when it must be drawn member by member.
    bool DrawDraggedGroup();
    bool IsMoving(int32_t row, int32_t col) const;
    // False while the board has no area (its window is minimised or collapsed): nothing is
    // composed or drawn then.
    bool HasArea() const { return boardW_ > 0 && boardH_ > 0; }
    void BuildShadow(TPieceSprite& piece, int rotation);
    // Input.
    bool HitTest(int32_t x, int32_t y);
    void BringToTop(int32_t row, int32_t col);
    void BringGroupToTop(const TSelectedPieces& group);
    // The selected pieces, with every member of a selected piece's joined group (which become
    // selected too), each with its grab offset from the pointer at (X, Y).
    TSelectedPieces CollectSelection(int32_t x, int32_t y);
    // The joined group of the first joined piece in row-major order with grab offsets from (X, Y);
    // empty when no piece is joined.
    TSelectedPieces FirstJoinedGroup(int32_t x, int32_t y) const;
    // Whether the pointer holds the piece: a member of the dragged group or selection, or the
    // dragged piece.
    bool IsHeld(int32_t row, int32_t col) const;
    void SetDrawShadowFlags(TSelectedPieces& group) const;
    void GroupTurn(int32_t row, int32_t col);
    // The win test after a release; the events to raise are left in Report.
    void RunWinTest(TSender mouseSender, TWinReport& report);
    // Solvers.
    void EnsureAnimTimer(uint32_t interval);
    void ReleaseAnimTimer();
    void SolveAllStep();
    void OnePieceStep();
    void StopClock();

    // The game clock: its timer, the count it shows (up, or down in a time trial) and pause.
    struct TClockState {
        std::unique_ptr<TPlayTimer> Timer;
        int32_t Counter = 0;
        int32_t Ticks = 0;
        bool Enabled = true;
        bool TimeTrial = false;
        bool Paused = false;
        bool SilentPause = false;
        bool RunBeforePause = false;  // whether the clock ran when the pause began
    };
    // The two solvers: their animation timer and the one-piece solver's piece, neighbour, target
    // and step limits.
    struct TSolverState {
        std::unique_ptr<TPlayTimer> Timer;
        bool All = false;
        bool One = false;
        int32_t Col = 0;
        int32_t Row = 0;
        int32_t NeighbourCol = 0;
        int32_t NeighbourRow = 0;
        TPoint Target;
        int32_t StepX = 15;
        int32_t StepY = 15;
    };
    // A press and its drag: a piece or a joined group held, the button holding it (or drawing the
    // band), where it was grabbed, whether it moved, and what its release must still do.
    struct TDragState {
        bool Piece = false;
        bool PieceMoved = false;
        bool Group = false;
        bool GroupMoved = false;
        TPlayButton Button = TPlayButton::Left;
        bool WinCheckPending = false;
        int32_t GrabX = 0;
        int32_t GrabY = 0;
    };
    // The rubber band selecting pieces, corner to corner.
    struct TBandState {
        bool Active = false;
        bool Moved = false;
        int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    // How the pieces look.
    struct TPieceLook {
        bool PiecesVisible = true;
        bool NoRotation = false;
        bool NoShadow = false;
        bool Flat = false;
        const TBevelPoly* BevelPoly = nullptr;
    };
    // Drawing: whether the next frame rebuilds the resting pieces first (First), whether the idle
    // hook keeps redrawing the moving ones (Continue), whether they moved since the last frame
    // (Moved), whether every piece is drawn as selected over the bare background (AllSelected),
    // and whether the idle handler is installed.
    // The display is the work buffer with the pieces of the last frame drawn over it: where
    // DisplayFromWork holds, it differs from the work buffer only inside Drawn (the areas those
    // pieces may have touched), so the next frame restores just those areas. Changed is the part
    // of the display that the last frame changed.
    struct TDrawState {
        bool First = true;
        bool Continue = false;
        bool Moved = false;
        bool AllSelected = false;
        bool IdleInstalled = false;
        bool DisplayFromWork = false;
        std::vector<TRect> Drawn;
        TRect Changed;
    };

    TPlayPort& port_;
    TSender self_ = this;
    TPieces pieces_;
    TZPos zpos_;
    TSelectedPieces selection_;
    TSelectedPieces group_;
    TBitmap solution_;
    std::unique_ptr<TBoardLayers> layers_;
    TBitmap32& display_;
    TBitmap32& background_;
    TBitmap32& work_;
    TBitmap32 pieceSprite_;
    TBitmap32 shadowSprite_;
    TGroupSprite groupSprite_;
    TDiv25Table div25_{};
    TClockState clock_;
    TSolverState solver_;
    TDragState drag_;
    TBandState band_;
    TPieceLook look_;
    TDrawState draw_;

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
    int32_t indexX_ = 0;
    int32_t indexY_ = 0;
    int32_t backgroundStyle_ = 0;
    uint8_t magnet_ = 5;
    bool won_ = false;
    bool gameOver_ = false;

    TTicksEvent onTicks_;
    TNotifyEvent onLose_;
    TPiecesDrawEvent onPiecesDraw_;
};

}  // namespace mosaro
