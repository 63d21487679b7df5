#!/usr/bin/env python3
"""Writes course/scene/persons.scene: a portrait drawing for each of the 24 speaker labels and
the clip `persons`, whose frame K carries the K-th label and shows that speaker and their name
beside the sentence.

The cast below says how each speaker looks; the parts are drawn by portrait_parts and
hair_styles. Edit the cast and run this again; the scene file is its committed output."""

import sys
from dataclasses import dataclass, replace

import course_script as script
import hair_styles as hair
import portrait_parts as parts

SCENE = script.COURSE / "generated" / "persons.scene"


@dataclass(frozen=True)
class Person:
    label: str
    who: str
    skin: str
    hair: str          # a hair style of hair_styles.STYLES
    hair_colour: str
    clothes: str       # a key of CLOTHES
    colour: str        # main colour of the clothes
    background: str
    extras: tuple = ()  # accessories of EXTRAS, each (name, colour)
    trim: str = "#ffffff"  # second colour of the clothes: collar, tie, apron
    eyes: str = "#2a1d15"
    child: bool = False
    unwell: bool = False


CAST = [
    Person("l1susan", "Susan, a hotel worker from York", "#f6d7c3", "wavy", "#e2ac48",
           "blouse", "#3fae7a", "#9fd6ef", (("earrings", "#f2c14e"),), eyes="#3a6ea5"),
    Person("l1John ", "John, a bank clerk from Canada", "#f0c8a8", "side_part", "#6b4226",
           "suit", "#2f4a7a", "#f3d28a", trim="#c0392b", eyes="#4a3424"),
    Person("l2mary", "Mary, who plays the guitar", "#f4cdb4", "ponytail", "#b5482a",
           "tshirt", "#8e5cc4", "#bfe6c6", (("freckles", "#c98a6a"),), eyes="#3f7a4a"),
    Person("l2Bin", "Bin, who loves books and cooking", "#f0cda5", "fringe", "#1f1a17",
           "hoodie", "#f08a3c", "#b9cdf5", (("glasses", "#2d2d3a"),)),
    Person("l3Mark", "Mark, a writer who works at home", "#8a5634", "short", "#1c1410",
           "turtleneck", "#5f7f6a", "#f2c0a2", (("beard", "#1c1410"),)),
    Person("l3Tom", "Tom, who gets up at six", "#d9a47c", "receding", "#77716c",
           "shirt", "#c08a50", "#cfe3a8", (("moustache", "#6a6560"),), trim="#c08a50"),
    Person("l4Dary", "Dary, a student who is late", "#c98f65", "ponytail", "#1b1512",
           "blouse", "#e86a8e", "#fde1a8", (("earrings", "#ffffff"),)),
    Person("l4San ", "San, Dary's friend", "#b87b52", "spiky", "#16110e",
           "polo", "#21a19a", "#f7c6d0"),
    Person("l5Seller", "the shop assistant", "#d49a70", "curly_short", "#3a2618",
           "apron", "#f4f0e6", "#bfe0f7", (("hoops", "#e0b040"),), trim="#d2493c"),
    Person("l5Buyer", "the customer", "#6e4128", "short", "#120d0a",
           "tshirt", "#f5c531", "#d6c8f2", (("cap", "#2e7bd6"),)),
    Person("l6John", "John, who plans a day at the beach", "#f3cfb3", "messy", "#d9a441",
           "tshirt", "#3aa35b", "#ffe08a", eyes="#4f7fa8"),
    Person("l6Sally", "Sally, who loves pizza", "#5c3820", "afro", "#22160f",
           "blouse", "#ff7f66", "#a9e3e0", (("hoops", "#f2c14e"),)),
    Person("l7mother", "the mother at breakfast", "#c28a60", "bun", "#17110d",
           "blouse", "#8a4fb0", "#f9dcb8", (("earrings", "#f2c14e"), ("necklace", "#fff4d6"))),
    Person("l7Father", "the father, before work", "#b47a50", "short", "#15100c",
           "shirt", "#f4f4f4", "#bcd9f2", (("moustache", "#15100c"),), trim="#ffffff"),
    Person("l7Ravy", "Ravy, the son, ready for school", "#b98155", "short", "#14100c",
           "polo", "#4a7bd0", "#c9ecb4", child=True),
    Person("l7Dara", "Dara, the daughter, ready for school", "#c08a5e", "pigtails", "#17120e",
           "sailor", "#ffffff", "#ffd0dc", trim="#2c3e78", child=True),
    Person("l8Mother", "the mother at home in the evening", "#c28a60", "bun", "#17110d",
           "blouse", "#8a4fb0", "#e6d3f5", (("earrings", "#f2c14e"),)),
    Person("l8Dara", "Dara after school", "#c08a5e", "pigtails", "#17120e",
           "tshirt", "#ffb347", "#cdeffd", (("bow", "#ff5a8a"),), child=True),
    Person("l8Ravy", "Ravy after school", "#b98155", "short", "#14100c",
           "tshirt", "#e04848", "#fff0a8", child=True),
    Person("l8Father", "the father, home from work", "#b47a50", "short", "#15100c",
           "shirt", "#f4f4f4", "#f6c9a8", (("moustache", "#15100c"),), trim="#ffffff"),
    Person("l9Mey Mey", "Mey Mey, new in town", "#f2d2b0", "bob", "#231a16",
           "tshirt", "#5fc4a0", "#fbe3c0", (("bag_strap", "#8a5a3a"),)),
    Person("l9Sinuon", "Sinuon, who knows the town", "#b98358", "bun", "#aaa6a0",
           "blouse", "#a63d52", "#d3ecc4", (("glasses", "#7a4a2a"), ("earrings", "#f2c14e"))),
    Person("l10Theary", "Theary, a caring friend", "#c99168", "long_swept", "#15100d",
           "blouse", "#3d7fd1", "#ffe1e8", (("headband", "#ff9f1c"),)),
    Person("l10Vanak", "Vanak, who does not feel well", "#e4c8ad", "messy", "#1a1410",
           "tshirt", "#7d8da6", "#d4e0f0", (("scarf", "#e0a030"),), unwell=True),
]


