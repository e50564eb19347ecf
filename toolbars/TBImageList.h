// Image lists of the toolbar framework: images of one size kept as 32-bit ARGB pixels (alpha 0
// is transparent), change links through which items follow a list's changes and its end, and
// TTBCustomImageList, whose companion lists give the images drawn disabled, hot and checked.
// The pixel work (blending an image over what is below, the embossed shape of a disabled image)
// is here too; the Windows side only moves pixels to and from the device.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toolbars/TBItem.h"

namespace mosaro {

// A client's link to an image list: told when the list changes and when it goes away (the link
// is then empty). Width and Height remember the list's image size as the client last saw it.
class TTBImageChangeLink {
public:
    TTBImageChangeLink() = default;
    ~TTBImageChangeLink() { SetList(nullptr); }
    TTBImageChangeLink(const TTBImageChangeLink&) = delete;
    TTBImageChangeLink& operator=(const TTBImageChangeLink&) = delete;

    ITBImageList* List() const { return list_; }
    // Registers with the new list (unregistering from the old one) and remembers its size.
    void SetList(ITBImageList* list);

    std::function<void()> OnChange;
    std::function<void()> OnFree;
    int Width = 0;
    int Height = 0;

private:
    friend class TTBImageList;
    ITBImageList* list_ = nullptr;
};

// A plain list of images of Width x Height.
class TTBImageList : public ITBImageList {
public:
    TTBImageList(int width, int height);
    virtual ~TTBImageList();
    TTBImageList(const TTBImageList&) = delete;
    TTBImageList& operator=(const TTBImageList&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Count() const override { return static_cast<int>(images_.size()); }
    const uint32_t* Pixels(int index) const override;
    void RegisterChanges(TTBImageChangeLink& link) override;
    void UnRegisterChanges(TTBImageChangeLink& link) override;

    // Adds one image (Width x Height pixels, row by row); returns its index.
    int Add(const std::vector<uint32_t>& pixels);
    // Cuts a strip (StripWidth x StripHeight, the height at least the list's) into images side
    // by side; pixels of MaskColor (RGB, alpha ignored) become transparent. Returns the first
    // new index, -1 when the strip holds no whole image.
    int AddMasked(const std::vector<uint32_t>& strip, int stripWidth, int stripHeight, uint32_t maskColor);
    // A new size empties the list.
    void SetSize(int width, int height);
    void Clear();

    // Tells every change link; Begin/EndUpdate gather the changes in between into one.
    void Change();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

protected:
    virtual void Changed() {}
    bool Destroying() const { return destroying_; }

private:
    int width_, height_;
    std::vector<std::vector<uint32_t>> images_;
    std::vector<TTBImageChangeLink*> links_;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
    bool destroying_ = false;
};

// An image list with companion lists for the disabled, hot and checked states, and an optional
// strip bitmap the images are loaded from.
class TTBCustomImageList : public TTBImageList {
public:
    TTBCustomImageList(int width, int height);
    ~TTBCustomImageList() override;

    TTBImageList* DisabledImages() const { return Companion(0); }
    void SetDisabledImages(TTBImageList* v) { SetCompanion(0, v); }
    TTBImageList* HotImages() const { return Companion(1); }
    void SetHotImages(TTBImageList* v) { SetCompanion(1, v); }
    TTBImageList* CheckedImages() const { return Companion(2); }
    void SetCheckedImages(TTBImageList* v) { SetCompanion(2, v); }

    // The strip the list is loaded from (replacing its images) unless it is empty.
    void SetImagesBitmap(std::vector<uint32_t> pixels, int width, int height);
    bool ImagesBitmapEmpty() const { return bitmap_.empty(); }
    uint32_t ImagesBitmapMaskColor() const { return maskColor_; }
    void SetImagesBitmapMaskColor(uint32_t v) { maskColor_ = v; }

    TTBImageSource DrawSource(bool enabled, bool hot, bool checked) const override;

private:
    TTBImageList* Companion(int i) const { return static_cast<TTBImageList*>(companions_[i].List()); }
    void SetCompanion(int i, TTBImageList* v);

    TTBImageChangeLink companions_[3];
    std::vector<uint32_t> bitmap_;
    uint32_t maskColor_ = 0xFF00FF;
};

// --- Pixel work ------------------------------------------------------------------------------

// Blends image pixels (straight alpha) over Dest; both Width x Height, row by row.
void TBBlendImage(uint32_t* dest, const uint32_t* image, int count);
// The embossed shape of a disabled image: the opaque pixels (alpha >= 128) that are not white.
std::vector<uint8_t> TBDisabledShape(const uint32_t* image, int count);
// Draws a disabled image into Dest (Width x Height, opaque 0xRRGGBB colours): the shape offset
// one pixel right and down in Highlight, then in place in Shadow.
void TBDrawDisabledImage(uint32_t* dest, const uint32_t* image, int width, int height, uint32_t highlight,
                         uint32_t shadow);

}  // namespace mosaro
