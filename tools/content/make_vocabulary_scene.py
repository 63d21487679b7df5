#!/usr/bin/env python3
"""Writes course/generated/vocabulary.scene: the vocabulary panel `voc`, one section per
lesson, each a card over the dimmed main screen that lists the lesson's words with an example
sentence each, and the panel's exit control `exitt`.

The words and examples come from course/tables/vocabulary.tsv, the lesson titles from
course/tables/lessons.tsv and each section's frames from course/tables/vocabulary_sections.tsv,
which the panel's behaviour reads too; change those and run this again. Every example must be a sentence
(or a whole sentence within a line) of its lesson's conversation in course/tables/sentences.tsv,
so that the learner meets the word as the lesson says it. In its example the word stands on a
marker, in whatever form the sentence says it ("look for" in "I'm looking for a T-shirt").

It writes course/generated/segments-vocabulary.tsv too: a tap on a word's card says the word and
then its example. Both are narration segments of the clip `voc_say`, which stands on each open
frame of the panel as `say`; each word's pair of segments starts on a label of its own ("w3_2":
lesson 3's second word) and runs to the frame before the next label, where the clip stops."""

import re
import sys

import course_script as script
import text_widths

COURSE = script.COURSE
SCENE = COURSE / "generated" / "vocabulary.scene"
VOCABULARY = COURSE / "tables" / "vocabulary.tsv"
LESSONS = COURSE / "tables" / "lessons.tsv"
SENTENCES = COURSE / "tables" / "sentences.tsv"
SEGMENTS = COURSE / "generated" / "segments-vocabulary.tsv"

# Each section's frames on `voc`: rest (labelled "textlsN"), open, and return.
SECTIONS = script.read_vocabulary_sections(COURSE)
PANEL_FRAMES = SECTIONS[-1][2]
# The keys of a section's opening and closing (see panel_lines) need this many frames from
# rest to open and from open to return, so that their frames rise.
SHORTEST_OPENING, SHORTEST_CLOSING = 9, 3

# The card is drawn about its own centre, placed at the stage's centre, so that it grows and
# shrinks about its middle. Entries stand in two columns of five rows.
CENTRE = (640, 360)
COLUMNS = 2
ROWS = 5
ENTRY_WIDTH = 528
ENTRY_HEIGHT = 104
COLUMN_X = (-540, 12)
FIRST_ROW_Y = -216
ROW_PITCH = 108
TAP_RIM = 2
# Where the exit control stands on the open card, from the card's centre: the header's right.
EXIT_AT = (520, -284)
# The longest example that still wraps onto no more than two lines of its box.
LONGEST_EXAMPLE = 48
LONGEST_WORD = 26
# The example's box within its entry, its text size and the height of one of its lines.
EXAMPLE_BOX = (24, 44, 490, 58)
EXAMPLE_SIZE, EXAMPLE_LINE = 24, 28
# "be" stands in an example as one of its forms, most often joined to the word before it.
FORMS_OF_BE = ("be", "am", "is", "are", "i'm", "you're", "he's", "she's", "it's", "we're", "they're")


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def vocabulary_rows():
    _, rows = script.read_table(VOCABULARY)
    return rows


def lesson_titles():
    _, rows = script.read_table(LESSONS)
    return {int(row["lesson"]): row["title"] for row in rows}


# The frames of a word said and of its example, at 24 frames a second: time enough for the
# slowest voice at its own pace with the narration's end margin. A word said alone takes at most
# 0.27 s more than 14 characters a second (measured over the built words: "size", 0.55 s); a
# sentence flows at about 11. The word's end margin, its spare time and PAUSE_FRAMES part the
# word from its example: 0.4 to 0.7 s of silence, a short pause.
FRAME_RATE = 24
WORD_SECONDS, WORD_CHARACTERS_A_SECOND = 0.4, 14
EXAMPLE_SECONDS, EXAMPLE_CHARACTERS_A_SECOND = 1.0, 11
END_MARGIN_SECONDS = 0.25
PAUSE_FRAMES = 2
NARRATOR = "narrator"


def lesson_sentences():
    _, rows = script.read_table(SENTENCES)
    said = {}
    for row in rows:
        said.setdefault(int(row["lesson"]), []).append(row["text"])
    return said


def by_lesson(rows):
    words = {lesson: [] for lesson in range(1, len(SECTIONS) + 1)}
    for row in rows:
        words.setdefault(int(row["lesson"]), []).append(row)
    return words


def tokens(text):
    """(start, end, word in lower case without its punctuation) for each word of a text."""
    found = []
    for match in re.finditer(r"\S+", text):
        word = match.group().strip(".,!?:;").lower()
        start = match.start() + match.group().lower().find(word)
        found.append((start, start + len(word), word))
    return found


