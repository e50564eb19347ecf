// The block model of a GIF file: items that read and write themselves, the lists that own them,
// the header (logical screen and global colour table), the frames and the trailer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "classlib/Persistent.h"
#include "classlib/Streams.h"
#include "gif/GifColorMap.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFImage;
class TGIFSubImage;
class TGIFGraphicControlExtension;

// One block of the file, owned by a list or by the picture.
class TGIFItem : public TPersistent {
public:
    explicit TGIFItem(TGIFImage* image) : image_(image) {}
    std::string ClassName() const override { return "TGIFItem"; }

    virtual TGIFVersion RequiredVersion() const { return vr87a; }
    // Forwards to the owning picture with this block as sender.
    virtual void Warning(TGIFSeverity severity, const char* message);
    virtual void SaveToStream(TStream& stream) {}
    virtual void LoadFromStream(TStream& stream) {}
    void SaveToFile(const std::filesystem::path& fileName);
    void LoadFromFile(const std::filesystem::path& fileName);

    TGIFImage* Image() const { return image_; }

protected:
    TGIFImage* image_;
};

// An owning list of blocks.
class TGIFList : public TPersistent {
public:
    explicit TGIFList(TGIFImage* image) : image_(image) {}
    ~TGIFList() override { Clear(); }
    TGIFList(const TGIFList&) = delete;
    TGIFList& operator=(const TGIFList&) = delete;
    std::string ClassName() const override { return "TGIFList"; }

    virtual void Warning(TGIFSeverity severity, const char* message);
    TGIFImage* Image() const { return image_; }
    virtual void SaveToStream(TStream& stream);
    virtual void LoadFromStream(TStream& stream, TGIFItem* parent) {}

    int Count() const { return static_cast<int>(items_.size()); }
    TGIFItem* Items(int index) const;
    // Takes ownership; an item already in the list is not added twice and keeps its index.
    int Add(std::unique_ptr<TGIFItem> item);
    // Frees the items from the front until the list is empty.
    void Clear();
    void Delete(int index);
    int IndexOf(const TGIFItem* item) const;
    // Takes an item out without freeing it (nothing when it is not in the list).
    std::unique_ptr<TGIFItem> Remove(const TGIFItem* item);

protected:
    TGIFImage* image_;
    std::vector<std::unique_ptr<TGIFItem>> items_;
};

// The frames of a picture.
class TGIFImageList : public TGIFList {
public:
    using TGIFList::TGIFList;
    std::string ClassName() const override { return "TGIFImageList"; }
    TGIFSubImage* Frames(int index) const;
    TGIFSubImage* operator[](int index) const { return Frames(index); }
    // Reads every frame up to the trailer, which is left for the trailer to read.
    void LoadFromStream(TStream& stream, TGIFItem* parent) override;
};

class TGIFExtension;

// The extension blocks in front of one frame.
class TGIFExtensionList : public TGIFList {
public:
    TGIFExtensionList(TGIFImage* image, TGIFSubImage& frame) : TGIFList(image), frame_(frame) {}
    std::string ClassName() const override { return "TGIFExtensionList"; }
    TGIFExtension* Extensions(int index) const;
    TGIFSubImage& Frame() const { return frame_; }
    // Reads the extensions up to the frame's image descriptor (or the trailer).
    void LoadFromStream(TStream& stream, TGIFItem* parent) override;

private:
    TGIFSubImage& frame_;
};

// Header: signature, logical screen descriptor (kept as stored) and global colour table.
class TGIFHeader : public TGIFItem {
public:
    explicit TGIFHeader(TGIFImage* image) : TGIFItem(image), colorMap_(*this) {}
    std::string ClassName() const override { return "TGIFHeader"; }

    TGIFVersion RequiredVersion() const override;
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
    // Another header (map and descriptor) or a colour map (descriptor zeroed, map copied).
    void Assign(const TPersistent& source) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { width_ = static_cast<uint16_t>(width); }
    void SetHeight(int height) { height_ = static_cast<uint16_t>(height); }
    uint8_t Packed() const { return packed_; }
    uint8_t BackgroundColorIndex() const { return background_; }
    void SetBackgroundColorIndex(uint8_t index) { background_ = index; }
    uint8_t AspectRatio() const { return aspect_; }
    void SetAspectRatio(uint8_t ratio) { aspect_ = ratio; }
    TGIFColor BackgroundColor() { return colorMap_.Color(background_); }
    TGIFGlobalColorMap& ColorMap() { return colorMap_; }
    const TGIFGlobalColorMap& ColorMap() const { return colorMap_; }
    // Recomputes the packed fields from the global colour map.
    void Prepare();
    // Zeroes the descriptor and empties the map.
    void Clear();

private:
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint8_t packed_ = 0;
    uint8_t background_ = 0;
    uint8_t aspect_ = 0;
    TGIFGlobalColorMap colorMap_;
};

