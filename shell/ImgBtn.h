// TImgBtn: a picture button of the skinned window. It shows its normal picture (Pic), the hover
// picture (PicUp) while the pointer is over it, and the pressed picture (PicDown) while the left
// button is down over it. It owns its three pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Controls.h"
#include "classlib/Events.h"
#include "classlib/Graphics.h"

namespace mosaro {

// The mouse messages the events name (the platform's numbers).
inline constexpr uint32_t kMsgMouseMove = 0x0200;
inline constexpr uint32_t kMsgLButtonDown = 0x0201;
inline constexpr uint32_t kMsgLButtonUp = 0x0202;
inline constexpr uint32_t kMsgMouseLeave = 0x02A3;

// Sender and the mouse message that raised the event.
using TOnMouseEvent = std::function<void(TObject* Sender, uint32_t Msg)>;

class TImgBtn : public TCustomControl {
public:
    explicit TImgBtn(TComponent* owner = nullptr);
    ~TImgBtn() override;
    std::string ClassName() const override { return "TImgBtn"; }

    // The picture shown now.
    TPicture& Picture() { return picture_; }
    const TPicture& Pic() const { return pic_; }
    const TPicture& PicDown() const { return picDown_; }
    const TPicture& PicUp() const { return picUp_; }
    // Setting Pic also shows it; PicDown and PicUp are copied.
    void SetPic(const TPicture& value);
    void SetPicDown(const TPicture& value) { picDown_.Assign(value); }
    void SetPicUp(const TPicture& value) { picUp_.Assign(value); }
    // A button that is not supported does nothing but the control's own handling.
    bool Supported() const { return supported_; }
    void SetSupported(bool value) { supported_ = value; }
    bool PointerInside() const { return inside_; }
    bool ButtonDown() const { return down_; }

    TOnMouseEvent OnMouseDown;
    TOnMouseEvent OnMouseEnter;
    TOnMouseEvent OnMouseLeave;
    TOnMouseEvent OnMouseUp;
    TNotifyEvent OnChange;

    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool EraseBackground() override { return picture_.Graphic() == nullptr; }

protected:
    void Paint() override;

private:
    void ShowPicture(const TPicture& picture);

    TPicture picture_, pic_, picDown_, picUp_;
    bool supported_ = true;
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace mosaro