@dataclass(frozen=True)
class Face:
    """What sets one face apart: the head's half width and height (pixels), the jaw at the
    chin (0.3 pointed to 0.8 square), the eyes' distance from the middle, size and roundness,
    the nose's width and length, the mouth's width, the brows' weight and slant, and the age
    in years, which draws the lines of age from 35 on."""
    rx: float
    ry: float
    jaw: float
    eye_gap: float
    eye_size: float
    eye_round: float
    nose_width: float
    nose_length: float
    mouth: float
    brow: float
    years: int
    slant: float = 0.0


# The two families' faces are shared, so that the mother, the father, Ravy and Dara of the
# breakfast are the same people after school; parents are older than their children.
MOTHER = Face(41, 51, 0.48, 0.4, 0.95, 0.8, 0.95, 1.0, 0.95, 3.2, 40)
FATHER = Face(44, 52, 0.72, 0.42, 0.9, 0.72, 1.2, 1.1, 1.0, 4.6, 46, slant=0.03)
RAVY = Face(44, 47, 0.62, 0.4, 1.0, 1.0, 0.8, 0.8, 0.9, 3.0, 11)
DARA = Face(46, 46, 0.72, 0.41, 1.08, 1.0, 0.75, 0.75, 0.85, 2.6, 8)
FACES = {
    "l1susan": Face(40, 50, 0.45, 0.4, 1.05, 0.9, 0.9, 1.0, 0.95, 3.0, 20),
    "l1John ": Face(42, 52, 0.62, 0.42, 0.95, 0.8, 1.1, 1.1, 1.0, 4.0, 22),
    "l2mary": Face(39, 48, 0.4, 0.38, 1.1, 1.0, 0.85, 0.9, 0.9, 3.0, 18),
    "l2Bin": Face(43, 47, 0.7, 0.42, 0.9, 0.7, 1.0, 0.9, 1.05, 4.0, 19),
    "l3Mark": Face(42, 53, 0.7, 0.4, 0.95, 0.8, 1.2, 1.15, 0.9, 4.5, 40),
    "l3Tom": Face(44, 51, 0.75, 0.42, 0.9, 0.75, 1.3, 1.1, 1.0, 4.5, 55, slant=0.03),
    "l4Dary": Face(39, 49, 0.42, 0.4, 1.1, 0.95, 0.85, 0.9, 0.9, 3.0, 20),
    "l4San ": Face(43, 50, 0.65, 0.43, 0.9, 0.7, 1.05, 1.0, 1.1, 4.0, 21),
    "l5Seller": Face(41, 50, 0.5, 0.39, 1.0, 0.85, 1.0, 1.0, 1.0, 3.2, 38),
    "l5Buyer": Face(42, 52, 0.6, 0.41, 0.95, 0.85, 1.15, 1.05, 1.05, 4.0, 28),
    "l6John": Face(40, 53, 0.5, 0.38, 1.0, 1.0, 0.95, 1.2, 1.1, 3.6, 25),
    "l6Sally": Face(42, 49, 0.5, 0.41, 1.1, 0.9, 1.1, 0.9, 1.15, 3.2, 24),
    "l7mother": MOTHER, "l8Mother": MOTHER,
    "l7Father": FATHER, "l8Father": FATHER,
    "l7Ravy": RAVY, "l8Ravy": RAVY,
    "l7Dara": DARA, "l8Dara": DARA,
    "l9Mey Mey": Face(40, 49, 0.45, 0.39, 0.95, 0.7, 0.85, 0.9, 0.85, 3.0, 24),
    "l9Sinuon": Face(42, 51, 0.6, 0.41, 0.85, 0.8, 1.05, 1.1, 0.95, 3.2, 62),
    "l10Theary": Face(40, 50, 0.48, 0.4, 1.0, 0.85, 0.9, 1.0, 1.0, 3.2, 27),
    "l10Vanak": Face(42, 53, 0.58, 0.4, 0.9, 0.8, 1.1, 1.15, 0.9, 3.8, 30),
}


