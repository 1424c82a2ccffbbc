#!/usr/bin/env python3
"""Draws the main frame's artwork: the tool bar strip (bitmap 182), the
start-up picture (bitmap 1025), the program icon (icon 128), the
notification-area icon while collecting and while stopped (icons 193 and
194, each drawn at 16, 20, 24 and 32 pixels for 100 to 200 %), and the
strip and picture drawn anew for screens of higher DPI: the strip at 125,
150 and 200 % (bitmaps 186, 187, 188: 40, 48 and 64 pixel images), the
picture at 150 and 200 % (bitmaps 1026, 1027; 256 colours, which is all
it uses, to keep them small).

Standard library only; run it from anywhere, it writes beside itself:
  python3 src/res/art/make_frame_art.py
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TRANSPARENT = (0xC0, 0xC0, 0xC0)  # the tool bar's see-through colour

# A 5 x 7 pixel capital font, enough for the start-up picture's words.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    " ": ["00000"] * 7,
}


def half_up(value):
    """Rounded as the program scales sizes: 298.5 gives 299."""
    return int(value + 0.5)


class Canvas:
    """Drawn in the coordinates of the 100 % picture; `scale` maps them to
    this canvas's pixels (1 draws exactly the 100 % picture)."""

    def __init__(self, width, height, colour, scale=1):
        self.width = width
        self.height = height
        self.scale = scale
        self.pixels = [[colour] * width for _ in range(height)]
        self.alpha = [[255] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        s = self.scale
        x0, y0, x1, y1 = half_up(x0 * s), half_up(y0 * s), half_up(x1 * s), half_up(y1 * s)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def box(self, x0, y0, x1, y1, fill, outline):
        self.rect(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, outline)

    def polygon(self, points, colour):
        """Even-odd scan-line fill through pixel centres."""
        points = [(x * self.scale, y * self.scale) for x, y in points]
        for y in range(self.height):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for left, right in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(left)), int(round(right))):
                    self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        self.disc_pixels(cx * self.scale, cy * self.scale, r * self.scale, colour)

    def disc_pixels(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=2):
        s = self.scale
        x0, y0, x1, y1 = x0 * s, y0 * s, x1 * s, y1 * s
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.disc_pixels(x, y, width * s / 2, colour)

    def text(self, x, y, words, scale, colour):
        for ch in words:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour)
            x += 6 * scale

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                self.put(ox + x, oy + y, other.pixels[y][x])


def text_width(words, scale):
    return len(words) * 6 * scale - scale


# Colours.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
PAPER = (250, 250, 244)
INK = (60, 60, 70)
FOLDER = (240, 196, 64)
FOLDER_DARK = (176, 128, 24)
BLUE = (40, 90, 180)
BLUE_DARK = (20, 50, 110)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
GREEN_DARK = (20, 90, 30)
BOARD = (150, 100, 60)
BOARD_DARK = (90, 60, 30)
STEEL = (130, 130, 140)


def clipboard(c, x0, y0, x1, y1, lines=3):
    c.box(x0, y0, x1, y1, BOARD, BOARD_DARK)
    c.box(x0 + 3, y0 + 4, x1 - 3, y1 - 3, PAPER, INK)
    mid = (x0 + x1) // 2
    c.box(mid - 5, y0 - 1, mid + 5, y0 + 4, STEEL, INK)
    for i in range(lines):
        y = y0 + 9 + i * 4
        if y < y1 - 5:
            c.rect(x0 + 6, y, x1 - 6, y + 1, INK)


def plus(c, cx, cy):
    c.disc(cx, cy, 6.5, GREEN_DARK)
    c.disc(cx, cy, 5.5, GREEN)
    c.rect(cx - 4, cy - 1, cx + 4, cy + 1, WHITE)
    c.rect(cx - 1, cy - 4, cx + 1, cy + 4, WHITE)


