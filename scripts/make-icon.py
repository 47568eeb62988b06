#!/usr/bin/env python3
"""Draws the player's icon, a lagoon at sunset in a round frame, and writes it as an .ico
file with 16, 24, 32, 48 and 64 pixel images (32-bit with alpha) and a 256 pixel PNG.

Usage: make-icon.py OUT.ico
"""
import math
import struct
import sys
import zlib

HORIZON = 0.56
SUN_X, SUN_Y, SUN_R = 0.5, HORIZON - 0.02, 0.17
RADIUS = 0.47
RIM = 0.035


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def colour(x, y):
    """The colour of the point (x, y) of the unit square, or None outside the frame."""
    d = math.hypot(x - 0.5, y - 0.5)
    if d > RADIUS:
        return None
    if d > RADIUS - RIM:
        return (16, 52, 92)
    if y < HORIZON:
        sky = mix((70, 150, 220), (252, 214, 150), (y - 0.05) / (HORIZON - 0.05))
        s = math.hypot(x - SUN_X, y - SUN_Y)
        if s < SUN_R:
            return (255, 206, 84)
        glow = max(0.0, 1.0 - (s - SUN_R) / 0.16)
        return mix(sky, (255, 226, 150), glow * 0.6)
    depth = (y - HORIZON) / (1.0 - HORIZON)
    water = mix((44, 140, 196), (10, 50, 100), depth * 1.3)
    # The sun's reflection: short bright strokes that widen toward the viewer.
    half = SUN_R * (0.55 + depth * 0.9)
    band = math.sin(depth * 46.0)
    if abs(x - SUN_X) < half * (0.5 + 0.5 * band) and band > -0.2:
        water = mix(water, (255, 214, 120), 0.75 - depth * 0.5)
    # Two swells, drawn as thin light curves.
    for base, amp in ((0.70, 0.018), (0.83, 0.022)):
        wave = base + amp * math.sin((x - 0.5) * 2.0 * math.pi * 2.2)
        if abs(y - wave) < 0.013:
            water = mix(water, (225, 242, 252), 0.8)
    return water


def render(size):
    """Rows of (r, g, b, a), top row first, with 4 x 4 samples a pixel."""
    n = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = hits = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        hits += 1
            if hits:
                row.append((round(r / hits), round(g / hits), round(b / hits),
                            round(255 * hits / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icon.py OUT.ico")
    images = [(s, dib(render(s))) for s in (16, 24, 32, 48, 64)]
    images.append((256, png(render(256))))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, blob in images:
        side = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    with open(sys.argv[1], "wb") as f:
        f.write(out + data)


if __name__ == "__main__":
    main()
