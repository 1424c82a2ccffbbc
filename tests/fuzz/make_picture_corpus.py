#!/usr/bin/env python3
"""Writes the picture readers' seed corpus (tests/fuzz/picture_corpus):
small clipboard DIBs of each header size and bit count, and a PNG."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def dib(header_size, width, height, bits, compression=0, masks=(), palette=(), row_bytes=b""):
    header = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, 0, 2835, 2835,
                         len(palette), 0)
    if header_size > 40:
        header += b"".join(struct.pack("<I", m) for m in masks)
        header = header.ljust(header_size, b"\0")
        masks = ()
    after = b"".join(struct.pack("<I", m) for m in masks) + b"".join(struct.pack("<I", c) for c in palette)
    return header + after + row_bytes


def png(width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


BGRA = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
SEEDS = {
    "rgb24.dib": dib(40, 2, 2, 24, row_bytes=bytes(range(16))),
    "top_down24.dib": dib(40, 3, -1, 24, row_bytes=bytes(range(12))),
    "mono.dib": dib(40, 9, 2, 1, palette=(0, 0xFFFFFF), row_bytes=b"\xA5\x80\0\0\x5A\x00\0\0"),
    "nibbles.dib": dib(40, 3, 1, 4, palette=(0x102030, 0x405060, 0x708090), row_bytes=b"\x12\x00\0\0"),
    "bytes8.dib": dib(40, 2, 2, 8, palette=(0xFF0000, 0x00FF00), row_bytes=b"\x00\x01\0\0\x01\x00\0\0"),
    "rgb555.dib": dib(40, 2, 1, 16, row_bytes=struct.pack("<HH", 0x7C00, 0x03FF)),
    "rgb565_bitfields.dib": dib(40, 2, 1, 16, 3, masks=(0xF800, 0x07E0, 0x001F), row_bytes=struct.pack("<HH", 1, 2)),
    "bgra_alphabitfields.dib": dib(40, 1, 1, 32, 6, masks=BGRA, row_bytes=b"\1\2\3\x80"),
    "bgrx32.dib": dib(40, 2, 1, 32, row_bytes=b"\1\2\3\0\4\5\6\0"),
    "v2_52.dib": dib(52, 1, 1, 32, 3, masks=BGRA[:3], row_bytes=b"\1\2\3\4"),
    "v3_56.dib": dib(56, 1, 1, 32, 3, masks=BGRA, row_bytes=b"\1\2\3\4"),
    "v4_108.dib": dib(108, 1, 2, 32, 3, masks=BGRA, row_bytes=b"\1\2\3\4\5\6\7\x08"),
    "v5_124.dib": dib(124, 2, -1, 32, 3, masks=BGRA, row_bytes=b"\1\2\3\4\5\6\7\x08"),
    "small.png": png(2, 1, [b"\1\2\3\4\5\6\7\x08"]),
}

if __name__ == "__main__":
    folder = os.path.join(HERE, "picture_corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
