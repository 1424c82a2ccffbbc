#!/usr/bin/env python3
"""Draws the clip window's icons (Python 3 standard library only).

Writes 32-bit icons with a 1-bit mask beside this script:
  paste_all.ico (135), clear_all.ico (137), text_item.ico (139, 20 x 20),
  options.ico (140), paste.ico (141), ok.ico (155).
Each icon holds its picture drawn anew at 100, 125, 150 and 200 % (32, 40,
48 and 64 pixels; the text item 20, 25, 30 and 40), so that a screen of any
of those DPIs gets it crisp.
Run it again after changing a drawing; the .ico files are committed.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

TRANSPARENT = None
OUTLINE = (40, 40, 60)
PAPER = (252, 252, 244)
BOARD = (176, 120, 62)
CLIP = (150, 156, 170)
INK = (90, 110, 160)
GREEN = (38, 150, 60)
RED = (200, 40, 40)
GEAR = (96, 104, 122)


SCALES = (1, 1.25, 1.5, 2)


class Canvas:
    """Drawn in the coordinates of the 100 % picture; `scale` maps them to
    this canvas's pixels (1 draws exactly the 100 % picture)."""

    def __init__(self, base_size, scale=1):
        self.size = int(base_size * scale)
        self.scale = scale
        self.pixels = [[TRANSPARENT] * self.size for _ in range(self.size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        """Filled rectangle, corners inclusive, with an optional 1-pixel
        (at 100 %) border."""
        s = self.scale
        x0, y0 = int(x0 * s + 0.5), int(y0 * s + 0.5)
        x1, y1 = int((x1 + 1) * s + 0.5) - 1, int((y1 + 1) * s + 0.5) - 1
        border = max(1, int(s + 0.5))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x < x0 + border or x > x1 - border or y < y0 + border or y > y1 - border
                self.put(x, y, outline if (outline and edge) else fill)

    def line(self, x0, y0, x1, y1, colour, width=1):
        s = self.scale
        x0, y0, x1, y1 = ((c + 0.5) * s - 0.5 for c in (x0, y0, x1, y1))
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 4)
        half = width * s / 2.0
        for i in range(steps + 1):
            cx = x0 + (x1 - x0) * i / steps
            cy = y0 + (y1 - y0) * i / steps
            for y in range(int(cy - half), int(cy + half) + 1):
                for x in range(int(cx - half), int(cx + half) + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= half * half + 0.25:
                        self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        cx, cy, radius = cx * self.scale, cy * self.scale, radius * self.scale
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)


def clipboard(c, x0, y0, x1, y1):
    """A clipboard with a sheet of written paper on it."""
    c.rect(x0, y0 + 2, x1, y1, BOARD, OUTLINE)
    c.rect(x0 + 3, y0 + 5, x1 - 3, y1 - 3, PAPER, OUTLINE)
    mid = (x0 + x1) // 2
    c.rect(mid - 4, y0, mid + 4, y0 + 4, CLIP, OUTLINE)
    for y in range(y0 + 9, y1 - 4, 3):
        c.line(x0 + 6, y, x1 - 6, y, INK)


def paste(scale):
    c = Canvas(32, scale)
    clipboard(c, 5, 1, 26, 30)
    return c


def paste_all(scale):
    c = Canvas(32, scale)
    clipboard(c, 9, 1, 29, 24)
    clipboard(c, 2, 8, 22, 31)
    return c


def clear_all(scale):
    c = Canvas(32, scale)
    c.rect(6, 3, 22, 28, PAPER, OUTLINE)
    for y in range(8, 26, 3):
        c.line(9, y, 19, y, INK)
    c.line(14, 14, 29, 29, RED, width=4)
    c.line(29, 14, 14, 29, RED, width=4)
    return c


def text_item(scale):
    c = Canvas(20, scale)
    c.rect(3, 1, 15, 18, PAPER, OUTLINE)
    c.rect(12, 1, 15, 4, PAPER, OUTLINE)
    for y in range(5, 17, 3):
        c.line(5, y, 13, y, INK)
    return c


def options(scale):
    c = Canvas(32, scale)
    c.disc(16, 16, 12, GEAR)
    for k in range(8):
        angle = k * math.pi / 4
        c.line(16 + 10 * math.cos(angle), 16 + 10 * math.sin(angle),
               16 + 14.5 * math.cos(angle), 16 + 14.5 * math.sin(angle), GEAR, width=5)
    c.disc(16, 16, 5, TRANSPARENT)
    c.disc(16, 16, 6, OUTLINE)
    c.disc(16, 16, 4.5, TRANSPARENT)
    return c


def ok(scale):
    c = Canvas(32, scale)
    c.line(4, 17, 12, 26, GREEN, width=6)
    c.line(12, 26, 28, 6, GREEN, width=6)
    return c


def icon_image(canvas):
    size = canvas.size
    colour_rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(canvas.pixels):  # bottom-up
        colour = bytearray()
        mask = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel is None:
                colour += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = pixel
                colour += bytes((b, g, r, 255))
        colour_rows.append(bytes(colour))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(colour_rows) + b"".join(mask_rows)


def write_icon(canvases, name):
    images = [(c.size, icon_image(c)) for c in canvases]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(directory + b"".join(image for _, image in images))


def main():
    for draw, name in ((paste_all, "paste_all.ico"), (clear_all, "clear_all.ico"),
                       (text_item, "text_item.ico"), (options, "options.ico"),
                       (paste, "paste.ico"), (ok, "ok.ico")):
        write_icon([draw(scale) for scale in SCALES], name)


if __name__ == "__main__":
    main()
