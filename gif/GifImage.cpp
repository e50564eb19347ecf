/*
 * Implements TGIFImage, the picture that owns a header holding the logical screen and the global
 * colour table, plus a list of frames. Loading and saving run header, frames and trailer in that
 * order, with progress reports around them. Copying, adding frames and size changes drop the
 * cached screen bitmap and call Changed. The screen bitmap and the palette are built lazily from
 * the first frame and kept under cacheLock_. A namespace-scope object registers the file and
 * clipboard formats and unregisters them when it is destroyed. Warnings go to OnWarning, or become
 * exceptions for errors when no handler is set.
 */
#include "gif/GifImage.h"

#include <algorithm>

#include "classlib/Clipboard.h"
#include "classlib/ScopeExit.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifPainter.h"
#include "gif/GifScreen.h"
#include "gif/GifStreams.h"

namespace mosaro {

bool GIFPaletteDisplay() {
    // Asked of the screen once, on the first call, and kept for the rest of the run.
    static const bool paletteDisplay = GifScreen().PaletteDisplay();
    return paletteDisplay;
}

namespace {

TColor WindowColor() { return GifScreen().WindowColor(); }

TColor ColorAsRGB(TColor color) { return GifScreen().ColorToRGB(color); }

// The lazily built palette is guarded by the picture's lock; this flag catches a thread that
// asks for it again while building it.
thread_local const TGIFImage* paletteBuilder = nullptr;

const TClipboardFormat& GifClipboardFormat() {
    // Created by name on first use, and shared by registration, unregistration and
    // ClipboardFormat.
    static const TClipboardFormat format("GIF Image");
    return format;
}

// Registers the picture when the program starts and takes the registration back when it ends.
struct TGIFRegistration {
    TGIFRegistration() { RegisterGIFImage(); }
    ~TGIFRegistration() { UnregisterGIFImageFormats(); }
    TGIFRegistration(const TGIFRegistration&) = delete;
    TGIFRegistration& operator=(const TGIFRegistration&) = delete;
};
const TGIFRegistration gifRegistered;

}  // namespace

void RegisterGIFImageFormats() {
    // A format already registered for TGIFImage makes a second direct call throw. RegisterGIFImage
    // avoids that by running this only once.
    if (!TPicture::GraphicExtension("TGIFImage").empty()) throw GIFException(kMsgAlreadyRegistered);
    TPicture::RegisterFileFormat("GIF", "GIF Image", [] { return std::make_unique<TGIFImage>(); });
    TPicture::RegisterClipboardFormat(GifClipboardFormat(), [] { return std::make_unique<TGIFImage>(); });
}

void UnregisterGIFImageFormats() {
    TPicture::UnregisterFileFormat("GIF");
    TPicture::UnregisterClipboardFormat(GifClipboardFormat());
}

void RegisterGIFImage() {
    static std::once_flag once;
    // call_once runs the registration once, however often and from however many threads this is
    // called. If the registration throws, a later call tries again.
    std::call_once(once, RegisterGIFImageFormats);
}

unsigned TGIFImage::ClipboardFormat() { return GifClipboardFormat().Id(); }

TGIFImage::TGIFImage() : header_(this), images_(this) {
    (void)gifRegistered;
    // A new picture starts out transparent.
    SetTransparent(true);
}

TGIFImage::~TGIFImage() {
    *alive_ = false;
    // The alive flag is cleared first, then the painters are stopped, and only after that are the
    // frames cleared.
    if (inlinePainter_) inlinePainter_->Stop();
    StopAllPainters();
    images_.Clear();
}

TGIFVersion TGIFImage::Version() const {
    TGIFVersion version = vrUnknown;
    // Starts at vrUnknown, so a picture with no frames reports vrUnknown.
    for (int i = 0; i < images_.Count(); ++i) version = std::max(version, images_[i]->RequiredVersion());
    // The header's fields are written with the frames: they can need 89a too.
    if (version != vrUnknown) version = std::max(version, header_.RequiredVersion());
    return version;
}

int TGIFImage::BitsPerPixel() {
    int bits = header_.ColorMap().BitsPerPixel();
    // Returns the largest of the global table's depth and every frame's depth.
    for (int i = 0; i < images_.Count(); ++i) bits = std::max(bits, images_[i]->BitsPerPixel());
    return bits;
}

void TGIFImage::Warning(const void* sender, TGIFSeverity severity, const std::string& message) {
    // Without a handler, only svError throws; other severities are dropped.
    if (OnWarning)
        OnWarning(sender, severity, message);
    else if (severity == svError)
        throw GIFException(message);
}

void TGIFImage::Progress(const void* sender, TProgressStage stage, int percent, const std::string& message) {
    if (OnProgress) OnProgress(sender, stage, percent, message);
}

TGIFWarningHandler TGIFImage::WarningHandler() {
    // The returned function captures this picture by pointer and forwards to Warning.
    return [this](const void* sender, TGIFSeverity severity, const std::string& message) {
        Warning(sender, severity, message);
    };
}

void TGIFImage::FreeBitmap() const {
    // The method is const but guarded by cacheLock_, since the cache is state shared with
    // ScreenBitmap and Palette.
    std::lock_guard guard(cacheLock_);
    bitmap_.reset();
    animatedBitmap_ = false;
}

void TGIFImage::Clear() {
    // Painters are stopped before the cached bitmap and the frames are dropped. The header is then
    // reset and prepared afresh, and the stored palette is cleared under the lock.
    StopAllPainters();
    FreeBitmap();
    images_.Clear();
    header_.Clear();
    header_.Prepare();
    std::lock_guard guard(cacheLock_);
    storedPalette_.clear();
}

void TGIFImage::GlobalColorsChanged() {
    std::lock_guard guard(cacheLock_);
    // Only frames without a local table render through the global one, so only their kept renders
    // are dropped.
    bitmap_.reset();
    animatedBitmap_ = false;
    storedPalette_.clear();
    for (int i = 0; i < images_.Count(); ++i)
        if (images_[i]->ColorMap().Empty()) images_[i]->FreeRender();
}

void TGIFImage::SetWidth(int value) {
    // An out-of-range width means fitting the frames: frames reaching x = 100 and x = 150 give
    // 150, and no frames give 0.
    if (value < 0 || value > 65535) {
        value = 0;
        for (int i = 0; i < images_.Count(); ++i) value = std::max(value, images_[i]->Left() + images_[i]->Width());
    }
    for (int i = 0; i < images_.Count(); ++i)
        if (images_[i]->Left() + images_[i]->Width() > value) throw GIFException(kMsgWidthTooSmall);
    // An unchanged width returns without freeing the cache or signalling a change.
    if (value == header_.Width()) return;
    header_.SetWidth(value);
    FreeBitmap();
    Changed();
}

void TGIFImage::SetHeight(int value) {
    // Follows the same rules as SetWidth, applied to each frame's Top plus Height.
    if (value < 0 || value > 65535) {
        value = 0;
        for (int i = 0; i < images_.Count(); ++i) value = std::max(value, images_[i]->Top() + images_[i]->Height());
    }
    for (int i = 0; i < images_.Count(); ++i)
        if (images_[i]->Top() + images_[i]->Height() > value) throw GIFException(kMsgHeightTooSmall);
    if (value == header_.Height()) return;
    header_.SetHeight(value);
    FreeBitmap();
    Changed();
}

void TGIFImage::LoadFromStream(TStream& stream) {
    Progress(this, TProgressStage::psStarting, 0, kMsgLoading);
    const int64_t start = stream.Position();
    try {
        // The picture is cleared before reading, so a failed load does not keep the old content.
        Clear();
        header_.LoadFromStream(stream);
        images_.LoadFromStream(stream, nullptr);
        TGIFTrailer trailer(this);
        trailer.LoadFromStream(stream);
    } catch (...) {
        // On any failure, the stream goes back to where reading began, the ending progress reports
        // 0 and the exception is rethrown.
        stream.SetPosition(start);
        Progress(this, TProgressStage::psEnding, 0, kMsgLoading);
        throw;
    }
    Changed();
    Progress(this, TProgressStage::psEnding, 100, kMsgLoading);
}

void TGIFImage::SaveToStream(TStream& stream) const {
    // The method is const only outwardly: progress and the modified flag change, so the object is
    // used through a non-const reference.
    auto& self = const_cast<TGIFImage&>(*this);
    self.Progress(this, TProgressStage::psStarting, 0, kMsgSaving);
    try {
        self.header_.SaveToStream(stream);
        self.images_.SaveToStream(stream);
        TGIFTrailer trailer(&self);
        trailer.SaveToStream(stream);
    } catch (...) {
        self.Progress(this, TProgressStage::psEnding, 0, kMsgSaving);
        throw;
    }
    // The modified flag is cleared only after a complete write.
    self.SetModified(false);
    self.Progress(this, TProgressStage::psEnding, 100, kMsgSaving);
}

void TGIFImage::ReservePixels(uint64_t count) {
    // pixelsInUse_ is capped at the limit before subtracting, so the unsigned difference never
    // wraps. Once the reserved total reaches the limit, any further nonzero count is refused.
    if (count > kGIFMaxTotalPixels - std::min(pixelsInUse_, kGIFMaxTotalPixels)) GIFError(kMsgImageTooLarge);
    pixelsInUse_ += count;
}

// Releasing more than is reserved leaves zero instead of wrapping.
void TGIFImage::ReleasePixels(uint64_t count) { pixelsInUse_ -= std::min(count, pixelsInUse_); }

// ---- copying ----

void TGIFImage::AssignFromGIF(const TGIFImage& source) {
    Clear();
    // The source's handlers serve this copy's progress and warnings. They are reset to null on
    // every exit, so afterwards this picture has no handlers at all.
    OnProgress = source.OnProgress;
    OnWarning = source.OnWarning;
    const ScopeExit unset([&] {
        OnProgress = nullptr;
        OnWarning = nullptr;
    });
    Progress(this, TProgressStage::psStarting, 0, kMsgCopying);
    try {
        header_.Assign(source.header_);
        threadPriority_ = source.threadPriority_;
        paintBackgroundColor_ = source.paintBackgroundColor_;
        drawOptions_ = source.drawOptions_;
        colorReduction_ = source.colorReduction_;
        ditherMode_ = source.ditherMode_;
        const int count = source.images_.Count();
        for (int i = 0; i < count; ++i) {
            auto frame = std::make_unique<TGIFSubImage>(this);
            // Each frame is made for this picture before copying, so every copied frame belongs to
            // it.
            frame->Assign(*source.images_[i]);
            images_.Add(std::move(frame));
            // count is at least 1 inside the loop; with 4 frames the reports are 25, 50, 75 and
            // 100.
            Progress(this, TProgressStage::psRunning, (i + 1) * 100 / count, kMsgCopying);
        }
    } catch (...) {
        Progress(this, TProgressStage::psEnding, 0, kMsgCopying);
        throw;
    }
    Progress(this, TProgressStage::psEnding, 100, kMsgCopying);
}

void TGIFImage::Assign(const TPersistent& source) {
    if (&source == this) return;
    if (const auto* gif = dynamic_cast<const TGIFImage*>(&source)) {
        AssignFromGIF(*gif);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        // A picture holding a graphic is assigned from that graphic, whose Assign calls Changed
        // itself. An empty picture clears this one.
        if (picture->Graphic()) {
            Assign(*picture->Graphic());
            return;
        }
        Clear();
    } else if (const auto* clipboard = dynamic_cast<const TClipboard*>(&source)) {
        // A picture on the clipboard is taken through a picture of the format's class.
        clipboard->Open();
        // The clipboard is closed on every exit, including after the recursive Assign below.
        const ScopeExit close([&] { clipboard->Close(); });
        // Without a picture on the clipboard, the base class handles it.
        if (!clipboard->HasFormat(cfPicture)) {
            TGraphic::Assign(source);
            return;
        }
        TPicture picture;
        picture.Assign(*clipboard);
        Assign(picture);
        return;
    } else {
        Clear();
        // The logical screen takes the size of the graphic that becomes its only frame.
        if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
            // Sides are clamped to the 16-bit range the header holds, so a width of 70000 becomes
            // 65535.
            header_.SetWidth(std::clamp(graphic->Width(), 0, 65535));
            header_.SetHeight(std::clamp(graphic->Height(), 0, 65535));
        }
        auto frame = std::make_unique<TGIFSubImage>(this);
        try {
            frame->Assign(source);
        } catch (...) {
            // A failed conversion drops the new frame and clears the picture again, so the header
            // size set above does not linger.
            frame.reset();
            Clear();
            throw;
        }
        images_.Add(std::move(frame));
    }
    Changed();
}

