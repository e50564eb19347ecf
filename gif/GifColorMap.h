// Colour tables of a GIF picture: the global table of the header and the local table of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "classlib/Persistent.h"
#include "classlib/Streams.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TGIFHeader;
class TGIFSubImage;

class TGIFColorMap : public TPersistent {
public:
    static constexpr int kMaxColors = 256;

    TGIFColorMap() = default;
    std::string ClassName() const override { return "TGIFColorMap"; }

    virtual void Warning(TGIFSeverity severity, const char* message) {}
    // Adds, per entry, how many of the owner's pixels use it.
    virtual void CountUse(std::array<uint32_t, kMaxColors>& counts) const {}
    // Renumbers the owner's pixels (and transparent index) through Map.
    virtual void RenumberPixels(const std::array<uint8_t, kMaxColors>& map) {}
    virtual void Changed() {}

    // GIFException "Color table overflow" when 256 entries are in use already.
    int Add(TGIFColor color);
    int AddIfMissing(TGIFColor color);
    // -1 when absent; searched from the last entry, or from the first when sorted by use.
    int IndexOf(TGIFColor color) const;
    void Delete(int index);
    // Out of range: warning "Invalid color index" and entry 0; an empty map raises.
    TGIFColor Color(int index);
    void SetColor(int index, TGIFColor color);
    void Clear();
    // Orders the entries by how many pixels use them, most used first, renumbering the pixels;
    // entries no pixel uses are dropped (an index the owner still names counts as used).
    virtual void SortByUse();
    void Assign(const TPersistent& source) override;
    // Array of blue-green-red-reserved quads.
    void LoadFromQuads(std::span<const uint8_t> quads, int count);
    // The entries of a palette, up to 256.
    void LoadFromPalette(const TGIFPalette& palette);
    // The colour table of the DIB section selected into DC (a device context), up to 256 entries;
    // empty where DC has none (see IGifCanvas::DIBColorTable).
    void LoadFromDIBTable(void* dc);
    // A palette of one entry per colour; where it is realised it is a logical palette of version
    // 0x300 whose entries do not collapse into others (see IGifCanvas::SelectPalette).
    TGIFPalette MakePalette() const { return colors_; }

    int Count() const { return static_cast<int>(colors_.size()); }
    int Capacity() const { return capacity_; }
    bool Empty() const { return colors_.empty(); }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }
    const std::vector<TGIFColor>& Colors() const { return colors_; }
    // 0 for an empty map, 1 for up to 2 entries, else the smallest n with 2^n >= count.
    int BitsPerPixel() const;

    // Writes the entries padded with black to 2^BitsPerPixel entries (nothing when empty).
    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream, int count);

private:
    void Grow(int count);

    std::vector<TGIFColor> colors_;
    int capacity_ = 0;
    bool sorted_ = false;
};

class TGIFGlobalColorMap : public TGIFColorMap {
public:
    explicit TGIFGlobalColorMap(TGIFHeader& header) : header_(header) {}
    std::string ClassName() const override { return "TGIFGlobalColorMap"; }
    void Warning(TGIFSeverity severity, const char* message) override;
    void CountUse(std::array<uint32_t, kMaxColors>& counts) const override;
    void RenumberPixels(const std::array<uint8_t, kMaxColors>& map) override;
    // Only a picture with frames has pixels to count: without them the entries stay as they are.
    void SortByUse() override;
    void Changed() override;

private:
    TGIFHeader& header_;
};

class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TGIFSubImage& frame) : frame_(frame) {}
    std::string ClassName() const override { return "TGIFLocalColorMap"; }
    void Warning(TGIFSeverity severity, const char* message) override;
    void CountUse(std::array<uint32_t, kMaxColors>& counts) const override;
    void RenumberPixels(const std::array<uint8_t, kMaxColors>& map) override;
    void Changed() override;

private:
    TGIFSubImage& frame_;
};

}  // namespace mosaro