def said_as(word, token):
    if word == "be":
        return token in FORMS_OF_BE
    return token == word or len(word) >= 3 and token.startswith(word)


def word_span(word, example):
    """Where the example says the word: from its first word's start to its last word's end,
    each later word at most one other word after the one before ("try it on"); None when the
    example does not say it."""
    wanted = [w for _, _, w in tokens(word)]
    said = tokens(example)
    for first in range(len(said)):
        at, ends = first, []
        for n, w in enumerate(wanted):
            reach = range(at, min(at + (1 if n == 0 else 2), len(said)))
            hit = next((i for i in reach if said_as(w, said[i][2])), None)
            if hit is None:
                break
            ends.append(hit)
            at = hit + 1
        else:
            return said[ends[0]][0], said[ends[-1]][1]
    return None


def example_lines(example):
    """The example broken into the lines its box shows, as (first character, text): each line
    as many whole words as fit, as the text's layout breaks it."""
    lines, start, line = [], 0, ""
    for match in re.finditer(r"\S+", example):
        trial = example[start:match.end()]
        if line and text_widths.width(trial, EXAMPLE_SIZE) > EXAMPLE_BOX[2]:
            lines.append((start, line))
            start = match.start()
            trial = match.group()
        line = trial
    return lines + [(start, line)]


def marker_rects(word, example):
    """The rectangles (x, y, width, height) under the word in its example, one a line it spans."""
    start, end = word_span(word, example)
    x, y = EXAMPLE_BOX[:2]
    rects = []
    for n, (first, line) in enumerate(example_lines(example)):
        left, right = max(start, first), min(end, first + len(line))
        if left >= right:
            continue
        before = text_widths.width(example[first:left], EXAMPLE_SIZE)
        inside = text_widths.width(example[left:right], EXAMPLE_SIZE)
        rects.append((x + before - 3, y + n * EXAMPLE_LINE + 1, inside + 6, EXAMPLE_LINE - 2))
    return rects


def section_problems():
    problems = []
    if len(SECTIONS) != script.FACTS["lessons"]:
        problems.append(f"{len(SECTIONS)} sections, not one for each of the {script.FACTS['lessons']} lessons")
    after = 0
    for lesson, (rest, open_, back) in enumerate(SECTIONS, 1):
        if rest != after + 1:
            problems.append(f"lesson {lesson}'s section rests on frame {rest}, not {after + 1} after the one before")
        if not rest + SHORTEST_OPENING <= open_ <= back - SHORTEST_CLOSING:
            problems.append(f"lesson {lesson}'s section opens on frame {open_}: it must lie at least "
                            f"{SHORTEST_OPENING} frames after its rest {rest} and {SHORTEST_CLOSING} "
                            f"before its return {back}")
        after = back
    return problems


def table_problems():
    problems = section_problems()
    said = lesson_sentences()
    titles = lesson_titles()
    for lesson, rows in by_lesson(vocabulary_rows()).items():
        if lesson not in titles:
            problems.append(f"lesson {lesson} is not in the lesson table")
            continue
        if not rows:
            problems.append(f"lesson {lesson} has no vocabulary")
        if len(rows) > COLUMNS * ROWS:
            problems.append(f"lesson {lesson} has {len(rows)} words; its section holds {COLUMNS * ROWS}")
        for row in rows:
            word, example = row["word"], row["example"]
            if not word.strip() or not example.strip():
                problems.append(f"lesson {lesson}: a word or an example is empty")
            if not any(example in sentence for sentence in said.get(lesson, [])):
                problems.append(f"lesson {lesson}: {example!r} is not said in the lesson's conversation")
            if len(example) > LONGEST_EXAMPLE:
                problems.append(f"lesson {lesson}: {example!r} is longer than {LONGEST_EXAMPLE} characters")
            if len(word) > LONGEST_WORD:
                problems.append(f"lesson {lesson}: {word!r} is longer than {LONGEST_WORD} characters")
            if word.strip() and word_span(word, example) is None:
                problems.append(f"lesson {lesson}: the example {example!r} does not say {word!r}")
    return problems


