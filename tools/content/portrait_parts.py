"""The parts a speaker portrait is drawn from: background, body and clothes, head and face,
hair styles and accessories, each written as drawing primitives of a 240x240 box.

Hair, beards and glasses are shaped in head units (u across, v down; the face spans -1..1 both
ways, the eyes sit near v = 0), so one style fits an adult's and a child's head alike."""

from dataclasses import dataclass, field

SIZE = 240


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    channels = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        channels = [round(c * factor) for c in channels]
    else:
        channels = [round(c + (255 - c) * (factor - 1)) for c in channels]
    return "#" + "".join(f"{min(max(c, 0), 255):02x}" for c in channels)


def number(value):
    text = f"{value:.1f}"
    return text[:-2] if text.endswith(".0") else text


def linear(x0, y0, x1, y1, *colours):
    stops = ",".join(f"{c}@{number(i / (len(colours) - 1))}" for i, c in enumerate(colours))
    return f"linear:{number(x0)},{number(y0)},{number(x1)},{number(y1)}:{stops}"


def radial(cx, cy, r0, r1, inner, outer):
    return f"radial:{number(cx)},{number(cy)},{number(r0)},{number(r1)}:{inner}@0,{outer}@1"


@dataclass(frozen=True)
class Head:
    """Where the face sits: centre and half sizes in pixels; how wide the jaw is at the chin
    (0.3 pointed to 0.8 square); and whether it is a child's, whose body sits lower and
    narrower."""
    cx: float
    cy: float
    rx: float
    ry: float
    jaw: float = 0.55
    child: bool = False

    def point(self, u, v):
        return self.cx + u * self.rx, self.cy + v * self.ry


ADULT = Head(120, 102, 41, 50)
CHILD = Head(120, 112, 45, 48, jaw=0.7, child=True)


@dataclass
class Drawing:
    lines: list = field(default_factory=list)

    def rect(self, x, y, w, h, radius=None, **paint):
        corner = f" radius={number(radius)}" if radius else ""
        self.lines.append(f"rect {number(x)} {number(y)} {number(w)} {number(h)}{corner}"
                          + _paint(paint))

    def ellipse(self, x, y, w, h, **paint):
        self.lines.append(f"ellipse {number(x)} {number(y)} {number(w)} {number(h)}" + _paint(paint))

    def circle(self, cx, cy, r, **paint):
        self.ellipse(cx - r, cy - r, 2 * r, 2 * r, **paint)

    def path(self, data, **paint):
        self.lines.append(f'path "{data}"' + _paint(paint))

    def head_path(self, head, commands, **paint):
        """A path whose points are head units: [("M", u, v), ("C", u1, v1, u2, v2, u, v)...]."""
        parts = []
        for op, *values in commands:
            points = [head.point(u, v) for u, v in zip(values[::2], values[1::2])]
            parts.append(" ".join([op] + [f"{number(x)} {number(y)}" for x, y in points]))
        self.path(" ".join(parts), **paint)

    def head_ellipse(self, head, u, v, ru, rv, **paint):
        x, y = head.point(u - ru, v - rv)
        self.ellipse(x, y, 2 * ru * head.rx, 2 * rv * head.ry, **paint)


def _paint(paint):
    words = []
    for key in ("fill", "stroke", "width"):
        if key in paint:
            value = paint[key]
            words.append(f"{key}={number(value) if key == 'width' else value}")
    return "".join(" " + word for word in words)


# ---- background, body, neck ----------------------------------------------------------------

def background(d, colour):
    d.rect(0, 0, SIZE, SIZE, radius=24,
           fill=radial(120, 90, 10, 190, shade(colour, 1.55), colour))


def shoulders(head):
    """The outline of shoulders and chest below the head."""
    if head.child:
        return "M 46 240 C 48 204 76 186 106 182 L 134 182 C 164 186 192 204 194 240 Z"
    return "M 22 240 C 24 198 58 178 98 172 L 142 172 C 182 178 216 198 218 240 Z"


