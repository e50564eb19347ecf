/*
 * Keeps a bitmap as a block of 32-bit pixels, one uint32_t per pixel in rows of width_, taken from
 * a swappable storage layer. Until SetBitmapStorage installs another layer, that block comes
 * zero-filled from the heap. TBitmap tracks its size, a pixel format used only when saving, a
 * palette and a transparent colour. It makes a canvas on demand from DC(), whose drawing calls
 * Changed. Whenever the pixel block is replaced or swapped, the canvas is first detached with
 * SetDC(nullptr) and then given the new DC. Loading and saving go through the BMP codec, and the
 * clipboard through the clipboard platform.
 */
#include "classlib/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "classlib/BmpCodec.h"
#include "classlib/Clipboard.h"

namespace mosaro {

namespace {

class HeapPixels final : public TBitmapPixels {
public:
    // calloc zero-fills the block; a null result throws rather than leaving an empty bitmap.
    explicit HeapPixels(std::size_t count) : bits_(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)))) {
        if (!bits_) throw EOutOfResources("Out of memory for the bitmap");
    }
    ~HeapPixels() override { std::free(bits_); }
    HeapPixels(const HeapPixels&) = delete;
    HeapPixels& operator=(const HeapPixels&) = delete;
    uint32_t* Bits() override { return bits_; }

private:
    uint32_t* bits_;
};

class THeapStorage final : public IBitmapStorage {
public:
    std::unique_ptr<TBitmapPixels> Create(int32_t width, int32_t height) override {
        // Multiplied in size_t; SetSize has already capped the product at kMaxPixels.
        return std::make_unique<HeapPixels>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
};

// Null selects the heap storage.
IBitmapStorage* g_storage = nullptr;

}  // namespace

IBitmapStorage& HeadlessBitmapStorage() {
    static THeapStorage storage;
    return storage;
}

IBitmapStorage& BitmapStorage() { return g_storage ? *g_storage : HeadlessBitmapStorage(); }

IBitmapStorage* SetBitmapStorage(IBitmapStorage* storage) {
    IBitmapStorage* previous = g_storage;
    g_storage = storage;
    return previous;
}

std::unique_ptr<TBitmapPixels> CreateBitmapPixels(int32_t width, int32_t height) {
    return BitmapStorage().Create(width, height);
}

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::Changed() { TGraphic::Changed(); }

void TBitmap::SetSize(int32_t width, int32_t height) {
    // Negative sides clamp to zero: SetSize(-5, 10) gives a 0 x 10 bitmap with no pixels.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the pixels; any other size gets a fresh block and the old contents
    // are dropped.
    if (width == width_ && height == height_) return;
    // Checked before allocating, and in 64 bits so that the product cannot wrap.
    if (width > kMaxSide || height > kMaxSide || static_cast<int64_t>(width) * height > kMaxPixels)
        throw EOutOfResources("Bitmap too large");
    std::unique_ptr<TBitmapPixels> pixels;
    // The new block is made before the old one goes, so a failed allocation leaves the bitmap
    // unchanged.
    if (width > 0 && height > 0) pixels = CreateBitmapPixels(width, height);
    if (canvas_) canvas_->SetDC(nullptr);  // the old DC gets its objects back before it goes
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    if (canvas_) canvas_->SetDC(DC());
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == pixelFormat_) return;
    // Only recorded: the pixels stay 32-bit, and SaveToStream picks its bit depth from this.
    pixelFormat_ = value;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    // clDefault asks for the colour to be taken from the pixels.
    if (transparentColor_ != clDefault) return transparentColor_;
    if (Empty()) return clDefault;
    Flush();
    // Uses the first pixel of the last scan line; e.g. 0x00112233 becomes 0x00332211.
    const uint32_t c = ScanLine(height_ - 1)[0];
    // 0x00RRGGBB -> 0x00BBGGRR
    return static_cast<TColor>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

void TBitmap::SetTransparentColor(TColor value) {
    if (value == transparentColor_) return;
    transparentColor_ = value;
    Changed();
}

