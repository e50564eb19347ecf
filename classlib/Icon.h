// TIcon: an icon file (".ico") kept as its bytes, exactly as read; its size is that of the first
// image in the file's directory.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/VerbatimGraphic.h"

namespace mosaro {

inline constexpr const char* kInvalidIcon = "Icon image is not valid";
inline constexpr const char* kIconToClipboard = "Clipboard does not support Icons";

class TIcon : public TVerbatimGraphic {
public:
    TIcon();
    ~TIcon() override;
    std::string ClassName() const override { return "TIcon"; }

    // Reads the rest of Stream as an icon file; the directory and every image's extent are
    // checked (EInvalidGraphic kInvalidIcon otherwise). The bytes are kept verbatim.
    void LoadFromStream(TStream& stream) override;

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TIcon>(); }
    void Assign(const TPersistent& source) override;

    // Draws the image nearest Rect's size (see IGraphicDrawing::DrawIcon).
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // Icons do not go on the clipboard: both raise EInvalidGraphic "Clipboard does not support
    // Icons".
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;
};

struct TIconEntry {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t BitCount = 0;
    uint32_t Offset = 0;
    uint32_t Size = 0;
};

// The directory of an icon file, checked against the file's size. Raises EInvalidGraphic.
std::vector<TIconEntry> ReadIconDirectory(const std::vector<uint8_t>& bytes);

}  // namespace mosaro