# The name shown with the sentence, beside the text: who is speaking, as the conversation
# calls them. Lesson 6's John is called Jack in his conversation, so that the learner does not
# take him for lesson 1's John.
NAMES = {
    "l1susan": "Susan", "l1John ": "John", "l2mary": "Mary", "l2Bin": "Bin",
    "l3Mark": "Mark", "l3Tom": "Tom", "l4Dary": "Dary", "l4San ": "San",
    "l5Seller": "Shop assistant", "l5Buyer": "Customer", "l6John": "Jack", "l6Sally": "Sally",
    "l7mother": "Mum", "l7Father": "Dad", "l7Ravy": "Ravy", "l7Dara": "Dara",
    "l8Mother": "Mum", "l8Father": "Dad", "l8Ravy": "Ravy", "l8Dara": "Dara",
    "l9Mey Mey": "Mey Mey", "l9Sinuon": "Sinuon", "l10Theary": "Theary", "l10Vanak": "Vanak",
}

# Where the name stands, in the picture clip's own coordinates: at the left end of the dark
# sentence panel below the picture, an orange pill 212 x 56 with the name at 22 pixels in a
# warm white, apart from the sentence's own white, which the swatches change and the text
# switch hides.
NAME_BOX = (2, 292, 212, 56)


def name_lines(p):
    x, y, w, h = NAME_BOX
    pill = parts.linear(0, y, 0, y + h, "#f59a3c", "#d9650f")
    return [f"symbol {name_symbol(p.label)}_pill drawing",
            f"  rect {x} {y} {w} {h} radius=28 fill={pill} stroke=#ffe6cc width=2",
            "end", "",
            f"symbol {name_symbol(p.label)} text",
            f"  box {x + 4} {y + 14} {w - 8} {h - 20}",
            "  style size=22 color=#fff8ee align=center bold nowrap",
            f'  string "{NAMES[p.label]}"',
            "end", ""]


def name_symbol(label):
    return "person_name_" + label.replace(" ", "")


def _tshirt(d, p, head):
    parts.neckline_round(d, head, p.colour)


def _blouse(d, p, head):
    parts.neckline_v(d, head, p.skin, p.colour)


def _shirt(d, p, head):
    parts.shirt_collar(d, head, p.trim)
    parts.buttons(d, head, p.colour)


def _school_shirt(d, p, head):
    parts.shirt_collar(d, head, "#ffffff")
    parts.tie(d, p.trim, y=200)


def _suit(d, p, head):
    parts.jacket(d, p.colour, "#ffffff")
    parts.shirt_collar(d, head, "#ffffff")
    parts.tie(d, p.trim)


def _polo(d, p, head):
    parts.shirt_collar(d, head, parts.shade(p.colour, 1.2))
    parts.buttons(d, head, "#ffffff", count=2)


def _apron(d, p, head):
    parts.neckline_round(d, head, p.colour)
    parts.apron(d, p.trim)


CLOTHES = {
    "tshirt": _tshirt,
    "blouse": _blouse,
    "shirt": _shirt,
    "school_shirt": _school_shirt,
    "suit": _suit,
    "polo": _polo,
    "apron": _apron,
    "turtleneck": lambda d, p, head: parts.turtleneck(d, p.colour),
    "hoodie": lambda d, p, head: parts.neckline_round(d, head, p.colour),
    "sailor": lambda d, p, head: parts.sailor_collar(d, p.trim),
}

