"""Hair styles and headwear of the speaker portraits, in head units. A style draws a front part
(over the crown and forehead) and, for long or tied hair, a back part behind head and shoulders."""

from portrait_parts import linear, shade


def _fill(head, colour):
    top = head.cy - head.ry * 1.4
    return linear(0, top, 0, head.cy + head.ry, shade(colour, 1.2), colour)


DOME = [("M", -1.05, 0.04), ("C", -1.14, -1.42, 1.14, -1.42, 1.05, 0.04)]


def _front(d, head, colour, inner):
    """A cap of hair over the crown whose lower edge follows `inner`, right to left."""
    d.head_path(head, DOME + inner + [("Z",)], fill=_fill(head, colour))


def _shine(d, head, colour):
    d.head_path(head, [("M", -0.62, -0.88), ("Q", -0.2, -1.12, 0.25, -1.02)], fill="none",
                stroke=shade(colour, 1.6) + "90", width=3)


def short_front(d, head, colour):
    _front(d, head, colour, [("C", 1.02, -0.3, 0.92, -0.5, 0.78, -0.56),
                             ("C", 0.4, -0.44, -0.1, -0.6, -0.5, -0.56),
                             ("C", -0.8, -0.52, -0.98, -0.34, -1.05, 0.04)])
    for side in (-1, 1):
        d.head_path(head, [("M", side * 1.05, 0.04), ("L", side * 1.0, 0.3),
                           ("L", side * 0.92, 0.12), ("Z",)], fill=colour)
    _shine(d, head, colour)


def side_part_front(d, head, colour):
    _front(d, head, colour, [("C", 1.0, -0.4, 0.8, -0.66, 0.5, -0.7),
                             ("C", 0.1, -0.72, -0.3, -0.6, -0.55, -0.42),
                             ("C", -0.7, -0.55, -0.74, -0.7, -0.7, -0.78),
                             ("C", -0.9, -0.5, -1.0, -0.3, -1.05, 0.04)])
    _shine(d, head, colour)


def spiky_front(d, head, colour):
    top = [("L", -1.1, -0.7), ("L", -0.92, -1.0), ("L", -0.86, -1.28), ("L", -0.58, -1.12),
           ("L", -0.42, -1.42), ("L", -0.2, -1.18), ("L", 0.02, -1.46), ("L", 0.2, -1.18),
           ("L", 0.44, -1.4), ("L", 0.6, -1.1), ("L", 0.88, -1.24), ("L", 0.92, -0.98),
           ("L", 1.1, -0.7), ("L", 1.05, 0.04)]
    fringe = [("L", 0.9, -0.42), ("L", 0.7, -0.62), ("L", 0.52, -0.44), ("L", 0.3, -0.64),
              ("L", 0.1, -0.44), ("L", -0.12, -0.64), ("L", -0.32, -0.44), ("L", -0.52, -0.64),
              ("L", -0.72, -0.42), ("L", -0.9, -0.56), ("Z",)]
    d.head_path(head, [("M", -1.05, 0.04)] + top + fringe, fill=_fill(head, colour))


def messy_front(d, head, colour):
    _front(d, head, colour, [("C", 1.0, -0.3, 0.9, -0.4, 0.8, -0.36),
                             ("L", 0.66, -0.56), ("L", 0.5, -0.38), ("L", 0.3, -0.6),
                             ("L", 0.05, -0.4), ("L", -0.2, -0.62), ("L", -0.42, -0.42),
                             ("L", -0.62, -0.6), ("L", -0.8, -0.38),
                             ("C", -0.9, -0.4, -1.0, -0.3, -1.05, 0.04)])
    d.head_path(head, [("M", -0.12, -1.02), ("Q", -0.1, -1.3, 0.22, -1.32),
                       ("Q", 0.04, -1.2, 0.1, -1.02), ("Z",)], fill=colour)


def receding_front(d, head, colour):
    for side in (-1, 1):
        d.head_path(head, [("M", side * 1.06, 0.14), ("C", side * 1.12, -0.5, side * 0.9, -0.92,
                                                       side * 0.5, -1.06),
                           ("C", side * 0.72, -0.78, side * 0.86, -0.42, side * 0.9, 0.14),
                           ("Z",)], fill=_fill(head, colour))
    d.head_path(head, [("M", -0.55, -1.0), ("C", -0.3, -1.14, 0.3, -1.14, 0.55, -1.0),
                       ("C", 0.3, -0.98, -0.3, -0.98, -0.55, -1.0), ("Z",)], fill=colour)


def long_back(d, head, colour):
    d.head_path(head, [("M", -1.12, -0.2), ("C", -1.32, -1.62, 1.32, -1.62, 1.12, -0.2),
                       ("C", 1.2, 0.6, 1.4, 1.3, 1.36, 1.74), ("C", 0.8, 1.9, -0.8, 1.9, -1.36, 1.74),
                       ("C", -1.4, 1.3, -1.2, 0.6, -1.12, -0.2), ("Z",)],
                fill=linear(0, head.cy - head.ry, 0, head.cy + head.ry * 1.8, colour,
                            shade(colour, 0.75)))


