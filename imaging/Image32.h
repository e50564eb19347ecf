// The image control: TCustomPaintBox32 (a control painted from an off-screen TBitmap32 buffer
// that is redrawn only when invalid), TCustomImage32 (a bitmap shown through configurable paint
// stages, with scaling, alignment, layers and mouse events that name the layer hit) and TImage32.
//
// Everything but the copy of the buffer to the window is portable: natively the paint stages
// run on the buffer and tests read it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "imaging/Bitmap32.h"
#include "imaging/Layers.h"

namespace mosaro {

// --- Paint stages ----------------------------------------------------------------------------------

inline constexpr uint32_t PST_CUSTOM = 1;
inline constexpr uint32_t PST_CLEAR_BUFFER = 2;
inline constexpr uint32_t PST_CLEAR_BACKGND = 3;
inline constexpr uint32_t PST_DRAW_BITMAP = 4;
inline constexpr uint32_t PST_DRAW_LAYERS = 5;
inline constexpr uint32_t PST_CONTROL_FRAME = 6;
inline constexpr uint32_t PST_BITMAP_FRAME = 7;

struct TPaintStage {
    bool DsgnTime = false;  // run while designing
    bool RunTime = true;    // run in the running program
    uint32_t Stage = 0;     // PST_*
    uint32_t Parameter = 0; // the layer mask of PST_DRAW_LAYERS
};

class TPaintStages {
public:
    // Appends {DsgnTime false, RunTime true, Stage 0, Parameter 0} and returns it; the reference
    // lasts until the list changes.
    TPaintStage& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TPaintStage& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
    const TPaintStage& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Clear() { items_.clear(); }
    void Delete(int index);

private:
    std::vector<TPaintStage> items_;
};

// --- Paint box ---------------------------------------------------------------------------------------

enum TPaintBoxOption : uint8_t {
    pboWantArrowKeys = 0x01,  // the control asks for the arrow keys
    pboAutoFocus = 0x02,      // a press focuses the control when it can take the focus
};
using TPaintBoxOptions = uint8_t;

class TCustomPaintBox32 : public TCustomControl {
public:
    // 192 x 192 by default.
    explicit TCustomPaintBox32(TComponent* owner = nullptr);
    ~TCustomPaintBox32() override;

    std::string ClassName() const override { return "TCustomPaintBox32"; }

    // The back buffer; held inside an update for its whole life, so it announces no changes.
    TBitmap32& Buffer() { return *buffer_; }
    int BufferOversize() const { return bufferOversize_; }
    void SetBufferOversize(int value) { bufferOversize_ = value < 0 ? 0 : value; }
    bool BufferValid() const { return bufferValid_; }
    void SetBufferValid(bool value) { bufferValid_ = value; }
    TPaintBoxOptions PaintBoxOptions() const { return options_; }
    void SetPaintBoxOptions(TPaintBoxOptions value) { options_ = value; }
    bool MouseInControl() const { return mouseInControl_; }

    // Sizes the buffer to the viewport: a dimension smaller than the viewport grows to it plus
    // BufferOversize, one more than BufferOversize larger shrinks to it, at least 1 pixel. A change
    // leaves the buffer invalid.
    void ResizeBuffer();
    // (0, 0, Width, Height).
    virtual TRect GetViewportRect() const;

    void Invalidate() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool EraseBackground() override { return false; }  // the buffer covers the window
    uint32_t DialogCode() const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter() override { MouseEnter(); }
    void CMMouseLeave() override { MouseLeave(); }

    TNotifyEvent OnGDIOverlay;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // Brings the buffer up to date when invalid, copies the viewport to the window, then lets the
    // overlay draw on the window.
    void Paint() override;
    // Redraws the buffer; leaves it valid.
    virtual void DoPaintBuffer();
    virtual void DoPaintGDIOverlay();
    virtual void MouseEnter();
    virtual void MouseLeave();
    void Resize() override;

private:
    // Copies the viewport from the buffer to the window's canvas.
    void BlitBuffer();

    std::unique_ptr<TBitmap32> buffer_;
    int bufferOversize_ = 40;
    bool bufferValid_ = false;
    TPaintBoxOptions options_ = 0;
    bool mouseInControl_ = false;
};

// --- Image -----------------------------------------------------------------------------------------

enum TBitmapAlign : uint8_t { baTopLeft, baCenter, baTile, baCustom };
enum TScaleMode : uint8_t { smNormal, smStretch, smScale, smResize };

using TImgMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                          int Y, TCustomLayer* Layer)>;
using TImgMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y, TCustomLayer* Layer)>;
using TPaintStageEvent = std::function<void(TObject* Sender, TBitmap32& Buffer, uint32_t StageNum)>;

