// Drawing a GIF picture on a canvas (the device work is the GIF canvas's, see GifCanvas.h), and
// the picture on the clipboard (classlib/ClipboardPlatform.h).
#include <memory>
#include <mutex>
#include <utility>

#include "classlib/Clipboard.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "gif/GifCanvas.h"
#include "gif/GifImage.h"
#include "gif/GifScreen.h"
#include "imaging/LowLevel.h"

namespace mosaro {
namespace {

// Calls Paint with the rectangle of each tile of a Width x Height picture over Rect, clipped
// to Rect; without tiling once with Rect itself.
template <typename Paint>
void ForEachTile(void* dc, const TRect& rect, int width, int height, bool tile, Paint paint) {
    if (!tile || width <= 0 || height <= 0) {
        paint(rect);
        return;
    }
    IGifCanvas& device = GifCanvas();
    const int saved = device.BeginClip(dc, rect);
    for (int y = rect.Top; y < rect.Bottom; y += height)
        for (int x = rect.Left; x < rect.Right; x += width) paint(TRect{x, y, x + width, y + height});
    device.EndClip(dc, saved);
}

}  // namespace

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    if (inDraw_ || Empty()) return;
    IGifCanvas& device = GifCanvas();
    // Starting and stopping painters changes the picture's state even though drawing does not
    // change the picture.
    auto& self = const_cast<TGIFImage&>(*this);
    inDraw_ = true;
    const bool lockCanvas = (drawOptions_ & doLockCanvas) != 0;
    if (lockCanvas) device.Lock(canvas);
    // An unthreaded painter dispatches messages, and a painter's events run while Draw waits for
    // the first frame: either may free the picture.
    const std::shared_ptr<const bool> alive = AliveToken();
    const ScopeExit done([&] {
        if (lockCanvas) device.Unlock(canvas);
        if (*alive) inDraw_ = false;
    });

    void* dc = device.DC(canvas);
    if (!dc) return;
    const bool tile = (drawOptions_ & doTile) != 0;
    const bool transparent = (drawOptions_ & doTransparent) != 0;
    const bool direct = (drawOptions_ & doDirectDraw) != 0;
    TGIFSubImage& first = *images_[0];
    const int w = Width(), h = Height();
    if (images_.Count() == 1 || (drawOptions_ & doAnimate) == 0) {
        if (transparent && !Transparent() && first.Transparent()) device.FillRect(dc, rect, BackgroundColor());
        ForEachTile(dc, rect, w, h, tile, [&](const TRect& area) {
            if (w <= 0 || h <= 0) return;
            const TRect dest{area.Left + MulDiv(first.Left(), area.Width(), w),
                             area.Top + MulDiv(first.Top(), area.Height(), h),
                             area.Left + MulDiv(first.Left() + first.Width(), area.Width(), w),
                             area.Top + MulDiv(first.Top() + first.Height(), area.Height(), h)};
            device.DrawFrame(dc, first, dest, transparent);
        });
        return;
    }
    const auto showCached = [&] {
        std::lock_guard guard(cacheLock_);
        if (!bitmap_ || !animatedBitmap_) return false;
        const TBitmap& shown = *bitmap_;
        ForEachTile(dc, rect, shown.Width(), shown.Height(), tile, [&](const TRect& area) { shown.Draw(canvas, area); });
        return true;
    };
    // An animation already painting into the cached bitmap: show its latest frame.
    if (!direct && showCached()) return;
    // The painter for this canvas and rectangle goes on.
    if (CurrentPainterDraws(&canvas, rect)) return;
    self.StopCurrentPainter();

    // What the painter starts from: what the canvas shows under the picture, or (transparent
    // frames over a picture that is not itself transparent) the background colour.
    std::unique_ptr<TBitmap> under;
    if (!transparent || Transparent()) under = device.CaptureUnder(dc, rect, w, h);
    TShowFrame show;
    if (direct) {
        // Frames go straight onto the canvas's device context, as it was when Draw was called.
        const bool validate = (drawOptions_ & doValidateCanvas) != 0;
        const TRect area = rect;
        show = [area, tile, validate, dc](const TBitmap& frame) {
            IGifCanvas& onto = GifCanvas();
            // A device context that has gone ends the painter.
            if (validate && !GifScreen().ValidDeviceContext(dc)) return false;
            ForEachTile(dc, area, frame.Width(), frame.Height(), tile,
                        [&](const TRect& tileArea) { onto.DrawBitmap(dc, frame, tileArea); });
            return true;
        };
    }
    TGIFPainterThread* painter = self.StartPainter(&canvas, rect, drawOptions_, under.get(), std::move(show));
    if (!*alive) return;
    if (painter && !direct) {
        self.WaitForFirstFrame();
        if (!*alive) return;
    }
    if (!direct) showCached();
}

void TGIFImage::LoadFromClipboardFormat(unsigned format, void* data, void* palette) {
    if (format == 0 || (format != ClipboardFormat() && format != cfBitmap))
        throw EInvalidGraphic(kUnsupportedClipboardFormat);
    if (format == cfBitmap) {
        TBitmap bitmap;
        bitmap.LoadFromClipboardFormat(format, data, palette);
        Assign(bitmap);
        return;
    }
    if (!data) data = Clipboard().GetAsHandle(format);
    std::vector<uint8_t> bytes;
    if (!data || !ClipboardPlatform().BlockBytes(data, bytes)) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    TMemoryStream stream(std::move(bytes));
    LoadFromStream(stream);
}

void TGIFImage::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    palette = nullptr;
    format = 0;
    data = nullptr;
    if (Empty()) return;
    TMemoryStream stream;
    SaveToStream(stream);
    void* block = ClipboardPlatform().NewBlock(stream.Bytes());
    if (!block) throw EOutOfResources("Out of system resources");
    format = ClipboardFormat();
    data = block;
}

}  // namespace mosaro
