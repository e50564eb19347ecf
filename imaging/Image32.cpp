/*
 * Implements the paint-stage list, the buffered paint box and the image control. A property or
 * bitmap change calls Changed, which outside an update runs Invalidate: the buffer is fitted to
 * the viewport and marked invalid before the window is asked to repaint. Paint fits it again,
 * reruns DoPaintBuffer only while the buffer is invalid, then copies it to the window under the
 * buffer's lock and lets the overlay draw. The image's DoPaintBuffer first refreshes the cached
 * bitmap rectangle and transform that setters drop through InvalidateCache, then runs the enabled
 * stages in list order.
 */
#include "imaging/Image32.h"

#include <algorithm>

#include "classlib/Numbers.h"
#include "imaging/BitmapDisplay.h"
#include "imaging/ColorConvert.h"
#include "imaging/LowLevel.h"

namespace mosaro {

// --- TPaintStages ------------------------------------------------------------------------------------

TPaintStage& TPaintStages::Add() { return items_.emplace_back(); }

void TPaintStages::Delete(int index) {
    // Negative or too large indexes throw EListError naming the index; with 3 stages, Delete(3)
    // throws.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.erase(items_.begin() + index);
}

// --- TCustomPaintBox32 -----------------------------------------------------------------------------

TCustomPaintBox32::TCustomPaintBox32(TComponent* owner)
    : TCustomControl(owner), buffer_(std::make_unique<TBitmap32>()) {
    buffer_->BeginUpdate();
    SetBounds(0, 0, 192, 192);
}

TCustomPaintBox32::~TCustomPaintBox32() = default;

TRect TCustomPaintBox32::GetViewportRect() const { return {0, 0, Width(), Height()}; }

void TCustomPaintBox32::ResizeBuffer() {
    const TRect viewport = GetViewportRect();
    const int w = std::max(viewport.Width(), 0);
    const int h = std::max(viewport.Height(), 0);
    // The oversize gives hysteresis so small resizes keep the allocation. With oversize 40:
    // current 100, wanted 150 grows to 190; current 190, wanted 160 stays 190; wanted 140 (190 >
    // 180) shrinks to 140.
    auto fit = [this](int current, int wanted) {
        if (current < wanted)
            current = wanted + bufferOversize_;
        else if (current > wanted + bufferOversize_)
            current = wanted;
        // A viewport of zero or negative size still leaves a 1-pixel buffer.
        return std::max(current, 1);
    };
    const int newWidth = fit(buffer_->Width(), w);
    const int newHeight = fit(buffer_->Height(), h);
    // An unchanged size returns here and keeps the buffer valid.
    if (newWidth == buffer_->Width() && newHeight == buffer_->Height()) return;
    // The resize happens under the buffer's lock, as Paint holds it around the copy to the window.
    TThreadPersistentLock lock(*buffer_);
    buffer_->SetSize(newWidth, newHeight);
    bufferValid_ = false;
}

void TCustomPaintBox32::Invalidate() {
    // Fitting first means a repaint after this sees a buffer of the right size, and the flag is
    // cleared even when the size did not change.
    ResizeBuffer();
    bufferValid_ = false;
    TCustomControl::Invalidate();
}

void TCustomPaintBox32::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Only marks the buffer invalid; the buffer itself is refitted by the next Paint or
    // Invalidate.
    bufferValid_ = false;
}

void TCustomPaintBox32::Resize() {
    bufferValid_ = false;
    TCustomControl::Resize();
}

uint32_t TCustomPaintBox32::DialogCode() const { return (options_ & pboWantArrowKeys) ? uint32_t{dcWantArrows} : 0u; }

