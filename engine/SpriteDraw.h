// TSpriteDraw: the play area control. It lives on the host image control of the main window,
// owns the board (TPlayBoard) and gives it the platform: the host's mouse-move and mouse-up
// events (hooked, the previous handlers called after the board's work), the application's idle
// hook, the game clock and the animation timer (TTimer), the confirmation box, and the host's
// canvas and bitmap that show the composed frame.
//
// The control never gets a window of its own. Whoever makes it (the main window) owns it and frees
// it while the host still lives, so that the host gets its handlers back; it is not a component
// of the host, which would free it only after the host's own parts are gone. Events are raised with the control (or, for mouse
// events, the mouse event's Sender; for clock ticks, the clock) as Sender. A handler that ends the
// game releases the play area with TApplication::Release, never deletes it inside the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/Controls.h"
#include "classlib/Events.h"
#include "engine/PlayBoard.h"
#include "imaging/Image32.h"

namespace mosaro {

class TSpriteDraw : public TCustomControl, private TPlayPort {
public:
    using TPiecesEvent = std::function<void(TObject* Sender, int PiecesIndexX, int PiecesIndexY)>;
    using TPiecesDraggedEvent =
        std::function<void(TObject* Sender, int PiecesIndexX, int PiecesIndexY, int X, int Y)>;
    using TOnTicks = std::function<void(TObject* Sender, int& TickCounter)>;
    using TPiecesDrawEvent = std::function<void(TObject* Sender, void* BackBuffer)>;

    // Host: the image control the board lies on, board-sized by its client area. The board takes
    // the creator's pieces and picture over; the creator may be freed afterwards. Layers: made
    // ahead for Param at the host's client size (PrepareBoardLayers), or none.
    TSpriteDraw(TCustomImage32& Host, TMosaroSpriteCreator&& Creator, const TSpriteDrawParam& Param,
                std::unique_ptr<TBoardLayers> Layers = nullptr);
    // The same with copies of the pieces: the creator keeps its own.
    TSpriteDraw(TCustomImage32& Host, const TMosaroSpriteCreator& Creator, const TSpriteDrawParam& Param);
    // Gives the host its previous mouse handlers back and removes the idle hook.
    ~TSpriteDraw() override;

    std::string ClassName() const override { return "TSpriteDraw"; }

    // The board: its commands and its state alike are reached here. The control itself adds the
    // window's side only: its events (with class-library senders), the host's mouse-down event
    // and the handlers it hooks.
    TPlayBoard& Board() { return *board_; }
    const TPlayBoard& Board() const { return *board_; }

    // Input from the main window.
    void PiecesMouseDown(TObject* Sender, TShiftState Shift, int X, int Y, TMouseButton Button, int& Col, int& Row);
    void KeyNudge(uint16_t Key) { board_->KeyNudge(Key); }

    // The play area's commands under its own names, each handed straight on to the board (the
    // game's code calls them on Board()).
    void ApplyBackground(const TSpriteDrawParam& Param, int Width, int Height) {
        board_->ApplyBackground(Param, Width, Height);
    }
    void Redraw(bool Full) { board_->Redraw(Full); }
    void UpdateHostImage() { board_->UpdateHostImage(); }
    void DrawBackgroundOnly() { board_->DrawBackgroundOnly(); }
    void SelectAll() { board_->SelectAll(); }
    void SelectNone() { board_->SelectNone(); }
    void TogglePause() { board_->TogglePause(); }
    void SolveAll(uint8_t Ask) { board_->SolveAll(Ask); }
    void OnePieceSolve() { board_->OnePieceSolve(); }

    void SetOnTicks(TOnTicks Handler);
    void SetOnLose(TNotifyEvent Handler);
    void SetOnPiecesDraw(TPiecesDrawEvent Handler);
    TPiecesEvent OnPiecesClick;
    TPiecesEvent OnPiecesRotate;
    TPiecesDraggedEvent OnPiecesDrag;
    TPiecesEvent OnPiecesInRightPlace;
    TNotifyEvent OnWin;

private:
    // Takes Board and hooks the host's mouse events.
    void Attach(std::unique_ptr<TPlayBoard> Board);

    // TPlayPort.
    std::unique_ptr<TPlayTimer> MakeTimer(uint32_t interval, std::function<void()> tick) override;
    void ReleaseLater(std::unique_ptr<TPlayTimer> timer) override;
    void SetIdle(bool installed) override;
    void Present(const TBitmap32& frame) override;
    void UpdateHostImage(const TBitmap32& frame) override;
    TColor32 WorkspaceColor() override;
    bool Confirm(const std::string& text) override;
    void ChainMouseMove() override;
    void ChainMouseUp() override;

    struct TMoveArgs {
        TObject* Sender = nullptr;
        TShiftState Shift = 0;
        int X = 0, Y = 0;
        TCustomLayer* Layer = nullptr;
    };
    struct TUpArgs {
        TObject* Sender = nullptr;
        TMouseButton Button = mbLeft;
        TShiftState Shift = 0;
        int X = 0, Y = 0;
        TCustomLayer* Layer = nullptr;
    };

    TCustomImage32& host_;
    TImgMouseMoveEvent previousMove_;
    TImgMouseEvent previousUp_;
    TMoveArgs moveArgs_;
    TUpArgs upArgs_;
    bool idleInstalled_ = false;
    std::unique_ptr<TPlayBoard> board_;
};

}  // namespace mosaro