int TGIFImage::Add(std::unique_ptr<TGIFSubImage> frame) {
    // Only a frame made for this picture is accepted; null or a frame of another picture throws.
    if (!frame || frame->Image() != this) throw GIFException(kMsgNotSupported);
    const int index = images_.Add(std::move(frame));
    FreeBitmap();
    Changed();
    return index;
}

int TGIFImage::Add(const TPersistent& source) {
    // Returns the index of the last frame added. A GIF source with no frames returns -1, yet still
    // frees the cache and signals a change.
    int last = -1;
    if (const auto* gif = dynamic_cast<const TGIFImage*>(&source)) {
        for (int i = 0; i < gif->images_.Count(); ++i) {
            auto frame = std::make_unique<TGIFSubImage>(this);
            frame->Assign(*gif->images_[i]);
            last = images_.Add(std::move(frame));
        }
    } else if (dynamic_cast<const TGIFSubImage*>(&source) || dynamic_cast<const TGraphic*>(&source)) {
        auto frame = std::make_unique<TGIFSubImage>(this);
        frame->Assign(source);
        last = images_.Add(std::move(frame));
    } else {
        throw GIFException(kMsgNotSupported);
    }
    FreeBitmap();
    Changed();
    return last;
}

void TGIFImage::AssignTo(TPersistent& dest) const {
    // Every target goes through the screen bitmap, or through an empty bitmap when the picture has
    // no frames.
    const TBitmap* screen = ScreenBitmap();
    const TBitmap empty;
    if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
        bitmap->Assign(screen ? *screen : empty);
        return;
    }
    try {
        dest.Assign(screen ? *screen : empty);
    } catch (const EConvertError&) {
        TGraphic::AssignTo(dest);
    }
}

