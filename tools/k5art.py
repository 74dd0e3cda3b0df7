"""Drawing helpers shared by the bundle's art steps.

A Canvas is an RGBA picture filled span by span (a span is one row's run of
one colour, written with a slice, which keeps pure Python quick enough for
pictures of a million pixels); shapes are filled polygons, ellipses and
thick lines, each optionally with a dark outline, lit from the upper left
as the manor's buildings are. The palette holds the colours the game's
frames and panels share. Pictures are written as PNG without time stamps,
so the output is deterministic; PNGs the steps wrote are read back for the
step that draws frames at the sizes the layouts use."""
import math
import struct
import zlib

CLEAR = (0, 0, 0, 0)

# The palette of frames and panels: dark blue-grey grounds, gold trims,
# warm parchment, the blue of buttons; the same as the hero screen's.
INK = (20, 16, 14, 255)            # outlines
NIGHT = (22, 26, 38, 255)          # panel ground
NIGHT_LIGHT = (34, 40, 56, 255)
SLATE = (46, 52, 70, 255)
GOLD = (230, 190, 90, 255)
GOLD_DARK = (150, 110, 45, 255)
GOLD_LIGHT = (255, 230, 150, 255)
BRONZE = (120, 86, 44, 255)
PARCHMENT = (236, 220, 180, 255)
STONE = (150, 146, 140, 255)
BLUE = (60, 90, 160, 255)
BLUE_LIGHT = (96, 132, 206, 255)
BLUE_DARK = (30, 48, 100, 255)
GREY = (110, 110, 110, 255)

# Nation colours by flag index (0 is no nation).
NATION_COLOURS = [(150, 150, 150, 255), (200, 48, 40, 255), (40, 92, 200, 255), (46, 160, 76, 255),
                  (224, 178, 40, 255), (140, 64, 176, 255), (230, 120, 30, 255), (40, 170, 180, 255),
                  (220, 90, 150, 255)]


def shade(c, k):
    """A colour lit (k > 1) or darkened (k < 1), alpha kept."""
    return (max(0, min(255, int(c[0] * k))), max(0, min(255, int(c[1] * k))), max(0, min(255, int(c[2] * k))),
            c[3])


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], alpha)


