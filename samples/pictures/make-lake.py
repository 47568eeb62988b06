#!/usr/bin/env python3
"""Draws the sample living picture's images: lake.png (a lake under hills at dusk) and
lake-areas.png (its area map: area 1 the lake, area 2 the stream that feeds it)."""
import math
import struct
import zlib

W, H = 480, 320
HORIZON = 176


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def hill(x):
    return 120 + 22 * math.sin(x / 53.0) + 12 * math.sin(x / 17.0 + 1.3)


def stream(y):
    # Centre of the stream that runs down the hill into the lake.
    return 360 + 14 * math.sin(y / 19.0)


def land_colour(x, y):
    if y < hill(x):
        t = y / HORIZON
        sun = max(0.0, 1 - math.hypot(x - 140, y - 96) / 60)
        return (int(250 - 90 * t + 5 * sun), int(150 + 40 * t + 60 * sun),
                int(110 + 100 * t + 40 * sun))
    shade = (y - hill(x)) / (HORIZON - hill(x) + 1)
    stripe = 8 * math.sin(x / 5.0 + y / 3.0)
    return (int(40 + 30 * shade + stripe), int(80 + 40 * shade + stripe), int(50 + 10 * shade))


picture, areas = [], []
for y in range(H):
    row, arow = [], []
    for x in range(W):
        if y < HORIZON:
            c = land_colour(x, y)
            in_stream = y > hill(x) + 4 and abs(x - stream(y)) < 6
            if in_stream:
                c = (90, 130, 170)
            row.append(c)
            arow.append((255, 0, 255) if in_stream else (0, 0, 0))
        else:
            # The lake: dark water; the engine mirrors the hills into it.
            depth = (y - HORIZON) / (H - HORIZON)
            row.append((int(30 + 20 * depth), int(60 + 25 * depth), int(90 + 30 * depth)))
            arow.append((0, 0, 255))
    picture.append(row)
    areas.append(arow)

png("lake.png", picture)
png("lake-areas.png", areas)
