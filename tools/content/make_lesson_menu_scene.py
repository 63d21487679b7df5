#!/usr/bin/env python3
"""Writes course/generated/lessonmenu.scene: the lesson menu `lessonmenu`, a card of ten
tiles `lesson1` to `lesson10` in two rows of five, each showing its lesson's number and name,
and over them the mark `current` of the lesson the learner is in (frame N rings tile N).

The names come from the titles in course/tables/lessons.tsv ("Lesson 4: What time is it?"
gives "What time is it?"); change them there and run this again."""

import re
import sys

import course_script as script

COURSE = script.COURSE
SCENE = COURSE / "generated" / "lessonmenu.scene"
LESSONS = COURSE / "tables" / "lessons.tsv"

LESSON_COUNT = script.FACTS["lessons"]
PER_ROW = 5
# Each tile is a touch target of at least 84 stage pixels (48 dp on a phone), and their rims
# lie at least 8 apart.
TILE_WIDTH = 110
TILE_HEIGHT = 84
GAP = 10
ROW_GAP = 10
MARGIN = 0
CARD_WIDTH = 5 * TILE_WIDTH + 4 * GAP
CARD_HEIGHT = 2 * TILE_HEIGHT + ROW_GAP
# The name is set at 22 pixels, large enough to read on a phone, in the regular face, on two
# lines of a box a little wider than the tile (its lines are centred, so only the longest
# reach past the face, into the gap). The name lets taps pass, so the tile's face alone takes
# them and the tiles' hit areas keep their gaps. A name longer than this does not fit.
NAME_SIZE = 22
NAME_OVERHANG = 5
LONGEST_NAME = 17
TITLE = re.compile(r"Lesson (\d+): (.+)")


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def lesson_names():
    """Each lesson's name, from its title; problems where a title does not read."""
    _, rows = script.read_table(LESSONS)
    names, problems = {}, []
    for row in rows:
        match = TITLE.fullmatch(row["title"])
        if not match or match.group(1) != row["lesson"]:
            problems.append(f"title {row['title']!r} does not read 'Lesson {row['lesson']}: NAME'")
            continue
        if len(match.group(2)) > LONGEST_NAME:
            problems.append(f"lesson {row['lesson']}: {match.group(2)!r} is too long for its tile")
        names[int(row["lesson"])] = match.group(2)
    missing = [lesson for lesson in range(1, LESSON_COUNT + 1) if lesson not in names]
    if missing:
        problems.append(f"the lesson table lacks lessons {missing}")
    return names, problems


SHARED = f"""\
# The card under the tiles, in the place of the middle card of the main screen.
symbol lessonmenu_card drawing
  rect -8 -8 {CARD_WIDTH + 16} {CARD_HEIGHT + 16} radius=28 fill=#ffffff stroke=#ffffff width=1.5
end

# Flat, with no shadow: ten gradients and see-through shadows made the main screen's full
# frame half as slow again.
symbol lesson_tile_face drawing
  rect 0 0 {TILE_WIDTH} {TILE_HEIGHT} radius=18 fill=#f1f6fd stroke=#c4d6ee width=2
end

# The hovered look, which fades in over the tile: a blue rim and a lighter blue face.
symbol lesson_tile_hover drawing
  rect 0 0 {TILE_WIDTH} {TILE_HEIGHT} radius=18 fill=#dcebff stroke=#2f6fd6 width=3
end

# The mark of the lesson the learner is in: a thick amber ring on the tile's edge and a faint
# amber wash over it, unlike the hovered look's thin blue rim. It keeps within 3 px of the tile,
# so the cards laid over the menu (a review, a role-play) cover it whole.
symbol lesson_tile_current drawing
  rect -1 -1 {TILE_WIDTH + 2} {TILE_HEIGHT + 2} radius=19 fill=#f2994a1c stroke=#f2994a width=4
end
"""


def item_lines(lesson, name):
    number, title = f"lesson_number_{lesson}", f"lesson_name_{lesson}"
    return [
        f"symbol {number} text",
        f"  box 0 1 {TILE_WIDTH} 28",
        "  style size=22 color=#2f6fd6 align=center bold nowrap",
        f'  string "{lesson}"',
        "end",
        "",
        f"symbol {title} text",
        f"  box {-NAME_OVERHANG} 28 {TILE_WIDTH + 2 * NAME_OVERHANG} 56",
        f"  style size={NAME_SIZE} color=#16325c align=center",
        f"  string {quoted(name)}",
        "end",
        "",
        f"# Lesson {lesson}'s tile; the pointer over it brings up its hovered look on frame 6.",
        f"symbol lesson{lesson} clip frames=11",
        "  place lesson_tile_face",
        "  place lesson_tile_hover alpha=0",
        "  key 6 alpha=1",
        "  key 11 alpha=0",
        f"  place {number}",
        f"  place {title} pass",
        "end",
        "",
    ]


def tile_place(lesson):
    row, column = divmod(lesson - 1, PER_ROW)
    return MARGIN + column * (TILE_WIDTH + GAP), MARGIN + row * (TILE_HEIGHT + ROW_GAP)


def mark_lines():
    lines = ["# The lesson the learner is in: frame N rings lesson N's tile. The behaviour holds it on",
             "# the frame of the lesson shown.",
             f"symbol lessonmenu_current clip frames={LESSON_COUNT}"]
    for lesson in range(1, LESSON_COUNT + 1):
        x, y = tile_place(lesson)
        lines.append(f"  place lesson_tile_current frames={lesson} x={x} y={y}")
    return lines + ["end", ""]


def menu_lines():
    lines = ["# The menu: all ten tiles on its one frame, lessons 1 to 5 above, 6 to 10 below, and the",
             "# mark of the current lesson over them, which lets taps pass to the tile beneath.",
             "symbol lessonmenu clip", "  place lessonmenu_card"]
    for lesson in range(1, LESSON_COUNT + 1):
        x, y = tile_place(lesson)
        lines.append(f"  child lesson{lesson} lesson{lesson} x={x} y={y}")
    lines.append("  child current lessonmenu_current pass")
    return lines + ["end", ""]


def scene_text(names):
    lines = ["# " + script.generated_mark("tools/content/make_lesson_menu_scene.py"),
             "# The lesson menu: ten tiles, each naming its lesson.", ""]
    lines += SHARED.splitlines() + [""]
    for lesson in range(1, LESSON_COUNT + 1):
        lines += item_lines(lesson, names[lesson])
    lines += mark_lines()
    lines += menu_lines()
    return "\n".join(lines).rstrip("\n") + "\n"


def main():
    names, problems = lesson_names()
    for problem in problems:
        print(f"violation: {problem}", file=sys.stderr)
    if problems:
        return 1
    return script.write_or_check(SCENE, scene_text(names), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