// ---- drawing ----

bool TGIFImage::DitherApplies() const {
    // doDither is required; with doAutoDither set as well, dithering applies only on a palette
    // display.
    return (drawOptions_ & doDither) != 0 && ((drawOptions_ & doAutoDither) == 0 || GIFPaletteDisplay());
}

TColor TGIFImage::BackgroundColor() const {
    TColor color;
    // With no paint colour set, the header's background entry is used, or the window colour when
    // there is no global table.
    if (paintBackgroundColor_ == clNone) {
        auto& header = const_cast<TGIFHeader&>(header_);  // an index out of range warns
        color = header.ColorMap().Empty() ? WindowColor() : static_cast<TColor>(GIFColorValue(header.BackgroundColor()));
    } else {
        color = ColorAsRGB(paintBackgroundColor_);
    }
    if (DitherApplies()) {
        TNetscapeColorLookup lookup;
        int r, g, b;
        // TColor keeps red in its low byte here, so the channels are split from low to high. They
        // are put back the same way after snapping to the web-safe lookup.
        lookup.Lookup(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, r, g, b);
        color = r | (g << 8) | (b << 16);
    }
    return color;
}

const TBitmap* TGIFImage::ScreenBitmap() const {
    std::lock_guard guard(cacheLock_);
    // Built from the first frame only, and cached until something frees it; an empty picture has
    // no screen bitmap.
    if (Empty()) return nullptr;
    if (bitmap_) return bitmap_.get();
    TGIFSubImage& first = *images_[0];
    auto bitmap = std::make_unique<TBitmap>();
    // A frame covering the whole screen without transparency is rendered straight into the cache,
    // so the frame keeps no render of its own.
    if (first.Left() == 0 && first.Top() == 0 && first.Width() == Width() && first.Height() == Height() &&
        !first.Transparent()) {
        // The frame is the whole screen: rendered straight into it, with no copy kept by the frame.
        RenderGIFFrameInto(first, DitherApplies(), *bitmap);
    } else {
        const TGIFFrameBitmap& render = GIFFrameBitmap(first);
        bitmap->SetSize(Width(), Height());
        bitmap->SetPalette(render.Bitmap.Palette());
        bitmap->SetPixelFormat(pf24bit);
        if (!bitmap->Empty()) {
            // Uncovered area is opaque black for an opaque frame, and the background colour for a
            // transparent one.
            uint32_t fill = 0xFF000000u;
            if (first.Transparent()) {
                const TColor bg = BackgroundColor();
                // Reorders the TColor, whose red is in the low byte, into a 0xFFRRGGBB pixel: the
                // background 0x0000FF (red) gives 0xFFFF0000.
                fill |= (uint32_t(bg & 0xFF) << 16) | (uint32_t(bg) & 0xFF00) | ((uint32_t(bg) >> 16) & 0xFF);
            }
            std::fill(bitmap->Bits(), bitmap->Bits() + static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), fill);
            DrawGIFFrame(first, *bitmap, first.Left(), first.Top(), true);
        }
    }
    bitmap_ = std::move(bitmap);
    return bitmap_.get();
}

