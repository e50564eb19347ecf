// TVerbatimGraphic: what the graphics kept as the bytes of their file, exactly as read (icons,
// enhanced metafiles), have in common: the bytes and the size their class found in them, the
// bytes written back as they are, and copies of both.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Graphics.h"

namespace mosaro {

class TVerbatimGraphic : public TGraphic {
public:
    TVerbatimGraphic(const TVerbatimGraphic&) = delete;
    TVerbatimGraphic& operator=(const TVerbatimGraphic&) = delete;

    bool Empty() const override { return bytes_.empty(); }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // Writes the bytes as read (nothing when empty).
    void SaveToStream(TStream& stream) const override;

protected:
    TVerbatimGraphic() = default;

    // The rest of Stream, which must hold 1 to MaxBytes bytes (else EInvalidGraphic Invalid).
    static std::vector<uint8_t> ReadRest(TStream& stream, int64_t maxBytes, const char* invalid);
    // Keeps Bytes as a picture of Width x Height and tells of the change.
    void Keep(std::vector<uint8_t> bytes, int32_t width, int32_t height);
    // Takes Source's bytes and size and tells of the change (nothing when Source is this one).
    void CopyBytes(const TVerbatimGraphic& source);

private:
    std::vector<uint8_t> bytes_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace mosaro
