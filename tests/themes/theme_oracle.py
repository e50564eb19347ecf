#!/usr/bin/env python3
"""Expected values for the theme colour and shadow tests, worked out from the formulas as they are
written down for the themes (not from the C++ code). Writes ThemeOracle.inc beside this script:

    python3 tests/themes/theme_oracle.py

Rerun it after changing a case list below; the tests include the generated file.
"""
import math
import os

W = (0.764706, 1.52941, 0.254902)


def rgb(c):
    return (c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)


def pack(r, g, b):
    clamp = lambda v: max(0, min(255, v))
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16)


def idiv(a, b):  # integer division toward zero
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def blend(c1, c2, w):
    a, b = rgb(c1), rgb(c2)
    return pack(*[idiv(a[i] * w + b[i] * (255 - w), 256) for i in range(3)])


def adjust(c, d):
    return pack(*[x + d for x in rgb(c)])


def luma(c):
    r, g, b = rgb(c)
    return idiv(r * 76 + g * 150 + b * 30, 256)


def is_dark(c, t):
    r, g, b = rgb(c)
    return t * 256 > r * 76 + g * 150 + b * 30


def mix(c1, c2, p):
    a, b = rgb(c1), rgb(c2)
    if p < 100:
        return pack(*[idiv(b[i] * (100 - p) + a[i] * p + 50, 100) for i in range(3)])
    return pack(*[idiv(b[i] * (1000 - p) + a[i] * p + 500, 1000) for i in range(3)])


def weighted(c):
    r, g, b = rgb(c)
    return [r * W[0], g * W[1], b * W[2]]


def norm(v):
    return math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])


def distance(c1, c2):
    a, b = weighted(c1), weighted(c2)
    return norm([a[0] - b[0], a[1] - b[1], a[2] - b[2]])


def ensure_contrast(c, bg, threshold):
    white = [255 * W[0], 255 * W[1], 255 * W[2]]
    L = norm(weighted(bg))
    t = float(threshold)
    if L < 220:
        t = (2 - L / 220) * threshold
    if distance(c, bg) >= t:
        return c
    x, y = weighted(c), weighted(bg)
    farther = norm(x) > L
    flip = (not farther and L < t) or (farther and L < 442 - t)
    if flip:
        x = [white[i] - x[i] for i in range(3)]
        y = [white[i] - y[i] for i in range(3)]
    n = max(norm(x), 0.01)
    u = [x[i] / n for i in range(3)]
    # point k*u on the sphere |k*u - y| = t, the crossing nearer the origin (the farther one when
    # the origin lies inside the sphere)
    proj = u[0] * y[0] + u[1] * y[1] + u[2] * y[2]
    d = proj * proj - (y[0] * y[0] + y[1] * y[1] + y[2] * y[2]) + t * t
    root = math.sqrt(max(d, 0.0))
    k = proj - root
    if k < 0:
        k = proj + root
    z = [min(max(k * u[i], 0.0), white[i]) for i in range(3)]
    if flip:
        z = [white[i] - z[i] for i in range(3)]
    return pack(*[int(math.floor(z[i] / W[i] + 0.5)) for i in range(3)])


