#!/usr/bin/env python3
"""Draws the program's picture and icon from scratch.

velmar.bmp: 156 x 140, 24 bits per pixel, uncompressed: a football in front
of a small standings table on a green pitch.
icon.png: 64 x 64, the football and the table alone; icon-128.png and
icon-256.png the same drawn at those sizes, and icon.svg the same drawing
for any size.

Run it from this folder; it writes every file next to itself.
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


def table(img, x0, y0, rows, cols, cw, ch, line=1):
    rect(img, x0, y0, x0 + cols * cw + line, y0 + rows * ch + line, PAPER)
    rect(img, x0, y0, x0 + cols * cw + line, y0 + ch, HEAD)
    for r in range(rows + 1):
        rect(img, x0, y0 + r * ch, x0 + cols * cw + line, y0 + r * ch + line, GRID)
    for c in range(cols + 1):
        rect(img, x0 + c * cw, y0, x0 + c * cw + line, y0 + rows * ch + line, GRID)


# The ball's dark patches: one in the middle and five around it, as fractions
# of the radius; a point is dark within PATCH (squared) of a centre, and the
# rim is dark beyond RIM (squared).
PATCHES = [(0.0, 0.0)] + [(0.62 * math.cos(a), 0.62 * math.sin(a))
                          for a in (math.pi / 2 + k * 2 * math.pi / 5 for k in range(5))]
PATCH = 0.055
RIM = 0.86


def ball(img, cx, cy, radius):
    # White leather with black pentagons: a dark patch where the point lies
    # close to one of the patch centres on the sphere.
    centres = PATCHES
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            dx, dy = (x - cx) / radius, (y - cy) / radius
            d = dx * dx + dy * dy
            if d > 1.0 or not (0 <= y < len(img) and 0 <= x < len(img[0])):
                continue
            if d > RIM:
                img[y][x] = BLACK
                continue
            dark = any((dx - px) ** 2 + (dy - py) ** 2 < PATCH for px, py in centres)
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


# The icon on a grid of 64 units: the table's corner, rows, columns and cell
# size, and the ball's centre and radius.
TABLE = dict(x0=4, y0=4, rows=5, cols=4, cw=12, ch=8)
BALL = dict(cx=42, cy=42, radius=19)


def icon(size=64):
    unit = size // 64
    img = canvas(size, size, GREEN)
    table(img, *(unit * TABLE[k] for k in ("x0", "y0")), TABLE["rows"], TABLE["cols"],
          unit * TABLE["cw"], unit * TABLE["ch"], line=unit)
    ball(img, *(unit * BALL[k] for k in ("cx", "cy", "radius")))
    return img


def icon_svg():
    """The icon as a scalable drawing on the same 64-unit grid."""
    def colour(rgb):
        return "#%02x%02x%02x" % rgb

    def box(x0, y0, x1, y1, rgb):
        return (f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
                f'fill="{colour(rgb)}"/>')

    x0, y0, rows, cols, cw, ch = (TABLE[k] for k in ("x0", "y0", "rows", "cols", "cw", "ch"))
    width, height = cols * cw + 1, rows * ch + 1
    shapes = [box(0, 0, 64, 64, GREEN), box(x0, y0, x0 + width, y0 + height, PAPER),
              box(x0, y0, x0 + width, y0 + ch, HEAD)]
    shapes += [box(x0, y0 + r * ch, x0 + width, y0 + r * ch + 1, GRID) for r in range(rows + 1)]
    shapes += [box(x0 + c * cw, y0, x0 + c * cw + 1, y0 + height, GRID) for c in range(cols + 1)]
    # Pixel (x, y) of the bitmaps covers the square from x to x + 1.
    cx, cy, radius = BALL["cx"] + 0.5, BALL["cy"] + 0.5, BALL["radius"]
    shade = tuple(c - 40 for c in WHITE)
    shapes.append(f'  <circle cx="{cx}" cy="{cy}" r="{radius}" fill="{colour(BLACK)}"/>')
    shapes.append(f'  <circle cx="{cx}" cy="{cy}" r="{radius * math.sqrt(RIM):.3f}" '
                  'fill="url(#leather)"/>')
    shapes += [f'  <circle cx="{cx + px * radius:.3f}" cy="{cy + py * radius:.3f}" '
               f'r="{radius * math.sqrt(PATCH):.3f}" fill="{colour(BLACK)}"/>'
               for px, py in PATCHES]
    # The leather darkens with the square of the distance from the middle.
    stops = "".join(f'<stop offset="{t:.2f}" stop-color="{colour(tuple(round(w - (w - s) * t * t) for w, s in zip(WHITE, shade)))}"/>'
                    for t in (0.0, 0.25, 0.5, 0.75, 1.0))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f'  <defs><radialGradient id="leather" cx="{cx}" cy="{cy}" r="{radius}" '
            f'gradientUnits="userSpaceOnUse">{stops}</radialGradient></defs>\n'
            + "\n".join(shapes) + "\n</svg>\n")


if __name__ == "__main__":
    write_bmp("velmar.bmp", picture())
    write_png("icon.png", icon())
    for size in (128, 256):
        write_png(f"icon-{size}.png", icon(size))
    with open("icon.svg", "w", encoding="utf-8") as f:
        f.write(icon_svg())
