#!/usr/bin/env python3
"""Draws the bitmaps of the report dialogs as 24-bit BMP files: draw_bitmaps.py FOLDER.

The sign and header bitmaps are drawn on magenta, the colour their top-left pixel gives as
transparent; the row icons sit in an image list without masks, so they are drawn on white.

Each bitmap is drawn for a standard screen and again, from the same shapes, for each of the
scales in SCALES, so that a screen of more pixels to the inch shows it sharp: NAME_150.bmp is
NAME.bmp at 150 %. The folder also gets bitmaps.rc, which names them all as resources.
"""

import math
import struct
import sys
from pathlib import Path

CLEAR = (255, 0, 255)
WHITE = (255, 255, 255)
# What the transparent parts show in both looks, near enough: the edge of a shape is blended
# into it, so that the shape is smooth without a fringe of the transparent colour.
BACKDROP = (226, 223, 216)


# The scales in per cent, besides 100; the dialogs take the one that their screen asks for.
SCALES = (125, 150, 175, 200, 250, 300)


def rounded(value):
    """Halves away from zero, as the programs round a scaled length."""
    return math.floor(value + 0.5)


class Picture:
    """Shapes are given in the pixels of a standard screen and drawn at the picture's scale."""

    def __init__(self, width, height, background, scale=1.0):
        self.k = scale
        self.width, self.height = rounded(width * scale), rounded(height * scale)
        self.pixels = [[background] * self.width for _ in range(self.height)]

    def put(self, x, y, colour, cover=1.0):
        if 0 <= x < self.width and 0 <= y < self.height and cover > 0:
            old = self.pixels[y][x]
            if old == CLEAR:
                if cover < 0.2:
                    return
                old = BACKDROP
            self.pixels[y][x] = tuple(
                round(o + (c - o) * min(cover, 1.0)) for o, c in zip(old, colour)
            )

    def span(self, first, last):
        """The pixels that the standard pixels from `first` to `last` (inclusive) cover."""
        return range(rounded(first * self.k), rounded((last + 1) * self.k))

    def rect(self, left, top, right, bottom, colour):
        """Fills from (left, top) to (right, bottom), both inclusive."""
        for y in self.span(top, bottom):
            for x in self.span(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        """A line one standard pixel wide, kept to whole pixels so that it stays sharp."""
        xs, ys = self.span(left, right), self.span(top, bottom)
        width = max(1, int(self.k))
        for y in ys:
            for x in xs:
                if min(x - xs[0], xs[-1] - x, y - ys[0], ys[-1] - y) < width:
                    self.put(x, y, colour)

    def disc(self, cx, cy, radius, inner, outer=None, ring=0.0):
        """An anti-aliased disc, with a darker ring of the given width at its edge."""
        cx, cy, radius, ring = (n * self.k for n in (cx, cy, radius, ring))
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                cover = radius + 0.5 - d
                if cover <= 0:
                    continue
                shade = 1 - (y / self.height) * 0.35
                colour = inner if outer is None or d < radius - ring else outer
                self.put(
                    x,
                    y,
                    tuple(min(255, round(c * shade + (1 - shade) * 40)) for c in colour),
                    cover,
                )

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        x0, y0, x1, y1, width = (n * self.k for n in (x0, y0, x1, y1, width))
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                dx, dy = x1 - x0, y1 - y0
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
                d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
                self.put(x, y, colour, width / 2 + 0.5 - d)

    def save(self, path):
        stride = (self.width * 3 + 3) & ~3
        rows = b""
        for row in reversed(self.pixels):
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
            rows += data + b"\0" * (stride - len(data))
        header = struct.pack(
            "<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0
        )
        head = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0, 14 + len(header))
        Path(path).write_bytes(head + header + rows)


def error_sign(scale):
    picture = Picture(32, 32, CLEAR, scale)
    picture.disc(16, 16, 14.5, (230, 60, 50), (150, 20, 20), ring=1.2)
    picture.line(10.5, 10.5, 21.5, 21.5, WHITE, 3.2)
    picture.line(21.5, 10.5, 10.5, 21.5, WHITE, 3.2)
    return picture


