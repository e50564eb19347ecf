/*
 * Places a source bitmap on a destination in one of three ways, each done with one draw or a grid
 * of draws and no state kept between calls.
 */
#include "engine/Background.h"

namespace mosaro {

void DrawCentered(TBitmap32& Dst, const TBitmap32& Src) {
    Dst.Draw((Dst.Width() - Src.Width()) / 2, (Dst.Height() - Src.Height()) / 2, Src);
}

void DrawTiled(TBitmap32& Dst, const TBitmap32& Src) {
    if (Src.Empty()) return;  // nothing to repeat (and no size to divide by)
    // Tiles per row are rounded up, so Dst 100 wide with Src 30 gives 3 + 1 = 4.
    const int32_t nx = Dst.Width() / Src.Width() + (Dst.Width() % Src.Width() != 0 ? 1 : 0);
    const int32_t ny = Dst.Height() / Src.Height() + (Dst.Height() % Src.Height() != 0 ? 1 : 0);
    for (int32_t j = 0; j <= ny; ++j)
        for (int32_t i = 0; i <= nx; ++i) Dst.Draw(i * Src.Width(), j * Src.Height(), Src);
}

void DrawStretched(TBitmap32& Dst, const TBitmap32& Src) {
    Dst.Draw(Dst.GetBoundsRect(), Src.GetBoundsRect(), Src);
}

}  // namespace mosaro
