// Helpers of the GIF tests: hand-assembled files and code streams, and warning capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "gif/GifImage.h"

namespace mosaro::giftest {

// Packs codes least-significant bit first, as a GIF code stream stores them.
class BitPacker {
public:
    // The code is ORed in above the count_ bits already held, and whole bytes leave low end first;
    // count_ is below 8 between calls, so codes up to 56 bits fit the 64-bit accumulator. Put(4,
    // 3) then Put(1, 3) gives acc 4 | 1 << 3 = 12 with 6 bits and no byte yet. A code wider than
    // bits would spill into the following codes.
    void Put(int code, int bits) {
        acc_ |= static_cast<uint64_t>(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    // The unfinished byte is emitted with zero high bits; bytes_ is not cleared, so a later Finish
    // returns the earlier bytes as well.
    std::vector<uint8_t> Finish() {
        if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(acc_));
        count_ = 0;
        acc_ = 0;
        return bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
    uint64_t acc_ = 0;
    int count_ = 0;
};

// Cuts bytes into data sub-blocks of at most BlockSize bytes and adds the 0 terminator.
inline std::vector<uint8_t> SubBlocks(const std::vector<uint8_t>& data, std::size_t blockSize = 255,
                                      bool terminator = true) {
    std::vector<uint8_t> out;
    // Each block is its length byte and then its data; blockSize must be 1 to 255, as 0 never
    // advances and larger values do not fit the length byte. 600 bytes at 255 give blocks of 255,
    // 255 and 90; empty data gives only the terminator.
    for (std::size_t at = 0; at < data.size(); at += blockSize) {
        const std::size_t n = std::min(blockSize, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (terminator) out.push_back(0);
    return out;
}

// Low byte first, as GIF stores 16-bit fields.
inline void PutU16(std::vector<uint8_t>& v, int x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

// "GIF89a", a logical screen and a global table of Colors grey entries (none when 0).
inline std::vector<uint8_t> Header(int width, int height, int colors, uint8_t aspect = 0) {
    std::vector<uint8_t> v = {'G', 'I', 'F', '8', '9', 'a'};
    PutU16(v, width);
    PutU16(v, height);
    // bits becomes the smallest value with 2 << bits at least colors: for 5 colours 2 < 5 and 4 <
    // 5, so bits is 2 and the table has 8 entries.
    int bits = 0;
    while ((1 << (bits + 1)) < colors) ++bits;
    // 0x80 flags a global table, with bits placed as both the colour resolution (bits 4 to 6) and
    // the table size (bits 0 to 2); then the background index 0 and the aspect byte.
    v.push_back(colors > 0 ? static_cast<uint8_t>(0x80 | (bits << 4) | bits) : 0);
    v.push_back(0);
    v.push_back(aspect);
    // All 2 << bits entries are written as greys (i, i, i), including those past colors.
    for (int i = 0; colors > 0 && i < (2 << bits); ++i) v.insert(v.end(), 3, static_cast<uint8_t>(i));
    return v;
}

inline std::vector<uint8_t> Descriptor(int left, int top, int width, int height, uint8_t packed = 0) {
    // 0x2C is the image separator that begins an image descriptor.
    std::vector<uint8_t> v = {0x2C};
    PutU16(v, left);
    PutU16(v, top);
    PutU16(v, width);
    PutU16(v, height);
    v.push_back(packed);
    return v;
}

inline std::vector<uint8_t> GraphicControl(uint8_t packed, int delay, uint8_t transparent) {
    // Extension introducer 0x21, graphic control label 0xF9 and block size 4, followed by packed,
    // delay and transparent index and the 0 block terminator.
    std::vector<uint8_t> v = {0x21, 0xF9, 4, packed};
    PutU16(v, delay);
    v.push_back(transparent);
    v.push_back(0);
    return v;
}

inline void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

struct Warnings {
    std::vector<std::string> messages;
    void Attach(TGIFImage& image) {
        // The handler captures this, so the Warnings must outlive any loading done by the image.
        image.OnWarning = [this](const void*, TGIFSeverity, const std::string& m) { messages.push_back(m); };
    }
};

inline void Load(TGIFImage& image, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    image.LoadFromStream(stream);
}

inline std::vector<uint8_t> Save(TGIFImage& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.TakeData();
}

inline std::string FixturePath(const std::string& name) { return std::string(MOSARO_FIXTURES_DIR) + "/gif/" + name; }

}  // namespace mosaro::giftest
