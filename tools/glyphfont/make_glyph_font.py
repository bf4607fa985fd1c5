#!/usr/bin/env python3
"""Builds the glyph font VeskGeo.ttf from DejaVu Sans.

The program draws astrological symbols as single-byte character codes (128 and above)
in the font "VeskGeo". Qt treats codes 128-159 as control characters, so the drawing
layer maps every code c >= 128 to the private-use character U+F000 + c; this font's
character map is built the same way. Codes 160-255 are also mapped at U+00A0 + (c - 160)
so that a widget that shows such text without the mapping still shows the same symbol.
Printable ASCII keeps its ordinary letters, digits and punctuation: names, degrees and
titles are printed in this font too.

Usage: make_glyph_font.py <DejaVuSans.ttf> <output.ttf>
"""
import math
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "VeskGeo"

# Unicode symbols taken from the source font.
SIGNS = [0x2648 + k for k in range(12)]  # Aries .. Pisces
POINT_SYMBOLS = {
    1: 0x2609,   # Sun
    2: 0x263F,   # Mercury
    3: 0x2640,   # Venus
    4: 0x263D,   # Moon
    5: 0x2642,   # Mars
    6: 0x2643,   # Jupiter
    7: 0x2644,   # Saturn
    8: 0x2645,   # Uranus
    9: 0x2646,   # Neptune
    10: 0x2647,  # Pluto
    11: 0x2641,  # Earth
    12: 0x26B7,  # Chiron
    13: 0x260A,  # Node
    14: 0x26B3,  # Ceres
    15: 0x26B4,  # Pallas
    16: 0x26B6,  # Vesta
    17: 0x26B5,  # Juno
}
# Points without a Unicode symbol: drawn as a small abbreviation.
POINT_ABBREVIATIONS = {18: "AC", 19: "MC", 20: "Vx"}

# The 23 named asteroids, in the program's order (codes 215 + k).
ASTEROIDS = ["Ap", "Ao", "Ar", "At", "Ba", "De", "Di", "Ds", "Ep", "Er", "He", "Ha",
             "Hs", "Ht", "Le", "Mi", "Ms", "Pn", "Pd", "Pe", "Po", "Pr", "Ze"]

# Aspect glyphs: code 159 + aspect code. A value is a code point, an abbreviation
# (str) or the name of a drawn shape.
ASPECTS = {
    2: 0x260C,           # conjunction
    3: "shape:sextile",  # sextile (six-spoked star)
    4: 0x25A1,           # square
    5: 0x25B3,           # trine
    6: 0x260D,           # opposition
    7: 0x2225,           # parallel
    8: 0x22BB,           # semi-sextile
    9: 0x2220,           # semi-square
    10: "shape:sesqui",  # sesquiquadrate (square and angle)
    11: 0x22BC,          # quincunx
    12: "Dc",            # decile (36)
    13: "N",             # novile (40)
    14: "Q",             # quintile
    15: "Td",            # tredecile (108)
    16: "bQ",            # biquintile
    18: 0x2226,          # contra-parallel
}

# Further marks.
MARKS = {
    156: 0x211E,  # retrograde mark
    176: 0x00B0,  # degree sign
    240: 0x2193,  # falling (declination) mark
    247: 0x2605,  # star mark
    250: 0x2297,  # Part of Fortune
    252: 0x00A9,  # notice mark
}


def code_table():
    """code (128..255) -> code point, abbreviation text or shape name."""
    table = {}
    for s in range(1, 13):
        table[128 + s] = SIGNS[s - 1]  # signs of the wheels and grids
        table[181 + s] = SIGNS[s - 1]  # signs of the union and star views
    for p, cp in POINT_SYMBOLS.items():
        table[194 + p] = cp
    for p, text in POINT_ABBREVIATIONS.items():
        table[194 + p] = text
    for k, text in enumerate(ASTEROIDS):
        table[215 + k] = text
    for a, value in ASPECTS.items():
        table[159 + a] = value
    table[160] = 0x20  # code 1, "no aspect": blank
    table.update(MARKS)
    # Every other code of 160..255 keeps its Latin-1 letter.
    for c in range(160, 256):
        table.setdefault(c, c)
    return table


def source_codepoints(table):
    cps = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for value in table.values():
        if isinstance(value, int):
            cps.add(value)
    cps |= {0x25A1, 0x2220}
    return cps