def ramp(n, c1, c2):
    if n <= 0:
        return []
    a, b = rgb(c1), rgb(c2)
    if n == 1:
        return [pack(*[(a[i] + b[i]) // 2 for i in range(3)])]
    out = []
    for k in range(n):
        ch = []
        for i in range(3):
            num = (b[i] - a[i]) * k
            # half away from zero, so both ends are exact
            step = (abs(num) * 2 + (n - 1)) // (2 * (n - 1))
            ch.append(a[i] + (step if num >= 0 else -step))
        out.append(pack(*ch))
    return out


def shadow_alpha(w, h, vertical, corners):
    thick, length = (w, h) if vertical else (h, w)
    s = thick if corners & 1 else 0
    e = thick if corners & 2 else 0
    if s + e > length:
        if s and e:
            s, e = length // 2, length - length // 2
        else:
            s, e = min(s, length), min(e, length)
    out = []
    for yy in range(h):
        for xx in range(w):
            i, j = (xx, yy) if vertical else (yy, xx)
            if j < s:
                v = 255 - idiv(128 * (i + s - 1 - j), s)
            elif j >= length - e:
                v = 255 - idiv(128 * (i + j - (length - e)), e)
            else:
                v = 255 - idiv(256 * i, thick)
            out.append(max(0, min(255, v)))
    return out


def px(p):
    return ((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)


def mkpx(r, g, b):
    c = lambda v: max(0, min(255, v))
    return (c(r) << 16) | (c(g) << 8) | c(b)


def eluma(p):
    r, g, b = px(p)
    return r * 76 + g * 150 + b * 29


def disabled(p):
    l = eluma(p)
    if l < 25600:
        p = 0xFFFFFF
    elif l >= 64769:
        p = 0
    r, g, b = px(p)
    return mkpx(r + 32, g + 32, b + 32)  # lightened, saturating


def faded(img, back, a):
    i, k = px(img), px(back)
    return mkpx(*[(i[n] * a + k[n] * (255 - a)) // 256 for n in range(3)])


def shaded(img, back, mode):
    d, o = [(3, 170), (8, 224), (20, 243)][mode]
    f = eluma(img) // 256 // d + o
    return mkpx(*[c * f // 256 for c in px(back)])


def silhouette(p):
    return p != 0xFFFFFF and eluma(p) < 46081


COLOURS = [0x000000, 0xFFFFFF, 0x808080, 0x7F7F7F, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456,
           0xC0C0C0, 0xF5F5F5, 0xA6A6A6, 0x6A6A6A, 0xFA9630, 0x202020, 0xE0E0E0, 0x3C1E0A]
PIXELS = [0x000000, 0xFFFFFF, 0x808080, 0x7F7F7F, 0xFF0000, 0x00FF00, 0x0000FF, 0x563412, 0xC0C0C0, 0x505050,
          0xAAAAAA, 0xB4B4B4, 0xFEFEFE, 0x010101, 0x3296FA, 0xF0F0F0]
WEIGHTS = [0, 1, 64, 127, 128, 200, 255]
DELTAS = [-300, -32, -1, 0, 1, 32, 300]
PERCENTS = [0, 1, 50, 99, 100, 165, 500, 999, 1000]
THRESHOLDS = [0, 50, 100, 128, 200]
CONTRAST = [10, 50, 100, 150]
RAMPS = [(1, 0x000000, 0xFFFFFF), (2, 0x102030, 0x302010), (4, 0x0000C8, 0x000064),
         (4, 0xC86400, 0x0064C8), (7, 0xFFFFFF, 0x000000), (16, 0x123456, 0xFEDCBA), (0, 0, 0)]
ALPHAS = [(4, 20, True, 1), (20, 4, False, 3), (4, 6, False, 3), (5, 3, True, 1), (3, 5, False, 0), (6, 6, True, 3)]


def main():
    lines = ['// Generated by theme_oracle.py from the formulas; do not edit.']
    lines.append('const TBlendCase kBlendCases[] = {')
    for a in COLOURS[:8]:
        for b in COLOURS[8:]:
            for w in WEIGHTS:
                lines.append(f'    {{0x{a:06X}, 0x{b:06X}, {w}, 0x{blend(a, b, w):06X}}},')
    lines.append('};')
    lines.append('const TAdjustCase kAdjustCases[] = {')
    for c in COLOURS:
        for d in DELTAS:
            lines.append(f'    {{0x{c:06X}, {d}, 0x{adjust(c, d):06X}}},')
    lines.append('};')
    lines.append('const TLumaCase kLumaCases[] = {')
    for c in COLOURS:
        for t in THRESHOLDS:
            lines.append(f'    {{0x{c:06X}, {t}, {luma(c)}, {str(is_dark(c, t)).lower()}}},')
    lines.append('};')
    lines.append('const TMixCase kMixCases[] = {')
    for a in COLOURS[:8]:
        for b in COLOURS[8:]:
            for p in PERCENTS:
                lines.append(f'    {{0x{a:06X}, 0x{b:06X}, {p}, 0x{mix(a, b, p):06X}}},')
    lines.append('};')
    lines.append('const TDistanceCase kDistanceCases[] = {')
    for a in COLOURS:
        for b in COLOURS:
            lines.append(f'    {{0x{a:06X}, 0x{b:06X}, {distance(a, b)!r}}},')
    lines.append('};')
    lines.append('const TContrastCase kContrastCases[] = {')
    for a in COLOURS:
        for b in COLOURS:
            for t in CONTRAST:
                lines.append(f'    {{0x{a:06X}, 0x{b:06X}, {t}, 0x{ensure_contrast(a, b, t):06X}}},')
    lines.append('};')
    lines.append('const TRampCase kRampCases[] = {')
    for n, a, b in RAMPS:
        vals = ', '.join(f'0x{v:06X}' for v in ramp(n, a, b))
        lines.append(f'    {{{n}, 0x{a:06X}, 0x{b:06X}, {{{vals}}}}},')
    lines.append('};')
    lines.append('const TAlphaCase kAlphaCases[] = {')
    for w, h, v, c in ALPHAS:
        vals = ', '.join(str(x) for x in shadow_alpha(w, h, v, c))
        lines.append(f'    {{{w}, {h}, {str(v).lower()}, {c}, {{{vals}}}}},')
    lines.append('};')
    lines.append('const TEffectCase kEffectCases[] = {')
    for img in PIXELS:
        for back in PIXELS[::2]:
            for a in (0, 77, 128, 255):
                lines.append(f'    {{0x{img:06X}, 0x{back:06X}, {a}, 0x{disabled(img):06X}, 0x{faded(img, back, a):06X}, '
                             f'0x{shaded(img, back, a % 3):06X}, {str(silhouette(img)).lower()}}},')
    lines.append('};')
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'ThemeOracle.inc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    office_xp_main(here)



# --- The "OfficeXP" colour set -------------------------------------------------------------
# System colour indexes the set reads, and the schemes the tests install.
MENU, WINDOW, MENUTEXT, WINDOWTEXT, HIGHLIGHT, HIGHLIGHTTEXT = 4, 5, 7, 8, 13, 14
BTNFACE, BTNSHADOW, GRAYTEXT, BTNTEXT, BTNHIGHLIGHT = 15, 16, 17, 18, 20

XP_SCHEMES = [
    # name, {index: COLORREF}
    ('ClassicGrey', {MENU: 0xC0C0C0, WINDOW: 0xFFFFFF, MENUTEXT: 0x000000, WINDOWTEXT: 0x000000,
                     HIGHLIGHT: 0x800000, HIGHLIGHTTEXT: 0xFFFFFF, BTNFACE: 0xC0C0C0, BTNSHADOW: 0x808080,
                     GRAYTEXT: 0x808080, BTNTEXT: 0x000000, BTNHIGHLIGHT: 0xFFFFFF}),
    ('WineLight', {MENU: 0xFFFFFF, WINDOW: 0xFFFFFF, MENUTEXT: 0x000000, WINDOWTEXT: 0x000000,
                   HIGHLIGHT: 0xFA9630, HIGHLIGHTTEXT: 0xFFFFFF, BTNFACE: 0xF5F5F5, BTNSHADOW: 0xA6A6A6,
                   GRAYTEXT: 0xA6A6A6, BTNTEXT: 0x000000, BTNHIGHLIGHT: 0xFFFFFF}),
    ('HighContrastBlack', {MENU: 0x000000, WINDOW: 0x000000, MENUTEXT: 0xFFFFFF, WINDOWTEXT: 0xFFFFFF,
                           HIGHLIGHT: 0x800080, HIGHLIGHTTEXT: 0xFFFFFF, BTNFACE: 0x000000, BTNSHADOW: 0x808080,
                           GRAYTEXT: 0x00FF00, BTNTEXT: 0xFFFFFF, BTNHIGHLIGHT: 0xFFFFFF}),
    ('WhiteButtonFace', {MENU: 0xFFFFFF, WINDOW: 0xFFFFFF, MENUTEXT: 0x000000, WINDOWTEXT: 0x000000,
                         HIGHLIGHT: 0x6A240A, HIGHLIGHTTEXT: 0xFFFFFF, BTNFACE: 0xFFFFFF, BTNSHADOW: 0x808080,
                         GRAYTEXT: 0x808080, BTNTEXT: 0x000000, BTNHIGHLIGHT: 0xFFFFFF}),
]
NONE = 0x1FFFFFFF


def web_palette(c):
    # a stand-in palette display: each channel to the nearest multiple of 51 (ties upward)
    return pack(*[((x + 25) // 51) * 51 for x in rgb(c)])


def office_xp_set(sys, low, nearest):
    """The 60 entries, in the order the test flattens them: the view colours, HotFill, GrayShade,
    the eight toolbar states and four menu states (fill, text, frame each), the four floating sets
    (border, caption fill, caption text), grip, menu separator, toolbar separator, the hot-image
    shadow and the status-bar colour."""
    c = lambda i: sys[i]
    ct = ensure_contrast
    tb = mix(c(WINDOW), c(BTNFACE), 165)
    popup = mix(c(BTNFACE), c(WINDOW), 143)
    hot = ct(mix(c(HIGHLIGHT), c(WINDOW), 30), tb, 50)
    gray = mix(c(BTNSHADOW), c(WINDOW), 90)
    if low:
        views = [c(BTNFACE), c(BTNFACE), c(WINDOW), c(WINDOW), c(BTNTEXT)]
        L = lambda f, t, r: [f, t, r]
        tstates = [L(NONE, c(BTNTEXT), NONE), L(NONE, c(BTNSHADOW), NONE),
                   L(c(WINDOW), c(WINDOWTEXT), c(HIGHLIGHT)), L(c(HIGHLIGHT), c(HIGHLIGHTTEXT), c(HIGHLIGHT)),
                   L(c(WINDOW), c(WINDOWTEXT), c(HIGHLIGHT)), L(c(WINDOW), c(BTNSHADOW), c(HIGHLIGHT)),
                   L(c(HIGHLIGHT), c(HIGHLIGHTTEXT), c(HIGHLIGHT)), L(c(BTNFACE), c(BTNTEXT), c(BTNTEXT))]
        mstates = [L(NONE, c(WINDOWTEXT), NONE), L(NONE, c(GRAYTEXT), NONE),
                   L(c(WINDOW), c(WINDOWTEXT), c(HIGHLIGHT)), L(c(WINDOW), c(GRAYTEXT), c(HIGHLIGHT))]
        floating = [[c(BTNSHADOW), c(BTNSHADOW), c(BTNHIGHLIGHT)], [c(BTNSHADOW), c(BTNSHADOW), c(BTNHIGHLIGHT)],
                    [c(BTNSHADOW), c(BTNFACE), c(BTNTEXT)], [c(BTNSHADOW), c(BTNFACE), c(BTNTEXT)]]
        rest = [c(BTNTEXT), c(BTNSHADOW), c(BTNSHADOW), c(BTNFACE), c(BTNSHADOW)]
    else:
        frame = ct(mix(c(BTNTEXT), c(BTNSHADOW), 20), popup, 100)
        views = [c(BTNFACE), tb, popup, popup, frame]
        normal_text = ct(c(BTNTEXT), tb, 180)
        hot_state = [hot, ct(c(MENUTEXT), hot, 180), ct(c(HIGHLIGHT), tb, 100)]
        f6 = ct(mix(c(HIGHLIGHT), c(WINDOW), 50), tb, 30)
        tstates = [[NONE, normal_text, NONE],
                   [NONE, ct(gray, tb, 80), NONE],
                   [ct(mix(c(HIGHLIGHT), mix(c(BTNFACE), c(WINDOW), 50), 10), tb, 5), normal_text, c(HIGHLIGHT)],
                   [mix(c(HIGHLIGHT), c(WINDOW), 50), c(HIGHLIGHTTEXT), c(HIGHLIGHT)],
                   hot_state,
                   [hot, gray, c(HIGHLIGHT)],
                   [f6, ct(c(HIGHLIGHTTEXT), f6, 180), ct(c(HIGHLIGHT), f6, 100)],
                   [tb, normal_text, frame]]
        grayed = mix(c(GRAYTEXT), c(WINDOW), 70)
        mstates = [[NONE, ct(c(WINDOWTEXT), popup, 180), NONE],
                   [NONE, ct(grayed, popup, 80), NONE],
                   list(hot_state),
                   [popup, grayed, c(HIGHLIGHT)]]
        shade = ct(mix(c(BTNTEXT), c(BTNSHADOW), 15), tb, 120)
        inactive_text = ct(gray, c(BTNFACE), 120)
        floating = [[shade, c(BTNSHADOW), ct(c(BTNHIGHLIGHT), c(BTNSHADOW), 180)],
                    [shade, c(BTNFACE), inactive_text],
                    [c(BTNSHADOW), c(BTNFACE), c(BTNTEXT)],
                    [c(BTNSHADOW), c(BTNFACE), inactive_text]]
        sep = ct(mix(c(BTNSHADOW), c(WINDOW), 70), tb, 50)
        rest = [ct(mix(c(BTNSHADOW), c(WINDOW), 75), tb, 85), sep, sep, mix(0x000000, hot, 25),
                ct(mix(c(WINDOW), c(BTNFACE), 30), c(BTNFACE), 30)]
    out = views + [hot, gray]
    for s in tstates + mstates + floating:
        out += s
    out += rest
    assert len(out) == 60
    return [v if v == NONE or not nearest else web_palette(v) for v in out]


def office_xp_main(here):
    lines = ['// Generated by theme_oracle.py from the formulas; do not edit.']
    lines.append('const TXPSchemeCase kXPSchemeCases[] = {')
    for name, sys in XP_SCHEMES:
        colours = ', '.join(f'{{{i}, 0x{v:06X}}}' for i, v in sorted(sys.items()))
        for low, nearest in ((False, False), (True, False), (False, True)):
            vals = ', '.join(f'0x{v:08X}' if v == NONE else f'0x{v:06X}' for v in office_xp_set(sys, low, nearest))
            lines.append(f'    {{"{name}", {{{colours}}}, {str(low).lower()}, {str(nearest).lower()},')
            lines.append(f'     {{{vals}}}}},')
    lines.append('};')
    # the caption-button glyph strip: 64 x 16, as text rows ('#' painted)
    boxes = [(4, 5, 8, [0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3]),
             (3, 4, 9, [0x1FF, 0x1FF] + [0x101] * 6 + [0x1FF]),
             (4, 11, 6, [0x3F, 0x3F]),
             (3, 4, 9, [0x7F, 0x7F, 0x41, 0x1FD, 0x1FD, 0x107, 0x104, 0x104, 0x1FC])]
    grid = [['.'] * 64 for _ in range(16)]
    for cell, (bx, by, width, rows) in enumerate(boxes):
        for dy, row in enumerate(rows):
            for dx in range(width):
                if row & (1 << (width - 1 - dx)):
                    grid[by + dy][cell * 16 + bx + dx] = '#'
    lines.append('const char* const kXPGlyphStrip[16] = {')
    for row in grid:
        lines.append(f'    "{"".join(row)}",')
    lines.append('};')
    # page-scroll triangles: (left, top, right, bottom, type) -> three corners
    lines.append('const TXPTriangleCase kXPPageScrollCases[] = {')
    for l, t, r, b in ((0, 0, 16, 16), (3, 5, 20, 14), (10, 2, 17, 31), (0, 0, 9, 8), (5, 5, 6, 6)):
        X, Y = idiv(l + r, 2), idiv(t + b, 2)
        S = idiv(3 * min(X - l, Y - t), 4)
        tri = {1: [(X + S, Y + idiv(S, 2)), (X, Y + idiv(S, 2) - S), (X - S, Y + idiv(S, 2))]}
        y1 = idiv(t + b - 1, 2) - idiv(S, 2)
        tri[2] = [(X + S, y1), (X, y1 + S), (X - S, y1)]
        x1 = X + idiv(S, 2)
        tri[3] = [(x1, Y + S), (x1 - S, Y), (x1, Y - S)]
        x2 = idiv(l + r - 1, 2) - idiv(S, 2)
        tri[4] = [(x2, Y + S), (x2 + S, Y), (x2, Y - S)]
        for k in (1, 2, 3, 4):
            pts = ', '.join(f'{{{x}, {y}}}' for x, y in tri[k])
            lines.append(f'    {{{{{l}, {t}, {r}, {b}}}, {k}, {{{{{pts}}}}}}},')
    lines.append('};')
    # the size grip: every pixel it paints, by colour (S = BTNSHADOW, H = BTNHIGHLIGHT, F = BTNFACE)
    lines.append('const TXPGripCase kXPGripCases[] = {')
    for w, h in ((8, 20), (10, 10), (30, 13), (16, 16)):
        size = min(w, h)
        if size < 9:
            colours = 'SH'
        elif size <= 11:
            colours = 'FSH'
        elif size <= 14:
            colours = 'SSH'
        else:
            colours = 'FSSH'
        img = [['.'] * w for _ in range(h)]
        d = 0
        for _ in range(3):
            for col in colours:
                # from (w - 1 - d, h - 1) up and to the right, the end (w, h - 2 - d) left out
                for k in range(d + 1):
                    x, y = w - 1 - d + k, h - 1 - k
                    if 0 <= x < w and 0 <= y < h:
                        img[y][x] = col
                d += 1
        rows = ', '.join('"' + ''.join(r) + '"' for r in img)
        lines.append(f'    {{{w}, {h}, {{{rows}}}}},')
    lines.append('};')
    with open(os.path.join(here, 'OfficeXPOracle.inc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