def body(d, head, colour):
    top = 182 if head.child else 172
    d.path(shoulders(head), fill=linear(0, top, 0, SIZE, shade(colour, 1.15), shade(colour, 0.8)))


def neck(d, head, skin):
    top, bottom = head.cy + head.ry * 0.6, (190 if head.child else 182)
    left, right = head.cx - head.rx * 0.36, head.cx + head.rx * 0.36
    d.path(f"M {number(left)} {number(top)} L {number(left)} {number(bottom - 8)} "
           f"Q {number(head.cx)} {number(bottom + 4)} {number(right)} {number(bottom - 8)} "
           f"L {number(right)} {number(top)} Z",
           fill=linear(0, top, 0, bottom, shade(skin, 0.78), shade(skin, 0.92)))


# ---- clothes -------------------------------------------------------------------------------

def neckline_round(d, head, colour):
    y = 184 if head.child else 174
    d.path(f"M 100 {y - 2} Q 120 {y + 16} 140 {y - 2}", fill="none", stroke=shade(colour, 0.7),
           width=5)


def neckline_v(d, head, skin, colour):
    y = 182 if head.child else 172
    d.path(f"M 100 {y} L 120 {y + 30} L 140 {y} Z", fill=shade(skin, 0.92))
    d.path(f"M 98 {y} L 120 {y + 32} L 142 {y}", fill="none", stroke=shade(colour, 0.75), width=4)


def shirt_collar(d, head, colour):
    y = 182 if head.child else 172
    d.path(f"M 100 {y - 4} L 120 {y + 18} L 106 {y + 30} L 92 {y + 6} Z", fill=colour,
           stroke=shade(colour, 0.8), width=1.5)
    d.path(f"M 140 {y - 4} L 120 {y + 18} L 134 {y + 30} L 148 {y + 6} Z", fill=colour,
           stroke=shade(colour, 0.8), width=1.5)


def buttons(d, head, colour, count=3):
    y = 182 if head.child else 172
    for i in range(count):
        d.circle(120, y + 30 + i * 14, 2.6, fill=shade(colour, 0.7))


def tie(d, colour, y=188):
    d.path(f"M 114 {y} L 126 {y} L 123 {y + 8} L 130 {y + 44} L 120 {y + 54} L 110 {y + 44} "
           f"L 117 {y + 8} Z", fill=linear(0, y, 0, y + 54, shade(colour, 1.2), colour))


def jacket(d, colour, shirt):
    """A suit jacket open over a shirt: the shirt shows in a deep V with lapels either side."""
    d.path("M 96 172 L 120 236 L 144 172 Z", fill=shirt)
    d.path("M 96 172 L 120 236 L 106 214 L 84 182 Z", fill=shade(colour, 0.75))
    d.path("M 144 172 L 120 236 L 134 214 L 156 182 Z", fill=shade(colour, 0.75))


def turtleneck(d, colour):
    d.path("M 100 158 L 100 180 Q 120 188 140 180 L 140 158 Q 120 164 100 158 Z",
           fill=linear(0, 158, 0, 186, shade(colour, 1.1), shade(colour, 0.85)))
    for y in (166, 173):
        d.path(f"M 101 {y} Q 120 {y + 7} 139 {y}", fill="none", stroke=shade(colour, 0.75),
               width=1.5)


def apron(d, colour):
    d.path("M 86 200 Q 120 194 154 200 L 160 240 L 80 240 Z",
           fill=linear(0, 196, 0, 240, shade(colour, 1.1), colour))
    d.path("M 92 202 L 106 174", fill="none", stroke=colour, width=6)
    d.path("M 148 202 L 134 174", fill="none", stroke=colour, width=6)
    d.rect(104, 214, 32, 18, radius=4, fill=shade(colour, 0.85))
    d.path("M 86 200 Q 120 194 154 200", fill="none", stroke=shade(colour, 1.35), width=2)


