#!/usr/bin/env python3
"""Expected shapes of the "Default" and "Stripes" themes, worked out from their written rules (not
from the C++ code): glyph pictures, arrow, tick and radio corners, spin and page-scroll arrows,
drag-handle bars, size-grip lines, stripe colours and rows, rounded frames and dot areas. Writes
DefaultThemeOracle.inc beside this script:

    python3 tests/themes/default_theme_oracle.py
"""
import os
import sys

sys.dont_write_bytecode = True

from theme_oracle import adjust, idiv, luma

# glyphs: (name, width, height, row bytes), each row's most significant bit the leftmost pixel
GLYPHS = [
    ('kChevronHorzGlyph', 8, 5, [0xCC, 0x66, 0x33, 0x66, 0xCC]),
    ('kChevronVertGlyph', 5, 8, [0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20]),
    ('kToolbarCloseGlyph', 7, 7, [0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00]),
    ('kSmallCloseGlyph', 7, 6, [0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6]),
]

RECTS = [(0, 0, 16, 16), (10, 4, 23, 20), (3, 7, 12, 12), (-5, -3, 6, 9), (100, 50, 131, 73), (0, 0, 1, 1)]


def glyph_rows(w, h, rows):
    out = []
    for y in range(h):
        out.append(''.join('#' if (rows[y] >> (7 - x)) & 1 else '.' for x in range(w)))
    return out


def centre(r, w, h):
    left, top, right, bottom = r
    return (idiv(left + right + 1 - w, 2), idiv(top + bottom + 1 - h, 2))


def dropdown(r, shifted, vertical):
    left, top, right, bottom = r
    x, y = idiv(left + right, 2), idiv(top + bottom, 2) - 1
    if shifted:
        x, y = x + 1, y + 1
    if vertical:
        return [(x, y + 2), (x, y - 2), (x - 2, y)]
    return [(x - 2, y), (x + 2, y), (x, y + 2)]


def tick(r):
    left, top, right, bottom = r
    x, y = idiv(left + right, 2) - 1, idiv(top + bottom, 2)
    outline = [(x - 2, y - 1), (x, y + 1), (x + 4, y - 3), (x + 4, y - 2), (x, y + 2), (x - 2, y), (x - 2, y - 1)]
    light = [(x - 3, y - 1), (x - 3, y), (x, y + 3), (x + 5, y - 2), (x + 5, y - 4)]
    dot = (x - 2, y - 3, x + 4, y + 3)
    ring = (x - 3, y - 4, x + 5, y + 4)
    return outline, light, dot, ring


def spin(r, held):
    left, top, right, bottom = r
    d = 1 if held else 0
    x = idiv(left + right, 2) + d
    yu = idiv(3 * top + bottom + 3, 4) + d
    yd = idiv(top + 3 * bottom - 4, 4) + d
    return [(x - 2, yu), (x + 2, yu), (x, yu - 2)], [(x - 2, yd), (x + 2, yd), (x, yd + 2)]


def page_scroll(r, kind):
    left, top, right, bottom = r
    x, y = idiv(left + right, 2), idiv(top + bottom, 2)
    s = idiv(3 * min(x - left, y - top), 4)
    h = idiv(s, 2)
    if kind == 1:
        return [(x + s, y + h), (x, y + h - s), (x - s, y + h)]
    if kind == 2:
        y2 = idiv(top + bottom - 1, 2) - h
        return [(x + s, y2), (x, y2 + s), (x - s, y2)]
    if kind == 3:
        x2 = x + h
        return [(x2, y + s), (x2 - s, y), (x2, y - s)]
    if kind == 4:
        x2 = idiv(left + right - 1, 2) - h
        return [(x2, y + s), (x2 + s, y), (x2, y - s)]
    return None


def handle_bars(strip, vertical, style, close):
    # offsets across the strip: double, none, single; without and with a close button
    offset = [[2, 0, 2], [3, 0, 5]][1 if close else 0][style]
    if style == 1:
        return []
    left, top, right, bottom = strip
    bars = []
    for i in range(2 if style == 0 else 1):
        a = offset + 3 * i
        if vertical:
            bars.append((left + 1, top + a, right - 1, top + a + 3))
        else:
            bars.append((left + a, top + 1, left + a + 3, bottom - 1))
    return bars