// The mapping from bitmap to control pixels, 16.16.
struct TImageTransform {
    int32_t ScaleX = 0x10000, ScaleY = 0x10000;
    int32_t ShiftX = 0, ShiftY = 0;
    int32_t RevScaleX = 0x10000, RevScaleY = 0x10000;
    friend bool operator==(const TImageTransform&, const TImageTransform&) = default;
};

class TCustomImage32 : public TCustomPaintBox32 {
public:
    explicit TCustomImage32(TComponent* owner = nullptr);
    ~TCustomImage32() override;

    std::string ClassName() const override { return "TCustomImage32"; }

    TBitmap32& Bitmap() { return *bitmap_; }
    const TBitmap32& Bitmap() const { return *bitmap_; }
    void SetBitmap(const TBitmap32& value) { bitmap_->Assign(value); }
    TBitmapAlign BitmapAlign() const { return bitmapAlign_; }
    void SetBitmapAlign(TBitmapAlign value);
    TLayerCollection& Layers() { return *layers_; }
    float OffsetHorz() const { return offsetHorz_; }
    void SetOffsetHorz(float value);
    float OffsetVert() const { return offsetVert_; }
    void SetOffsetVert(float value);
    TPaintStages& PaintStages() { return *paintStages_; }
    float Scale() const { return scale_; }
    // Values not above 0.001 become 0.001.
    void SetScale(float value);
    TScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(TScaleMode value);
    int UpdateCount() const { return updateCount_; }
    void SetAutoSize(bool value) override;

    virtual void BeginUpdate() { ++updateCount_; }
    // Raises EAssertionFailed "Unpaired EndUpdate call" on underflow.
    virtual void EndUpdate();
    // When no update is in progress: Invalidate, then OnChange.
    virtual void Changed();

    // The bitmap's size on the control by ScaleMode; (0, 0) for an empty bitmap or control.
    virtual TSize GetBitmapSize() const;
    // That size placed by BitmapAlign.
    virtual TRect GetBitmapRect() const;
    const TRect& CachedBitmapRect() const { return cachedBitmapRect_; }
    const TImageTransform& CachedTransform() const { return cachedTransform_; }
    void UpdateCache();
    void InvalidateCache() { cacheValid_ = false; }

    // The control's size for its bitmap (scaled in smScale), applied by alignment; always true.
    bool CanAutoSize(int& NewWidth, int& NewHeight) const;

    // Runs the paint stages on the buffer now (what a paint does when the buffer is invalid).
    void PaintBuffer() { DoPaintBuffer(); }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TNotifyEvent OnBitmapResize;
    TNotifyEvent OnChange;
    TNotifyEvent OnInitStages;
    TImgMouseEvent OnMouseDown;
    TImgMouseMoveEvent OnMouseMove;
    TImgMouseEvent OnMouseUp;
    TPaintStageEvent OnPaintStage;

protected:
    void DoPaintBuffer() override;
    void MouseLeave() override;
    void Resize() override;

    virtual void BitmapResized();
    virtual void DoInitStages();
    virtual void InitDefaultStages();
    virtual void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TCustomLayer* Layer);
    virtual void DoMouseMove(TShiftState Shift, int X, int Y, TCustomLayer* Layer);
    virtual void DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TCustomLayer* Layer);
    virtual void ExecBitmapFrame(TBitmap32& Dest, int StageNum);
    virtual void ExecClearBuffer(TBitmap32& Dest, int StageNum);
    virtual void ExecClearBackground(TBitmap32& Dest, int StageNum);
    virtual void ExecControlFrame(TBitmap32& Dest, int StageNum);
    virtual void ExecCustom(TBitmap32& Dest, int StageNum);
    virtual void ExecDrawBitmap(TBitmap32& Dest, int StageNum);
    virtual void ExecDrawLayers(TBitmap32& Dest, int StageNum);

private:
    std::unique_ptr<TBitmap32> bitmap_;
    std::unique_ptr<TLayerCollection> layers_;
    std::unique_ptr<TPaintStages> paintStages_;
    TBitmapAlign bitmapAlign_ = baTopLeft;
    float offsetHorz_ = 0;
    float offsetVert_ = 0;
    float scale_ = 1.0f;
    TScaleMode scaleMode_ = smNormal;
    int updateCount_ = 0;
    TRect cachedBitmapRect_;
    TImageTransform cachedTransform_;
    bool cacheValid_ = false;
};

class TImage32 : public TCustomImage32 {
public:
    explicit TImage32(TComponent* owner = nullptr) : TCustomImage32(owner) {}
    std::string ClassName() const override { return "TImage32"; }
};

}  // namespace mosaro