def hood(d, colour):
    d.path("M 78 180 C 80 160 100 164 120 172 C 140 164 160 160 162 180 C 150 190 90 190 78 180 Z",
           fill=shade(colour, 0.85))
    d.path("M 110 186 L 108 214", fill="none", stroke=shade(colour, 1.4), width=3)
    d.path("M 130 186 L 132 214", fill="none", stroke=shade(colour, 1.4), width=3)


def scarf(d, colour):
    d.path("M 92 168 Q 120 186 148 168 L 152 182 Q 120 202 88 182 Z",
           fill=linear(88, 0, 152, 0, shade(colour, 1.15), shade(colour, 0.9)))
    d.path("M 126 186 L 136 186 L 140 226 L 124 226 Z", fill=shade(colour, 0.9))
    for y in (204, 214):
        d.path(f"M 125 {y} L 139 {y}", fill="none", stroke=shade(colour, 1.4), width=2.5)


def sailor_collar(d, colour):
    d.path("M 96 180 L 120 208 L 144 180 L 160 192 L 120 222 L 80 192 Z", fill=colour)
    d.path("M 112 210 L 128 210 L 120 222 Z", fill="#d63d3d")


def necklace(d, head, colour):
    y = 182 if head.child else 176
    for i in range(-3, 4):
        d.circle(120 + i * 6.5, y + 8 - abs(i) * 1.6 + (i * i) * 0.5, 2.4, fill=colour)


# ---- head and face -------------------------------------------------------------------------

def face_outline(jaw):
    """The face's outline in head units: the cheeks curve in to a chin `jaw` wide."""
    return [("M", -1, -0.04),
            ("C", -1, -0.85, -0.55, -1, 0, -1),
            ("C", 0.55, -1, 1, -0.85, 1, -0.04),
            ("C", 1, 0.45 + jaw * 0.3, jaw, 1, 0, 1),
            ("C", -jaw, 1, -1, 0.45 + jaw * 0.3, -1, -0.04),
            ("Z",)]


def face(d, head, skin):
    for side in (-1, 1):
        d.head_ellipse(head, side * 0.98, 0.06, 0.17, 0.2, fill=shade(skin, 0.9))
        d.head_ellipse(head, side * 1.0, 0.07, 0.08, 0.1, fill=shade(skin, 0.78))
    x, y = head.point(-0.25, -0.45)
    d.head_path(head, face_outline(head.jaw), fill=radial(x, y, 4, head.rx * 2.1,
                                                          shade(skin, 1.12), shade(skin, 0.93)))


def eyes(d, head, colour, big=False, gap=0.4, size=1.0, round_=0.95):
    """Two eyes `gap` from the middle; `size` scales them, `round_` is their height to width
    (under 0.8 an almond eye)."""
    r = (0.15 if big else 0.125) * size
    for side in (-1, 1):
        d.head_ellipse(head, side * gap, 0.06, r, r * round_, fill=colour)
        d.head_ellipse(head, side * gap + 0.05, 0.02, r * 0.38, r * 0.36, fill="#ffffff")


def brows(d, head, colour, lift=0.0, width=3.5, slant=0.0):
    for side in (-1, 1):
        d.head_path(head, [("M", side * 0.6, -0.16 - lift + slant),
                           ("Q", side * 0.4, -0.28 - lift, side * 0.18, -0.2 - lift - slant)],
                    fill="none", stroke=colour, width=width)


def nose(d, head, skin, width=1.0, length=1.0):
    top, tip = 0.16, 0.16 + 0.26 * length
    d.head_path(head, [("M", 0.03, top), ("Q", -0.13 * width, tip - 0.04, 0.0, tip),
                       ("Q", 0.08 * width, tip + 0.02, 0.14 * width, tip - 0.02)], fill="none",
                stroke=shade(skin, 0.7), width=2.5)


