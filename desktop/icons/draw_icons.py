#!/usr/bin/env python3
"""Draws the host's icon and writes every file made from it.

The artwork: a black rounded square carrying a mint-green outlined emblem of
two joined lobes placed on the diagonal, the lower-left lobe filled in dark
green. It is drawn from geometry, so any size comes out sharp, and the same
geometry is written out as the scalable SVG.

Run it from anywhere after changing the artwork; the build only embeds what
it wrote and never runs it:

    python3 desktop/icons/draw_icons.py

Writes, beside this script:
    default_window_icon.rgba  32x32 raw RGBA compiled into the host
    16x16.png, 24x24.png, 32x32.png, 48x48.png, 64x64.png, 128x128.png,
    128x128@2x.png (256x256), 512x512.png
                              every size of the desktop's icon theme
    icon.svg                  the scalable icon
    icon.icns                 PNG entries icp4, icp5, ic07, ic08
    icon.ico                  PNG entries of 16, 32, 48 and 256 pixels

Only the standard library is used.
"""

import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

BLACK = (0, 0, 0)
MINT = (110, 231, 183)
DARK_GREEN = (8, 84, 52)

# All geometry is in a unit square, y growing downwards.
CORNER_RADIUS = 0.14
LOBE_RADIUS = 0.205
LOWER_LEFT_LOBE = (0.385, 0.615)
UPPER_RIGHT_LOBE = (0.615, 0.385)
OUTLINE_WIDTH = 0.06

# Small sizes get hand-set corners, as icon sizes usually do: an exact arc at
# 16 and 32 pixels leaves a grey speck on the corner's diagonal that makes the
# corner read as cut rather than round. Alpha of the top-left pixels; the
# other corners are their mirror images.
HINTED_CORNERS = {
    16: [
        [0, 220],
        [220, 255],
    ],
    32: [
        [0, 0, 96, 224],
        [0, 0, 200, 255],
        [96, 200, 255, 255],
        [224, 255, 255, 255],
    ],
}


