#!/usr/bin/env python3
"""Writes the journal reader's seed corpus (tests/fuzz/journal_corpus):
small journals in the program's record format, whole and damaged."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGIC = b"STWJRNL\x1a"


def crc32c(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ (0x82F63B78 if crc & 1 else 0)
    return crc ^ 0xFFFFFFFF


def record(kind, payload):
    body = struct.pack("<IB", len(payload) + 1, kind) + payload
    return body + struct.pack("<I", crc32c(body))


def text(value):
    return struct.pack("<I", len(value)) + value


def ident(machine, counter):
    return struct.pack("<QQ", machine, counter)


def header(path=b"", size=0, mtime=0, crc=0):
    return MAGIC + record(1, struct.pack("<IQQ", 1, 77, 1765700000000) + text(path) + struct.pack("<QQI", size, mtime, crc))


def insert(stamp, list_counter, kind, counter, value, at_end=0, html=None, rtf=b""):
    formats = b"" if html is None else text(html) + text(rtf)
    return record(2, struct.pack("<Q", stamp) + ident(0, list_counter) + bytes([kind]) + ident(77, counter)
                  + bytes([at_end, 0]) + text(value) + formats)


def every_kind():
    out = header(b"C:\\clips\\seed.swk", 46, 133000000000000000, 0x1234)
    out += insert(1, 0, 0, 1, b"copied text")
    out += insert(2, 1, 1, 2, b"C:\\a file.txt", 1)
    out += record(3, struct.pack("<Q", 3) + ident(0, 0) + ident(77, 1) + struct.pack("<I", 0))
    out += insert(4, 0, 0, 3, b"another")
    out += record(4, struct.pack("<Q", 5) + ident(0, 0) + ident(77, 3) + struct.pack("<I", 0) + text(b"edited"))
    out += insert(6, 0, 0, 4, b"third")
    out += record(5, struct.pack("<Q", 7) + ident(0, 0) + ident(77, 4) + struct.pack("<I", 0)
                  + ident(77, 3) + struct.pack("<I", 1))
    out += record(8, struct.pack("<Q", 8) + ident(77, 9) + bytes([0]) + text(b"New List"))
    out += record(9, struct.pack("<Q", 9) + ident(77, 9) + text(b"Renamed"))
    out += record(6, struct.pack("<Q", 10) + ident(77, 9))
    out += record(7, struct.pack("<Q", 11))
    return out


def pictures_and_formats():
    out = header()
    out += insert(1, 0, 0, 1, b"formatted", html=b"Version:0.9\r\n<b>formatted</b>", rtf=b"{\\rtf1 formatted}")
    out += insert(2, 0, 0, 2, b"rtf only", html=b"", rtf=b"{\\rtf1}")
    out += record(8, struct.pack("<Q", 3) + ident(77, 3) + bytes([2]) + text(b"Pictures Clipboard"))
    out += record(2, struct.pack("<Q", 4) + ident(77, 3) + bytes([2]) + ident(77, 4) + bytes([0, 1])
                  + text(b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"))
    out += record(5, struct.pack("<Q", 5) + ident(0, 0) + ident(77, 1) + struct.pack("<I", 1)
                  + ident(77, 2) + struct.pack("<I", 0))
    out += record(4, struct.pack("<Q", 6) + ident(0, 0) + ident(77, 1) + struct.pack("<I", 1) + text(b"edited"))
    return out


def key(rank, machine, counter):
    return struct.pack("<QQQ", rank, machine, counter)


def shared():
    """Records of a shared collection's journal: placed and moved items."""
    out = header()
    out += record(8, struct.pack("<Q", 1) + ident(77, 1) + bytes([0]) + text(b"Shared"))
    for counter in (2, 3, 4):
        out += record(10, struct.pack("<Q", counter) + ident(77, 1) + bytes([0]) + ident(77, counter)
                      + bytes([0, 0]) + key(counter, 77, counter) + text(b"shared %d" % counter))
    out += record(11, struct.pack("<Q", 5) + ident(77, 1) + ident(77, 2) + key(4, 77, 4)
                  + ident(77, 4) + key(2, 77, 2))
    out += record(4, struct.pack("<Q", 6) + ident(77, 1) + ident(77, 3) + struct.pack("<I", 0) + text(b"edited"))
    out += record(3, struct.pack("<Q", 7) + ident(77, 1) + ident(77, 4) + struct.pack("<I", 0))
    out += record(9, struct.pack("<Q", 8) + ident(77, 1) + text(b"Renamed"))
    return out


def main():
    folder = os.path.join(HERE, "journal_corpus")
    os.makedirs(folder, exist_ok=True)
    captures = header() + b"".join(insert(i, 0, 0, i, b"copy %d" % i) for i in range(1, 31))
    seeds = {
        "header_only.stwj": header(),
        "every_kind.stwj": every_kind(),
        "pictures_and_formats.stwj": pictures_and_formats(),
        "shared.stwj": shared(),
        "thirty_captures.stwj": captures,
        "torn_tail.stwj": captures[:-5],
        "zero_tail.stwj": captures + bytes(64),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