def centre_part_front(d, head, colour):
    _front(d, head, colour, [("C", 1.08, 0.6, 1.12, 0.9, 1.2, 1.1),
                             ("C", 0.9, 0.5, 0.96, -0.3, 0.05, -0.78),
                             ("L", -0.05, -0.78),
                             ("C", -0.96, -0.3, -0.9, 0.5, -1.2, 1.1),
                             ("C", -1.12, 0.9, -1.08, 0.6, -1.05, 0.04)])


def wavy_back(d, head, colour):
    outline = [("M", -1.12, -0.2), ("C", -1.32, -1.62, 1.32, -1.62, 1.12, -0.2),
               ("Q", 1.5, 0.2, 1.3, 0.6), ("Q", 1.6, 1.0, 1.36, 1.36),
               ("Q", 1.6, 1.7, 1.2, 1.86), ("C", 0.6, 1.96, -0.6, 1.96, -1.2, 1.86),
               ("Q", -1.6, 1.7, -1.36, 1.36), ("Q", -1.6, 1.0, -1.3, 0.6),
               ("Q", -1.5, 0.2, -1.12, -0.2), ("Z",)]
    d.head_path(head, outline, fill=linear(0, head.cy - head.ry, 0, head.cy + head.ry * 1.9,
                                           colour, shade(colour, 0.75)))


def side_swept_front(d, head, colour):
    _front(d, head, colour, [("C", 1.1, 0.5, 1.16, 0.9, 1.24, 1.14),
                             ("C", 0.9, 0.6, 0.92, -0.2, 0.7, -0.5),
                             ("C", 0.3, -0.3, -0.3, -0.42, -0.6, -0.72),
                             ("C", -0.8, -0.4, -0.95, 0.2, -1.18, 0.9),
                             ("C", -1.1, 0.6, -1.08, 0.3, -1.05, 0.04)])
    _shine(d, head, colour)


def pulled_back_front(d, head, colour):
    _front(d, head, colour, [("C", 0.98, -0.42, 0.6, -0.72, 0.0, -0.74),
                             ("C", -0.6, -0.72, -0.98, -0.42, -1.05, 0.04)])
    for u in (-0.4, 0.0, 0.4):
        d.head_path(head, [("M", u * 1.1, -0.76), ("Q", u * 1.3, -0.95, u * 0.8, -1.06)],
                    fill="none", stroke=shade(colour, 0.7), width=1.5)
    _shine(d, head, colour)


def bun_back(d, head, colour):
    d.head_ellipse(head, 0, -1.18, 0.42, 0.36, fill=_fill(head, colour))
    d.head_path(head, [("M", -0.2, -1.28), ("Q", 0, -1.38, 0.22, -1.26)], fill="none",
                stroke=shade(colour, 1.5), width=2)


def ponytail_back(d, head, colour):
    d.head_path(head, [("M", 0.6, -0.95), ("C", 1.7, -1.1, 1.75, 0.2, 1.42, 1.3),
                       ("C", 1.3, 0.6, 1.25, -0.1, 0.9, -0.45), ("Z",)],
                fill=linear(head.cx, head.cy - head.ry, head.cx + head.rx * 1.6,
                            head.cy + head.ry, colour, shade(colour, 0.8)))


def fringe_front(d, head, colour):
    _front(d, head, colour, [("C", 1.0, -0.3, 0.9, -0.38, 0.78, -0.34),
                             ("C", 0.5, -0.44, 0.2, -0.3, -0.1, -0.36),
                             ("C", -0.4, -0.46, -0.7, -0.3, -0.84, -0.34),
                             ("C", -0.95, -0.3, -1.02, -0.2, -1.05, 0.04)])
    _shine(d, head, colour)


def ponytail_front(d, head, colour):
    pulled_back_front(d, head, colour)
    d.head_ellipse(head, 0.82, -0.82, 0.13, 0.13, fill="#e0457b")


def bob_back(d, head, colour):
    d.head_path(head, [("M", -1.16, 0.1), ("C", -1.32, -1.6, 1.32, -1.6, 1.16, 0.1),
                       ("C", 1.2, 0.5, 1.22, 0.8, 1.1, 0.9), ("L", -1.1, 0.9),
                       ("C", -1.22, 0.8, -1.2, 0.5, -1.16, 0.1), ("Z",)],
                fill=linear(0, head.cy - head.ry, 0, head.cy + head.ry, colour,
                            shade(colour, 0.8)))


def bob_front(d, head, colour):
    d.head_path(head, DOME[:1] + [("C", -1.2, -1.5, 1.2, -1.5, 1.05, 0.04),
                                  ("C", 1.1, 0.4, 1.12, 0.7, 1.14, 0.9),
                                  ("L", 0.96, 0.9), ("C", 0.98, 0.2, 0.96, -0.2, 0.88, -0.36),
                                  ("C", 0.4, -0.3, -0.4, -0.3, -0.88, -0.36),
                                  ("C", -0.96, -0.2, -0.98, 0.2, -0.96, 0.9),
                                  ("L", -1.14, 0.9), ("C", -1.12, 0.7, -1.1, 0.4, -1.05, 0.04),
                                  ("Z",)], fill=_fill(head, colour))
    _shine(d, head, colour)


