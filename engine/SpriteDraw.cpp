/*
 * Binds a play board to a class-library image control: the control is the board's port, giving it
 * timers, idle handling, drawing onto the host and confirmation dialogs, while the host's mouse
 * events are routed into the board. Attach, run by both constructors, forwards the board's events
 * to this control's public events and takes over the host's mouse-move and mouse-up handlers,
 * keeping the old ones; the board can call those afterwards through ChainMouseMove and
 * ChainMouseUp with the arguments of the last event. The destructor puts the host's handlers back
 * before the board is freed.
 */
#include "engine/SpriteDraw.h"

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Timer.h"
#include "imaging/BitmapDisplay.h"
#include "imaging/ColorConvert.h"

#include <utility>

namespace mosaro {

namespace {

// A class-library timer as the board's timer; the timer is its events' Sender.
class TTimerAdapter : public TPlayTimer {
public:
    // The timer starts disabled, so nothing ticks until the board enables it; the handler ignores
    // the timer argument and just runs tick.
    TTimerAdapter(uint32_t interval, std::function<void()> tick) : timer_(MakeComponent<TTimer>()) {
        timer_->SetEnabled(false);
        timer_->SetInterval(interval);
        timer_->OnTimer = [tick = std::move(tick)](TObject*) { tick(); };
    }
    void SetEnabled(bool value) override { timer_->SetEnabled(value); }
    bool Enabled() const override { return timer_->Enabled(); }
    // The board's events from this timer get the timer component as sender, carried as a TObject*
    // in void*.
    void* Sender() override { return static_cast<TObject*>(timer_.get()); }

private:
    // Freed as every component is: a timer let go inside its own tick goes once the tick returns.
    TComponentPtr<TTimer> timer_;
};

// Board events carry their sender as void*; the senders given here, this control and the timer
// component, are both TObject*.
TObject* AsObject(void* sender) { return static_cast<TObject*>(sender); }

TPlayButton PlayButtonOf(TMouseButton button) {
    switch (button) {
        case mbRight: return TPlayButton::Right;
        case mbMiddle: return TPlayButton::Middle;
        // Left and any button not named above map to Left.
        default: return TPlayButton::Left;
    }
}

}  // namespace

TSpriteDraw::TSpriteDraw(TCustomImage32& Host, TMosaroSpriteCreator&& Creator, const TSpriteDrawParam& Param,
                         std::unique_ptr<TBoardLayers> Layers)
    : TCustomControl(nullptr), host_(Host) {
    // This control is passed as the board's port, and the board is sized to the host's client area
    // at this moment.
    Attach(std::make_unique<TPlayBoard>(static_cast<TPlayPort&>(*this), std::move(Creator), Param, Host.ClientWidth(),
                                        Host.ClientHeight(), std::move(Layers)));
}

TSpriteDraw::TSpriteDraw(TCustomImage32& Host, const TMosaroSpriteCreator& Creator, const TSpriteDrawParam& Param)
    : TCustomControl(nullptr), host_(Host) {
    // This overload copies the creator instead of taking it over and passes no layers.
    Attach(std::make_unique<TPlayBoard>(static_cast<TPlayPort&>(*this), Creator, Param, Host.ClientWidth(),
                                        Host.ClientHeight()));
}

void TSpriteDraw::Attach(std::unique_ptr<TPlayBoard> Board) {
    board_ = std::move(Board);
    // Events raised by the board itself carry this control as sender.
    board_->SetSelfSender(static_cast<TObject*>(this));
    board_->OnPiecesClick = [this](void* s, int32_t c, int32_t r) {
        // The public event is read at each board event, not when Attach runs, so handlers set
        // later are used and an empty one is skipped.
        if (const TPiecesEvent e = OnPiecesClick) e(AsObject(s), c, r);
    };
    board_->OnPiecesRotate = [this](void* s, int32_t c, int32_t r) {
        if (const TPiecesEvent e = OnPiecesRotate) e(AsObject(s), c, r);
    };
    board_->OnPiecesDrag = [this](void* s, int32_t c, int32_t r, int32_t x, int32_t y) {
        if (const TPiecesDraggedEvent e = OnPiecesDrag) e(AsObject(s), c, r, x, y);
    };
    board_->OnPiecesInRightPlace = [this](void* s, int32_t c, int32_t r) {
        if (const TPiecesEvent e = OnPiecesInRightPlace) e(AsObject(s), c, r);
    };
    board_->OnWin = [this](void* s) {
        if (const TNotifyEvent e = OnWin) e(AsObject(s));
    };
    // The host's own handlers run after the board's work, with the arguments the board got.
    previousMove_ = host_.OnMouseMove;
    previousUp_ = host_.OnMouseUp;
    host_.OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y, TCustomLayer* layer) {
        // Stored before the board runs, so a ChainMouseMove during PiecesMouseMove forwards this
        // event's values; of the shift state only Ctrl reaches the board.
        moveArgs_ = {sender, shift, x, y, layer};
        board_->PiecesMouseMove(sender, (shift & ssCtrl) != 0, x, y);
    };
    host_.OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y,
                            TCustomLayer* layer) {
        upArgs_ = {sender, button, shift, x, y, layer};
        board_->PiecesMouseUp(sender, PlayButtonOf(button), (shift & ssCtrl) != 0, x, y);
    };
}