TGIFPalette TGIFImage::Palette() const {
    std::lock_guard guard(cacheLock_);
    // A call made from inside this same picture's palette building on this thread throws instead
    // of going on. The reset below clears the marker on every exit.
    if (paletteBuilder == this) throw GIFException(kMsgNoColorTable);
    paletteBuilder = this;
    const ScopeExit reset([] { paletteBuilder = nullptr; });
    // Sources are tried in order: the cached bitmap's palette, the stored palette, the web-safe
    // palette when dithering, the global table, then the first frame's active table. The web-safe
    // palette and the global table are stored for later calls; the first frame's table is not.
    if (bitmap_ && !bitmap_->Palette().empty()) {
        TGIFPalette palette;
        for (uint32_t p : bitmap_->Palette())
            palette.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
        return palette;
    }
    if (!storedPalette_.empty()) return storedPalette_;
    if (DitherApplies()) return storedPalette_ = WebSafePalette();
    if (!header_.ColorMap().Empty()) return storedPalette_ = header_.ColorMap().Colors();
    if (!Empty()) return images_[0]->ActiveColorMap().Colors();
    return {};
}

void TGIFImage::SetPalette(const TGIFPalette& palette) {
    std::unique_lock guard(cacheLock_);
    // An unchanged palette does nothing. A new one is stored even when no bitmap is cached, and in
    // that case no change is signalled.
    if (palette == storedPalette_) return;
    storedPalette_ = palette;
    if (!bitmap_) return;
    std::vector<uint32_t> asBitmap;
    for (const TGIFColor& c : palette) asBitmap.push_back((uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
    // A cached bitmap already rendered through this palette is kept.
    if (bitmap_->Palette() == asBitmap) return;
    bitmap_.reset();
    animatedBitmap_ = false;
    // The lock is released before SetPaletteModified and Changed, so those calls run without
    // holding the cache lock.
    guard.unlock();
    SetPaletteModified(true);
    Changed();
}

}  // namespace mosaro