SHADOW, LIGHT, STATUS = 'S', 'H', 'B'


def default_grip(r):
    left, top, right, bottom = r
    s = min(right - left, bottom - top)
    if s < 9:
        seq = [SHADOW, LIGHT]
    elif s <= 11:
        seq = [STATUS, SHADOW, LIGHT]
    elif s <= 14:
        seq = [SHADOW, SHADOW, LIGHT]
    else:
        seq = [STATUS, SHADOW, SHADOW, LIGHT]
    d, lines = 0, []
    for _ in range(3):
        for c in seq:
            lines.append((right - 2 - d, bottom - 2, right - 1, bottom - 3 - d, c))
            d += 1
    corner = [(right - d - 1, bottom - 1), (right - 1, bottom - 1), (right - 1, bottom - d - 2)]
    return lines, corner


def stripes_grip(r):
    left, top, right, bottom = r
    s = min(right - left, bottom - top)
    d, lines = 2, []

    def line(c):
        nonlocal d
        lines.append((right - 2 - d, bottom - 2, right - 1, bottom - 3 - d, c))
        d += 1

    for _ in range(3):
        if s < 9:
            line('D')
            line('L')
        elif s <= 12:
            line('D')
            line('L')
            d += 1
        else:
            line('D')
            d += 1
            line('L')
            d += 1
    return lines


def stripe_colours(c):
    l = luma(c)
    up = 16 + idiv(200 - l, 20) if l < 200 else 16
    return adjust(c, up), adjust(c, -16)


def stripe_rows(area, clip):
    """Row -> 'D' or 'L' for every row painted inside clip: dark at period offset 0, light at 1."""
    top = max(area[1], clip[1])
    bottom = min(area[3], clip[3])
    if top >= bottom or max(area[0], clip[0]) >= min(area[2], clip[2]):
        return []
    out = []
    for y in range(top, bottom):
        k = (y - area[1]) % 5
        if k == 0:
            out.append((y, 'D'))
        elif k == 1:
            out.append((y, 'L'))
    return out


def rounded(r, a, b):
    left, top, right, bottom = r
    rr, bb = right - 1, bottom - 1
    return [(left + a, top), (rr - b, top), (rr, top + b), (rr, bb - b), (rr - b, bb), (left + a, bb), (left, bb - a),
            (left, top + a), (left + a, top)]


def dot_area(r):
    def trim(a, b):
        n = b - a
        k = 0 if n < 2 else (n - 2) // 4 * 4 + 2
        start = a + (n - k) // 2
        return start, start + k
    l, rgt = trim(r[0], r[2])
    t, btm = trim(r[1], r[3])
    return (l, t, rgt, btm)


def pts(ps):
    return '{' + ', '.join(f'{{{x}, {y}}}' for x, y in ps) + '}'


def rect(r):
    return f'{{{r[0]}, {r[1]}, {r[2]}, {r[3]}}}'


STRIPE_COLOURS = [0x000000, 0xFFFFFF, 0xF5F5F5, 0xC0C0C0, 0x969696, 0x808080, 0x123456, 0xFA9630, 0x0A0AF0,
                  0xC8C8C8, 0xC7C7C7]
STRIPE_AREAS = [((0, 0, 30, 23), (0, 0, 30, 23)), ((0, 0, 30, 23), (0, 7, 30, 23)), ((0, 3, 30, 40), (0, 0, 30, 12)),
                ((5, 10, 40, 31), (0, 16, 50, 17)), ((5, 10, 40, 31), (0, 11, 50, 12)), ((0, 0, 10, 10), (20, 0, 30, 10)),
                ((0, -4, 10, 9), (0, -10, 10, 20))]
GRIP_RECTS = [(0, 0, 8, 8), (10, 10, 20, 30), (0, 0, 11, 11), (0, 0, 12, 12), (0, 0, 13, 13), (0, 0, 14, 40),
              (0, 0, 15, 15), (5, 5, 25, 25)]