def pigtails_back(d, head, colour):
    for side in (-1, 1):
        d.head_path(head, [("M", side * 0.95, -0.3), ("C", side * 1.6, -0.5, side * 1.75, 0.5,
                                                      side * 1.45, 0.95),
                           ("C", side * 1.3, 0.5, side * 1.15, 0.1, side * 0.95, 0.1), ("Z",)],
                    fill=_fill(head, colour))


def pigtails_front(d, head, colour):
    fringe_front(d, head, colour)
    for side in (-1, 1):
        d.head_ellipse(head, side * 1.0, -0.22, 0.12, 0.13, fill="#ffcc33")


def afro_back(d, head, colour):
    fill = linear(0, head.cy - head.ry * 1.6, 0, head.cy + head.ry, shade(colour, 1.3), colour)
    d.head_ellipse(head, 0, -0.35, 1.45, 1.12, fill=fill)
    for index in range(14):
        u = -1.3 + index * 0.2
        v = -0.35 - 1.05 * (1 - (u / 1.45) ** 2) ** 0.5
        d.head_ellipse(head, u, v, 0.24, 0.22, fill=fill)
    for side in (-1, 1):
        for v in (-0.2, 0.15, 0.45):
            d.head_ellipse(head, side * 1.3, v, 0.3, 0.26, fill=fill)


def afro_front(d, head, colour):
    for index in range(10):
        u = -0.9 + index * 0.2
        d.head_ellipse(head, u, -0.62 - 0.12 * (1 - abs(u)), 0.15, 0.12, fill=shade(colour, 1.08))


def curly_short_front(d, head, colour):
    _front(d, head, colour, [("C", 1.0, -0.4, 0.8, -0.5, 0.6, -0.5),
                             ("C", 0.2, -0.5, -0.2, -0.5, -0.6, -0.5),
                             ("C", -0.8, -0.5, -1.0, -0.4, -1.05, 0.04)])
    for index in range(9):
        u = -0.96 + index * 0.24
        v = -0.5 - 0.62 * (1 - (u / 1.1) ** 2) ** 0.5
        d.head_ellipse(head, u, v, 0.2, 0.18, fill=shade(colour, 1.2))
    for index in range(8):
        d.head_ellipse(head, -0.84 + index * 0.24, -0.5, 0.16, 0.13, fill=shade(colour, 1.05))


def cap(d, head, colour):
    """A baseball cap, worn over short hair."""
    d.head_path(head, [("M", -1.08, -0.32), ("C", -1.14, -1.46, 1.14, -1.46, 1.08, -0.32),
                       ("C", 0.5, -0.46, -0.5, -0.46, -1.08, -0.32), ("Z",)],
                fill=linear(0, head.cy - head.ry * 1.2, 0, head.cy - head.ry * 0.3,
                            shade(colour, 1.25), colour))
    d.head_path(head, [("M", -1.0, -0.36), ("C", -0.6, -0.6, 0.7, -0.6, 1.35, -0.22),
                       ("C", 0.8, -0.3, -0.4, -0.3, -1.0, -0.36), ("Z",)],
                fill=shade(colour, 0.75))
    d.head_ellipse(head, 0, -1.04, 0.1, 0.06, fill=shade(colour, 0.7))


def headband(d, head, colour):
    d.head_path(head, [("M", -1.02, -0.3), ("C", -1.0, -0.95, 1.0, -0.95, 1.02, -0.3)],
                fill="none", stroke=colour, width=7)


def bow(d, head, colour):
    x, y = head.point(0.72, -1.0)
    d.path(f"M {x:.1f} {y:.1f} L {x - 16:.1f} {y - 12:.1f} L {x - 16:.1f} {y + 10:.1f} Z "
           f"M {x:.1f} {y:.1f} L {x + 16:.1f} {y - 12:.1f} L {x + 16:.1f} {y + 10:.1f} Z",
           fill=colour)
    d.circle(x, y, 5, fill=shade(colour, 0.8))


STYLES = {
    "short": (None, short_front),
    "side_part": (None, side_part_front),
    "spiky": (None, spiky_front),
    "messy": (None, messy_front),
    "receding": (None, receding_front),
    "long": (long_back, centre_part_front),
    "wavy": (wavy_back, side_swept_front),
    "long_swept": (long_back, side_swept_front),
    "bun": (bun_back, pulled_back_front),
    "ponytail": (ponytail_back, ponytail_front),
    "bob": (bob_back, bob_front),
    "pigtails": (pigtails_back, pigtails_front),
    "afro": (afro_back, afro_front),
    "curly_short": (None, curly_short_front),
    "fringe": (None, fringe_front),
}
