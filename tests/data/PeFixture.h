// Small Portable Executable files assembled by hand: headers (PE32 or PE32+), a code section and a
// resource section with two icon images (IDs 1 and 2) under one language, and an icon group entry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "classlib/ByteReader.h"

namespace mosaro::testing {

struct PeOptions {
    bool Pe32Plus = false;
    uint32_t ImageSize = 40;          // bytes of each icon image
    bool ResourceDirectory = true;    // data directory 2 filled in
    uint32_t ResourceRvaOffset = 0;   // the directory this far into its section
    bool IconType = true;             // a type-3 entry at the root
    bool Cyclic = false;              // the name directory's entries point back at the root
    bool DataOutside = false;         // icon 1's data RVA lies beyond the section
};

struct PeFile {
    std::vector<uint8_t> Bytes;
    std::size_t Image1 = 0;  // file offsets of the two icon images
    std::size_t Image2 = 0;
};

inline PeFile MakePe(const PeOptions& o) {
    constexpr uint32_t kRsrcVA = 0x2000;
    constexpr uint32_t kRsrcRaw = 0x400;
    // Resource section contents (offsets within the section).
    const uint32_t root = 0, names = 0x20, lang1 = 0x40, lang2 = 0x60, data1 = 0x80, data2 = 0x90, group = 0xA0;
    const uint32_t img1 = 0xC0, img2 = img1 + ((o.ImageSize + 15) & ~15u);
    const uint32_t rsrcSize = img2 + o.ImageSize;
    ByteWriter r;
    r.Zeros(rsrcSize);
    auto dir = [&](uint32_t at, uint16_t ids) { r.PatchU16(at + 14, ids); };
    auto entry = [&](uint32_t at, uint32_t name, uint32_t target) {
        r.PatchU32(at, name);
        r.PatchU32(at + 4, target);
    };
    dir(root, 2);
    entry(root + 16, o.IconType ? 3 : 5, 0x80000000u | names);
    entry(root + 24, 14, 0x80000000u | group);
    dir(names, 2);
    entry(names + 16, 1, 0x80000000u | (o.Cyclic ? root : lang1));
    entry(names + 24, 2, 0x80000000u | (o.Cyclic ? names : lang2));
    dir(lang1, 1);
    entry(lang1 + 16, 0x409, data1);
    dir(lang2, 1);
    entry(lang2 + 16, 0x409, data2);
    r.PatchU32(data1, o.DataOutside ? kRsrcVA + 0x10000 : kRsrcVA + img1);
    r.PatchU32(data1 + 4, o.ImageSize);
    r.PatchU32(data2, kRsrcVA + img2);
    r.PatchU32(data2 + 4, o.ImageSize);
    std::vector<uint8_t> rsrc = r.Take();
    std::fill_n(rsrc.begin() + img1, o.ImageSize, uint8_t{0x11});
    std::fill_n(rsrc.begin() + img2, o.ImageSize, uint8_t{0x22});

    ByteWriter w;
    w.U16(0x5A4D);
    w.Zeros(58);
    w.U32(64);  // e_lfanew
    w.U32(0x00004550);
    w.U16(o.Pe32Plus ? 0x8664 : 0x14C);
    w.U16(2);  // sections
    w.Zeros(12);
    const uint16_t optionalSize = o.Pe32Plus ? 240 : 224;
    w.U16(optionalSize);
    w.U16(0x0102);
    const std::size_t optional = w.Size();
    w.Zeros(optionalSize);
    w.PatchU16(optional, o.Pe32Plus ? 0x20B : 0x10B);
    const std::size_t dirs = optional + (o.Pe32Plus ? 112 : 96);
    w.PatchU32(dirs - 4, 16);
    if (o.ResourceDirectory) {
        w.PatchU32(dirs + 16, kRsrcVA + o.ResourceRvaOffset);
        w.PatchU32(dirs + 20, rsrcSize);
    }
    auto section = [&](uint32_t va, uint32_t rawSize, uint32_t raw) {
        const std::size_t at = w.Size();
        w.Zeros(40);
        w.PatchU32(at + 8, rawSize);
        w.PatchU32(at + 12, va);
        w.PatchU32(at + 16, rawSize);
        w.PatchU32(at + 20, raw);
    };
    section(0x1000, 0x200, 0x200);
    section(kRsrcVA, rsrcSize, kRsrcRaw);
    w.Zeros(kRsrcRaw - w.Size());
    w.Bytes(rsrc);
    return {w.Take(), kRsrcRaw + img1, kRsrcRaw + img2};
}

// An icon file with one image per size, each filled with Fill.
inline std::vector<uint8_t> MakeIco(const std::vector<uint32_t>& sizes, uint8_t fill, uint16_t type = 1) {
    ByteWriter w;
    w.U16(0);
    w.U16(type);
    w.U16(static_cast<uint16_t>(sizes.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (uint32_t size : sizes) {
        w.U8(32);
        w.U8(32);
        w.U8(0);
        w.U8(0);
        w.U16(1);
        w.U16(32);
        w.U32(size);
        w.U32(offset);
        offset += size;
    }
    for (uint32_t size : sizes) w.Zeros(size);
    auto bytes = w.Take();
    for (std::size_t i = 6 + 16 * sizes.size(); i < bytes.size(); ++i) bytes[i] = fill;
    return bytes;
}

}  // namespace mosaro::testing