void TCustomPaintBox32::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if ((options_ & pboAutoFocus) && CanFocus()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomPaintBox32::Paint() {
    // Fitting can clear bufferValid_, so it must come before the validity test; the overlay draws
    // last so it lands over the copied buffer.
    ResizeBuffer();
    if (!bufferValid_) DoPaintBuffer();
    {
        TThreadPersistentLock lock(*buffer_);
        BlitBuffer();
    }
    DoPaintGDIOverlay();
}

// The base draws nothing; overrides must leave the buffer valid, or every Paint redraws it.
void TCustomPaintBox32::DoPaintBuffer() { bufferValid_ = true; }

void TCustomPaintBox32::DoPaintGDIOverlay() {
    if (OnGDIOverlay) OnGDIOverlay(this);
}

void TCustomPaintBox32::MouseEnter() {
    mouseInControl_ = true;
    if (OnMouseEnter) OnMouseEnter(this);
}

void TCustomPaintBox32::MouseLeave() {
    mouseInControl_ = false;
    if (OnMouseLeave) OnMouseLeave(this);
}

void TCustomPaintBox32::BlitBuffer() { BitmapDisplay().CopyToCanvas(Canvas(), *buffer_, GetViewportRect()); }

// --- TCustomImage32 --------------------------------------------------------------------------------

TCustomImage32::TCustomImage32(TComponent* owner)
    : TCustomPaintBox32(owner),
      bitmap_(std::make_unique<TBitmap32>()),
      layers_(std::make_unique<TLayerCollection>(this)),
      paintStages_(std::make_unique<TPaintStages>()) {
    // Bitmap and layer changes reach Changed; a bitmap resize goes through BitmapResized, which
    // ends in Changed too.
    bitmap_->OnChange = [this](TThreadPersistent&) { Changed(); };
    bitmap_->OnResize = [this](TThreadPersistent&) { BitmapResized(); };
    layers_->OnChange = [this](TLayerCollection&) { Changed(); };
    InitDefaultStages();
}

TCustomImage32::~TCustomImage32() {
    // Nothing may call back into a half-destroyed control.
    bitmap_->OnChange = nullptr;
    bitmap_->OnResize = nullptr;
    layers_->OnChange = nullptr;
}

void TCustomImage32::InitDefaultStages() {
    auto add = [this](bool design, bool run, uint32_t stage, uint32_t parameter = 0) {
        TPaintStage& s = paintStages_->Add();
        s.DsgnTime = design;
        s.RunTime = run;
        s.Stage = stage;
        s.Parameter = parameter;
    };
    // Order matters: background, frame, bitmap, bitmap frame, then layers on top; the two frames
    // run only while designing, and the layers stage passes 0x80000000 as the mask to DrawLayers.
    add(true, true, PST_CLEAR_BACKGND);
    add(true, false, PST_CONTROL_FRAME);
    add(true, true, PST_DRAW_BITMAP);
    add(true, false, PST_BITMAP_FRAME);
    add(true, true, PST_DRAW_LAYERS, 0x80000000u);
}

void TCustomImage32::DoInitStages() {
    if (OnInitStages) OnInitStages(this);
}

void TCustomImage32::EndUpdate() {
    if (updateCount_ < 1) throw EAssertionFailed("Unpaired EndUpdate call (Raster32_Image)");
    // Ending the last update does not call Changed; callers that changed things meanwhile must
    // call it themselves.
    --updateCount_;
}

void TCustomImage32::Changed() {
    // Changes made during an update are dropped here, not queued.
    if (updateCount_ != 0) return;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TCustomImage32::SetBitmapAlign(TBitmapAlign value) {
    bitmapAlign_ = value;
    InvalidateCache();
    Changed();
}

void TCustomImage32::SetScaleMode(TScaleMode value) {
    scaleMode_ = value;
    InvalidateCache();
    Changed();
}

void TCustomImage32::SetOffsetHorz(float value) {
    if (value == offsetHorz_) return;
    offsetHorz_ = value;
    InvalidateCache();
    Changed();
}

void TCustomImage32::SetOffsetVert(float value) {
    if (value == offsetVert_) return;
    offsetVert_ = value;
    InvalidateCache();
    Changed();
}

void TCustomImage32::SetScale(float value) {
    // The negated test also catches NaN, which fails every comparison; 0, -2 and NaN all become
    // 0.001.
    if (!(value > 0.001f)) value = 0.001f;
    if (value == scale_) return;
    InvalidateCache();
    scale_ = value;
    // In smScale with AutoSize on, the new scale resizes the control here.
    BitmapResized();
    Changed();
}

namespace {
// Example: 100 pixels at scale 0.333 gives 33.3, rounded to 33.
int Scaled(int size, float scale) { return RoundInt(static_cast<double>(size) * static_cast<double>(scale)); }
}  // namespace

void TCustomImage32::BitmapResized() {
    if (AutoSize()) {
        int w = bitmap_->Width();
        int h = bitmap_->Height();
        if (scaleMode_ == smScale) {
            w = Scaled(w, scale_);
            h = Scaled(h, scale_);
        }
        // A bitmap that is empty or scales to zero leaves the bounds as they are.
        if (w > 0 && h > 0) SetBounds(Left(), Top(), w, h);
    }
    if (updateCount_ != 0 && OnBitmapResize) OnBitmapResize(this);
    InvalidateCache();
    Changed();
}

void TCustomImage32::Resize() {
    // The bitmap's place depends on the control's size in every mode but the plain one.
    InvalidateCache();
    TCustomPaintBox32::Resize();
}

void TCustomImage32::SetAutoSize(bool value) {
    if (value == AutoSize()) return;
    TCustomPaintBox32::SetAutoSize(value);
    // Turning AutoSize off keeps the current size; turning it on applies the bitmap size at once.
    if (!value) return;
    int w = Width(), h = Height();
    CanAutoSize(w, h);
    SetBounds(Left(), Top(), w, h);
}

bool TCustomImage32::CanAutoSize(int& NewWidth, int& NewHeight) const {
    int w = bitmap_->Width();
    int h = bitmap_->Height();
    if (scaleMode_ == smScale) {
        w = Scaled(w, scale_);
        h = Scaled(h, scale_);
    }
    // While designing, a bitmap that is empty or scales to nothing leaves both values untouched,
    // so the control does not collapse to 0 x 0; at run time they can become 0.
    if (!Designing() || (w > 0 && h > 0)) {
        switch (Align()) {
            case alNone:
                NewWidth = w;
                NewHeight = h;
                break;
            case alLeft:
            case alRight: NewWidth = w; break;
            case alTop:
            case alBottom: NewHeight = h; break;
            case alClient: break;
        }
    }
    return true;
}

TSize TCustomImage32::GetBitmapSize() const {
    if (bitmap_->Empty() || Width() == 0 || Height() == 0) return {0, 0};
    const int bw = bitmap_->Width();
    const int bh = bitmap_->Height();
    TSize size{bw, bh};
    switch (scaleMode_) {
        case smNormal: break;
        case smStretch: size = {Width(), Height()}; break;
        case smScale: size = {Scaled(bw, scale_), Scaled(bh, scale_)}; break;
        case smResize: {
            const double sx = static_cast<double>(Width()) / bw;
            const double sy = static_cast<double>(Height()) / bh;
            // smResize fits inside the control keeping the aspect. Control 200 x 100, bitmap 400 x
            // 400: sx 0.5, sy 0.25, so the size is (100, 100); bitmap 100 x 50 in 300 x 300: sx 3
            // < sy 6 gives (300, 150).
            if (sx < sy)
                size = {Width(), RoundInt(bh * sx)};
            else
                size = {RoundInt(bw * sy), Height()};
            break;
        }
    }
    size.cx = std::max(size.cx, 0);
    size.cy = std::max(size.cy, 0);
    return size;
}

TRect TCustomImage32::GetBitmapRect() const {
    if (bitmap_->Empty()) return {};
    const TSize size = GetBitmapSize();
    TRect r{0, 0, size.cx, size.cy};
    int dx = 0, dy = 0;
    switch (bitmapAlign_) {
        case baCenter:
            // Integer division: size 150 in a 200 control gives dx 25; a larger bitmap gets a
            // negative offset, size 250 gives -25.
            dx = (Width() - size.cx) / 2;
            dy = (Height() - size.cy) / 2;
            break;
        case baCustom:
            dx = RoundInt(offsetHorz_);
            dy = RoundInt(offsetVert_);
            break;
        case baTopLeft:
        // Tiles start at the origin; the repetition is done by ExecDrawBitmap.
        case baTile: break;
    }
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

void TCustomImage32::UpdateCache() {
    // Recomputed only after InvalidateCache.
    if (cacheValid_) return;
    cachedBitmapRect_ = GetBitmapRect();
    const TRect& r = cachedBitmapRect_;
    // An empty place (a control of no size, a scale that rounds to nothing) maps like an empty
    // bitmap: the identity, and nothing is drawn.
    if (bitmap_->Empty() || r.Width() <= 0 || r.Height() <= 0) {
        cachedTransform_ = TImageTransform{};
    } else {
        // Bitmap 100 wide shown 200 wide: ScaleX = 200 * 0x10000 / 100 = 0x20000 (2.0) and
        // RevScaleX = 0x8000 (0.5).
        cachedTransform_.ScaleX = MulDiv(r.Width(), 0x10000, bitmap_->Width());
        cachedTransform_.ScaleY = MulDiv(r.Height(), 0x10000, bitmap_->Height());
        cachedTransform_.RevScaleX = MulDiv(bitmap_->Width(), 0x10000, r.Width());
        cachedTransform_.RevScaleY = MulDiv(bitmap_->Height(), 0x10000, r.Height());
        cachedTransform_.ShiftX = r.Left;
        cachedTransform_.ShiftY = r.Top;
    }
    cacheValid_ = true;
}

void TCustomImage32::DoPaintBuffer() {
    UpdateCache();
    TBitmap32& buffer = Buffer();
    const bool designing = Designing();
    for (int i = 0; i < paintStages_->Count(); ++i) {
        // Copied, not referenced: a PST_CUSTOM handler may add or delete stages, which can move
        // the list, and Count is read again each pass.
        const TPaintStage stage = (*paintStages_)[i];
        // A stage runs when its DsgnTime matches design mode or its RunTime matches the running
        // program; numbers outside PST_* are skipped.
        if (!((stage.DsgnTime && designing) || (stage.RunTime && !designing))) continue;
        switch (stage.Stage) {
            case PST_CUSTOM: ExecCustom(buffer, i); break;
            case PST_CLEAR_BUFFER: ExecClearBuffer(buffer, i); break;
            case PST_CLEAR_BACKGND: ExecClearBackground(buffer, i); break;
            case PST_DRAW_BITMAP: ExecDrawBitmap(buffer, i); break;
            case PST_DRAW_LAYERS: ExecDrawLayers(buffer, i); break;
            case PST_CONTROL_FRAME: ExecControlFrame(buffer, i); break;
            case PST_BITMAP_FRAME: ExecBitmapFrame(buffer, i); break;
            default: break;
        }
    }
    SetBufferValid(true);
}

void TCustomImage32::ExecCustom(TBitmap32& Dest, int StageNum) {
    if (OnPaintStage) OnPaintStage(this, Dest, static_cast<uint32_t>(StageNum));
}

void TCustomImage32::ExecClearBuffer(TBitmap32& Dest, int) { Dest.Clear(Color32(Color())); }

void TCustomImage32::ExecClearBackground(TBitmap32& Dest, int) {
    const TColor32 c = Color32(Color());
    if (bitmap_->Empty() || bitmap_->DrawMode() != dmOpaque) {
        Dest.Clear(c);
        return;
    }
    const TRect& r = cachedBitmapRect_;
    const int w = Width(), h = Height();
    // An opaque bitmap covering the whole control leaves nothing to clear.
    if (r.Left < 1 && r.Top < 1 && r.Right >= w && (r.Bottom >= h || bitmapAlign_ == baTile)) return;
    // The four bands around the bitmap: control 200 x 100, bitmap at (50, 25, 150, 75) fills
    // (0,0,200,25), (0,75,200,100), (0,25,50,75) and (150,25,200,75).
    Dest.FillRectS(0, 0, w, r.Top, c);
    Dest.FillRectS(0, r.Bottom, w, h, c);
    Dest.FillRectS(0, r.Top, r.Left, r.Bottom, c);
    Dest.FillRectS(r.Right, r.Top, w, r.Bottom, c);
}

void TCustomImage32::ExecDrawBitmap(TBitmap32& Dest, int) {
    const TRect r = cachedBitmapRect_;
    if (bitmap_->Empty() || r.Width() <= 0 || r.Height() <= 0) return;
    // The bitmap stays locked for all tiles.
    TThreadPersistentLock lock(*bitmap_);
    if (bitmapAlign_ != baTile) {
        bitmap_->DrawTo(Dest, r);
        return;
    }
    const int rw = r.Width(), rh = r.Height();
    // The bounds are inclusive, so the last row and column may reach past the buffer: buffer 250
    // high, tile 100, rows at 0, 100 and 200.
    for (int j = 0; j <= Dest.Height() / rh; ++j)
        for (int i = 0; i <= Dest.Width() / rw; ++i)
            bitmap_->DrawTo(Dest, TRect{i * rw, j * rh, i * rw + rw, j * rh + rh});
}

void TCustomImage32::ExecDrawLayers(TBitmap32& Dest, int StageNum) {
    // The mask is the Parameter of the stage at this index, 0x80000000 for the default list.
    layers_->DrawLayers(Dest, (*paintStages_)[StageNum].Parameter);
}

// The frames are drawn with the platform's focus rectangle.
void TCustomImage32::ExecControlFrame(TBitmap32& Dest, int) { BitmapDisplay().DrawFocusRect(Dest, {0, 0, Width(), Height()}); }
// The cached rectangle is current because DoPaintBuffer runs UpdateCache before any stage.
void TCustomImage32::ExecBitmapFrame(TBitmap32& Dest, int) { BitmapDisplay().DrawFocusRect(Dest, CachedBitmapRect()); }

void TCustomImage32::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPaintBox32::MouseDown(Button, Shift, X, Y);
    // The base call already focused the control when pboAutoFocus is set; this also focuses it for
    // TabStop.
    if (TabStop() && CanFocus()) SetFocus();
    TCustomLayer* layer = layers_->MouseEvents() ? layers_->HitTest(X, Y) : nullptr;
    // The control captures the mouse only while no layer holds it; MouseUp releases it under the
    // same test.
    if (!layers_->MouseListener()) SetMouseCapture(true);
    DoMouseDown(Button, Shift, X, Y, layer);
}

void TCustomImage32::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomPaintBox32::MouseMove(Shift, X, Y);
    TCustomLayer* layer = layers_->MouseEvents() ? layers_->HitTest(X, Y) : nullptr;
    DoMouseMove(Shift, X, Y, layer);
}

void TCustomImage32::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomLayer* layer = layers_->MouseEvents() ? layers_->HitTest(X, Y) : nullptr;
    // The mouse stays captured while another button is still down: a drag held by one button goes
    // on to its own release, outside the control too, when another is pressed and let go meanwhile.
    const bool held = (Shift & (ssLeft | ssRight | ssMiddle)) != 0;
    if (!layers_->MouseListener() && !held) SetMouseCapture(false);
    TCustomPaintBox32::MouseUp(Button, Shift, X, Y);
    DoMouseUp(Button, Shift, X, Y, layer);
}

void TCustomImage32::MouseLeave() {
    // With no layer class the screen cursor never changes, so there is nothing to reset.
    TCustomPaintBox32::MouseLeave();
}

void TCustomImage32::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TCustomLayer* Layer) {
    // Layer is nullptr when the layers take no mouse events or the point hits none.
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y, Layer);
}

void TCustomImage32::DoMouseMove(TShiftState Shift, int X, int Y, TCustomLayer* Layer) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y, Layer);
}

void TCustomImage32::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TCustomLayer* Layer) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y, Layer);
}

}  // namespace mosaro
