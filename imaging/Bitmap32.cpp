/*
 * Implements TBitmap32's storage, settings, clipping, copying, streaming and plain fills. Pixels
 * live in a buffer allocated by the platform surface. ChangeSize, the size-change hook, releases
 * and reallocates it, then resets the clip and fires OnHandleChanged. Code that touches bits_
 * directly calls Flush first so pending surface drawing is complete, and most mutators end in
 * Changed(), with BeginUpdate/EndUpdate grouping multi-step work. The clip rectangle is held in
 * integer, fixed-point and 1/256 forms, all rewritten together by SetClipRect. FillRect, HorzLine
 * and VertLine trust their coordinates, while the S variants cut to the clip first.
 */
#include "imaging/Bitmap32.h"

#include <algorithm>
#include <cstring>

#include "classlib/ByteReader.h"
#include "classlib/Filer.h"
#include "classlib/Streams.h"
#include "imaging/LowLevel.h"

namespace mosaro {

TBitmap32::TBitmap32() : surface_(CreateBitmapSurface()) { SetCombineMode(cmBlend); }

TBitmap32::~TBitmap32() {
    // Owners are not called back while the bitmap goes away.
    OnChange = nullptr;
    OnResize = nullptr;
    OnHandleChanged = nullptr;
    // Updates are suspended and the callbacks are already cleared, so freeing the buffer through
    // SetSize(0, 0) notifies no one.
    BeginUpdate();
    TThreadPersistentLock lock(*this);
    SetSize(0, 0);
}

// A null buffer alone makes the bitmap empty, even when a nonzero side is stored.
bool TBitmap32::Empty() const { return bits_ == nullptr || TCustomMap::Empty(); }

void TBitmap32::Flush() const { surface_->Flush(); }

void TBitmap32::ChangeSize(int32_t& width, int32_t& height, int32_t newWidth, int32_t newHeight) {
    // The old buffer is released and the size zeroed before allocating. If Allocate throws, the
    // bitmap is left 0 x 0 with null bits, its clip reset and the handle change announced before
    // the rethrow.
    surface_->Release();
    bits_ = nullptr;
    width = 0;
    height = 0;
    // With one side at or below zero nothing is allocated, yet the requested numbers are still
    // stored. For example, 0 x 5 keeps width 0, height 5 and null bits.
    if (newWidth > 0 && newHeight > 0) {
        try {
            bits_ = surface_->Allocate(newWidth, newHeight);
        } catch (...) {
            ResetClipRect();
            HandleChanged();
            throw;
        }
    }
    width = newWidth;
    height = newHeight;
    // The clip is reset after the new size is stored so that it covers the new bounds.
    ResetClipRect();
    HandleChanged();
}

void TBitmap32::HandleChanged() {
    if (OnHandleChanged) OnHandleChanged(*this);
}

// --- The device context and text ----------------------------------------------------------------

TCanvas& TBitmap32::Canvas() { return surface_->Canvas([this] { Changed(); }); }

void TBitmap32::DeleteCanvas() { surface_->DeleteCanvas(); }

TFont& TBitmap32::Font() { return surface_->Font(); }

void TBitmap32::UpdateFont() { surface_->UpdateFont(); }

void TBitmap32::Textout(int32_t X, int32_t Y, const std::string& Text) {
    // With no DC (empty or headless), nothing is drawn and no change is announced.
    if (!DC()) return;
    surface_->Textout(X, Y, Text, clipping_ ? &clipRect_ : nullptr);
    Changed();
}

TSize TBitmap32::TextExtent(const std::string& Text) { return surface_->TextExtent(Text); }

void TBitmap32::Draw(const TRect& DstRect, const TRect& SrcRect, HDC__* SrcDC) {
    // An empty destination skips the stretch and the Changed call.
    if (Empty()) return;
    surface_->StretchFrom(DstRect, SrcDC, SrcRect);
    Changed();
}

void TBitmap32::DrawTo(HDC__* TargetDC, int32_t X, int32_t Y) const {
    if (Empty()) return;
    surface_->CopyTo(TargetDC, X, Y, width_, height_);
}

void TBitmap32::DrawTo(HDC__* TargetDC, int32_t X, int32_t Y, const TRect& SrcRect) const {
    if (Empty()) return;
    // SrcRect is cut to the bitmap and the destination point shifted by the same amount. On an 8 x
    // 8 bitmap, SrcRect {-5,-5,10,10} becomes {0,0,8,8} drawn at (X+5, Y+5), where pixel (0,0)
    // would have landed unclipped.
    const int32_t left = std::max(SrcRect.Left, 0), top = std::max(SrcRect.Top, 0);
    const int32_t right = std::min(SrcRect.Right, width_), bottom = std::min(SrcRect.Bottom, height_);
    if (left >= right || top >= bottom) return;
    surface_->CopyRectTo(TargetDC, X + left - SrcRect.Left, Y + top - SrcRect.Top, TRect{left, top, right, bottom});
}

// --- Settings -----------------------------------------------------------------------------------

void TBitmap32::SetDrawMode(TDrawMode value) {
    // The setters announce a change only when the value differs, unlike SetCombineMode.
    if (value == drawMode_) return;
    drawMode_ = value;
    Changed();
}

void TBitmap32::SetMasterAlpha(uint32_t value) {
    if (value == masterAlpha_) return;
    masterAlpha_ = value;
    Changed();
}

void TBitmap32::SetStretchFilter(TStretchFilter value) {
    if (value == stretchFilter_) return;
    stretchFilter_ = value;
    Changed();
}

void TBitmap32::SetCombineMode(TCombineMode value) {
    combineMode_ = value;
    Changed();
}

// --- Clipping -----------------------------------------------------------------------------------

void TBitmap32::SetClipRect(const TRect& value) {
    const TRect b = GetBoundsRect();
    // Example on 100 x 50 bounds: {-10,10,200,40} becomes {0,10,100,40} with clipping on.
    // {120,0,150,10} gives Left 120 > Right 100 and collapses to an empty TRect, so nothing is
    // drawn by the S primitives.
    TRect r{std::max(value.Left, b.Left), std::max(value.Top, b.Top), std::min(value.Right, b.Right),
            std::min(value.Bottom, b.Bottom)};
    if (r.Right < r.Left || r.Bottom < r.Top) r = TRect{};
    clipRect_ = r;
    fixedClipRect_ = {Fixed(r.Left), Fixed(r.Top), Fixed(r.Right), Fixed(r.Bottom)};
    // The antialiased clip is in 1/256 pixel units, so a right edge of 100 becomes 25600.
    aaClipRect_ = {r.Left * 256, r.Top * 256, r.Right * 256, r.Bottom * 256};
    // Clipping is off only when the clip equals the full bounds.
    clipping_ = !(r == b);
}

void TBitmap32::ResetClipRect() { SetClipRect(GetBoundsRect()); }

// --- Copying ------------------------------------------------------------------------------------

void TBitmap32::Assign(const TPersistent* source) {
    // A non-null pointer forwards to the reference overload; null empties the bitmap and announces
    // a change.
    if (source) {
        Assign(*source);
        return;
    }
    BeginUpdate();
    SetSize(0, 0);
    EndUpdate();
    Changed();
}

void TBitmap32::Assign(const TPersistent& source) {
    // Self-assignment returns early, so the memcpy below never copies a buffer onto itself.
    if (&source == this) return;
    const auto copy = [this](const TBitmap32& src) {
        BeginUpdate();
        // If SetSize throws, EndUpdate runs before the rethrow, so a failed allocation does not
        // leave the bitmap stuck inside an update.
        try {
            SetSize(src.Width(), src.Height());
            if (!Empty()) {
                // Both bitmaps are flushed so pending surface drawing is in the buffers before the
                // raw copy.
                src.Flush();
                Flush();
                std::memcpy(bits_, src.bits_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
                // Settings are copied only when the source has pixels; an empty source leaves this
                // bitmap's settings unchanged.
                SetDrawMode(src.drawMode_);
                SetMasterAlpha(src.masterAlpha_);
                OuterColor = src.OuterColor;
                SetStretchFilter(src.stretchFilter_);
            }
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        Changed();
    };
    // TBitmap32 sources are tried first, then the class library's pictures, then the base class.
    if (!AssignAs<TBitmap32>(source, copy) && !AssignFromGraphic(source)) TCustomMap::Assign(source);
}

void TBitmap32::AssignTo(TPersistent& dest) const {
    if (AssignToGraphic(dest)) return;
    TCustomMap::AssignTo(dest);
}

bool TBitmap32::Equal(const TBitmap32* a, const TBitmap32* b) {
    const bool aEmpty = !a || a->Empty();
    const bool bEmpty = !b || b->Empty();
    // Null and empty count the same: two of them are equal, while one empty and one non-empty are
    // not.
    if (aEmpty || bEmpty) return aEmpty && bEmpty;
    // Bitmaps of different classes never compare equal, even with identical pixels.
    if (a->ClassName() != b->ClassName()) return false;
    if (a->width_ != b->width_ || a->height_ != b->height_) return false;
    a->Flush();
    b->Flush();
    return std::memcmp(a->bits_, b->bits_,
                       static_cast<std::size_t>(a->width_) * static_cast<std::size_t>(a->height_) *
                           4) == 0;
}

void TBitmap32::ReadData(TStream& stream) {
    ByteReader reader(stream);
    const uint32_t w = reader.U32();
    const uint32_t h = reader.U32();
    // A stored bitmap never declares more than the cap per side, and its pixels must all be in
    // the stream; both are checked before anything is allocated.
    if (w > static_cast<uint32_t>(kMaxStoredBitmapSide) ||
        h > static_cast<uint32_t>(kMaxStoredBitmapSide))
        ByteReader::Fail();
    // The byte count is computed in 64 bits and checked against the stream before SetSize. For
    // example, 1000 x 1000 requires 4,000,000 bytes, while a side of 40000 fails the cap above.
    const uint64_t bytes = static_cast<uint64_t>(w) * h * 4;
    reader.Require(bytes);
    // Both sides are at most 32767, so the casts cannot go negative.
    SetSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
    if (!Empty()) {
        Flush();
        reader.Bytes(bits_, bytes);
    }
    // Changed is announced even for a 0 x 0 bitmap.
    Changed();
}

void TBitmap32::DefineProperties(TFiler& filer) {
    TCustomMap::DefineProperties(filer);
    bool hasData = !Empty();
    if (const TPersistent* ancestor = filer.Ancestor()) {
        const auto* bitmap = dynamic_cast<const TBitmap32*>(ancestor);
        hasData = !bitmap || !Equal(bitmap, this);
    }
    filer.DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); },
        hasData);
}