def inside_rounded_square(x, y):
    r = CORNER_RADIUS
    cx = min(max(x, r), 1.0 - r)
    cy = min(max(y, r), 1.0 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def emblem_colour(x, y):
    """The colour of the square's face at one point."""
    lower_left = (
        math.hypot(x - LOWER_LEFT_LOBE[0], y - LOWER_LEFT_LOBE[1]) - LOBE_RADIUS
    )
    upper_right = (
        math.hypot(x - UPPER_RIGHT_LOBE[0], y - UPPER_RIGHT_LOBE[1]) - LOBE_RADIUS
    )
    distance = min(lower_left, upper_right)
    if distance > 0:
        return BLACK
    # The lobes meet on the diagonal x == y; a stroke there closes each outline.
    on_join = abs(x - y) / math.sqrt(2) <= OUTLINE_WIDTH / 2
    if distance >= -OUTLINE_WIDTH or on_join:
        return MINT
    return DARK_GREEN if x < y else BLACK


def draw(size):
    """Returns size*size RGBA pixels as bytes, row by row from the top left."""
    samples = max(3, 96 // size)
    pixels = bytearray()
    for row in range(size):
        for column in range(size):
            covered = 0
            red = green = blue = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (column + (sx + 0.5) / samples) / size
                    y = (row + (sy + 0.5) / samples) / size
                    if not inside_rounded_square(x, y):
                        continue
                    r, g, b = emblem_colour(x, y)
                    covered += 1
                    red += r
                    green += g
                    blue += b
            if covered == 0:
                pixels += bytes(4)
                continue
            alpha = round(255 * covered / samples**2)
            pixels += bytes(
                (
                    round(red / covered),
                    round(green / covered),
                    round(blue / covered),
                    alpha,
                )
            )
    apply_hinted_corners(pixels, size)
    return bytes(pixels)


def apply_hinted_corners(pixels, size):
    table = HINTED_CORNERS.get(size)
    if table is None:
        return
    extent = len(table)
    for row in range(extent):
        for column in range(extent):
            alpha = table[row][column]
            for y in (row, size - 1 - row):
                for x in (column, size - 1 - column):
                    at = (y * size + x) * 4
                    pixels[at : at + 4] = bytes((*BLACK, alpha))


def png(size, rgba):
    def chunk(kind, data):
        body = kind + data
        return (
            struct.pack(">I", len(data))
            + body
            + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        )

    stride = size * 4
    raw = b"".join(b"\x00" + rgba[y * stride : (y + 1) * stride] for y in range(size))
    header = struct.pack(
        ">IIBBBBB", size, size, 8, 6, 0, 0, 0
    )  # 8-bit RGBA, no interlace
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def icns(entries):
    """entries: (four-letter type, PNG bytes) pairs."""
    body = b"".join(
        kind + struct.pack(">I", len(data) + 8) + data for kind, data in entries
    )
    return b"icns" + struct.pack(">I", len(body) + 8) + body


def ico(images):
    """images: (size, PNG bytes) pairs; a size of 256 is written as 0."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    data = b""
    for size, image in images:
        side = 0 if size >= 256 else size
        directory += struct.pack(
            "<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data)
        )
        data += image
    return header + directory + data


def svg():
    """The artwork as SVG, in a 512 by 512 view box: the same shapes as draw()."""
    side = 512

    def length(value):
        return f"{value * side:g}"

    def lobes(radius):
        return "".join(
            f'<circle cx="{length(x)}" cy="{length(y)}" r="{length(radius)}"/>'
            for x, y in (LOWER_LEFT_LOBE, UPPER_RIGHT_LOBE)
        )

    def colour(rgb):
        return "#" + "".join(f"{channel:02x}" for channel in rgb)

    inner_radius = LOBE_RADIUS - OUTLINE_WIDTH
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" '
        f'viewBox="0 0 {side} {side}">\n'
        "<defs>\n"
        # Below the diagonal x == y, where the lower-left lobe is filled.
        f'<clipPath id="lower-left"><polygon points="0,0 0,{side} {side},{side}"/></clipPath>\n'
        f'<clipPath id="emblem">{lobes(LOBE_RADIUS)}</clipPath>\n'
        "</defs>\n"
        f'<rect width="{side}" height="{side}" rx="{length(CORNER_RADIUS)}" fill="{colour(BLACK)}"/>\n'
        f'<g fill="{colour(MINT)}">{lobes(LOBE_RADIUS)}</g>\n'
        f'<g fill="{colour(BLACK)}">{lobes(inner_radius)}</g>\n'
        f'<g fill="{colour(DARK_GREEN)}" clip-path="url(#lower-left)">{lobes(inner_radius)}</g>\n'
        f'<line x1="0" y1="0" x2="{side}" y2="{side}" stroke="{colour(MINT)}" '
        f'stroke-width="{length(OUTLINE_WIDTH)}" clip-path="url(#emblem)"/>\n'
        "</svg>\n"
    )


def main():
    sizes = (16, 24, 32, 48, 64, 128, 256, 512)
    drawn = {size: png(size, draw(size)) for size in sizes}
    raw_icon = draw(32)
    assert len(raw_icon) == 32 * 32 * 4

    (HERE / "default_window_icon.rgba").write_bytes(raw_icon)
    # The configuration names 128x128@2x.png, so the 256-pixel size keeps that name.
    for size in sizes:
        name = "128x128@2x.png" if size == 256 else f"{size}x{size}.png"
        (HERE / name).write_bytes(drawn[size])
    (HERE / "icon.svg").write_text(svg())
    (HERE / "icon.icns").write_bytes(
        icns(
            [
                (b"icp4", drawn[16]),
                (b"icp5", drawn[32]),
                (b"ic07", drawn[128]),
                (b"ic08", drawn[256]),
            ]
        )
    )
    (HERE / "icon.ico").write_bytes(
        ico([(size, drawn[size]) for size in (16, 32, 48, 256)])
    )


if __name__ == "__main__":
    main()
