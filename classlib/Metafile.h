// TMetafile: an enhanced metafile (".emf") kept as its bytes, exactly as read; its size is its
// frame (in hundredths of a millimetre) at 96 pixels per inch. Drawing plays its records, where
// the platform can (see classlib/GraphicDrawing.h).
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Graphics.h"

namespace mosaro {

inline constexpr const char* kInvalidMetafile = "Metafile is not valid";

class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;
    std::string ClassName() const override { return "TMetafile"; }

    bool Empty() const override { return bytes_.empty(); }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }

    // Reads the rest of Stream as an enhanced metafile: its header and the chain of its records
    // up to the end record are checked (EInvalidGraphic kInvalidMetafile otherwise); the bytes
    // are kept verbatim.
    void LoadFromStream(TStream& stream) override;
    // Writes the bytes as read (nothing when empty).
    void SaveToStream(TStream& stream) const override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TMetafile>(); }
    void Assign(const TPersistent& source) override;

    // Plays the records stretched into Rect.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The enhanced-metafile clipboard format (cfEnhMetafile).
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;

private:
    void Take(std::vector<uint8_t> bytes);

    std::vector<uint8_t> bytes_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace mosaro