// What a platform builds from a frame to draw it (bitmap, mask, palette). The portable codec only
// holds it and drops it whenever the frame's size or colours change.
class TGIFFrameRender {
public:
    virtual ~TGIFFrameRender() = default;
};

// One frame: its extensions, image descriptor, local colour table and pixel indices.
class TGIFSubImage : public TGIFItem {
public:
    explicit TGIFSubImage(TGIFImage* image);
    ~TGIFSubImage() override;
    std::string ClassName() const override { return "TGIFSubImage"; }

    TGIFVersion RequiredVersion() const override;
    // Writes the extensions, then (unless empty) descriptor, local colour table and pixels.
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
    // Another frame (descriptor, transparency, pixels, its active colour table as the local one,
    // extensions), a TBitmap or any other TGraphic (see gif/GifFrameBitmap.h).
    void Assign(const TPersistent& source) override;

    // Bounds by index: 1 left, 2 top, 3 width, 4 height.
    int Bounds(int index) const;
    void SetBoundsValue(int index, int value);
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Packed fields: 0x80 local colour table, 0x40 interlaced, 0x20 sorted, 0x07 table size.
    uint8_t Packed() const { return packed_; }
    bool Interlaced() const { return (packed_ & 0x40) != 0; }
    void SetInterlaced(bool interlaced);

    TGIFLocalColorMap& ColorMap() { return colorMap_; }
    const TGIFLocalColorMap& ColorMap() const { return colorMap_; }
    // The local table when it has entries, else the global one when that has entries, else the
    // (empty) local table.
    TGIFColorMap& ActiveColorMap();
    int BitsPerPixel();

    TGIFExtensionList& Extensions() { return extensions_; }
    const TGIFExtensionList& Extensions() const { return extensions_; }
    TGIFGraphicControlExtension* GraphicControlExtension() const { return gce_; }
    bool Transparent() const { return transparent_; }
    int TransparentColorIndex() const;

    // No pixel data, or a width or height of 0.
    bool Empty() const { return data_.empty() || width_ == 0 || height_ == 0; }
    // The pixels, allocated (and cleared) on first use; GIFException "Image is empty" when the
    // frame has no area.
    uint8_t* Data();
    std::span<const uint8_t> PixelData() const { return data_; }
    uint64_t DataSize() const { return data_.size(); }
    uint8_t Pixel(int x, int y);
    void SetPixel(int x, int y, uint8_t value);
    uint8_t* Scanline(int y);

    // Removes extensions, colours, pixels and bounds.
    void Clear();

    TGIFFrameRender* Render() const { return render_.get(); }
    void SetRender(std::unique_ptr<TGIFFrameRender> render) { render_ = std::move(render); }
    void FreeRender() { render_.reset(); }
    bool NeedMask() const { return needMask_; }
    void SetNeedMask(bool need) { needMask_ = need; }

    // Allocates width x height pixels cleared to the transparent index (or 0), within the picture's
    // pixel budget.
    void AllocateData();
    void FreeData();

private:
    friend class TGIFGraphicControlExtension;

    void ReadDescriptor(TStream& stream);

    std::unique_ptr<TGIFFrameRender> render_;
    bool needMask_ = true;
    std::vector<uint8_t> data_;
    TGIFLocalColorMap colorMap_;
    uint16_t left_ = 0;
    uint16_t top_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint8_t packed_ = 0;
    bool transparent_ = false;
    TGIFGraphicControlExtension* gce_ = nullptr;
    TGIFExtensionList extensions_;
};

// The ';' that ends the file.
class TGIFTrailer : public TGIFItem {
public:
    using TGIFItem::TGIFItem;
    std::string ClassName() const override { return "TGIFTrailer"; }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
};

}  // namespace mosaro