def folder(c, x0, y0, x1, y1):
    c.polygon([(x0, y0 + 2), (x0 + 9, y0 + 2), (x0 + 12, y0 + 5), (x1, y0 + 5), (x1, y1), (x0, y1)], FOLDER_DARK)
    c.polygon([(x0 + 1, y0 + 7), (x1 - 1, y0 + 7), (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], FOLDER)


def icon_open(c):
    folder(c, 3, 6, 29, 26)
    c.polygon([(8, 13), (31, 13), (26, 26), (3, 26)], (252, 220, 110))


def icon_save(c):
    c.box(4, 4, 28, 28, BLUE, BLUE_DARK)
    c.box(9, 5, 23, 13, WHITE, INK)
    c.rect(19, 6, 21, 12, BLUE_DARK)
    c.box(8, 17, 24, 28, (220, 220, 220), INK)


def icon_auto_adjust(c):
    c.box(2, 6, 17, 26, WHITE, INK)
    c.rect(3, 7, 16, 10, BLUE)
    c.box(19, 6, 30, 26, WHITE, INK)
    c.rect(20, 7, 29, 10, GREEN)
    c.line(9, 17, 21, 17, RED, 2)
    c.polygon([(24, 17), (19, 12), (19, 22)], RED)


def icon_stop_all(c):
    points = []
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        points.append((16 + 13 * math.cos(a), 16 + 13 * math.sin(a)))
    c.polygon(points, (140, 20, 20))
    c.polygon([(16 + (x - 16) * 0.88, 16 + (y - 16) * 0.88) for x, y in points], RED)
    c.rect(8, 14, 24, 18, WHITE)


def icon_paste(c):
    clipboard(c, 5, 4, 25, 29, lines=4)
    c.polygon([(20, 16), (30, 16), (30, 29), (20, 29)], WHITE)
    c.frame(20, 16, 31, 30, INK)
    for y in (20, 23, 26):
        c.rect(22, y, 29, y + 1, BLUE)


def icon_paste_all(c):
    c.box(9, 3, 29, 21, PAPER, INK)
    c.box(6, 7, 26, 25, PAPER, INK)
    clipboard(c, 3, 11, 21, 31, lines=4)


def icon_delete(c):
    c.line(8, 8, 24, 24, RED, 4)
    c.line(24, 8, 8, 24, RED, 4)


def icon_clear_all(c):
    c.box(8, 9, 24, 29, STEEL, INK)
    for x in (12, 16, 20):
        c.rect(x, 12, x + 1, 26, INK)
    c.box(6, 5, 26, 9, (170, 170, 180), INK)
    c.box(13, 2, 19, 5, (170, 170, 180), INK)


def icon_add_text_list(c):
    c.box(5, 3, 23, 28, PAPER, INK)
    c.text(9, 7, "T", 2, BLUE)
    for y in (22, 25):
        c.rect(8, y, 20, y + 1, INK)
    plus(c, 23, 23)


def icon_add_files_list(c):
    folder(c, 2, 5, 26, 25)
    plus(c, 23, 23)


def arrow(c, up):
    if up:
        c.polygon([(16, 3), (28, 16), (21, 16), (21, 29), (11, 29), (11, 16), (4, 16)], GREEN_DARK)
        c.polygon([(16, 6), (25, 15), (19, 15), (19, 27), (13, 27), (13, 15), (7, 15)], GREEN)
    else:
        c.polygon([(16, 29), (28, 16), (21, 16), (21, 3), (11, 3), (11, 16), (4, 16)], GREEN_DARK)
        c.polygon([(16, 26), (25, 17), (19, 17), (19, 5), (13, 5), (13, 17), (7, 17)], GREEN)


def icon_edit(c):
    c.box(3, 3, 21, 29, PAPER, INK)
    for y in (8, 12, 16, 20):
        c.rect(6, y, 18, y + 1, INK)
    c.line(27, 7, 13, 25, (230, 170, 40), 5)
    c.line(27, 7, 24, 11, (240, 120, 120), 5)
    c.polygon([(11, 28), (12, 22), (16, 25)], INK)


# Left to right, in the order of the tool bar's buttons.
TOOLBAR_IMAGES = [
    icon_open, icon_save, icon_auto_adjust, icon_stop_all, icon_paste, icon_paste_all, icon_delete,
    icon_clear_all, icon_add_text_list, icon_add_files_list, lambda c: arrow(c, True), lambda c: arrow(c, False),
    icon_edit,
]


def toolbar(size=32):
    strip = Canvas(size * len(TOOLBAR_IMAGES), size, TRANSPARENT)
    for i, draw in enumerate(TOOLBAR_IMAGES):
        cell = Canvas(size, size, TRANSPARENT, size / 32)
        draw(cell)
        strip.blit(cell, size * i, 0)
    return strip


def splash(scale=1):
    c = Canvas(half_up(422 * scale), half_up(199 * scale), BLACK, scale)
    for y in range(199):
        t = y / 198
        colour = (int(30 + 20 * t), int(60 + 40 * t), int(120 + 70 * t))
        c.rect(0, y, 422, y + 1, colour)
    c.frame(0, 0, 422, 199, BLUE_DARK)
    # A stack of clipboards on the left.
    c.box(34, 28, 98, 128, PAPER, INK)
    c.box(26, 36, 90, 136, PAPER, INK)
    clipboard(c, 16, 46, 82, 146, lines=20)
    title = "STASHWICK"
    c.text(112 + 2, 48 + 2, title, 5, BLUE_DARK)
    c.text(112, 48, title, 5, WHITE)
    tagline = "CLIPBOARD STASH"
    c.text(112 + (text_width(title, 5) - text_width(tagline, 2)) // 2, 98, tagline, 2, (200, 220, 255))
    # The band the status line is written on: x 16 to 406, y 161 to 193.
    c.box(16, 161, 406, 193, (236, 240, 248), BLUE_DARK)
    return c


def program_icon(size):
    c = Canvas(size, size, BLACK)
    c.alpha = [[0] * size for _ in range(size)]
    s = size / 32
    art = Canvas(32, 32, TRANSPARENT)
    art.box(10, 2, 29, 24, PAPER, INK)
    art.box(6, 5, 25, 27, PAPER, INK)
    clipboard(art, 2, 9, 22, 31, lines=5)
    for y in range(size):
        for x in range(size):
            colour = art.pixels[int(y / s)][int(x / s)]
            if colour != TRANSPARENT:
                c.pixels[y][x] = colour
                c.alpha[y][x] = 255
    return c


def notify_icon(size, stopped):
    """A clipboard with one sheet, drawn in 16 units at any pixel size; when
    collecting is stopped a red stop sign covers its lower right corner."""
    c = Canvas(size, size, TRANSPARENT, scale=size / 16)
    c.box(1, 2, 13, 16, BOARD, BOARD_DARK)
    c.box(3, 4, 11, 14, PAPER, INK)
    c.box(5, 1, 9, 4, STEEL, INK)
    for y in (6, 8, 10):
        c.rect(4.5, y, 9.5, y + 1, INK)
    if stopped:
        points = []
        for i in range(8):
            a = math.pi / 8 + i * math.pi / 4
            points.append((11.5 + 4.5 * math.cos(a), 11.5 + 4.5 * math.sin(a)))
        c.polygon(points, (140, 20, 20))
        c.polygon([(11.5 + (x - 11.5) * 0.8, 11.5 + (y - 11.5) * 0.8) for x, y in points], RED)
        c.rect(9, 11, 14, 12.5, WHITE)
    c.alpha = [[0 if colour == TRANSPARENT else 255 for colour in row] for row in c.pixels]
    return c


def bmp_bytes(c):
    row = c.width * 3
    pad = (4 - row % 4) % 4
    body = bytearray()
    for y in range(c.height - 1, -1, -1):
        for r, g, b in c.pixels[y]:
            body += bytes((b, g, r))
        body += b"\0" * pad
    header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(body), 0, 0, 14 + len(header))
    return file_header + header + bytes(body)


def bmp8_bytes(c):
    """The picture with a palette of its (at most 256) colours."""
    colours = sorted({pixel for row in c.pixels for pixel in row})
    assert len(colours) <= 256, len(colours)
    index = {colour: i for i, colour in enumerate(colours)}
    pad = (4 - c.width % 4) % 4
    body = bytearray()
    for y in range(c.height - 1, -1, -1):
        body += bytes(index[pixel] for pixel in c.pixels[y])
        body += b"\0" * pad
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, 8, 0, len(body), 2835, 2835, len(colours), 0)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return file_header + header + palette + bytes(body)


