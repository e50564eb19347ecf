// The readers of a built game's tail on arbitrary bytes: the trailers found from the end of the
// file, the extra-pictures block, and the template stripping the builder does. Every layout found
// must lie inside the input; reading must succeed or raise one of the program's exceptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/ExtImages.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const TAppendedLayout layout = FindAppendedBlocks(bytes);
    if (layout.ImageLength > size) std::abort();
    if (layout.HasProject && layout.ProjectOffset + layout.ProjectLength + kProjectTrailerSize > size) std::abort();
    if (layout.HasExtra && layout.ExtraOffset + layout.ExtraLength + kExtraTrailerSize > size) std::abort();
    if (layout.Damaged && (layout.HasProject || layout.HasExtra)) std::abort();

    TMemoryStream file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TMemoryStream project, extra;
    // A damaged tail raises and reads nothing; any other is read as the layout describes it.
    const bool damaged = layout.Damaged || (layout.HasExtra && !layout.HasProject);
    try {
        const bool found = ReadAppendedData(file, project, extra);
        if (damaged || found != layout.HasProject ||
            static_cast<uint64_t>(project.Size()) != (found ? layout.ProjectLength : 0))
            std::abort();
    } catch (const EReadError&) {
        if (!damaged || project.Size() != 0 || extra.Size() != 0) std::abort();
    }

    // The whole input as an extra-pictures block, too.
    TMemoryStream block(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TExtMosaroImages images;
    try {
        images.LoadFromStream(block);
    } catch (const Exception&) {
    }
    for (int i = 0; i < images.Count(); ++i) {
        if (images.Items(i).ImgFormat > ifGIF || images.Items(i).ImgType > itWallpaper) std::abort();
    }
    return 0;
}
