#!/usr/bin/env python3
"""Draws the list control's check-box strip (bitmap 181): 128 x 16 pixels,
4 bits per pixel, eight 16 x 16 images on magenta (the transparent colour):
0 empty box, 1 ticked box, 2 and 3 the same crossed out, 4 empty round
button, 5 filled round button, 6 and 7 those crossed out.

Run from anywhere: python3 make_controls_art.py; writes checkboxes.bmp
beside this script. Standard library only."""

import os
import struct

PALETTE = [
    (0, 0, 0),        # 0 black
    (64, 64, 64),     # 1 dark grey: frames
    (128, 128, 128),  # 2 grey
    (192, 192, 192),  # 3 light grey: crossed-out fill
    (255, 255, 255),  # 4 white
    (255, 0, 255),    # 5 magenta: transparent
    (200, 30, 30),    # 6 red: the cross
    (20, 90, 170),    # 7 blue: tick and dot
] + [(0, 0, 0)] * 8

BLACK, FRAME, GREY, LIGHT, WHITE, MAGENTA, RED, BLUE = range(8)
WIDTH, HEIGHT, CELL = 128, 16, 16


def box(crossed):
    cell = [[MAGENTA] * CELL for _ in range(CELL)]
    for y in range(1, 15):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (1, 14)
            cell[y][x] = FRAME if edge else (LIGHT if crossed else WHITE)
    return cell


def round_button(crossed):
    cell = [[MAGENTA] * CELL for _ in range(CELL)]
    for y in range(CELL):
        for x in range(CELL):
            d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if d2 <= 6.5 ** 2:
                cell[y][x] = FRAME if d2 > 5.3 ** 2 else (LIGHT if crossed else WHITE)
    return cell


def tick(cell, colour):
    # A check mark three pixels thick: down-right from (4, 7), then up-right.
    points = [(4 + i, 7 + i) for i in range(3)] + [(7 + i, 9 - i) for i in range(5)]
    for x, y in points:
        for dy in range(3):
            cell[y + dy - 1][x] = colour


def dot(cell, colour):
    for y in range(CELL):
        for x in range(CELL):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 2.6 ** 2:
                cell[y][x] = colour


def cross(cell):
    # Only over the box or button, never onto the transparent corners.
    for i in range(3, 13):
        for x in (i, 15 - i):
            if cell[i][x] != MAGENTA:
                cell[i][x] = RED


def images():
    empty_box = box(False)
    ticked_box = box(False)
    tick(ticked_box, BLUE)
    crossed_box = box(True)
    cross(crossed_box)
    crossed_ticked = box(True)
    tick(crossed_ticked, GREY)
    cross(crossed_ticked)
    empty_round = round_button(False)
    filled_round = round_button(False)
    dot(filled_round, BLUE)
    crossed_round = round_button(True)
    cross(crossed_round)
    crossed_filled = round_button(True)
    dot(crossed_filled, GREY)
    cross(crossed_filled)
    return [empty_box, ticked_box, crossed_box, crossed_ticked,
            empty_round, filled_round, crossed_round, crossed_filled]


def bmp(pixels):
    row_bytes = WIDTH // 2
    rows = []
    for y in reversed(range(HEIGHT)):  # bottom-up
        row = bytearray()
        for x in range(0, WIDTH, 2):
            row.append((pixels[y][x] << 4) | pixels[y][x + 1])
        rows.append(bytes(row))
    data = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, row_bytes * HEIGHT, 2835, 2835, 16, 16)
    return header + info + palette + data


def main():
    strip = [[MAGENTA] * WIDTH for _ in range(HEIGHT)]
    for n, cell in enumerate(images()):
        for y in range(CELL):
            for x in range(CELL):
                strip[y][n * CELL + x] = cell[y][x]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "checkboxes.bmp")
    with open(out, "wb") as f:
        f.write(bmp(strip))


if __name__ == "__main__":
    main()