def ico_bytes(canvases):
    images = []
    for c in canvases:
        body = bytearray()
        for y in range(c.height - 1, -1, -1):
            for x in range(c.width):
                r, g, b = c.pixels[y][x]
                body += bytes((b, g, r, c.alpha[y][x]))
        mask_row = ((c.width + 31) // 32) * 4
        mask = bytearray()
        for y in range(c.height - 1, -1, -1):
            bits = bytearray(mask_row)
            for x in range(c.width):
                if c.alpha[y][x] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 32, 0, len(body) + len(mask), 0, 0, 0, 0)
        images.append((c.width, header + bytes(body) + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for width, data in images:
        out += struct.pack("<BBBBHHII", width, width, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main():
    with open(os.path.join(HERE, "toolbar.bmp"), "wb") as f:
        f.write(bmp_bytes(toolbar()))
    for size in (40, 48, 64):
        with open(os.path.join(HERE, "toolbar_%d.bmp" % size), "wb") as f:
            f.write(bmp_bytes(toolbar(size)))
    with open(os.path.join(HERE, "splash.bmp"), "wb") as f:
        f.write(bmp_bytes(splash()))
    for percent in (150, 200):
        with open(os.path.join(HERE, "splash_%d.bmp" % percent), "wb") as f:
            f.write(bmp8_bytes(splash(percent / 100)))
    with open(os.path.join(HERE, "stashwick.ico"), "wb") as f:
        f.write(ico_bytes([program_icon(32), program_icon(16)]))
    for name, stopped in (("notify.ico", False), ("notify_stopped.ico", True)):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(ico_bytes([notify_icon(size, stopped) for size in (16, 20, 24, 32)]))


if __name__ == "__main__":
    main()
