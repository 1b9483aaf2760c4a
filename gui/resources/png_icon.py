#!/usr/bin/env python3
"""png_icon.py PNG ICO: an icon of the one 8-bit RGBA PNG picture, its rows
stored unfiltered (about the same size, a fifth less work to decode).
png_icon.py PNG PNG: the picture itself, its rows stored unfiltered (for
pictures decoded at every start, where filtered rows cost half the work)."""
import struct
import sys
import zlib


def chunks(png):
    at = 8
    while at < len(png):
        length, kind = struct.unpack('>I4s', png[at:at + 8])
        yield kind, png[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def unfiltered_rows(raw, width, height, bpp=4):
    stride = width * bpp
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = row[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        yield bytes(row)
        previous = row


def unfiltered_png(source, most):
    png = open(source, 'rb').read()
    header = dict(chunks(png))[b'IHDR']
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', header)
    if (depth, colour, interlace) != (8, 6, 0) or width > most or height > most:
        sys.exit(f'{source}: not an 8-bit RGBA picture of at most {most} pixels')
    raw = zlib.decompress(b''.join(data for kind, data in chunks(png) if kind == b'IDAT'))
    rows = b''.join(b'\0' + row for row in unfiltered_rows(raw, width, height))
    picture = png[:8] + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    return picture, width, height


def main(source, target):
    if target.endswith('.png'):
        picture, _, _ = unfiltered_png(source, 4096)
        open(target, 'wb').write(picture)
        return
    picture, width, height = unfiltered_png(source, 256)
    directory = struct.pack('<HHHBBBBHHII', 0, 1, 1, width % 256, height % 256, 0, 0, 1, 32, len(picture), 22)
    open(target, 'wb').write(directory + picture)


if __name__ == '__main__':
    main(*sys.argv[1:])
