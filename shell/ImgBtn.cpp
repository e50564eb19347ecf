/*
 * Picture button that switches among its normal, hover and pressed pictures by copying one into
 * picture_, which Paint draws. inside_ and down_ record hover and press and decide which picture
 * each mouse handler shows. Each handler raises the specific mouse event only when raising
 * OnChange returns true.
 */
#include "shell/ImgBtn.h"

#include "shell/ShellPlatform.h"

namespace mosaro {

TImgBtn::TImgBtn(TComponent* owner) : TCustomControl(owner) {}

TImgBtn::~TImgBtn() = default;

void TImgBtn::ShowPicture(const TPicture& picture) {
    // Invalidate makes the copied picture show on the next paint.
    picture_.Assign(picture);
    Invalidate();
}

void TImgBtn::SetPic(const TPicture& value) {
    pic_.Assign(value);
    ShowPicture(pic_);
}

void TImgBtn::CMMouseEnter() {
    const TEventScope busy(*this);  // its own events below may end it
    TCustomControl::CMMouseEnter();
    if (Designing()) {
        ShowPicture(pic_);
        return;
    }
    if (!supported_) return;
    inside_ = true;
    // A pointer that comes back while the left button is still held shows the pressed picture.
    ShowPicture(down_ ? picDown_ : picUp_);
    if (RaiseEvent(*this, OnChange, this)) RaiseEvent(*this, OnMouseEnter, this, kMsgMouseMove);
}

void TImgBtn::CMMouseLeave() {
    const TEventScope busy(*this);  // its own events below may end it
    TCustomControl::CMMouseLeave();
    if (Designing()) {
        ShowPicture(pic_);
        return;
    }
    if (!supported_) return;
    inside_ = false;
    // Leaving shows the normal picture even while the button is held.
    ShowPicture(pic_);
    if (RaiseEvent(*this, OnChange, this)) RaiseEvent(*this, OnMouseLeave, this, kMsgMouseLeave);
}

void TImgBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TEventScope busy(*this);  // its own events below may end it
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // The release comes here even when the pointer has left the button meanwhile.
    SetMouseCapture(true);
    if (Designing()) {
        ShowPicture(pic_);
        return;
    }
    if (!supported_) return;
    down_ = true;
    // Pressing shows the pressed picture only if the pointer is recorded as inside.
    if (inside_) ShowPicture(picDown_);
    if (RaiseEvent(*this, OnChange, this)) RaiseEvent(*this, OnMouseDown, this, kMsgLButtonDown);
}

void TImgBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TEventScope busy(*this);  // its own events below may end it
    // The capture is released before the base class handles the release.
    if (Button == mbLeft) SetMouseCapture(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (Designing()) {
        ShowPicture(pic_);
        return;
    }
    if (!supported_) return;
    down_ = false;
    // A release outside the button leaves the normal picture that leaving showed.
    if (inside_) ShowPicture(picUp_);
    if (RaiseEvent(*this, OnChange, this)) RaiseEvent(*this, OnMouseUp, this, kMsgLButtonUp);
}

void TImgBtn::Paint() {
    // With no graphic nothing is drawn, and EraseBackground then lets the background be erased.
    if (const TGraphic* graphic = picture_.Graphic()) ShellPlatform().PaintPicture(*this, *graphic);
}

}  // namespace mosaro
