#!/usr/bin/env python3
"""Writes the 32 x 32, 16-colour icon and cursor files in assets/ from their
text drawings, one character a pixel, and the window picture as PNG files for
the desktop's icon theme, scaled by whole pixels without smoothing. With
--check it writes nothing and fails if a file in assets/ differs from what its
drawing gives."""
import struct
import sys
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
DRAWINGS = {"window_icon.txt": "window_icon.ico", "hand_pointer.txt": "hand_pointer.cur"}
THEME_DRAWING = "window_icon.txt"
THEME_SIZES = (32, 64, 128, 256)
SIZE = 32

# The standard colour table of a 16-colour bitmap (blue, green, red, 0).
# Note its order: index 9 is red and 12 blue, the reverse of the CGA order.
VGA = [(0, 0, 0), (0x80, 0, 0), (0, 0x80, 0), (0x80, 0x80, 0), (0, 0, 0x80), (0x80, 0, 0x80), (0, 0x80, 0x80),
       (0xC0, 0xC0, 0xC0), (0x80, 0x80, 0x80), (0xFF, 0, 0), (0, 0xFF, 0), (0xFF, 0xFF, 0), (0, 0, 0xFF),
       (0xFF, 0, 0xFF), (0, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
# Drawing character -> index into VGA; None is transparent.
COLOURS = {"#": 0, "g": 8, "c": 14, ".": 15, "-": None}


def parse(text):
    """A drawing is a header of comments and 'key: value' lines, then 32 rows."""
    lines = text.splitlines()
    header, rows = lines[:-SIZE], lines[-SIZE:]
    if len(rows) != SIZE or any(len(row) != SIZE for row in rows):
        raise ValueError(f"a drawing ends in {SIZE} rows of {SIZE} characters")
    fields = dict(line.split(": ", 1) for line in header if not line.startswith("#"))
    return fields, rows


def encode(fields, rows):
    cursor = fields["kind"] == "cursor"
    xor, mask = bytearray(), bytearray()
    for row in reversed(rows):  # bitmaps run bottom-up
        indices = [COLOURS[c] for c in row]
        for x in range(0, SIZE, 2):
            xor.append(((indices[x] or 0) << 4) | (indices[x + 1] or 0))
        bits = 0
        for index in indices:
            bits = (bits << 1) | (index is None)
        mask += bits.to_bytes(SIZE // 8, "big")
    palette = b"".join(struct.pack("<4B", b, g, r, 0) for (r, g, b) in VGA)
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image += palette + xor + mask
    header = struct.pack("<HHH", 0, 2 if cursor else 1, 1)
    # An icon's entry names planes and bits a pixel where a cursor's names its hot spot.
    planes_or_x, bits_or_y = (int(v) for v in fields["hotspot"].split()) if cursor else (1, 4)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, planes_or_x, bits_or_y, len(image), 6 + 16)
    return header + entry + image


def encode_png(rows, size):
    """An opaque RGB PNG of the drawing, each pixel repeated size / 32 times."""
    factor = size // SIZE
    lines = b""
    for row in rows:
        pixels = b"".join(bytes(VGA[COLOURS[c]]) * factor for c in row)
        lines += (b"\0" + pixels) * factor  # filter type 0 before each line

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines, 9)) + chunk(b"IEND", b"")


def outputs():
    """Every file written, by name, with its bytes."""
    for drawing, target in DRAWINGS.items():
        yield target, encode(*parse((ASSETS / drawing).read_text(encoding="utf-8")))
    _, rows = parse((ASSETS / THEME_DRAWING).read_text(encoding="utf-8"))
    for size in THEME_SIZES:
        yield f"window_icon_{size}.png", encode_png(rows, size)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for target, data in outputs():
        path = ASSETS / target
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(target)
        else:
            path.write_bytes(data)
    if stale:
        print("out of date with their drawings (run scripts/make_icons.py):", " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