HANDLE_STRIPS = [(2, 2, 11, 30), (2, 16, 16, 30), (2, 2, 40, 11)]


def main():
    lines = ['// Generated by default_theme_oracle.py from the written rules; do not edit.']
    lines.append('const TGlyphCase kGlyphCases[] = {')
    for name, w, h, rows in GLYPHS:
        body = ', '.join(f'"{s}"' for s in glyph_rows(w, h, rows))
        origins = ', '.join(f'{{{x}, {y}}}' for x, y in (centre(r, w, h) for r in RECTS))
        lines.append(f'    {{&{name}, {{{body}}}, {{{origins}}}}},')
    lines.append('};')
    lines.append('const TRect kShapeRects[] = {' + ', '.join(rect(r) for r in RECTS) + '};')
    lines.append('const TShapeCase kShapeCases[] = {')
    for r in RECTS:
        outline, light, dot, ring = tick(r)
        arrows = ', '.join(pts(dropdown(r, s, v)) for s in (False, True) for v in (False, True))
        up, down = spin(r, False)
        uph, downh = spin(r, True)
        scroll = ', '.join(pts(page_scroll(r, k)) for k in (1, 2, 3, 4))
        lines.append(f'    {{{rect(r)}, {{{arrows}}}, {pts(outline)}, {pts(light)}, {rect(dot)}, {rect(ring)}, '
                     f'{{{pts(up)}, {pts(down)}, {pts(uph)}, {pts(downh)}}}, {{{scroll}}}}},')
    lines.append('};')
    lines.append('const THandleCase kHandleCases[] = {')
    for strip in HANDLE_STRIPS:
        for vertical in (False, True):
            for style in (0, 1, 2):
                for close in (False, True):
                    bars = handle_bars(strip, vertical, style, close)
                    body = ', '.join(rect(b) for b in bars)
                    lines.append(f'    {{{rect(strip)}, {str(vertical).lower()}, {style}, {str(close).lower()}, '
                                 f'{len(bars)}, {{{body}}}}},')
    lines.append('};')
    lines.append('const TGripCase kGripCases[] = {')
    for r in GRIP_RECTS:
        dl, corner = default_grip(r)
        sl = stripes_grip(r)
        dbody = ', '.join(f"{{{a}, {b}, {c}, {d}, '{k}'}}" for a, b, c, d, k in dl)
        sbody = ', '.join(f"{{{a}, {b}, {c}, {d}, '{k}'}}" for a, b, c, d, k in sl)
        lines.append(f'    {{{rect(r)}, {len(dl)}, {{{dbody}}}, {pts(corner)}, {len(sl)}, {{{sbody}}}}},')
    lines.append('};')
    lines.append('const TStripeColourCase kStripeColourCases[] = {')
    for c in STRIPE_COLOURS:
        light, dark = stripe_colours(c)
        lines.append(f'    {{0x{c:06X}, 0x{light:06X}, 0x{dark:06X}}},')
    lines.append('};')
    lines.append('const TStripeRowCase kStripeRowCases[] = {')
    for area, clip in STRIPE_AREAS:
        rows = stripe_rows(area, clip)
        body = ', '.join(f'{{{y}, {"true" if k == "L" else "false"}}}' for y, k in rows)
        lines.append(f'    {{{rect(area)}, {rect(clip)}, {len(rows)}, {{{body}}}}},')
    lines.append('};')
    lines.append('const TRoundedCase kRoundedCases[] = {')
    for r in RECTS[:5]:
        for a, b in ((1, 1), (2, 2), (1, 2), (0, 0)):
            lines.append(f'    {{{rect(r)}, {a}, {b}, {pts(rounded(r, a, b))}}},')
    lines.append('};')
    lines.append('const TDotAreaCase kDotAreaCases[] = {')
    for r in RECTS + [(0, 0, 2, 3), (4, 4, 10, 11), (0, 0, 30, 7)]:
        lines.append(f'    {{{rect(r)}, {rect(dot_area(r))}}},')
    lines.append('};')
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'DefaultThemeOracle.inc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
