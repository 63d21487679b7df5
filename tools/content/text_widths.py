"""How wide a line of the course's face (DejaVu Sans) is set, from pango's own advances, so that
a generator can place a mark under part of a line it writes as one text: a highlighted word of
an example, say. Kerning is left aside: it moves a mark by a pixel or two at most."""

from make_quiz_scene import BOLD_ADVANCES

# How far each character from blank to tilde advances in the regular face, in ems, as pango
# measures it (the regular rows of the course's text measures, at 24 px).
REGULAR_ADVANCES = [
    0.3179, 0.4009, 0.46, 0.8379, 0.6362, 0.9502, 0.7798, 0.2749, 0.3901, 0.3901, 0.5, 0.8379, 0.3179, 0.3608,
    0.3179, 0.3369, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.6362, 0.3369, 0.3369,
    0.8379, 0.8379, 0.8379, 0.5308, 1.0, 0.6841, 0.686, 0.6982, 0.77, 0.6318, 0.5752, 0.7749, 0.752, 0.2949,
    0.2949, 0.6558, 0.5571, 0.8628, 0.748, 0.7871, 0.603, 0.7871, 0.6948, 0.6348, 0.6108, 0.7319, 0.6841, 0.9888,
    0.6851, 0.6108, 0.6851, 0.3901, 0.3369, 0.3901, 0.8379, 0.5, 0.5, 0.6128, 0.6348, 0.5498, 0.6348, 0.6152,
    0.3521, 0.6348, 0.6338, 0.2778, 0.2778, 0.5791, 0.2778, 0.9741, 0.6338, 0.6118, 0.6348, 0.6348, 0.4111, 0.521,
    0.3921, 0.6338, 0.5918, 0.8179, 0.5918, 0.5918, 0.5249, 0.6362, 0.3369, 0.6362, 0.8379,
]


def width(text, size, bold=False):
    """The width in stage pixels of `text` at `size`; a character outside blank to tilde counts
    as the widest of the face ("é" is narrower than that)."""
    advances = BOLD_ADVANCES if bold else REGULAR_ADVANCES
    widest = max(advances)
    return size * sum(advances[ord(c) - 0x20] if " " <= c <= "~" else widest for c in text)
