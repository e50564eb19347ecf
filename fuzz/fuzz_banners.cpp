// The banner and banner-slot readers on arbitrary bytes: a sequence of records {u16 tag, u32 S,
// payload} with tags 7888 and 7889. Each record must load or raise EReadError, and what loaded
// must write and re-read to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Exceptions.h"
#include "data/Banners.h"

using namespace mosaro;

namespace {

std::vector<uint8_t> Saved(const TBanner& b) {
    ByteWriter out;
    b.Save(out);
    return out.Take();
}

std::vector<uint8_t> Saved(const TBannerContainer& c) {
    ByteWriter out;
    c.Save(out);
    return out.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBanners store;
    TBannerContainerManager slots;
    slots.Banners = &store;
    ByteReader in(std::span<const uint8_t>(data, size));
    try {
        while (!in.AtEnd()) {
            const uint16_t tag = in.U16();
            in.U32();
            if (tag == kBannerTag) {
                TBanner* b = store.Add();
                b->Load(in);
                const std::vector<uint8_t> bytes = Saved(*b);
                ByteReader again(std::span<const uint8_t>(bytes).subspan(6));
                TBanner reread;
                reread.Load(again);
                if (!again.AtEnd() || Saved(reread) != bytes || reread.Width() != b->Width()) std::abort();
            } else if (tag == kBannerContainerTag) {
                TBannerContainer* c = slots.Add();
                c->Load(in);
                const std::vector<uint8_t> bytes = Saved(*c);
                ByteReader again(std::span<const uint8_t>(bytes).subspan(6));
                TBannerContainer reread;
                reread.Banners = &store;
                reread.Load(again);
                if (!again.AtEnd() || Saved(reread) != bytes) std::abort();
                TBannerContainer copy;
                copy.Assign(*c);
                if (Saved(copy) != bytes) std::abort();
            } else {
                return 0;
            }
        }
    } catch (const EReadError&) {
    }
    return 0;
}
