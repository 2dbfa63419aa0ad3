#!/usr/bin/env python3
"""Draws the program's icon (an answer sheet with marked bubbles) into a Windows .ico file.

    tools/windows/make-icon.py OUT.ico

The icon holds 16, 24, 32, 48, 64 and 256 pixel pictures, each stored as PNG (Windows Vista and
later read PNG pictures inside .ico files). Each picture is drawn with 4x4 supersampling so the
edges stay smooth at every size."""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
SS = 4  # supersampling factor

BLUE = (31, 92, 153)
PAPER = (250, 250, 246)
INK = (28, 36, 48)
RING = (120, 140, 165)
TICK = (40, 160, 90)


def inside_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(u, v):
    """The colour (r, g, b, a) at (u, v) in a unit square, or None for transparent."""
    if not inside_round_rect(u, v, 0.02, 0.02, 0.98, 0.98, 0.18):
        return None
    # The sheet: a paper rectangle on the blue tile.
    if inside_round_rect(u, v, 0.2, 0.12, 0.8, 0.88, 0.05):
        # Three rows of four bubbles; one marked in each row.
        marked = {0: 1, 1: 3, 2: 0}
        for row in range(3):
            cy = 0.3 + row * 0.2
            for col in range(4):
                cx = 0.32 + col * 0.12
                d2 = (u - cx) ** 2 + (v - cy) ** 2
                if marked[row] == col and d2 <= 0.05 ** 2:
                    return INK
                if 0.038 ** 2 <= d2 <= 0.05 ** 2:
                    return RING
        return PAPER
    # A green tick at the lower right corner says "read".
    for (ax, ay, bx, by) in ((0.62, 0.78, 0.72, 0.88), (0.72, 0.88, 0.92, 0.62)):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        if (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= 0.045 ** 2:
            return TICK
    return BLUE


def picture(size):
    rows = []
    n = size * SS
    for y in range(size):
        row = bytearray([0])  # PNG filter byte: none
        for x in range(size):
            r = g = b = a = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at((x * SS + sx + 0.5) / n, (y * SS + sy + 0.5) / n)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // (SS * SS)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    pictures = [picture(s) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for size, data in zip(SIZES, pictures):
        edge = 0 if size == 256 else size  # 0 means 256 in an icon directory
        out += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(pictures)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
