#!/usr/bin/env python3
"""Draws the web page's icons (src/app/web/page/icons/icon-192.png and icon-512.png): a sector
cube in the oblique view of the program's chart, with stars, in the colours of the CGA's first
palette, drawn as 64 x 64 pixel art and magnified without smoothing. Everything stays inside the
middle four fifths, so that a phone may cut the icon to a circle. Run it from anywhere; it writes
beside the page's sources."""
import os
import struct
import zlib

SIZE = 64
BLACK, CYAN, MAGENTA, WHITE = (0, 0, 0), (85, 255, 255), (255, 85, 255), (255, 255, 255)


def line(pixels, x0, y0, x1, y1, colour):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    error = dx + dy
    while True:
        pixels[y0][x0] = colour
        if (x0, y0) == (x1, y1):
            return
        doubled = 2 * error
        if doubled >= dy:
            error += dy
            x0 += sx
        if doubled <= dx:
            error += dx
            y0 += sy


def drawing():
    pixels = [[BLACK] * SIZE for _ in range(SIZE)]
    front = [(16, 27), (36, 27), (36, 47), (16, 47)]
    back = [(x + 11, y - 11) for x, y in front]
    for face in (back, front):
        for k in range(4):
            line(pixels, *face[k], *face[(k + 1) % 4], CYAN)
    for (x0, y0), (x1, y1) in zip(front, back):
        line(pixels, x0, y0, x1, y1, CYAN)
    for x, y in [(21, 41), (30, 34), (42, 21), (24, 31), (43, 31), (32, 42)]:
        for ox, oy in [(0, 0), (1, 0), (0, 1), (1, 1)]:
            pixels[y + oy][x + ox] = MAGENTA
    cx, cy = 32, 27  # the bright star
    for k in range(-3, 4):
        pixels[cy][cx + k] = WHITE
        pixels[cy + k][cx] = WHITE
    for ox, oy in [(-1, -1), (1, -1), (-1, 1), (1, 1)]:
        pixels[cy + oy][cx + ox] = WHITE
    return pixels


def png(pixels, scale):
    size = SIZE * scale
    rows = b''.join(
        b'\0' + b''.join(bytes(pixels[y // scale][x // scale]) for x in range(size))
        for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
            chunk(b'IEND', b''))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', 'src', 'app', 'web', 'page', 'icons')
    pixels = drawing()
    for size in (192, 512):
        with open(os.path.join(out, f'icon-{size}.png'), 'wb') as f:
            f.write(png(pixels, size // SIZE))


if __name__ == '__main__':
    main()