TSpriteDraw::~TSpriteDraw() {
    // The host gets its handlers back first, since the ones installed here capture this; OnIdle is
    // cleared only when this control set it.
    host_.OnMouseMove = previousMove_;
    host_.OnMouseUp = previousUp_;
    board_.reset();
    if (idleInstalled_) Application().OnIdle = nullptr;
}

void TSpriteDraw::PiecesMouseDown(TObject* Sender, TShiftState Shift, int X, int Y, TMouseButton Button, int& Col,
                                  int& Row) {
    // Col and Row stay -1 unless the board writes them; the 32-bit values are then copied to the
    // caller's ints.
    int32_t col = -1, row = -1;
    board_->PiecesMouseDown(Sender, (Shift & ssCtrl) != 0, X, Y, PlayButtonOf(Button), col, row);
    Col = col;
    Row = row;
}

void TSpriteDraw::SetOnTicks(TOnTicks Handler) {
    // An empty handler clears the board's handler rather than being wrapped.
    if (!Handler) {
        board_->SetOnTicks(nullptr);
        return;
    }
    board_->SetOnTicks([handler = std::move(Handler)](void* s, int32_t& counter) {
        // The counter passes through an int so the handler can change it; the value is written
        // back to the board's counter.
        int value = counter;
        handler(AsObject(s), value);
        counter = value;
    });
}

void TSpriteDraw::SetOnLose(TNotifyEvent Handler) {
    if (!Handler) {
        board_->SetOnLose(nullptr);
        return;
    }
    board_->SetOnLose([handler = std::move(Handler)](void* s) { handler(AsObject(s)); });
}

void TSpriteDraw::SetOnPiecesDraw(TPiecesDrawEvent Handler) {
    if (!Handler) {
        board_->SetOnPiecesDraw(nullptr);
        return;
    }
    board_->SetOnPiecesDraw([handler = std::move(Handler)](void* s, TColor32* bits) { handler(AsObject(s), bits); });
}

std::unique_ptr<TPlayTimer> TSpriteDraw::MakeTimer(uint32_t interval, std::function<void()> tick) {
    return std::make_unique<TTimerAdapter>(interval, std::move(tick));
}

void TSpriteDraw::ReleaseLater(std::unique_ptr<TPlayTimer> timer) {
    if (!timer) return;
    // Disabled before release so that no further tick fires; the component itself is freed as
    // described at timer_.
    timer->SetEnabled(false);
    timer.reset();
}

void TSpriteDraw::SetIdle(bool installed) {
    idleInstalled_ = installed;
    // The application holds one OnIdle handler, so installing replaces any other and removing
    // leaves none.
    if (installed)
        Application().OnIdle = [this](TObject*, bool& done) { board_->AppIdle(done); };
    else
        Application().OnIdle = nullptr;
}

// Only what the last frame changed goes onto the host's window; nothing where it has no canvas.
void TSpriteDraw::Present(const TBitmap32& frame) {
    // Unlike UpdateHostImage, this leaves the host's bitmap alone and draws on the window's
    // canvas.
    if (!host_.HandleAllocated()) return;
    BitmapDisplay().DrawPartOnCanvas(host_.Peer()->Canvas(), frame, board_->ChangedArea());
}

void TSpriteDraw::UpdateHostImage(const TBitmap32& frame) {
    TBitmap32& bitmap = host_.Bitmap();
    // Resized only when the size differs; the whole frame is then drawn at the origin and the host
    // is told of the change.
    if (bitmap.Width() != frame.Width() || bitmap.Height() != frame.Height())
        bitmap.SetSize(frame.Width(), frame.Height());
    bitmap.Draw(0, 0, frame);
    host_.Changed();
}

TColor32 TSpriteDraw::WorkspaceColor() { return Color32(clAppWorkSpace); }

// Only Yes counts as confirmation; any other result gives false.
bool TSpriteDraw::Confirm(const std::string& text) { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }

void TSpriteDraw::ChainMouseMove() {
    // Nothing happens when the host had no move handler; the arguments are those of the last move
    // the board received.
    if (const TImgMouseMoveEvent previous = previousMove_)
        previous(moveArgs_.Sender, moveArgs_.Shift, moveArgs_.X, moveArgs_.Y, moveArgs_.Layer);
}

void TSpriteDraw::ChainMouseUp() {
    // Same as ChainMouseMove, with the last mouse-up's arguments.
    if (const TImgMouseEvent previous = previousUp_)
        previous(upArgs_.Sender, upArgs_.Button, upArgs_.Shift, upArgs_.X, upArgs_.Y, upArgs_.Layer);
}

}  // namespace mosaro
