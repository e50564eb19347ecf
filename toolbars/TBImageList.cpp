/*
 * Keeps images of one size as ARGB pixel vectors and tells registered change links when the list
 * changes or is destroyed. Add, AddMasked, SetSize and Clear all end in Change, the single
 * notification point; Change holds back while BeginUpdate counts are open and stays silent once
 * destruction starts. TTBCustomImageList links itself to its companion lists, so their changes and
 * their destruction become its own Change. The free functions blend straight-alpha images over a
 * destination and draw the embossed look of a disabled image.
 */
#include "toolbars/TBImageList.h"

#include <algorithm>

#include "toolbars/TBText.h"

namespace mosaro {

// --- Change links ----------------------------------------------------------------------------

void TTBImageChangeLink::SetList(ITBImageList* list) {
    if (list_ == list) return;
    // The old list must drop this link before list_ moves on, or it would keep calling a link that
    // no longer follows it. Width and Height are only refreshed when a list is set; clearing keeps
    // the last size seen.
    if (list_) list_->UnRegisterChanges(*this);
    list_ = list;
    if (list_) {
        list_->RegisterChanges(*this);
        Width = list_->Width();
        Height = list_->Height();
    }
}

// --- TTBImageList ----------------------------------------------------------------------------

TTBImageList::TTBImageList(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

TTBImageList::~TTBImageList() {
    // Any Change reached while links are told of the end does nothing for this list.
    destroying_ = true;
    // Each link is emptied before it hears of the end, so its client may clear it freely.
    while (!links_.empty()) {
        // The link leaves links_ and loses list_ before OnFree runs, so a later SetList or
        // destructor on it never calls back into this dying list.
        TTBImageChangeLink* link = links_.back();
        links_.pop_back();
        link->list_ = nullptr;
        if (link->OnFree) link->OnFree();
    }
}

const uint32_t* TTBImageList::Pixels(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return images_[static_cast<std::size_t>(index)].data();
}

void TTBImageList::RegisterChanges(TTBImageChangeLink& link) { AddToList(links_, &link); }

void TTBImageList::UnRegisterChanges(TTBImageChangeLink& link) { RemoveFromList(links_, &link); }

int TTBImageList::Add(const std::vector<uint32_t>& pixels) {
    // For a 16 x 16 list the image holds 256 pixels: shorter input leaves the rest 0
    // (transparent), longer input is cut.
    std::vector<uint32_t> image(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    std::copy_n(pixels.begin(), std::min(pixels.size(), image.size()), image.begin());
    images_.push_back(std::move(image));
    Change();
    return Count() - 1;
}

int TTBImageList::AddMasked(const std::vector<uint32_t>& strip, int stripWidth, int stripHeight,
                            uint32_t maskColor) {
    if (stripWidth <= 0 || stripHeight < height_ ||
        strip.size() < static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(stripHeight))
        return -1;
    // A 50-pixel strip with 16-pixel images gives 3 images and ignores the last 2 columns; with a
    // strip narrower than one image n is 0. Rows below the list's height are ignored too.
    const int n = stripWidth / width_;
    if (n == 0) return -1;
    const int first = Count();
    for (int i = 0; i < n; ++i) {
        std::vector<uint32_t> image(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint32_t p =
                    strip[static_cast<std::size_t>(y) * static_cast<std::size_t>(stripWidth) +
                          static_cast<std::size_t>(i * width_ + x)];
                // Only RGB is compared; a match becomes fully transparent, every other pixel is
                // forced opaque.
                image[static_cast<std::size_t>(y * width_ + x)] =
                    (p & 0xFFFFFF) == (maskColor & 0xFFFFFF) ? 0 : (p | 0xFF000000u);
            }
        }
        images_.push_back(std::move(image));
    }
    Change();
    return first;
}

void TTBImageList::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Only a real change of size drops the images, since old pixels no longer fit.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    images_.clear();
    Change();
}

void TTBImageList::Clear() {
    if (images_.empty()) return;
    images_.clear();
    Change();
}

void TTBImageList::Change() {
    if (destroying_) return;
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    Changed();
    // A client may unregister itself or others while being told.
    const std::vector<TTBImageChangeLink*> links = links_;
    for (TTBImageChangeLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end() && link->OnChange) link->OnChange();
}

void TTBImageList::EndUpdate() {
    // Only the outermost EndUpdate fires, and only if something changed; an EndUpdate without a
    // BeginUpdate is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        Change();
    }
}

