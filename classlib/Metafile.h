// TMetafile: an enhanced metafile (".emf") kept as its bytes, exactly as read; its size is its
// frame (in hundredths of a millimetre) at 96 pixels per inch. Drawing plays its records, where
// the platform can (see classlib/GraphicDrawing.h).
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/VerbatimGraphic.h"

namespace mosaro {

inline constexpr const char* kInvalidMetafile = "Metafile is not valid";

class TMetafile : public TVerbatimGraphic {
public:
    TMetafile();
    ~TMetafile() override;
    std::string ClassName() const override { return "TMetafile"; }

    // Reads the rest of Stream as an enhanced metafile: its header and the chain of its records
    // up to the end record are checked (EInvalidGraphic kInvalidMetafile otherwise); the bytes
    // are kept verbatim.
    void LoadFromStream(TStream& stream) override;

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TMetafile>(); }
    void Assign(const TPersistent& source) override;

    // Plays the records stretched into Rect.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The enhanced-metafile clipboard format (cfEnhMetafile).
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;

private:
    void Take(std::vector<uint8_t> bytes);
};

}  // namespace mosaro
