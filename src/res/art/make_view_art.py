#!/usr/bin/env python3
"""Draws the clip window's icons (Python 3 standard library only).

Writes 32-bit icons with a 1-bit mask beside this script:
  paste_all.ico (135), clear_all.ico (137), text_item.ico (139, 20 x 20),
  options.ico (140), paste.ico (141), ok.ico (155).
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


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[TRANSPARENT] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        """Filled rectangle, corners inclusive, with an optional 1-pixel border."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if (outline and edge) else fill)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 4)
        half = width / 2.0
        for i in range(steps + 1):
            cx = x0 + (x1 - x0) * i / steps
            cy = y0 + (y1 - y0) * i / steps
            for y in range(int(cy - half), int(cy + half) + 1):
                for x in range(int(cx - half), int(cx + half) + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= half * half + 0.25:
                        self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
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


def paste():
    c = Canvas(32)
    clipboard(c, 5, 1, 26, 30)
    return c


def paste_all():
    c = Canvas(32)
    clipboard(c, 9, 1, 29, 24)
    clipboard(c, 2, 8, 22, 31)
    return c


def clear_all():
    c = Canvas(32)
    c.rect(6, 3, 22, 28, PAPER, OUTLINE)
    for y in range(8, 26, 3):
        c.line(9, y, 19, y, INK)
    c.line(14, 14, 29, 29, RED, width=4)
    c.line(29, 14, 14, 29, RED, width=4)
    return c


def text_item():
    c = Canvas(20)
    c.rect(3, 1, 15, 18, PAPER, OUTLINE)
    c.rect(12, 1, 15, 4, PAPER, OUTLINE)
    for y in range(5, 17, 3):
        c.line(5, y, 13, y, INK)
    return c


def options():
    c = Canvas(32)
    c.disc(16, 16, 12, GEAR)
    for k in range(8):
        angle = k * math.pi / 4
        c.line(16 + 10 * math.cos(angle), 16 + 10 * math.sin(angle),
               16 + 14.5 * math.cos(angle), 16 + 14.5 * math.sin(angle), GEAR, width=5)
    c.disc(16, 16, 5, TRANSPARENT)
    c.disc(16, 16, 6, OUTLINE)
    c.disc(16, 16, 4.5, TRANSPARENT)
    return c


def ok():
    c = Canvas(32)
    c.line(4, 17, 12, 26, GREEN, width=6)
    c.line(12, 26, 28, 6, GREEN, width=6)
    return c


def write_icon(canvas, name):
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
    image = header + b"".join(colour_rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(directory + entry + image)


def main():
    for draw, name in ((paste_all, "paste_all.ico"), (clear_all, "clear_all.ico"),
                       (text_item, "text_item.ico"), (options, "options.ico"),
                       (paste, "paste.ico"), (ok, "ok.ico")):
        write_icon(draw(), name)


if __name__ == "__main__":
    main()