SHARED = f"""\
# The dimmed main screen behind the open card; it also keeps taps off the controls below.
symbol voc_dim drawing
  rect -640 -360 1280 720 fill=#0b1830a8
end

symbol voc_card_face drawing
  rect -572 -326 1152 664 radius=32 fill=#0b183040
  rect -576 -332 1152 664 radius=32 fill=#ffffff
  rect -576 -332 1152 104 radius=32 fill=linear:0,-332,0,-228:#a585ff@0,#6a4fd8@1
  rect -576 -262 1152 34 fill=linear:0,-332,0,-228:#a585ff@0,#6a4fd8@1
end

symbol voc_caption text
  box -450 -324 900 26
  style size=22 color=#ece6ff align=center bold nowrap
  string "VOCABULARY"
end

# One word's card: a stripe at its left, the word above and the example below.
symbol voc_entry_face drawing
  rect 0 0 {ENTRY_WIDTH} {ENTRY_HEIGHT} radius=20 fill=#f5f2ff stroke=#e2daff width=1.5
  rect 0 16 7 {ENTRY_HEIGHT - 32} radius=3.5 fill=#8a6cf0
end

# The exit control: a white disc with a purple cross. Over its frames a ring comes up around
# it and the disc swells, up to the hovered look on frame 6; from there it goes back to rest.
# A clear disc of 84 around it takes the tap (48 dp on a phone).
symbol voc_exit_face drawing
  ellipse -42 -42 84 84 fill=#ffffff00
  ellipse -32 -30 64 64 fill=#0b183040
  ellipse -32 -32 64 64 fill=#ffffff stroke=#d9ceff width=2
  path "M -11 -11 L 11 11 M 11 -11 L -11 11" stroke=#6a4fd8 width=5
end

# A word's card takes the tap that says it: a clear face over the card but for a rim of
# {TAP_RIM}, so that the targets of two cards one above the other lie 8 px apart, as a phone needs.
symbol voc_tap_face drawing
  rect {TAP_RIM} {TAP_RIM} {ENTRY_WIDTH - 2 * TAP_RIM} {ENTRY_HEIGHT - 2 * TAP_RIM} radius=18 fill=#ffffff00
end

symbol voc_tap clip
  place voc_tap_face
end

symbol voc_exit_ring drawing
  ellipse -40 -40 80 80 stroke=#ffffff width=4
end

symbol exitt clip frames=11
  place voc_exit_ring alpha=0
  key 6 alpha=1
  key 11 alpha=0
  place voc_exit_face
  key 6 sx=1.12 sy=1.12
  key 11 sx=1 sy=1
end
"""


def text_symbol(name, box, style, string):
    x, y, w, h = box
    return [f"symbol {name} text", f"  box {x} {y} {w} {h}", f"  style {style}",
            f"  string {quoted(string)}", "end", ""]


def page_lines(lesson, title, rows):
    lines = [f"# Lesson {lesson}'s section: {len(rows)} words."]
    lines += text_symbol(f"voc_title_{lesson}", (-450, -296, 900, 44),
                         "size=32 color=#ffffff align=center bold nowrap", title)
    page = [f"symbol voc_page_{lesson} clip", "  place voc_card_face", "  place voc_caption",
            f"  place voc_title_{lesson}"]
    for index, row in enumerate(rows):
        column, line = index // ROWS, index % ROWS
        x, y = COLUMN_X[column], FIRST_ROW_Y + line * ROW_PITCH
        word, example = f"voc_word_{lesson}_{index + 1}", f"voc_example_{lesson}_{index + 1}"
        lines += text_symbol(word, (24, 8, 490, 36), "size=27 color=#4b33b5 align=left bold nowrap",
                             row["word"])
        lines += text_symbol(example, EXAMPLE_BOX, f"size={EXAMPLE_SIZE} color=#16325c align=left",
                             row["example"])
        mark = f"voc_mark_{lesson}_{index + 1}"
        lines += [f"symbol {mark} drawing"]
        lines += [f"  rect {number(rx)} {number(ry)} {number(rw)} {number(rh)} radius=6 fill=#8a6cf040"
                  for rx, ry, rw, rh in marker_rects(row["word"], row["example"])]
        lines += ["end", ""]
        page += [f"  place voc_entry_face x={x} y={y}", f"  place {word} x={x} y={y}",
                 f"  place {mark} x={x} y={y}", f"  place {example} x={x} y={y}"]
    return lines + page + ["end", ""]


