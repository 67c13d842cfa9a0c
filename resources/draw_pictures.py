#!/usr/bin/env python3
"""Draws the program's picture and icon from scratch.

velmar.bmp: 156 x 140, 24 bits per pixel, uncompressed: a football in front
of a small standings table on a green pitch.
icon.png: 64 x 64, the football and the table alone.

Run it from this folder; it writes both files next to itself.
"""
import math
import struct
import zlib

GREEN = (46, 139, 64)
LINE = (235, 245, 235)
PAPER = (250, 250, 240)
GRID = (90, 90, 120)
HEAD = (0, 0, 128)
WHITE = (255, 255, 255)
BLACK = (20, 20, 20)


def canvas(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def table(img, x0, y0, rows, cols, cw, ch):
    rect(img, x0, y0, x0 + cols * cw + 1, y0 + rows * ch + 1, PAPER)
    rect(img, x0, y0, x0 + cols * cw + 1, y0 + ch, HEAD)
    for r in range(rows + 1):
        rect(img, x0, y0 + r * ch, x0 + cols * cw + 1, y0 + r * ch + 1, GRID)
    for c in range(cols + 1):
        rect(img, x0 + c * cw, y0, x0 + c * cw + 1, y0 + rows * ch + 1, GRID)


def ball(img, cx, cy, radius):
    # White leather with black pentagons: a dark patch where the point lies
    # close to one of the patch centres on the sphere.
    centres = [(0.0, 0.0)] + [(0.62 * math.cos(a), 0.62 * math.sin(a))
                              for a in (math.pi / 2 + k * 2 * math.pi / 5 for k in range(5))]
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            dx, dy = (x - cx) / radius, (y - cy) / radius
            d = dx * dx + dy * dy
            if d > 1.0 or not (0 <= y < len(img) and 0 <= x < len(img[0])):
                continue
            if d > 0.86:
                img[y][x] = BLACK
                continue
            dark = any((dx - px) ** 2 + (dy - py) ** 2 < 0.055 for px, py in centres)
            shade = int(40 * d)
            img[y][x] = BLACK if dark else (WHITE[0] - shade, WHITE[1] - shade, WHITE[2] - shade)


def write_bmp(path, img):
    height, width = len(img), len(img[0])
    row_size = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(img):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_png(path, img):
    height, width = len(img), len(img[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def picture():
    img = canvas(156, 140, GREEN)
    rect(img, 4, 4, 152, 6, LINE)
    rect(img, 4, 134, 152, 136, LINE)
    rect(img, 4, 4, 6, 136, LINE)
    rect(img, 150, 4, 152, 136, LINE)
    rect(img, 77, 4, 79, 136, LINE)
    table(img, 14, 16, 7, 6, 21, 12)
    ball(img, 104, 100, 30)
    return img


def icon():
    img = canvas(64, 64, GREEN)
    table(img, 4, 4, 5, 4, 12, 8)
    ball(img, 42, 42, 19)
    return img


if __name__ == "__main__":
    write_bmp("velmar.bmp", picture())
    write_png("icon.png", icon())