# Accessories drawn on the face, over the hair, or on the clothes.
FACE_EXTRAS = {"beard": parts.beard, "freckles": parts.freckles}
TOP_EXTRAS = {
    "moustache": parts.moustache,
    "glasses": parts.glasses,
    "earrings": parts.earrings,
    "hoops": lambda d, head, colour: parts.earrings(d, head, colour, hoops=True),
    "cap": hair.cap,
    "headband": hair.headband,
    "bow": hair.bow,
    "necklace": parts.necklace,
    "scarf": lambda d, head, colour: parts.scarf(d, colour),
    "bag_strap": lambda d, head, colour: d.path("M 150 176 L 182 240", fill="none",
                                                 stroke=colour, width=9),
}


def symbol_name(label):
    return "person_" + label.replace(" ", "")


def portrait(p):
    f = FACES[p.label]
    head = replace(parts.CHILD if p.child else parts.ADULT, rx=f.rx, ry=f.ry, jaw=f.jaw)
    d = parts.Drawing()
    parts.background(d, p.background)
    back, front = hair.STYLES[p.hair]
    if back:
        back(d, head, p.hair_colour)
    parts.body(d, head, p.colour)
    if p.clothes == "hoodie":
        parts.hood(d, p.colour)
    parts.neck(d, head, p.skin)
    CLOTHES[p.clothes](d, p, head)
    parts.face(d, head, p.skin)
    extras = dict(p.extras)
    for name, draw in FACE_EXTRAS.items():
        if name in extras:
            draw(d, head, extras[name])
    if not p.unwell:
        parts.cheeks(d, head, "#ff7b7b40")
    parts.age_lines(d, head, p.skin, f.years)
    parts.eyes(d, head, p.eyes, big=p.child, gap=f.eye_gap, size=f.eye_size, round_=f.eye_round)
    parts.brows(d, head, parts.shade(p.hair_colour, 0.85), lift=0.06 if p.unwell else 0.0,
                width=f.brow, slant=f.slant)
    parts.nose(d, head, p.skin, width=f.nose_width, length=f.nose_length)
    parts.smile(d, head, "#a8434a" if not p.unwell else "#9a6060", wide=not p.unwell,
                width=f.mouth)
    front(d, head, p.hair_colour)
    for name, draw in TOP_EXTRAS.items():
        if name in extras:
            draw(d, head, extras[name])
    return d.lines


def scene_text():
    lines = ["# " + script.generated_mark("tools/content/make_persons_scene.py"),
             "# Speaker pictures: one portrait per speaker label (240x240) with the speaker's name,",
             "# and the clip `persons` that shows them, one speaker a frame.", ""]
    for p in CAST:
        lines.append(f"# {p.who}")
        lines.append(f"symbol {symbol_name(p.label)} drawing")
        lines += ["  " + line for line in portrait(p)]
        lines += ["end", ""]
    for p in CAST:
        lines += name_lines(p)
    lines.append(f"symbol persons clip frames={len(CAST)}")
    for frame, p in enumerate(CAST, 1):
        lines.append(f'  label {frame} "{p.label}"')
    for frame, p in enumerate(CAST, 1):
        lines.append(f"  place {symbol_name(p.label)} frames={frame}")
        lines.append(f"  place {name_symbol(p.label)}_pill frames={frame}")
        lines.append(f"  place {name_symbol(p.label)} frames={frame}")
    lines.append("end")
    return "\n".join(lines) + "\n"


def cast_problems():
    problems = []
    labels = [p.label for p in CAST]
    if labels != script.speaker_labels():
        problems.append("the cast does not follow the speaker labels of the lesson table")
    if set(FACES) != set(labels):
        problems.append("every speaker label needs a face, and only those")
    if any(FACES[p.label].years >= 16 for p in CAST if p.child):
        problems.append("a child is drawn with an adult's age")
    if set(NAMES) != set(labels):
        problems.append("every speaker label needs a name, and only those")
    names = {symbol_name(label) for label in labels}
    if len(names) != len(labels):
        problems.append("two speakers share a symbol name")
    for p in CAST:
        unknown = [n for n, _ in p.extras if n not in FACE_EXTRAS and n not in TOP_EXTRAS]
        if p.hair not in hair.STYLES or p.clothes not in CLOTHES or unknown:
            problems.append(f"{p.label!r}: unknown hair, clothes or accessory")
    return problems


def main():
    problems = cast_problems()
    for problem in problems:
        print(f"violation: {problem}", file=sys.stderr)
    if problems:
        return 1
    return script.write_or_check(SCENE, scene_text(), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
