/*
 * Paints the page view with GDI. PaintPageView fills the client area with the page background and
 * tiles its picture against the scroll origin. It then walks the layout's boxes in order, skipping
 * empty and off-screen ones. Each box gets either a button edge or its own fill, tiled picture and
 * borders, and then at most one of a bullet, a stretched picture or its text. The helpers work on
 * a raw HDC, with their brushes, pens and bitmaps held by handle wrappers that outlive each GDI
 * call using them.
 */
#include "shell/win32/PagePaint.h"

#include <windows.h>

#include <algorithm>

#include "classlib/win32/GdiHandle.h"
#include "shell/win32/PageText.h"

namespace mosaro {

namespace {

// Bounds the dash loop: a dotted side 1 pixel thick repeats every 2 pixels, so the cap covers
// 40000 pixels.
constexpr int kMaxSegments = 20000;  // dashes of one border side

// Keeps the low three bytes, the channels that Darker and Lighter work on, and drops the top byte.
COLORREF Ref(TColor c) { return static_cast<COLORREF>(c & 0xFFFFFF); }

// Halfway to black or to white.
TColor Darker(TColor c) {
    // Each channel is halved, so 0xC8 becomes 0x64.
    return static_cast<TColor>(((c & 0xFF) / 2) | (((c >> 8) & 0xFF) / 2) << 8 | (((c >> 16) & 0xFF) / 2) << 16);
}
TColor Lighter(TColor c) {
    // Each channel moves halfway up to 255, so 100 becomes 100 + 155 / 2 = 177.
    const auto up = [](int v) { return v + (255 - v) / 2; };
    return static_cast<TColor>(up(c & 0xFF) | up((c >> 8) & 0xFF) << 8 | up((c >> 16) & 0xFF) << 16);
}

void Fill(HDC dc, const RECT& r, TColor colour) {
    // Empty or inverted rectangles return before any brush is made.
    if (r.right <= r.left || r.bottom <= r.top) return;
    const TGdiBrush brush(CreateSolidBrush(Ref(colour)));
    FillRect(dc, &r, brush.Get());
}

// The picture repeated from Anchor over Area as Repeat says.
void Tile(HDC dc, const TGraphic& picture, TCssRepeat repeat, POINT anchor, const RECT& area) {
    const int w = picture.Width(), h = picture.Height();
    // A picture with no size draws nothing; this also keeps the modulo below from dividing by
    // zero.
    if (w <= 0 || h <= 0) return;
    RECT r = area;
    // Without vertical repeat, the rows are limited to one picture height below the anchor;
    // NoRepeat limits the columns as well.
    if (repeat == TCssRepeat::RepeatX || repeat == TCssRepeat::NoRepeat) {
        r.top = std::max<LONG>(r.top, anchor.y);
        r.bottom = std::min<LONG>(r.bottom, anchor.y + h);
    }
    if (repeat == TCssRepeat::RepeatY || repeat == TCssRepeat::NoRepeat) {
        r.left = std::max<LONG>(r.left, anchor.x);
        r.right = std::min<LONG>(r.right, anchor.x + w);
    }
    if (r.right <= r.left || r.bottom <= r.top) return;
    // One copy of the picture becomes a pattern brush anchored at the picture's corner.
    const TMemoryDC memory(dc);
    const TGdiBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
    if (!memory || !bitmap) return;
    {
        // The select lasts only for this block, so the tile is drawn and released from the memory
        // DC before it becomes a brush.
        const ScopedSelect select(memory.Get(), bitmap.Get());
        TCanvas tile(memory.Get());
        tile.Draw(0, 0, picture);
    }
    const TGdiBrush brush(CreatePatternBrush(bitmap.Get()));
    POINT previous{};
    // The origin is the anchor wrapped into the picture: with an anchor x of -130 and a width of
    // 100, it is ((-30) + 100) % 100 = 70. The previous origin is restored afterwards.
    SetBrushOrgEx(dc, ((anchor.x % w) + w) % w, ((anchor.y % h) + h) % h, &previous);
    FillRect(dc, &r, brush.Get());
    SetBrushOrgEx(dc, previous.x, previous.y, nullptr);
}

// One side of a border, as a band of the box's edge.
void Side(HDC dc, const RECT& band, const TCssBorder& border, TColor colour, bool horizontal) {
    switch (border.Style) {
        case TCssBorderStyle::Dashed:
        case TCssBorderStyle::Dotted: {
            const int thick = std::max(1, border.Width);
            // The gaps are one thickness long. A dashed side 2 thick has 6-pixel dashes every 8
            // pixels, and the last dash is cut at the band's end.
            const int dash = border.Style == TCssBorderStyle::Dotted ? thick : 3 * thick;
            const int from = horizontal ? band.left : band.top, to = horizontal ? band.right : band.bottom;
            int count = 0;
            for (int at = from; at < to && count < kMaxSegments; at += dash + thick, ++count) {
                const int end = std::min(to, at + dash);
                Fill(dc, horizontal ? RECT{at, band.top, end, band.bottom} : RECT{band.left, at, band.right, end}, colour);
            }
            return;
        }
        case TCssBorderStyle::Double:
            // Two lines, each a third of the width, sit at the band's two edges; width 7 gives
            // lines of 2 and a gap of 3. Below width 3, the border falls through to a solid band.
            if (border.Width >= 3) {
                const int line = border.Width / 3;
                RECT a = band, b = band;
                if (horizontal) {
                    a.bottom = a.top + line;
                    b.top = b.bottom - line;
                } else {
                    a.right = a.left + line;
                    b.left = b.right - line;
                }
                Fill(dc, a, colour);
                Fill(dc, b, colour);
                return;
            }
            break;
        default: break;
    }
    // Solid and the shaded styles are one band, in the colour that Borders chose.
    Fill(dc, band, colour);
}

void Borders(HDC dc, const RECT& r, const std::array<TCssBorder, 4>& borders) {
    for (int side = 0; side < 4; ++side) {
        const TCssBorder& b = borders[side];
        // Zero-width sides and the None style draw nothing.
        if (b.Width <= 0 || b.Style == TCssBorderStyle::None) continue;
        // Sunken styles are dark above and to the left, raised ones below and to the right.
        const bool upperLeft = side == csTop || side == csLeft;
        TColor colour = b.Color;
        if (b.Style == TCssBorderStyle::Inset || b.Style == TCssBorderStyle::Groove)
            colour = upperLeft ? Darker(b.Color) : Lighter(b.Color);
        if (b.Style == TCssBorderStyle::Outset || b.Style == TCssBorderStyle::Ridge)
            colour = upperLeft ? Lighter(b.Color) : Darker(b.Color);
        // The band is clamped to the box, so a 10-pixel top border on a box 6 high fills the whole
        // box.
        RECT band = r;
        switch (side) {
            case csTop: band.bottom = std::min<LONG>(r.bottom, r.top + b.Width); break;
            case csBottom: band.top = std::max<LONG>(r.top, r.bottom - b.Width); break;
            case csLeft: band.right = std::min<LONG>(r.right, r.left + b.Width); break;
            default: band.left = std::max<LONG>(r.left, r.right - b.Width); break;
        }
        Side(dc, band, b, colour, side == csTop || side == csBottom);
    }
}

// A list item's bullet filling R.
void Bullet(HDC dc, const RECT& r, TCssListStyle shape, TColor colour) {
    // Square fills R; Disc and Circle draw an ellipse with a 1-pixel pen, and Circle gets only its
    // outline through the null brush.
    if (shape == TCssListStyle::Square) {
        Fill(dc, r, colour);
        return;
    }
    const TGdiPen pen(CreatePen(PS_SOLID, 1, Ref(colour)));
    const TGdiBrush brush(CreateSolidBrush(Ref(colour)));
    const ScopedSelect selectPen(dc, pen.Get());
    const ScopedSelect selectBrush(dc, shape == TCssListStyle::Disc ? static_cast<HGDIOBJ>(brush.Get())
                                                                    : GetStockObject(NULL_BRUSH));
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

void PaintPageView(TCanvas& Canvas, THtmlView& View) {
    const HDC dc = Canvas.Handle();
    const TRect client = View.ClientRect();
    const RECT clientRect{client.Left, client.Top, client.Right, client.Bottom};
    const TPoint origin = View.ScrollPosition();
    Fill(dc, clientRect, View.Background());
    if (const TGraphic* picture = View.BackgroundPicture())
        Tile(dc, *picture, View.BackgroundRepeat(), {-origin.X, -origin.Y}, clientRect);

    for (const THtmlView::TBox& box : View.Boxes()) {
        // Page coordinates become view coordinates by subtracting the scroll position.
        const TRect at{box.Rect.Left - origin.X, box.Rect.Top - origin.Y, box.Rect.Right - origin.X,
                       box.Rect.Bottom - origin.Y};
        if (at.Width() <= 0 || at.Height() <= 0) continue;
        if (at.Right <= client.Left || at.Left >= client.Right || at.Bottom <= client.Top || at.Top >= client.Bottom)
            continue;
        RECT r{at.Left, at.Top, at.Right, at.Bottom};
        if (box.Button) {
            // DrawEdge paints the raised frame and its middle; the box's own fill then goes 2
            // pixels inside the frame.
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            if (box.Fill != clNone) Fill(dc, RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, box.Fill);
        } else {
            if (box.Fill != clNone) Fill(dc, r, box.Fill);
            if (box.Tile) Tile(dc, *box.Tile, box.Repeat, {r.left, r.top}, r);
            Borders(dc, r, box.Borders);
        }
        // A bullet box ends at its bullet and gets no picture or text.
        if (box.Marker == TCssListStyle::Disc || box.Marker == TCssListStyle::Circle ||
            box.Marker == TCssListStyle::Square) {
            Bullet(dc, r, box.Marker, box.Color);
            continue;
        }
        if (box.Image) {
            // The picture is stretched into the box minus each side's border width.
            const TRect inside{at.Left + box.Borders[csLeft].Width, at.Top + box.Borders[csTop].Width,
                               at.Right - box.Borders[csRight].Width, at.Bottom - box.Borders[csBottom].Width};
            if (inside.Width() > 0 && inside.Height() > 0) Canvas.StretchDraw(inside, *box.Image);
            continue;
        }
        if (box.Text.empty()) continue;
        // The clear brush draws the text without a background; the solid brush is restored after
        // it.
        Canvas.Brush().SetStyle(bsClear);
        int x = at.Left, y = at.Top + box.CellTop;
        if (box.Button) {
            const TSize size = PageTextExtent(Canvas, box.Font, box.Size, box.Style, box.Text);
            // A button's text is centred: a box 100 wide with text 60 wide starts the text 20
            // pixels in.
            x += (at.Width() - size.cx) / 2;
            y = at.Top + (at.Height() - size.cy) / 2;
        }
        DrawPageText(Canvas, x, y, box.Font, box.Size, box.Style, box.Text, box.Color);
        Canvas.Brush().SetStyle(bsSolid);
    }
}

}  // namespace mosaro