def number(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def keyed(statement, keys):
    """A placement and its transform keys: (frame, scale, alpha), scaled about the card's
    centre; a scale of None keeps the placement's size."""
    lines = []
    for index, (frame, scale, alpha) in enumerate(keys):
        values = f"alpha={number(alpha)}"
        if scale is not None:
            values = f"sx={number(scale)} sy={number(scale)} " + values
        if statement.startswith("child exitt"):
            x = CENTRE[0] + EXIT_AT[0] * scale
            y = CENTRE[1] + EXIT_AT[1] * scale
            values = f"x={number(x)} y={number(y)} " + values
        elif index == 0:
            values = f"x={CENTRE[0]} y={CENTRE[1]} " + values
        lines.append(f"  {statement} {values}" if index == 0 else f"  key {frame} {values}")
    return lines


def panel_lines(counts):
    lines = ["# The panel: section N rests, closed and empty, on its labelled frame, opens over",
             "# the frames up to its open frame, and closes over those up to its return frame.",
             f"symbol voc clip frames={PANEL_FRAMES}"]
    for lesson, (rest, _, _) in enumerate(SECTIONS, 1):
        lines.append(f'  label {rest} "textls{lesson}"')
    for lesson, (rest, open_, back) in enumerate(SECTIONS, 1):
        first, last = rest + 1, back - 1
        span = f"frames={first}-{last}"
        card = [(first, 0.72, 0), (first + 5, 0.97, 1), (open_ - 2, 1.02, 1), (open_, 1, 1),
                (open_ + 1, 1, 1), (last, 0.72, 0)]
        lines += keyed(f"place voc_dim {span}", [(first, None, 0), (first + 7, None, 1),
                                                  (open_ + 1, None, 1), (last, None, 0)])
        lines += keyed(f"place voc_page_{lesson} {span}", card)
        lines += keyed(f"child exitt exitt {span}", card)
        # Standing open, each word's card takes a tap, and `say` says what it asks for. They
        # stay for the closing's first frame, so that the open frame and the next look the same.
        held = f"frames={open_}-{open_ + 1}"
        lines.append(f"  child say voc_say {held}")
        for index in range(counts[lesson]):
            column, line = index // ROWS, index % ROWS
            x, y = CENTRE[0] + COLUMN_X[column], CENTRE[1] + FIRST_ROW_Y + line * ROW_PITCH
            lines.append(f"  child word{index + 1} voc_tap {held} x={x} y={y}")
    return lines + ["end", ""]


def frames_for(seconds):
    return -(-int(round(seconds * FRAME_RATE * 1000)) // 1000)


def example_speaker(lesson, example):
    """Who says the example in the lesson's conversation: the example is heard in that voice."""
    _, rows = script.read_table(SENTENCES)
    return next(row["speaker"] for row in rows if int(row["lesson"]) == lesson and example in row["text"])


def say_segments(words):
    """(label, word segment, example segment) for each word in lesson order; a segment is
    (id, first frame, end frame, speaker, text). Frame 1 of `voc_say` is its silent rest."""
    entries, frame = [], 2
    for lesson in sorted(words):
        for index, row in enumerate(words[lesson], 1):
            key = f"{lesson}_{index}"
            word_end = frame + frames_for(WORD_SECONDS + len(row["word"]) / WORD_CHARACTERS_A_SECOND
                                          + END_MARGIN_SECONDS)
            start = word_end + PAUSE_FRAMES
            end = start + frames_for(EXAMPLE_SECONDS + len(row["example"]) / EXAMPLE_CHARACTERS_A_SECOND
                                     + END_MARGIN_SECONDS)
            entries.append((f"w{key}", (f"w{key}", frame, word_end, NARRATOR, row["word"]),
                            (f"e{key}", start, end, example_speaker(lesson, row["example"]), row["example"])))
            frame = end + 1  # the example's end frame is where the clip stops
    return entries


def say_clip_lines(entries):
    last = entries[-1][2][2]
    lines = ["# What a tap on a word's card says: the word, a short pause, its example. It rests",
             "# silent on frame 1; from a word's label it says the two and stops on the frame before",
             "# the next label (see segments-vocabulary.tsv).",
             f"symbol voc_say clip frames={last}"]
    lines += [f'  label {word[1]} "{label}"' for label, word, _ in entries]
    lines += [f"  sound 2-{last} voc_say", "end", ""]
    return lines


def segments_text(entries):
    columns = ["track", "segment", "startframe", "endframe", "speaker", "text"]
    rows = [dict(zip(columns, ["voc_say", *segment])) for _, *segments in entries for segment in segments]
    comment = (script.generated_mark("tools/content/make_vocabulary_scene.py") + "\n"
               "The vocabulary said: each word in the grammar pages' narrator's voice, then its example in\n"
               "the voice of the speaker who says it in the lesson, on the frames of `voc_say`.")
    return script.table_text(columns, rows, comment)


def scene_text():
    titles = lesson_titles()
    words = by_lesson(vocabulary_rows())
    lines = ["# " + script.generated_mark("tools/content/make_vocabulary_scene.py"),
             "# The vocabulary panel `voc`: ten sections, one per lesson, and its exit control.", ""]
    lines += SHARED.splitlines() + [""]
    for lesson in range(1, len(SECTIONS) + 1):
        lines += page_lines(lesson, titles[lesson], words[lesson])
    lines += say_clip_lines(say_segments(words))
    lines += panel_lines({lesson: len(rows) for lesson, rows in words.items()})
    return "\n".join(lines).rstrip("\n") + "\n"


def main():
    problems = table_problems()
    for problem in problems:
        print(f"violation: {problem}", file=sys.stderr)
    if problems:
        return 1
    check = "--check" in sys.argv[1:]
    segments = segments_text(say_segments(by_lesson(vocabulary_rows())))
    return script.write_or_check(SCENE, scene_text(), check) | script.write_or_check(SEGMENTS, segments, check)


if __name__ == "__main__":
    sys.exit(main())