uint32_t* TBitmap::ScanLine(int32_t y) {
    if (!pixels_ || y < 0 || y >= height_) return nullptr;
    // Rows lie end to end: with width 100, row 3 starts at Bits() + 300.
    return pixels_->Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

const uint32_t* TBitmap::ScanLine(int32_t y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

void TBitmap::LoadFromStream(TStream& stream) {
    ByteReader reader(stream);
    // ReadBmp throws before anything in this bitmap has changed.
    TBmpImage image = ReadBmp(reader);
    palette_.clear();
    SetSize(image.Width, image.Height);
    std::memcpy(Bits(), image.Pixels.data(), image.Pixels.size() * sizeof(uint32_t));
    // Set directly, so the single Changed below covers both the format and the palette.
    pixelFormat_ = image.Format;
    palette_ = std::move(image.Palette);
    Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
    if (Empty()) return;
    // pf24bit and any format not listed are written at 24 bits per pixel.
    int bpp = 24;
    switch (pixelFormat_) {
        case pf1bit: bpp = 1; break;
        case pf4bit: bpp = 4; break;
        case pf8bit: bpp = 8; break;
        case pf32bit: bpp = 32; break;
        default: bpp = 24; break;
    }
    Flush();
    WriteBmp(stream, width_, height_, Bits(), bpp, palette_);
}

void TBitmap::Assign(const TPersistent& source) {
    const auto copy = [this](const TBitmap& other) {
        // Assigning a bitmap to itself changes nothing.
        if (&other == this) return;
        other.Flush();
        SetSize(other.width_, other.height_);
        if (!Empty())
            std::memcpy(Bits(), other.Bits(), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        pixelFormat_ = other.pixelFormat_;
        handleType_ = other.handleType_;
        transparentColor_ = other.transparentColor_;
        palette_ = other.palette_;
        // The flag is set only when it differs.
        if (Transparent() != other.Transparent()) SetTransparent(other.Transparent());
        Changed();
    };
    // AssignAs returns false for a source that is not a TBitmap, which then goes to
    // TGraphic::Assign.
    if (!AssignAs<TBitmap>(source, copy)) TGraphic::Assign(source);
}

void TBitmap::Swap(TBitmap& other) {
    if (&other == this) return;
    // The DCs get their objects back before their pixels change hands.
    if (canvas_) canvas_->SetDC(nullptr);
    if (other.canvas_) other.canvas_->SetDC(nullptr);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(pixelFormat_, other.pixelFormat_);
    std::swap(handleType_, other.handleType_);
    std::swap(transparentColor_, other.transparentColor_);
    std::swap(palette_, other.palette_);
    // The canvases stay with their bitmaps; each one is then given the DC for its new pixels.
    std::swap(pixels_, other.pixels_);
    if (canvas_) canvas_->SetDC(DC());
    if (other.canvas_) other.canvas_->SetDC(other.DC());
    // The transparent flag is exchanged through the setters rather than by swapping fields.
    const bool transparent = Transparent();
    SetTransparent(other.Transparent());
    other.SetTransparent(transparent);
    Changed();
    other.Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    if (Empty()) return;
    // The transparent colour is passed only for a transparent bitmap.
    GraphicDrawing().DrawBitmap(canvas, *this, rect, Transparent() ? std::optional(TransparentColor()) : std::nullopt);
}

void TBitmap::LoadFromClipboardFormat(unsigned format, void* data, void*) {
    if (format != cfBitmap) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    // With no data handed in, the handle is fetched from the clipboard.
    if (!data) data = Clipboard().GetAsHandle(format);
    // Read into a temporary, so a failed read throws and leaves this bitmap as it was.
    TBitmap read;
    if (!data || !ClipboardPlatform().BitmapFromHandle(data, read)) throw EInvalidGraphic(kUnsupportedClipboardFormat);
    Assign(read);
}

void TBitmap::SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const {
    // Outputs are cleared first, so an empty bitmap yields format 0 and null handles.
    format = 0;
    data = nullptr;
    palette = nullptr;
    if (Empty()) return;
    Flush();
    data = ClipboardPlatform().NewBitmapHandle(*this);
    if (!data) throw EOutOfResources("Out of system resources");
    format = cfBitmap;
}

TCanvas& TBitmap::Canvas() {
    // Made on first use; every drawing change calls Changed.
    if (!canvas_) canvas_ = GraphicDrawing().CreateBitmapCanvas(DC(), [this] { Changed(); });
    return canvas_->Canvas();
}

}  // namespace mosaro