void TBitmap32::WriteData(TStream& stream) const {
    ByteWriter writer;
    writer.U32(static_cast<uint32_t>(width_));
    writer.U32(static_cast<uint32_t>(height_));
    // A 0 x 0 bitmap writes only the two 8 header bytes, which ReadData reads back as empty.
    writer.WriteTo(stream);
    if (!Empty()) {
        Flush();
        stream.WriteBuffer(bits_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    }
}

// --- Plain drawing ------------------------------------------------------------------------------

void TBitmap32::Clear(TColor32 FillColor) {
    if (Empty()) return;
    Flush();
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Rows are contiguous with a stride of width_, so one fill covers every pixel.
    std::fill_n(bits_, count, FillColor);
    Changed();
}

void TBitmap32::ResetAlpha(uint8_t AlphaValue) {
    if (!Empty()) {
        Flush();
        const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        // With AlphaValue 128 the mask is 0x80000000, so pixel 0x12345678 becomes 0x80345678.
        const TColor32 alpha = static_cast<TColor32>(AlphaValue) << 24;
        for (std::size_t i = 0; i < count; ++i) bits_[i] = (bits_[i] & 0x00FFFFFF) | alpha;
    }
    // Unlike Clear, a change is announced even when the bitmap is empty.
    Changed();
}

void TBitmap32::FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value) {
    // Rows Y1..Y2-1 are filled. When Y2 <= Y1, no row is touched but Changed still fires.
    for (int32_t y = Y1; y < Y2; ++y) FillLongword(GetPixelPtr(X1, y), X2 - X1, Value);
    Changed();
}