def noise(x, y, seed=0):
    """A repeatable value in 0..1 for a point."""
    n = (int(x) * 374761393 + int(y) * 668265263 + int(seed * 1000) * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


class Canvas:
    """An RGBA picture, straight (not premultiplied) alpha, top row first."""

    def __init__(self, width, height, fill=CLEAR):
        self.w, self.h = width, height
        self.buf = bytearray(bytes(fill) * (width * height))

    # ---------------------------------------------------------- pixels
    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.buf[i:i + 4])

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self._blend(y * self.w + x, c)

    def _blend(self, n, c):
        a = c[3]
        i = n * 4
        if a >= 255:
            self.buf[i:i + 4] = bytes(c)
            return
        if a <= 0:
            return
        b = self.buf
        da = b[i + 3]
        out = a + da * (255 - a) // 255
        if out <= 0:
            return
        for k in range(3):
            b[i + k] = min(255, (c[k] * a + b[i + k] * da * (255 - a) // 255) // out)
        b[i + 3] = out

    def span(self, y, x0, x1, c):
        """Row y from x0 up to x1 (exclusive) in colour c."""
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(x0))
        x1 = min(self.w, int(x1))
        if x1 <= x0:
            return
        if c[3] >= 255:
            i = (y * self.w + x0) * 4
            self.buf[i:i + (x1 - x0) * 4] = bytes(c) * (x1 - x0)
        elif c[3] > 0:
            base = y * self.w
            for x in range(x0, x1):
                self._blend(base + x, c)

    # ---------------------------------------------------------- shapes
    def rect(self, x0, y0, x1, y1, c):
        """A filled rectangle; c may be a function of the row (a gradient)."""
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            self.span(y, x0, x1, c(y) if callable(c) else c)

    def frame(self, x0, y0, x1, y1, width, c):
        """The edge of a rectangle, width pixels inwards."""
        self.rect(x0, y0, x1, y0 + width, c)
        self.rect(x0, y1 - width, x1, y1, c)
        self.rect(x0, y0 + width, x0 + width, y1 - width, c)
        self.rect(x1 - width, y0 + width, x1, y1 - width, c)

    def poly(self, points, c):
        """A filled polygon (even-odd); c may be a function of the row."""
        ys = [p[1] for p in points]
        n = len(points)
        for y in range(max(0, int(math.floor(min(ys)))), min(self.h, int(math.ceil(max(ys))) + 1)):
            cy = y + 0.5
            cuts = []
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= cy < yb) or (yb <= cy < ya):
                    cuts.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            cuts.sort()
            colour = c(y) if callable(c) else c
            for k in range(0, len(cuts) - 1, 2):
                self.span(y, int(math.floor(cuts[k] + 0.5)), int(math.floor(cuts[k + 1] + 0.5)), colour)

    def ellipse(self, cx, cy, rx, ry, c):
        """A filled ellipse centred at (cx, cy); c may be a function of the row."""
        if rx <= 0 or ry <= 0:
            return
        for y in range(max(0, int(math.floor(cy - ry))), min(self.h, int(math.ceil(cy + ry)) + 1)):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            self.span(y, int(math.floor(cx - half + 0.5)), int(math.floor(cx + half + 0.5)), c(y) if callable(c) else c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def line(self, x0, y0, x1, y1, c, width=1.0):
        """A straight stroke of the given width with square ends."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length == 0:
            self.rect(x0 - width / 2, y0 - width / 2, x0 + width / 2, y0 + width / 2, c)
            return
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], c)

    def outlined(self, draw, c, outline=INK, width=1):
        """draw(canvas, colour, dx, dy) twice: shifted in the outline colour
        all round, then in place in c (the pixel-art outline)."""
        for dx, dy in ((-width, 0), (width, 0), (0, -width), (0, width)):
            draw(self, outline, dx, dy)
        draw(self, c, 0, 0)

    def blit(self, other, ox, oy):
        """Another canvas laid over this one at (ox, oy)."""
        for y in range(other.h):
            ty = oy + y
            if ty < 0 or ty >= self.h:
                continue
            row = other.buf[y * other.w * 4:(y + 1) * other.w * 4]
            x = 0
            while x < other.w:
                a = row[x * 4 + 3]
                if a == 0:
                    x += 1
                    continue
                if a == 255:
                    end = x
                    while end < other.w and row[end * 4 + 3] == 255:
                        end += 1
                    tx0, tx1 = max(0, ox + x), min(self.w, ox + end)
                    if tx1 > tx0:
                        i = (ty * self.w + tx0) * 4
                        self.buf[i:i + (tx1 - tx0) * 4] = row[(tx0 - ox) * 4:(tx1 - ox) * 4]
                    x = end
                    continue
                self.put(ox + x, ty, tuple(row[x * 4:x * 4 + 4]))
                x += 1

    def sub(self, x0, y0, w, h):
        """A copy of a part of the picture."""
        out = Canvas(w, h)
        for y in range(h):
            i = ((y0 + y) * self.w + x0) * 4
            out.buf[y * w * 4:(y + 1) * w * 4] = self.buf[i:i + w * 4]
        return out

    def scaled(self, w, h):
        """The picture scaled to w x h by averaging the source pixels each
        target pixel covers (for shrinking drawings made large)."""
        out = Canvas(w, h)
        sx, sy = self.w / w, self.h / h
        for y in range(h):
            ya, yb = int(y * sy), max(int(y * sy) + 1, int((y + 1) * sy))
            for x in range(w):
                xa, xb = int(x * sx), max(int(x * sx) + 1, int((x + 1) * sx))
                acc = [0, 0, 0, 0]
                n = 0
                for yy in range(ya, min(yb, self.h)):
                    i = (yy * self.w + xa) * 4
                    for xx in range(xa, min(xb, self.w)):
                        a = self.buf[i + 3]
                        acc[0] += self.buf[i] * a
                        acc[1] += self.buf[i + 1] * a
                        acc[2] += self.buf[i + 2] * a
                        acc[3] += a
                        n += 1
                        i += 4
                if acc[3]:
                    out.buf[(y * w + x) * 4:(y * w + x) * 4 + 4] = bytes(
                        (acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // n))
        return out

    def rows(self):
        stride = self.w * 4
        return [bytes(self.buf[y * stride:(y + 1) * stride]) for y in range(self.h)]

    def png(self):
        return png_from_rows(self.w, self.h, self.rows())


# ------------------------------------------------------------------ PNG
def _chunk(tag, data):
    body = tag + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_from_rows(width, height, rows):
    """An RGBA PNG from rows of width * 4 bytes."""
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 6)) +
            _chunk(b"IEND", b""))


def read_png(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB PNG
    without interlacing; ValueError for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if not header:
        raise ValueError("no IHDR")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB and RGBA PNGs without interlacing")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (left + prev[i]) // 2) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        prev = line
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(bytes(line))
    return width, height, rows


# ------------------------------------------------------- frames to size
def _resample(parts, count):
    """count items from the list parts, spread evenly (nearest)."""
    n = len(parts)
    if count <= 0 or n == 0:
        return []
    return [parts[min(n - 1, int((i + 0.5) * n / count))] for i in range(count)]


def _borders(size, first, last):
    """The two border widths that fit a target size: as designed when the
    target holds both, else shrunk in proportion."""
    if size >= first + last:
        return first, last
    a = first * size // max(1, first + last)
    return a, size - a


def nine_part(rows, width, border, target_w, target_h):
    """A frame picture (rows of RGBA bytes, width pixels) drawn at the
    target size: its corners as they are, its edges and middle repeated
    along the length (each is one colour along it in a frame picture, so
    nothing blurs), borders (left, top, right, bottom)."""
    left, top, right, bottom = border
    left, right = _borders(target_w, left, right)
    top, bottom = _borders(target_h, top, bottom)
    height = len(rows)
    sl, sr = border[0], border[2]
    out_rows = []
    wide = []
    for r in rows:
        head = r[:sl * 4][:left * 4]
        tail = r[(width - sr) * 4:][(sr - right) * 4:] if right else b""
        middle = r[sl * 4:(width - sr) * 4]
        pixels = [middle[i:i + 4] for i in range(0, len(middle), 4)] or [r[(width // 2) * 4:(width // 2) * 4 + 4]]
        count = target_w - left - right
        if all(p == pixels[0] for p in pixels):
            body = pixels[0] * count
        else:
            body = b"".join(_resample(pixels, count))
        wide.append(head + body + tail)
    st, sb = border[1], border[3]
    head_rows = wide[:st][:top]
    tail_rows = wide[height - sb:][sb - bottom:] if bottom else []
    middle_rows = wide[st:height - sb] or [wide[height // 2]]
    out_rows = head_rows + _resample(middle_rows, target_h - top - bottom) + tail_rows
    return out_rows


# ------------------------------------------------------------- nations
def banner_cloth(c, x, y, w, h, colour, tail=True):
    """A nation's cloth: its colour, lit towards the pole (left) and shaded
    towards the fly, a gold hem, a dark outline and a swallowtail."""
    fly = x + w
    notch = h * 0.3 if tail else 0
    shape = [(x, y), (fly, y), (fly - notch, y + h / 2.0), (fly, y + h), (x, y + h)]
    c.poly([(px + (1 if px > x else -1), py + (1 if py > y else -1)) for px, py in shape], INK)
    c.poly(shape, GOLD)
    inner = [(x + 1, y + 2), (fly - 3, y + 2), (fly - notch - 2, y + h / 2.0), (fly - 3, y + h - 2), (x + 1, y + h - 2)]
    c.poly(inner, colour)
    c.poly([(x + 1, y + 2), (x + 4, y + 2), (x + 4, y + h - 2), (x + 1, y + h - 2)], shade(colour, 1.25))
    c.poly([(fly - notch * 0.5 - 6, y + 2), (fly - 3, y + 2), (fly - notch - 2, y + h / 2.0),
            (fly - notch - 6, y + h / 2.0)], shade(colour, 0.8))


def emblem(c, x, y, size, index, colour=None):
    """A nation's arms, in gold with a dark outline, filling size x size at
    (x, y) (transparent round about): 0 a plain disc, 1 a crown, 2 a sun,
    3 a tree, 4 a tower, 5 a crescent, 6 a star, 7 crossed swords."""
    s = size / 24.0
    gold = colour or GOLD_LIGHT

    def at(px, py):
        return x + px * s, y + py * s

    def shape(draw):
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            draw(INK, dx, dy)
        draw(gold, 0, 0)

    k = index % 8
    if k == 0:
        shape(lambda col, dx, dy: c.circle(x + 12 * s + dx, y + 12 * s + dy, 7 * s, col))
    elif k == 1:  # a crown
        pts = [at(4, 17), at(4, 8), at(8, 12), at(12, 5), at(16, 12), at(20, 8), at(20, 17)]
        shape(lambda col, dx, dy: c.poly([(px + dx, py + dy) for px, py in pts], col))
        c.rect(x + 5 * s, y + 14 * s, x + 19 * s, y + 15 * s, shade(gold, 0.7))
    elif k == 2:  # a sun
        def sun(col, dx, dy):
            for r in range(8):
                a = r * math.pi / 4
                c.line(x + 12 * s + dx, y + 12 * s + dy, x + 12 * s + dx + 10 * s * math.cos(a),
                       y + 12 * s + dy + 10 * s * math.sin(a), col, 2 * s)
            c.circle(x + 12 * s + dx, y + 12 * s + dy, 5.5 * s, col)
        shape(sun)
    elif k == 3:  # a tree
        def tree(col, dx, dy):
            c.rect(x + 11 * s + dx, y + 13 * s + dy, x + 13 * s + dx, y + 21 * s + dy, col)
            c.poly([(px + dx, py + dy) for px, py in (at(12, 3), at(19, 15), at(5, 15))], col)
        shape(tree)
    elif k == 4:  # a tower
        def tower(col, dx, dy):
            c.rect(x + 8 * s + dx, y + 8 * s + dy, x + 16 * s + dx, y + 20 * s + dy, col)
            for b in range(3):
                c.rect(x + (7 + b * 4) * s + dx, y + 4 * s + dy, x + (9 + b * 4) * s + dx, y + 8 * s + dy, col)
        shape(tower)
        c.rect(x + 11 * s, y + 14 * s, x + 13 * s, y + 20 * s, INK)
    elif k == 5:  # a crescent
        shape(lambda col, dx, dy: c.circle(x + 12 * s + dx, y + 12 * s + dy, 8 * s, col))
        _cut_circle(c, x + 15 * s, y + 10 * s, 6.5 * s)
    elif k == 6:  # a star
        pts = []
        for p in range(10):
            a = -math.pi / 2 + p * math.pi / 5
            r = (9 if p % 2 == 0 else 4) * s
            pts.append((x + 12 * s + r * math.cos(a), y + 12 * s + r * math.sin(a)))
        shape(lambda col, dx, dy: c.poly([(px + dx, py + dy) for px, py in pts], col))
    else:  # crossed swords
        def swords(col, dx, dy):
            for d in (-1, 1):
                c.line(x + (12 - d * 8) * s + dx, y + 20 * s + dy, x + (12 + d * 7) * s + dx, y + 4 * s + dy, col, 2 * s)
                c.line(x + (12 - d * 9) * s + dx, y + 16 * s + dy, x + (12 - d * 4) * s + dx, y + 19 * s + dy, col,
                       1.5 * s)
        shape(swords)


def _cut_circle(c, cx, cy, r):
    """Clears a disc (the crescent's inner bite)."""
    for yy in range(max(0, int(cy - r)), min(c.h, int(cy + r) + 1)):
        d = (yy + 0.5 - cy) / r
        if abs(d) > 1:
            continue
        half = r * math.sqrt(1 - d * d)
        x0, x1 = max(0, int(cx - half + 0.5)), min(c.w, int(cx + half + 0.5))
        if x1 > x0:
            i = (yy * c.w + x0) * 4
            c.buf[i:i + (x1 - x0) * 4] = bytes(CLEAR) * (x1 - x0)
