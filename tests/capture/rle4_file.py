"""A 4-bit run-length BMP file, coded here: the common tools read such files but write none."""

import struct

PALETTE = [((i * 37) & 0xFF, (i * 91 + 20) & 0xFF, (255 - i * 16) & 0xFF) for i in range(16)]


def rle4_bmp(width, height, index):
    """The picture index(x, y), top row first, coded with runs, odd literal runs, a jump and the
    escapes; pixels that the jump passes over keep index 0."""
    data = bytearray()
    y = 0
    while y < height:
        row = [index(x, height - 1 - y) for x in range(width)]  # stored from the bottom
        x = 0
        while x < width:
            if y == 2 and x == 3 and width > 8:  # jump 4 right and 1 up over index-0 pixels
                data += bytes([0, 2, 4, 1])
                y += 1
                x += 4
                row = [index(xx, height - 1 - y) for xx in range(width)]
                continue
            run = 1
            while x + run < width and run < 255 and row[x + run] == row[x]:
                run += 1
            if run >= 3 or width - x < 3:
                data += bytes([run, row[x] << 4 | row[x]])
                x += run
                continue
            count = min(width - x, 7)  # an odd literal run, padded to a whole word
            pixels = row[x : x + count] + [0]
            packed = bytes(pixels[i] << 4 | pixels[i + 1] for i in range(0, count, 2))
            data += bytes([0, count]) + packed
            if len(packed) % 2:
                data += b"\0"
            x += count
        data += bytes([0, 0])
        y += 1
    data += bytes([0, 1])
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 2, len(data), 3780, 3780, 16, 0)
    return header + info + palette + bytes(data)