def age_lines(d, head, skin, years):
    """What age shows in a face: from 35 smile lines beside the mouth, from 45 lines on the
    forehead too, from 60 a second one and lines at the eyes."""
    line = shade(skin, 0.74)
    if years >= 35:
        for side in (-1, 1):
            d.head_path(head, [("M", side * 0.3, 0.34), ("Q", side * 0.46, 0.5, side * 0.42, 0.68)],
                        fill="none", stroke=line, width=2)
    if years >= 45:
        d.head_path(head, [("M", -0.34, -0.52), ("Q", 0, -0.58, 0.34, -0.52)], fill="none",
                    stroke=line, width=1.8)
    if years >= 60:
        d.head_path(head, [("M", -0.26, -0.64), ("Q", 0, -0.69, 0.26, -0.64)], fill="none",
                    stroke=line, width=1.6)
        for side in (-1, 1):
            d.head_path(head, [("M", side * 0.6, 0.04), ("L", side * 0.72, -0.02)], fill="none",
                        stroke=line, width=1.6)
            d.head_path(head, [("M", side * 0.6, 0.1), ("L", side * 0.72, 0.14)], fill="none",
                        stroke=line, width=1.6)


def cheeks(d, head, colour):
    for side in (-1, 1):
        d.head_ellipse(head, side * 0.58, 0.4, 0.17, 0.09, fill=colour)


def smile(d, head, lips, wide=True, width=1.0):
    if wide:
        w, i = 0.36 * width, 0.26 * width
        d.head_path(head, [("M", -w, 0.6), ("Q", 0, 0.92, w, 0.6),
                           ("Q", 0, 0.7, -w, 0.6), ("Z",)], fill=lips)
        d.head_path(head, [("M", -i, 0.66), ("Q", 0, 0.72, i, 0.66),
                           ("Q", 0, 0.76, -i, 0.66), ("Z",)], fill="#ffffff")
    else:
        d.head_path(head, [("M", -0.26, 0.64), ("Q", 0, 0.76, 0.26, 0.64)], fill="none",
                    stroke=lips, width=3.5)


def glasses(d, head, colour):
    for side in (-1, 1):
        x, y = head.point(side * 0.4 - 0.3, -0.12)
        d.rect(x, y, 0.6 * head.rx, 0.36 * head.ry, radius=7, fill="#ffffff30", stroke=colour,
               width=3)
    d.head_path(head, [("M", -0.1, -0.01), ("Q", 0, -0.08, 0.1, -0.01)], fill="none",
                stroke=colour, width=3)
    for side in (-1, 1):
        d.head_path(head, [("M", side * 0.7, -0.04), ("L", side * 0.97, -0.08)], fill="none",
                    stroke=colour, width=3)


def beard(d, head, colour):
    d.head_path(head, [("M", -0.99, 0.02), ("C", -0.98, 0.72, -0.55, 1.12, 0, 1.12),
                       ("C", 0.55, 1.12, 0.98, 0.72, 0.99, 0.02),
                       ("C", 0.88, 0.3, 0.7, 0.5, 0.4, 0.5),
                       ("C", 0.2, 0.44, -0.2, 0.44, -0.4, 0.5),
                       ("C", -0.7, 0.5, -0.88, 0.3, -0.99, 0.02), ("Z",)], fill=colour)


def moustache(d, head, colour):
    d.head_path(head, [("M", -0.42, 0.6), ("C", -0.3, 0.42, -0.08, 0.44, 0, 0.5),
                       ("C", 0.08, 0.44, 0.3, 0.42, 0.42, 0.6),
                       ("C", 0.2, 0.54, -0.2, 0.54, -0.42, 0.6), ("Z",)], fill=colour)


def earrings(d, head, colour, hoops=False):
    for side in (-1, 1):
        x, y = head.point(side * 1.0, 0.3)
        if hoops:
            d.ellipse(x - 5, y, 10, 13, fill="none", stroke=colour, width=2.5)
        else:
            d.circle(x, y + 3, 3.8, fill=colour)


def freckles(d, head, colour):
    for side in (-1, 1):
        for du, dv in ((0.0, 0.0), (0.1, 0.06), (-0.09, 0.07), (0.04, 0.13)):
            x, y = head.point(side * 0.55 + du, 0.28 + dv)
            d.circle(x, y, 1.5, fill=colour)
