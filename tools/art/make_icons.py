"""make_icons.py -- the desktop icons, drawn from our own sprite files: the runner on a brick row,
the right-hand brick burning open.

    python3 tools/art/make_icons.py [OUT_DIR]      (default assets/icons)

Writes brickfire-SIZE.png for the usual hicolor sizes, window.png (the engine's window icon) and
brickfire.svg (the same pixels as squares, so it scales without blur).
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, '..', '..', 'assets', 'sprites')
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
GRID = 32
BRICK_TINT = (0xd0, 0x5a, 0x30)  # the chunky skin's brick colour: its brick art is drawn light


def read_frame(path, sheet, frame=0):
    """Frame `frame` of a sheet as rows of (r, g, b, a) or None."""
    palette, cur, size, rows, in_pixels = {}, None, None, [], False
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if in_pixels:
                if line.strip() == 'end':
                    if cur == sheet:
                        break
                    in_pixels = False
                elif cur == sheet and line.strip():
                    rows.append(line.replace(' ', '').replace('\t', ''))
                continue
            words = line.split()
            if not words or words[0].startswith('#'):
                continue
            if words[0] in ('colour', 'color'):
                h = words[2].lstrip('#')
                palette[words[1]] = tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) + ((int(h[6:8], 16),) if len(h) == 8 else (255,))
            elif words[0] == 'sheet':
                cur, size = words[1], None
            elif words[0] == 'size':
                size = (int(words[1]), int(words[2]))
            elif words[0] == 'pixels':
                in_pixels = True
    if not rows:
        raise SystemExit('make_icons: no sheet %s in %s' % (sheet, path))
    w = size[0] if size else len(rows[0])
    return [[None if ch == '.' else palette[ch] for ch in row[frame * w:(frame + 1) * w]] for row in rows]


def tinted(frame, tint):
    return [[None if c is None else (c[0] * tint[0] // 255, c[1] * tint[1] // 255, c[2] * tint[2] // 255, c[3])
             for c in row] for row in frame]


def compose():
    grid = [[(0x1c, 0x14, 0x2a, 255)] * GRID for _ in range(GRID)]

    def stamp(frame, ox, oy):
        for y, row in enumerate(frame):
            for x, c in enumerate(row):
                if c is None or c[3] == 0:
                    continue
                d, a = grid[oy + y][ox + x], c[3] / 255
                grid[oy + y][ox + x] = tuple(int(round(d[i] + (c[i] - d[i]) * a)) for i in range(3)) + (255,)

    skin = os.path.join(SPRITES, 'skin1')
    stamp(tinted(read_frame(os.path.join(skin, 'brick.sprite'), 'whole'), BRICK_TINT), 0, 16)
    stamp(tinted(read_frame(os.path.join(skin, 'brick.sprite'), 'whole'), BRICK_TINT), 16, 16)
    stamp(read_frame(os.path.join(skin, 'brick.sprite'), 'open', 2), 16, 16)
    stamp(read_frame(os.path.join(skin, 'runner.sprite'), 'stand'), 4, 0)
    return grid


def png(path, grid, size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        row = grid[y * GRID // size]
        for x in range(size):
            raw.extend(row[x * GRID // size])

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def svg(path, grid):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" shape-rendering="crispEdges">'
           % (GRID * 8, GRID * 8, GRID, GRID)]
    for y, row in enumerate(grid):
        x = 0
        while x < GRID:  # runs of one colour as one rectangle
            end = x
            while end < GRID and row[end] == row[x]:
                end += 1
            c = row[x]
            out.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>' % (x, y, end - x, c[0], c[1], c[2]))
            x = end
    out.append('</svg>')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'assets', 'icons')
    os.makedirs(out, exist_ok=True)
    grid = compose()
    for s in SIZES:
        png(os.path.join(out, 'brickfire-%d.png' % s), grid, s)
    png(os.path.join(out, 'window.png'), grid, 64)  # the one the engine puts on its window
    svg(os.path.join(out, 'brickfire.svg'), grid)
    print('wrote %d icons to %s' % (len(SIZES) + 2, os.path.relpath(out)))


if __name__ == '__main__':
    main()