// --- TTBCustomImageList ----------------------------------------------------------------------

TTBCustomImageList::TTBCustomImageList(int width, int height) : TTBImageList(width, height) {
    for (TTBImageChangeLink& link : companions_) {
        // A companion going away changes which images are drawn, so it is a change as well.
        link.OnChange = [this] { Change(); };
        link.OnFree = [this] { Change(); };
    }
}

TTBCustomImageList::~TTBCustomImageList() {
    for (TTBImageChangeLink& link : companions_) {
        // Handlers are cleared first, so detaching from the companions cannot call Change on this
        // half-destroyed list.
        link.OnChange = nullptr;
        link.OnFree = nullptr;
        link.SetList(nullptr);
    }
}

void TTBCustomImageList::SetCompanion(int i, TTBImageList* v) {
    // A list given as its own companion is taken as no companion.
    if (v == this) v = nullptr;
    if (companions_[i].List() == v) return;
    companions_[i].SetList(v);
    Change();
}

void TTBCustomImageList::SetImagesBitmap(std::vector<uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        // An invalid or too short strip empties the bitmap and leaves the images as they are.
        pixels.clear();
    }
    bitmap_ = std::move(pixels);
    if (bitmap_.empty()) return;
    // Clear and AddMasked are gathered into one notification.
    BeginUpdate();
    Clear();
    AddMasked(bitmap_, width, height, maskColor_);
    EndUpdate();
}

TTBImageSource TTBCustomImageList::DrawSource(bool enabled, bool hot, bool checked) const {
    // Disabled wins over hot, hot over checked; without a matching companion the list draws
    // itself.
    if (!enabled && DisabledImages()) return {DisabledImages(), true};
    if (hot && HotImages()) return {HotImages(), enabled};
    if (checked && CheckedImages()) return {CheckedImages(), enabled};
    return {this, enabled};
}

// --- Pixel work ------------------------------------------------------------------------------

void TBBlendImage(uint32_t* dest, const uint32_t* image, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = image[i];
        const uint32_t a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            dest[i] = s & 0xFFFFFF;
            continue;
        }
        const uint32_t d = dest[i];
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            // Rounded per channel: source 255 over 0 at alpha 128 gives (32640 + 127) / 255 = 128.
            // The result's alpha byte is 0.
            out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
        }
        dest[i] = out;
    }
}

std::vector<uint8_t> TBDisabledShape(const uint32_t* image, int count) {
    std::vector<uint8_t> shape(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (int i = 0; i < count; ++i)
        shape[static_cast<std::size_t>(i)] = (image[i] >> 24) >= 128 && (image[i] & 0xFFFFFF) != 0xFFFFFF;
    return shape;
}

void TBDrawDisabledImage(uint32_t* dest, const uint32_t* image, int width, int height, uint32_t highlight,
                         uint32_t shadow) {
    if (width <= 0 || height <= 0) return;
    const std::vector<uint8_t> shape = TBDisabledShape(image, width * height);
    // The offset highlight skips the last row and column so it stays inside Dest; the shadow pass
    // comes after and covers it where they overlap.
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x)
            if (shape[static_cast<std::size_t>(y * width + x)])
                dest[(y + 1) * width + x + 1] = highlight & 0xFFFFFF;
    for (int i = 0; i < width * height; ++i)
        if (shape[static_cast<std::size_t>(i)]) dest[i] = shadow & 0xFFFFFF;
}

}  // namespace mosaro