def draw_glyph(font, name, pen, matrix):
    rec = DecomposingRecordingPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(rec)
    rec.replay(TransformPen(pen, matrix))


def new_glyph(font, name, pen, advance):
    glyph = pen.glyph()
    glyf = font["glyf"]
    glyf[name] = glyph
    glyph.recalcBounds(glyf)
    lsb = glyph.xMin if glyph.numberOfContours != 0 else 0
    font["hmtx"][name] = (int(round(advance)), int(lsb))
    order = font.getGlyphOrder()
    if name not in order:
        order.append(name)
        font.setGlyphOrder(order)


def abbreviation_glyph(font, cmap, text, name):
    """Letters of text side by side at reduced size, baseline kept."""
    scale = 0.72 if len(text) > 1 else 0.9
    hmtx = font["hmtx"]
    pen = TTGlyphPen(None)
    x = 120
    for ch in text:
        g = cmap[ord(ch)]
        draw_glyph(font, g, pen, (scale, 0, 0, scale, x, 0))
        x += hmtx[g][0] * scale
    new_glyph(font, name, pen, x + 120)


def rect_contour(pen, cx, cy, length, width, angle):
    c, s = math.cos(angle), math.sin(angle)
    hl, hw = length / 2, width / 2
    pts = [(-hl, -hw), (hl, -hw), (hl, hw), (-hl, hw)]
    pts = [(cx + px * c - py * s, cy + px * s + py * c) for px, py in pts]
    pen.moveTo(pts[0])
    for p in pts[1:]:
        pen.lineTo(p)
    pen.closePath()


def shape_glyph(font, cmap, shape, name):
    pen = TTGlyphPen(None)
    if shape == "sextile":
        for k in range(3):
            rect_contour(pen, 918, 640, 1240, 150, math.pi / 2 + k * math.pi / 3)
        new_glyph(font, name, pen, 1836)
    elif shape == "sesqui":
        # A square with an angle sign standing on its top right corner.
        draw_glyph(font, cmap[0x25A1], pen, (0.75, 0, 0, 0.75, 60, -40))
        draw_glyph(font, cmap[0x2220], pen, (0.7, 0, 0, 0.7, 640, 700))
        new_glyph(font, name, pen, 2100)
    else:
        raise ValueError(shape)


def rename(font):
    name = font["name"]
    notice = str(name.getName(0, 3, 1, 0x409) or "")
    licence = str(name.getName(13, 3, 1, 0x409) or "")
    licence_url = str(name.getName(14, 3, 1, 0x409) or "")
    name.names = []
    records = {
        0: notice + "\nVeskGeo glyph arrangement: derived from DejaVu Sans.",
        1: FAMILY,
        2: "Regular",
        3: FAMILY + " Regular",
        4: FAMILY,
        5: "Version 1.0",
        6: FAMILY,
        13: licence,
        14: licence_url,
    }
    for nid, text in records.items():
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)


def build(source, output):
    table = code_table()
    font = TTFont(source)
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "kern", "MATH", "FFTM"]
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(source_codepoints(table)))
    sub.subset(font)

    cmap = font.getBestCmap()
    mapping = {cp: cmap[cp] for cp in range(0x20, 0x7F)}
    for code in range(128, 256):
        value = table.get(code)
        if value is None:
            continue
        if isinstance(value, int):
            glyph = cmap[value]
        elif value.startswith("shape:"):
            glyph = "vg%03d" % code
            shape_glyph(font, cmap, value[6:], glyph)
        else:
            glyph = "vg%03d" % code
            abbreviation_glyph(font, cmap, value, glyph)
        mapping[0xF000 + code] = glyph
        if code >= 160:
            mapping[code] = glyph

    tables = []
    for platform_id, encoding_id in ((0, 3), (3, 1)):
        st = CmapSubtable.newSubtable(4)
        st.platformID, st.platEncID, st.language = platform_id, encoding_id, 0
        st.cmap = dict(mapping)
        tables.append(st)
    font["cmap"].tables = tables

    os2 = font["OS/2"]
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    os2.recalcUnicodeRanges(font)
    font["post"].formatType = 2.0
    rename(font)
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_glyph_font.py <DejaVuSans.ttf> <output.ttf>")
    build(sys.argv[1], sys.argv[2])
