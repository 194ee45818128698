#!/usr/bin/python3
"""Draws the Code 39 barcode font "C39HrP24DhTt" as a TrueType file.

Every character is nine elements, bar and space in turn starting with a bar, three of them wide,
followed by a narrow gap that keeps neighbouring characters apart. Lower-case letters draw as their
capitals. A blank draws its bars only inside a code, after another character of the code: a label
that holds a lone blank stays white, so the labels not chosen on a sheet get no stray marks. The
output is the same byte for byte on every run.

    /usr/bin/python3 tools/barcodefont/makefont.py resources/C39HrP24DhTt.ttf

Needs fontTools (Debian: python3-fonttools).
"""
import sys

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "C39HrP24DhTt"
UNITS_PER_EM = 1000
# Six characters at 36 points take 30.5 mm of a 70 mm label; at 48 points the preview fits its frame.
NARROW = 25
WIDE_TO_NARROW = 3
WIDE = NARROW * WIDE_TO_NARROW
GAP = NARROW
# The character cell: at 36 points it is 17.20 mm high, the height of the label report's text box.
ASCENT = 1100
DESCENT = 254
BAR_BOTTOM = -150
BAR_TOP = 1000
# A fixed date keeps the file the same on every run (seconds since 1904-01-01).
TIMESTAMP = 3786825600

# 1 marks a wide element: bar, space, bar, space, bar, space, bar, space, bar.
PATTERNS = {
    "0": "000110100", "1": "100100001", "2": "001100001", "3": "101100000", "4": "000110001",
    "5": "100110000", "6": "001110000", "7": "000100101", "8": "100100100", "9": "001100100",
    "A": "100001001", "B": "001001001", "C": "101001000", "D": "000011001", "E": "100011000",
    "F": "001011000", "G": "000001101", "H": "100001100", "I": "001001100", "J": "000011100",
    "K": "100000011", "L": "001000011", "M": "101000010", "N": "000010011", "O": "100010010",
    "P": "001010010", "Q": "000000111", "R": "100000110", "S": "001000110", "T": "000010110",
    "U": "110000001", "V": "011000001", "W": "111000000", "X": "010010001", "Y": "110010000",
    "Z": "011010000", "-": "010000101", ".": "110000100", " ": "011000100", "*": "010010100",
    "$": "010101000", "/": "010100010", "+": "010001010", "%": "000101010",
}

ADVANCE = 6 * NARROW + 3 * WIDE + GAP


BLANK_IN_CODE = "uni0020.code"


def glyph_name(char):
    return "uni%04X" % ord(char)


def blank_in_code_feature():
    """A blank right after a drawn character takes its bars; HarfBuzz applies 'calt' by default."""
    drawn = [glyph_name(c) for c in PATTERNS if c != " "] + [BLANK_IN_CODE]
    return """
languagesystem DFLT dflt;
languagesystem latn dflt;
@drawn = [%s];
feature calt {
    sub @drawn %s' by %s;
} calt;
""" % (" ".join(drawn), glyph_name(" "), BLANK_IN_CODE)


def bars(pattern):
    """The glyph of one pattern: a rectangle per bar, drawn clockwise as TrueType wants."""
    pen = TTGlyphPen(None)
    x = 0
    for index, wide in enumerate(pattern):
        width = WIDE if wide == "1" else NARROW
        if index % 2 == 0:
            pen.moveTo((x, BAR_BOTTOM))
            pen.lineTo((x, BAR_TOP))
            pen.lineTo((x + width, BAR_TOP))
            pen.lineTo((x + width, BAR_BOTTOM))
            pen.closePath()
        x += width
    assert x + GAP == ADVANCE
    return pen.glyph()


def check_patterns():
    for char, pattern in PATTERNS.items():
        if len(pattern) != 9 or pattern.count("1") != 3:
            raise SystemExit("bad pattern for %r" % char)
    if len(set(PATTERNS.values())) != len(PATTERNS):
        raise SystemExit("two characters share a pattern")


def build(path):
    check_patterns()
    names = [".notdef"] + [glyph_name(c) for c in PATTERNS] + [BLANK_IN_CODE]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (ADVANCE, 0)}
    cmap = {}
    for char, pattern in PATTERNS.items():
        name = glyph_name(char)
        glyphs[name] = bars(pattern)
        metrics[name] = (ADVANCE, 0)
        cmap[ord(char)] = name
        if char.isalpha():
            cmap[ord(char.lower())] = name
    glyphs[BLANK_IN_CODE] = glyphs[glyph_name(" ")]
    glyphs[glyph_name(" ")] = TTGlyphPen(None).glyph()
    metrics[BLANK_IN_CODE] = (ADVANCE, 0)

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.font.recalcTimestamp = False
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " Regular",
        "fullName": FAMILY,
        "psName": FAMILY,
        "version": "Version 1.000",
    })
    builder.setupOS2(
        sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=DESCENT,
        fsSelection=0x40 | 0x80,  # regular; the typographic metrics are the line metrics
        achVendID="QVLR",
        version=4,
    )
    builder.setupPost(keepGlyphNames=False)
    addOpenTypeFeaturesFromString(builder.font, blank_in_code_feature())
    builder.setupHead(unitsPerEm=UNITS_PER_EM, created=TIMESTAMP, modified=TIMESTAMP)
    builder.font["head"].created = TIMESTAMP
    builder.font["head"].modified = TIMESTAMP
    builder.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: makefont.py OUTPUT.ttf")
    build(sys.argv[1])
