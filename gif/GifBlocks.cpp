/*
 * Implements the GIF block objects: owning lists of items, the readers of the frame and extension
 * sequences, the logical screen header, the colour-map owners, the frame with its pixel buffer,
 * and the trailer. The list readers dispatch on GIF's introducer bytes: 0x21 for an extension,
 * 0x2C for an image descriptor and 0x3B for the trailer. Each reader leaves the stream on the byte
 * that ended its sequence, for the next reader to take. A frame loads its extensions, then its
 * descriptor, its optional local colour table and its LZW data; saving writes them back in the
 * same order. Pixel memory is reserved with and released to the owning image, and warnings go to
 * that image when there is one.
 */
#include "gif/GifBlocks.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "classlib/Lists.h"

#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "gif/GifLzw.h"
#include "gif/GifStreams.h"

namespace mosaro {

// ---- TGIFItem ----

void TGIFItem::Warning(TGIFSeverity severity, const char* message) {
    // Without an owning image the warning is dropped.
    if (image_) image_->Warning(this, severity, message);
}

void TGIFItem::SaveToFile(const std::filesystem::path& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TGIFItem::LoadFromFile(const std::filesystem::path& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

// ---- TGIFList ----

void TGIFList::Warning(TGIFSeverity severity, const char* message) {
    if (image_) image_->Warning(this, severity, message);
}

void TGIFList::SaveToStream(TStream& stream) {
    for (const auto& item : items_) item->SaveToStream(stream);
}

// An out-of-range index goes to ListIndexError before the vector is touched.
TGIFItem* TGIFList::Items(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return items_[static_cast<std::size_t>(index)].get();
}

// If the list already owns this pointer, the passed unique_ptr is released instead of destroyed,
// because destroying it would delete the item the list still holds. The existing index is returned
// and the count stays the same.
int TGIFList::Add(std::unique_ptr<TGIFItem> item) {
    const int existing = IndexOf(item.get());
    if (existing >= 0) {
        (void)item.release();  // already owned by this list
        return existing;
    }
    items_.push_back(std::move(item));
    return Count() - 1;
}

// Deleting from the front one at a time runs every item through Delete.
void TGIFList::Clear() {
    while (!items_.empty()) Delete(0);
}

// The item is taken out of the vector before it is destroyed, so the list no longer contains it
// while its destructor runs.
void TGIFList::Delete(int index) {
    if (index < 0 || index >= Count()) ListIndexError(index);
    auto item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    item.reset();
}

// Matches by pointer identity with a linear scan; -1 when absent.
int TGIFList::IndexOf(const TGIFItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

// Hands ownership back to the caller without destroying the item; nullptr if the list does not
// hold it.
std::unique_ptr<TGIFItem> TGIFList::Remove(const TGIFItem* item) {
    const int i = IndexOf(item);
    if (i < 0) return nullptr;
    auto taken = std::move(items_[static_cast<std::size_t>(i)]);
    items_.erase(items_.begin() + i);
    return taken;
}

// ---- TGIFImageList ----

TGIFSubImage* TGIFImageList::Frames(int index) const { return static_cast<TGIFSubImage*>(Items(index)); }

namespace {

// Skips 0 bytes; returns the next other byte, or -1 at the end of the stream.
int SkipZeros(TStream& stream) {
    // For the bytes 00 00 2C it returns 0x2C and leaves the stream just past it.
    uint8_t b = 0;
    while (stream.Read(&b, 1) == 1)
        if (b != 0) return b;
    return -1;
}

// Gives 0 for a stream of zero or negative size instead of dividing by it.
int PercentOf(TStream& stream) {
    const int64_t size = stream.Size();
    return size > 0 ? static_cast<int>(stream.Position() * 100 / size) : 0;
}

}  // namespace

// Each round steps back one byte so the frame reader sees the introducer that SkipZeros consumed.
// On an unknown byte the loop stops with the stream already on that byte. On the trailer the final
// seek puts 0x3B back for the trailer reader. End of stream returns with no seek.
void TGIFImageList::LoadFromStream(TStream& stream, TGIFItem*) {
    int b = SkipZeros(stream);
    if (b < 0) return;
    bool seekBack = true;
    while (b != 0x3B) {
        stream.Seek(-1, TSeekOrigin::soCurrent);
        if (b != 0x21 && b != 0x2C) {
            Warning(svWarning, kMsgUnknownBlock);
            seekBack = false;  // the trailer reads the unknown byte
            break;
        }
        // The frame joins the list before it loads, so the list owns it even if loading throws.
        // The raw pointer stays valid because the list holds it.
        auto owned = std::make_unique<TGIFSubImage>(image_);
        TGIFSubImage* frame = owned.get();
        Add(std::move(owned));
        frame->LoadFromStream(stream);
        if (image_ && image_->HasProgress())
            image_->Progress(image_, TProgressStage::psRunning, PercentOf(stream), kMsgLoading);
        // A frame with neither pixels nor extensions is discarded.
        if (frame->Empty() && frame->Extensions().Count() == 0) Delete(IndexOf(frame));
        b = SkipZeros(stream);
        if (b < 0) return;
    }
    if (seekBack) stream.Seek(-1, TSeekOrigin::soCurrent);
}

// ---- TGIFExtensionList ----

TGIFExtension* TGIFExtensionList::Extensions(int index) const { return static_cast<TGIFExtension*>(Items(index)); }

// Reads extensions until an image descriptor or trailer byte. Any byte other than 0x21 ends the
// list with a warning.
void TGIFExtensionList::LoadFromStream(TStream& stream, TGIFItem*) {
    uint8_t b = 0;
    bool got = stream.Read(&b, 1) == 1;
    while (got && b != 0x2C && b != 0x3B) {
        if (b != 0x21) {
            Warning(svWarning, kMsgInvalidIntroducer);
            break;
        }
        // No matching extension class is a hard error rather than a warning.
        const TGIFExtensionClass* cls = FindExtensionClass(stream);
        if (!cls) GIFError(kMsgUnknownExtension);
        // The stream goes back one byte after the lookup, so the extension's own reader starts
        // from there.
        stream.Seek(-1, TSeekOrigin::soCurrent);
        auto ext = cls->Create(frame_);
        TGIFExtension* raw = ext.get();
        Add(std::move(ext));
        raw->LoadFromStream(stream);
        got = stream.Read(&b, 1) == 1;
    }
    // Puts back the byte that stopped the loop, so the frame reader sees its descriptor or the
    // trailer.
    stream.Seek(-1, TSeekOrigin::soCurrent);
}

// ---- TGIFHeader ----

TGIFVersion TGIFHeader::RequiredVersion() const {
    // A sorted global table or a nonzero aspect byte needs the 89a signature.
    return colorMap_.Sorted() || aspect_ != 0 ? vr89a : vr87a;
}

// Builds the packed screen byte: bit 7 marks a global table, bit 3 a sorted one, bits 4-6 and bits
// 0-2 both hold bits - 1. An unsorted 8-bit table gives 0x80 | 0x70 | 0x07 = 0xF7. An empty table
// leaves bit 7 clear.
void TGIFHeader::Prepare() {
    const int bits = colorMap_.BitsPerPixel();
    uint8_t packed = 0;
    if (!colorMap_.Empty()) packed = colorMap_.Sorted() ? 0x88 : 0x80;
    packed |= static_cast<uint8_t>(((bits - 1) << 4) & 0x70);
    packed |= static_cast<uint8_t>((bits - 1) & 0x07);
    packed_ = packed;
}

void TGIFHeader::Clear() {
    width_ = height_ = 0;
    packed_ = background_ = aspect_ = 0;
    colorMap_.Clear();
}

// The signature follows the image's version, 87a when there is no image; an unknown version raises
// before anything is written. Width and height are little-endian.
void TGIFHeader::SaveToStream(TStream& stream) {
    const TGIFVersion version = image_ ? image_->Version() : vr87a;
    if (version == vrUnknown) GIFError(kMsgUnsupportedVersion);
    stream.WriteBuffer(version == vr89a ? "GIF89a" : "GIF87a", 6);
    Prepare();
    const uint8_t lsd[7] = {static_cast<uint8_t>(width_), static_cast<uint8_t>(width_ >> 8),
                            static_cast<uint8_t>(height_), static_cast<uint8_t>(height_ >> 8),
                            packed_, background_, aspect_};
    stream.WriteBuffer(lsd, 7);
    // The table is written only when Prepare set bit 7, that is, only when the map is not empty.
    if (packed_ & 0x80) colorMap_.SaveToStream(stream);
}

// Only the first three letters are compared, case-insensitively; the version letters are not
// checked. If they fail, six bytes are read again starting four bytes past where the header began.
void TGIFHeader::LoadFromStream(TStream& stream) {
    const int64_t start = stream.Position();
    uint8_t signature[6];
    GIFReadCheck(stream, signature, 6);
    auto isGif = [&] {
        return std::toupper(signature[0]) == 'G' && std::toupper(signature[1]) == 'I' &&
               std::toupper(signature[2]) == 'F';
    };
    if (!isGif()) {
        stream.SetPosition(start + 4);
        GIFReadCheck(stream, signature, 6);
        if (!isGif()) GIFError(kMsgInvalidSignature);
    }
    uint8_t lsd[7];
    GIFReadCheck(stream, lsd, 7);
    width_ = static_cast<uint16_t>(lsd[0] | (lsd[1] << 8));
    height_ = static_cast<uint16_t>(lsd[2] | (lsd[3] << 8));
    packed_ = lsd[4];
    background_ = lsd[5];
    aspect_ = lsd[6];
    // The screen's pixel cap is checked before any colour table is read.
    if (uint64_t{width_} * height_ > kGIFMaxPixels) GIFError(kMsgImageTooLarge);
    if (packed_ & 0x80) {
        // The table size is 2 to the power (low three bits + 1): 0xF7 gives 2 << 7 = 256 entries.
        const int n = 2 << (packed_ & 7);
        if (n < 2 || n > 256) GIFError(kMsgBadScreenColors);
        colorMap_.LoadFromStream(stream, n);
        colorMap_.SetSorted((packed_ & 0x08) != 0);
    } else {
        colorMap_.Clear();
    }
}

// Copying a header takes everything, and self-assignment does nothing. Assigning a bare colour map
// zeroes the screen size and flags and takes the map. Any other source goes to the base class.
void TGIFHeader::Assign(const TPersistent& source) {
    const auto copy = [this](const TGIFHeader& header) {
        if (&header == this) return;
        colorMap_.Assign(header.colorMap_);
        width_ = header.width_;
        height_ = header.height_;
        packed_ = header.packed_;
        background_ = header.background_;
        aspect_ = header.aspect_;
    };
    const auto fromColorMap = [this](const TGIFColorMap& map) {
        width_ = height_ = 0;
        packed_ = background_ = aspect_ = 0;
        colorMap_.Assign(map);
    };
    if (!AssignAs<TGIFHeader>(source, copy) && !AssignAs<TGIFColorMap>(source, fromColorMap)) TGIFItem::Assign(source);
}

// ---- colour map owners ----

namespace {

// Counts the entries one frame's pixels and transparent index name.
void CountFrameUse(const TGIFSubImage& frame, std::array<uint32_t, TGIFColorMap::kMaxColors>& counts) {
    // Each pixel counts once for its index, and a transparent frame counts its transparent index
    // once more, so an entry used only for transparency still shows as used.
    for (uint8_t p : frame.PixelData()) ++counts[p];
    if (frame.Transparent()) ++counts[static_cast<uint8_t>(frame.TransparentColorIndex())];
}

// Renumbers one frame's pixels and transparent index after its colour table was reordered.
void RenumberFrame(TGIFSubImage& frame, const std::array<uint8_t, TGIFColorMap::kMaxColors>& map) {
    // Data() is called only when pixels exist, because on an empty buffer it would allocate or
    // raise. The graphic control block's transparent index is remapped with the same table as the
    // pixels.
    if (!frame.PixelData().empty()) {
        uint8_t* p = frame.Data();
        for (uint64_t k = 0; k < frame.DataSize(); ++k) p[k] = map[p[k]];
    }
    if (auto* gce = frame.GraphicControlExtension())
        gce->SetTransparentColorIndex(map[static_cast<uint8_t>(gce->TransparentColorIndex())]);
}

}  // namespace

void TGIFGlobalColorMap::Warning(TGIFSeverity severity, const char* message) { header_.Warning(severity, message); }

// Counts only frames without a local table, since only those index into the global one.
void TGIFGlobalColorMap::CountUse(std::array<uint32_t, kMaxColors>& counts) const {
    TGIFImage* image = header_.Image();
    if (!image) return;
    for (int i = 0; i < image->Images().Count(); ++i) {
        const TGIFSubImage* frame = image->Images()[i];
        if (frame->ColorMap().Empty()) CountFrameUse(*frame, counts);
    }
    // The logical screen's background names an entry too.
    ++counts[header_.BackgroundColorIndex()];
}

// Renumbers the same subset of frames as CountUse, and the background index, so counts and
// renumbering cover the same indices.
void TGIFGlobalColorMap::RenumberPixels(const std::array<uint8_t, kMaxColors>& map) {
    TGIFImage* image = header_.Image();
    if (!image) return;
    for (int i = 0; i < image->Images().Count(); ++i) {
        TGIFSubImage* frame = image->Images()[i];
        if (frame->ColorMap().Empty()) RenumberFrame(*frame, map);
    }
    header_.SetBackgroundColorIndex(map[header_.BackgroundColorIndex()]);
}

// With no frames, the global table is left in its order.
void TGIFGlobalColorMap::SortByUse() {
    const TGIFImage* image = header_.Image();
    if (image && image->Images().Count() > 0) TGIFColorMap::SortByUse();
}

void TGIFGlobalColorMap::Changed() {
    if (TGIFImage* image = header_.Image()) image->GlobalColorsChanged();
}

void TGIFLocalColorMap::Warning(TGIFSeverity severity, const char* message) { frame_.Warning(severity, message); }

void TGIFLocalColorMap::CountUse(std::array<uint32_t, kMaxColors>& counts) const { CountFrameUse(frame_, counts); }

void TGIFLocalColorMap::RenumberPixels(const std::array<uint8_t, kMaxColors>& map) { RenumberFrame(frame_, map); }

// The frame's cached rendering is dropped because it was drawn with the old colours.
void TGIFLocalColorMap::Changed() { frame_.FreeRender(); }

// ---- TGIFSubImage ----

TGIFSubImage::TGIFSubImage(TGIFImage* image) : TGIFItem(image), colorMap_(*this), extensions_(image, *this) {}

// Extensions go first, then the pixels, whose release is reported to the image.
TGIFSubImage::~TGIFSubImage() {
    extensions_.Clear();
    FreeData();
}

// Any extension at all needs the 89a signature.
TGIFVersion TGIFSubImage::RequiredVersion() const {
    return colorMap_.Sorted() || extensions_.Count() > 0 ? vr89a : vr87a;
}

// The index is 1-based: 1 left, 2 top, 3 width, 4 height; anything else gives 0.
int TGIFSubImage::Bounds(int index) const {
    switch (index) {
        case 1: return left_;
        case 2: return top_;
        case 3: return width_;
        case 4: return height_;
        default: return 0;
    }
}

// For index 3 and value 10 this calls SetBounds(left, top, 10, height). Any other index re-applies
// the current bounds, with all their checks.
void TGIFSubImage::SetBoundsValue(int index, int value) {
    int b[4] = {left_, top_, width_, height_};
    if (index >= 1 && index <= 4) b[index - 1] = value;
    SetBounds(b[0], b[1], b[2], b[3]);
}

// Every check runs before any field changes, so a rejected call leaves the frame as it was. The
// image-level check uses the screen size as it would be once grown to hold the frame.
void TGIFSubImage::SetBounds(int left, int top, int width, int height) {
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > 65535 || top + height > 65535)
        GIFError(kMsgInvalidImageSize);
    if (uint64_t(width) * uint64_t(height) > kGIFMaxPixels) GIFError(kMsgImageTooLarge);
    if (image_) {
        const int w = std::max(image_->Width(), left + width);
        const int h = std::max(image_->Height(), top + height);
        if (uint64_t(w) * uint64_t(h) > kGIFMaxPixels) GIFError(kMsgImageTooLarge);
    }
    // Moving a frame keeps its pixels. Only a size change drops the render and pixels and
    // allocates a fresh buffer.
    const bool resized = width != width_ || height != height_;
    left_ = static_cast<uint16_t>(left);
    top_ = static_cast<uint16_t>(top);
    if (resized) {
        FreeRender();
        needMask_ = true;
        FreeData();
        width_ = static_cast<uint16_t>(width);
        height_ = static_cast<uint16_t>(height);
        if (width_ > 0 && height_ > 0) AllocateData();
    }
    if (!image_) return;
    TGIFHeader& header = image_->Header();
    bool grown = false;
    // The screen grows to fit the frame. The too-small warnings are given only when the screen
    // already had a size. On a 0 x 0 screen, a 10 x 10 frame at the origin sets it to 10 x 10 with
    // only the exceeds-screen warning.
    if (header.Width() < left + width) {
        if (header.Width() > 0) Warning(svWarning, kMsgWidthTooSmall);
        header.SetWidth(left + width);
        grown = true;
    }
    if (header.Height() < top + height) {
        if (header.Height() > 0) Warning(svWarning, kMsgHeightTooSmall);
        header.SetHeight(top + height);
        grown = true;
    }
    if (grown) Warning(svWarning, kMsgExceedsScreen);
}

void TGIFSubImage::SetInterlaced(bool interlaced) {
    // Bit 6 of the descriptor's packed byte is the interlace flag.
    packed_ = interlaced ? (packed_ | 0x40) : (packed_ & ~0x40);
}

// The local table if it has entries, else the global one if it has entries, else the empty local
// table.
TGIFColorMap& TGIFSubImage::ActiveColorMap() {
    if (!colorMap_.Empty()) return colorMap_;
    if (image_ && !image_->Header().ColorMap().Empty()) return image_->Header().ColorMap();
    return colorMap_;
}

int TGIFSubImage::BitsPerPixel() { return ActiveColorMap().BitsPerPixel(); }

int TGIFSubImage::TransparentColorIndex() const { return gce_ ? gce_->TransparentColorIndex() : 0; }

// The old buffer is freed before the new one is reserved, so the image's pixel total never counts
// both. If allocation fails, the reservation is undone and a GIF error is raised. A transparent
// frame starts filled with its transparent index, others with 0.
void TGIFSubImage::AllocateData() {
    const uint64_t count = uint64_t{width_} * height_;
    if (count > kGIFMaxPixels) GIFError(kMsgImageTooLarge);
    FreeData();
    if (count == 0) return;
    if (image_) image_->ReservePixels(count);
    try {
        data_.assign(static_cast<std::size_t>(count),
                     static_cast<uint8_t>(transparent_ ? TransparentColorIndex() : 0));
    } catch (const std::bad_alloc&) {
        if (image_) image_->ReleasePixels(count);
        GIFError(kMsgImageTooLarge);
    }
}

void TGIFSubImage::FreeData() {
    if (data_.empty()) return;
    if (image_) image_->ReleasePixels(data_.size());
    data_.clear();
    // clear() alone would keep the capacity; shrink_to_fit lets the memory go.
    data_.shrink_to_fit();
}

// Allocates on first use. A frame whose width or height is 0 still has no buffer afterwards and
// raises.
uint8_t* TGIFSubImage::Data() {
    if (data_.empty()) {
        AllocateData();
        if (data_.empty()) GIFError(kMsgImageEmpty);
    }
    return data_.data();
}

// Rows are width_ bytes apart: row 2 of a 5-wide frame starts at offset 10.
uint8_t* TGIFSubImage::Scanline(int y) {
    if (y < 0 || y >= height_) GIFError(kMsgInvalidPixel);
    return Data() + static_cast<std::size_t>(y) * width_;
}

// x is checked here; y is checked in Scanline.
uint8_t TGIFSubImage::Pixel(int x, int y) {
    if (x < 0 || x >= width_) GIFError(kMsgInvalidPixel);
    return Scanline(y)[x];
}

void TGIFSubImage::SetPixel(int x, int y, uint8_t value) {
    if (x < 0 || x >= width_) GIFError(kMsgInvalidPixel);
    Scanline(y)[x] = value;
    FreeRender();
}

void TGIFSubImage::Clear() {
    extensions_.Clear();
    colorMap_.Clear();
    FreeData();
    left_ = top_ = width_ = height_ = 0;
    packed_ = 0;
    transparent_ = false;
    gce_ = nullptr;
    FreeRender();
    needMask_ = true;
}

// Width and height are read into 32-bit values, so left + width cannot wrap. A frame at left 65000
// with width 1000 is cut to width 535. A zero width or height takes the screen's size instead. No
// pixel buffer is allocated here.
void TGIFSubImage::ReadDescriptor(TStream& stream) {
    uint8_t d[10];
    GIFReadCheck(stream, d, 10);
    if (d[0] != 0x2C) GIFError(kMsgInvalidData);
    left_ = static_cast<uint16_t>(d[1] | (d[2] << 8));
    top_ = static_cast<uint16_t>(d[3] | (d[4] << 8));
    uint32_t width = static_cast<uint32_t>(d[5] | (d[6] << 8));
    uint32_t height = static_cast<uint32_t>(d[7] | (d[8] << 8));
    packed_ = d[9];
    // A frame reaching beyond the largest GIF coordinate keeps the part that fits.
    if (left_ + width > 65535 || top_ + height > 65535) {
        Warning(svWarning, kMsgInvalidImageSize);
        width = std::min<uint32_t>(width, 65535u - left_);
        height = std::min<uint32_t>(height, 65535u - top_);
    }
    if (width == 0 || height == 0) {
        width = image_ ? static_cast<uint32_t>(image_->Width()) : 0;
        height = image_ ? static_cast<uint32_t>(image_->Height()) : 0;
        Warning(svWarning, kMsgExceedsScreen);
    }
    if (uint64_t{width} * height > kGIFMaxPixels) GIFError(kMsgImageTooLarge);
    width_ = static_cast<uint16_t>(width);
    height_ = static_cast<uint16_t>(height);
}

// After the extensions, the next byte is only peeked. A trailer or a zero there makes this a frame
// of extensions only.
void TGIFSubImage::LoadFromStream(TStream& stream) {
    Clear();
    extensions_.LoadFromStream(stream, this);
    uint8_t b = 0;
    if (stream.Read(&b, 1) != 1) return;
    stream.Seek(-1, TSeekOrigin::soCurrent);
    if (b == 0x3B || b == 0) return;  // extensions only
    ReadDescriptor(stream);
    if (packed_ & 0x80) {
        const int n = 2 << (packed_ & 7);
        if (n < 2 || n > 256) GIFError(kMsgBadImageColors);
        colorMap_.LoadFromStream(stream, n);
        // For a local table the sorted flag is bit 5, not bit 3 as in the screen header.
        colorMap_.SetSorted((packed_ & 0x20) != 0);
    }
    // The transparent index is checked against the colour table the frame ends up using.
    if (transparent_ && gce_) gce_->SetTransparentColorIndex(gce_->TransparentColorIndex());
    GIFDecompress(*this, stream);
    // Width and height are already set, so SetBounds keeps the decoded pixels. It only re-checks
    // the bounds and grows the screen if needed.
    if (!Empty()) SetBounds(left_, top_, width_, height_);
}

// Extensions are always written, and a frame without pixels writes nothing more.
void TGIFSubImage::SaveToStream(TStream& stream) {
    extensions_.SaveToStream(stream);
    if (Empty()) return;
    if (!colorMap_.Empty()) {
        uint8_t packed = 0x80;
        if (colorMap_.Sorted()) packed |= 0x20;
        packed |= static_cast<uint8_t>((colorMap_.BitsPerPixel() - 1) & 0x07);
        packed_ = packed;
    } else {
        // Without a local table, only the interlace bit (0x40) and bits 0x18 are kept; the table
        // flags and size bits are cleared.
        packed_ &= 0x40 | 0x18;
    }
    const uint8_t d[10] = {0x2C,
                           static_cast<uint8_t>(left_), static_cast<uint8_t>(left_ >> 8),
                           static_cast<uint8_t>(top_), static_cast<uint8_t>(top_ >> 8),
                           static_cast<uint8_t>(width_), static_cast<uint8_t>(width_ >> 8),
                           static_cast<uint8_t>(height_), static_cast<uint8_t>(height_ >> 8),
                           packed_};
    stream.WriteBuffer(d, 10);
    colorMap_.SaveToStream(stream);
    GIFCompress(*this, stream);
}

// ---- TGIFTrailer ----

void TGIFTrailer::SaveToStream(TStream& stream) { GIFWriteByte(stream, 0x3B); }

// An end of stream here is accepted silently; any byte other than 0x3B gives a warning.
void TGIFTrailer::LoadFromStream(TStream& stream) {
    uint8_t b = 0;
    if (stream.Read(&b, 1) == 1 && b != 0x3B) Warning(svWarning, kMsgInvalidTrailer);
}

}  // namespace mosaro