void TBitmap32::FillRectS(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value) {
    const TRect& c = clipRect_;
    if (X2 <= X1 || Y2 <= Y1) return;
    // A rectangle wholly outside the clip returns before FillRect, so no change is announced.
    if (X2 <= c.Left || X1 >= c.Right || Y2 <= c.Top || Y1 >= c.Bottom) return;
    FillRect(std::max(X1, c.Left), std::max(Y1, c.Top), std::min(X2, c.Right), std::min(Y2, c.Bottom),
             Value);
}

void TBitmap32::HorzLine(int32_t X1, int32_t Y, int32_t X2, TColor32 Value) {
    // Both ends are included: X1 = 2, X2 = 5 fills 4 pixels.
    FillLongword(GetPixelPtr(X1, Y), X2 - X1 + 1, Value);
    Changed();
}

void TBitmap32::VertLine(int32_t X, int32_t Y1, int32_t Y2, TColor32 Value) {
    TColor32* p = GetPixelPtr(X, Y1);
    // Stepping by width_ moves the pointer down one row.
    for (int32_t y = Y1; y <= Y2; ++y, p += width_) *p = Value;
    Changed();
}

void TBitmap32::HorzLineS(int32_t X1, int32_t Y, int32_t X2, TColor32 Value) {
    const TRect& c = clipRect_;
    if (Y < c.Top || Y >= c.Bottom) return;
    // The line is drawn only when TestClip accepts the X range for this clip.
    if (TestClip(X1, X2, c.Left, c.Right)) HorzLine(X1, Y, X2, Value);
}

void TBitmap32::VertLineS(int32_t X, int32_t Y1, int32_t Y2, TColor32 Value) {
    const TRect& c = clipRect_;
    if (X < c.Left || X >= c.Right) return;
    if (TestClip(Y1, Y2, c.Top, c.Bottom)) VertLine(X, Y1, Y2, Value);
}

void TBitmap32::FrameRectS(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value) {
    const TRect& c = clipRect_;
    if (X2 <= X1 || Y2 <= Y1) return;
    if (X2 <= c.Left || X1 >= c.Right || Y2 <= c.Top || Y1 >= c.Bottom) return;
    // Example: a rectangle of {0,0,4,3} draws rows 0 and 2 across x 0..3, then columns 0 and 3 at
    // y 1. A one-row rectangle gets only the top line, and a one-column one only a single
    // vertical. BeginUpdate groups the parts so Changed fires once at the end.
    BeginUpdate();
    HorzLineS(X1, Y1, X2 - 1, Value);
    if (Y1 < Y2 - 1) HorzLineS(X1, Y2 - 1, X2 - 1, Value);
    if (Y2 - 1 > Y1 + 1) {
        VertLineS(X1, Y1 + 1, Y2 - 2, Value);
        if (X2 - 1 > X1) VertLineS(X2 - 1, Y1 + 1, Y2 - 2, Value);
    }
    EndUpdate();
    Changed();
}

}  // namespace mosaro
