#!/usr/bin/env python3
"""Writes the window demo's pictures (our own, drawn by this script): demo/gem.png, a 64 x 64
green diamond with a light edge on a transparent background. Run from this folder."""
import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def gem(x, y):
    d = abs(x - 31.5) + abs(y - 31.5)
    if d > 30:
        return (0, 0, 0, 0)
    if d > 26:
        return (200, 255, 210, 255)
    return (30, 190 - int(d * 2), 80, 255)


if __name__ == "__main__":
    png("demo/gem.png", 64, 64, gem)