def group_sign(open_group, scale):
    picture = Picture(13, 13, CLEAR, scale)
    picture.rect(1, 1, 11, 11, WHITE)
    for y in range(2, 11):
        shade = 255 - (y - 2) * 6
        picture.rect(2, y, 10, y, (shade, shade, min(255, shade + 4)))
    picture.frame(1, 1, 11, 11, (123, 139, 160))
    picture.rect(4, 6, 8, 6, (30, 50, 90))
    if not open_group:
        picture.rect(6, 4, 6, 8, (30, 50, 90))
    return picture


def library_icon(scale):
    """A shared library: a cog."""
    picture = Picture(16, 16, WHITE, scale)
    for k in range(8):
        angle = k * math.pi / 4
        picture.line(
            8 + 4.5 * math.cos(angle),
            8 + 4.5 * math.sin(angle),
            8 + 6.8 * math.cos(angle),
            8 + 6.8 * math.sin(angle),
            (90, 100, 120),
            2.2,
        )
    picture.disc(8, 8, 5.2, (150, 160, 180), (80, 90, 110), ring=1.0)
    picture.disc(8, 8, 1.8, WHITE)
    return picture


def package_icon(scale):
    """A package: a closed box."""
    picture = Picture(16, 16, WHITE, scale)
    picture.rect(2, 5, 13, 14, (214, 168, 96))
    picture.rect(2, 2, 13, 5, (236, 196, 128))
    picture.frame(2, 2, 13, 14, (140, 96, 40))
    picture.rect(3, 5, 12, 5, (140, 96, 40))  # the lid's edge
    picture.rect(3, 6, 12, 6, (190, 146, 80))  # its shadow
    picture.rect(7, 2, 8, 14, (180, 60, 50))
    return picture


def program_icon(scale):
    """A program: a small window with its caption."""
    picture = Picture(16, 16, WHITE, scale)
    picture.rect(1, 2, 14, 13, (250, 250, 252))
    picture.rect(1, 2, 14, 5, (60, 110, 200))
    picture.frame(1, 2, 14, 13, (40, 70, 140))
    picture.rect(11, 3, 13, 4, (230, 80, 70))
    picture.rect(3, 8, 9, 8, (150, 160, 175))
    picture.rect(3, 10, 11, 10, (150, 160, 175))
    return picture


def source_icon(scale):
    """A source file: a page with a folded corner and lines of text."""
    picture = Picture(16, 16, WHITE, scale)
    picture.rect(3, 1, 12, 14, (255, 255, 246))
    picture.frame(3, 1, 12, 14, (110, 120, 135))
    picture.rect(10, 1, 12, 3, WHITE)
    picture.line(9.5, 1, 12.5, 4, (110, 120, 135), 1.0)
    for y, colour in (
        (5, (40, 90, 170)),
        (7, (60, 60, 60)),
        (9, (40, 140, 100)),
        (11, (60, 60, 60)),
    ):
        picture.rect(5, y, 10 if y % 4 else 8, y, colour)
    return picture


# Resource name and file name of each bitmap, and how it is drawn at a scale.
BITMAPS = {
    "OL_ERROR": ("error", error_sign),
    "OL_PLUS": ("plus", lambda scale: group_sign(False, scale)),
    "OL_MINUS": ("minus", lambda scale: group_sign(True, scale)),
    "OL_DLL": ("library", library_icon),
    "OL_BPL": ("package", package_icon),
    "OL_VCL": ("program", program_icon),
    "OL_PAS": ("source", source_icon),
}


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    lines = []
    for resource, (name, draw) in BITMAPS.items():
        for percent in (100, *SCALES):
            suffix = "" if percent == 100 else f"_{percent}"
            draw(percent / 100).save(folder / f"{name}{suffix}.bmp")
            lines.append(f'{resource}{suffix} BITMAP "{folder.as_posix()}/{name}{suffix}.bmp"')
    (folder / "bitmaps.rc").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
