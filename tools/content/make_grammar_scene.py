#!/usr/bin/env python3
"""Builds the grammar topics' page clips and narration clips (course/generated/grammar.scene)
and the grammar narration table (course/generated/segments-grammar.tsv) from the page texts
of course/tables/grammar_pages.tsv and the turning and end frames of the narration clips in
course/tables/grammar_clips.tsv.

Each page's narration is its spoken explanation (or its heading and text), then its examples, each followed by a
pause in which the learner says it aloud; the examples come round again while the page's time
allows. The narration must fit before the frame that turns the page. Run with --check to say
whether the generated files are the ones this would write, without rewriting them. Exits
non-zero on any fault of the page texts, and with --check when a file is out of date.

In an example or a table row, *words* between stars are the page's target form: the page shows
them on a marker of the topic's colour and the narration says them as the rest. A page's table
lists a form's persons (I am | you are | he is), one row a line, beside the examples; a title
page names the lessons its topic serves."""

import argparse
import math
import re
import sys
from dataclasses import dataclass

import course_script as script
import text_widths

FRAME_RATE = 24
WORDS_PER_SECOND = 2.2     # a slow, clear pace for a first-level learner
REPEAT_EXTRA_SECONDS = 1.2  # the learner's pause: as long as the example took, and a little more
TAIL_SECONDS = 1.0         # silence kept before the page turns
# The synthesiser speaks lists and long words slower than the estimate: a second or third
# round of the examples is added only while the estimate stays under this share of the page's
# time, so that the spoken narration fits.
ESTIMATE_MARGIN = 0.95
MOST_ROUNDS = 3            # times the examples are gone over
FILL_GOAL = 0.92           # another round is added only while the narration stays under this
LABEL_OFFSET = 2           # a page's label lies this many frames after the frame that turns to it

COURSE = script.COURSE
PAGES = COURSE / "tables" / "grammar_pages.tsv"
CLIPS_TABLE = COURSE / "tables" / "grammar_clips.tsv"
SCENE = COURSE / "generated" / "grammar.scene"
NARRATION = COURSE / "generated" / "segments-grammar.tsv"
# The columns narrate reads of a segment table, and the page and label the grammar needs.
NARRATION_COLUMNS = ["track", "page", "label", "startframe", "endframe", "text", "segment", "speaker"]
NARRATOR = "narrator"

# Page text limits: what fits the page's boxes at the sizes below, on a phone.
HEADING_CHARS, BODY_CHARS, EXAMPLE_CHARS, MOST_EXAMPLES = 38, 165, 40, 4
MARK = "*"
EXAMPLE_X, EXAMPLE_SIZE, EXAMPLE_WIDTH = 60, 28, 770
# A page with a table keeps its examples to the panel's left and sets the table at its right.
TABLE_X, TABLE_SIZE, TABLE_WIDTH, TABLE_ROWS = 500, 26, 330, 4
EXAMPLE_WIDTH_BESIDE_TABLE = TABLE_X - EXAMPLE_X - 24


@dataclass(frozen=True)
class Topic:
    number: int
    pages: int
    colour: str  # the band, the controls and the number badge; white text on it
    tint: str    # the examples' panel


TOPICS = [
    Topic(1, 3, "#2457b8", "#e8f0fc"),
    Topic(2, 7, "#0e7f72", "#e3f5f2"),
    Topic(3, 5, "#5a3fc4", "#eeeafc"),
    Topic(4, 30, "#b85400", "#fcefe3"),
    Topic(5, 6, "#c2334f", "#fce8ec"),
    Topic(6, 10, "#27793a", "#e6f4e9"),
]


@dataclass(frozen=True)
class Clip:
    name: str
    topic: int
    first_page: int
    last_page: int
    first_label: int  # the number of its second page's label
    turns: tuple
    end: int

    def pages(self):
        return range(self.first_page, self.last_page + 1)


# The narration clips and their turning and end frames, which the section's behaviour reads too.
CLIPS = [Clip(row["clip"], row["topic"], row["first_page"], row["last_page"], row["first_label"], row["turns"],
              row["end"]) for row in script.read_grammar_clips(COURSE)]

# Page items that carry names of their own: topic 4's pages 2 to 30 ("Z28" for page 28), topic
# 5's pages 1 to 6 and topic 6's pages 1 to 9.
def item_name(topic, page):
    if topic == 4 and 2 <= page <= 30:
        return "Z28" if page == 28 else f"z{page}"
    if topic == 5 and 1 <= page <= 6:
        return f"d{page}"
    if topic == 6 and 1 <= page <= 9:
        return f"s{page}"
    return None


def segments(clip):
    """(page, label, first, last) for each page the clip narrates: from frame 2 or the page's
    label up to the frame that turns the page or ends the clip."""
    rows = []
    for n, page in enumerate(clip.pages(), 1):
        label = "" if n == 1 else f"l{clip.first_label + n - 2}"
        first = 2 if n == 1 else clip.turns[n - 2] + LABEL_OFFSET
        last = clip.turns[n - 1] if n <= len(clip.turns) else clip.end
        rows.append((page, label, first, last))
    return rows


def words(text):
    return len(re.findall(r"[\w']+", text))


def speaking_seconds(text):
    return words(text) / WORDS_PER_SECOND


def marked_spans(text):
    """The text as shown, without its stars, and the (start, end) of each starred part in it;
    None when a star is left open or a starred part is empty."""
    parts = text.split(MARK)
    if len(parts) % 2 == 0 or any(not part for part in parts[1::2]):
        return None
    shown, spans = "", []
    for n, part in enumerate(parts):
        if n % 2:
            spans.append((len(shown), len(shown) + len(part)))
        shown += part
    return shown, spans


def said_words(text):
    """The words of a text, in lower case and without outer apostrophes ("'s" is "s"), with each
    run of letters spelled out one by one also as the words it spells ("e s" says "es")."""
    words = [word.strip("'").lower() for word in re.findall(r"[A-Za-z']+", text)]
    words = [word for word in words if word]
    spelled, run = set(), ""
    for word in words + [""]:
        if len(word) == 1:
            run += word
            continue
        # "the letters s, s h, c h and x" spell "sh" and "ch" within one run.
        spelled |= {run[i:j] for i in range(len(run)) for j in range(i + 2, len(run) + 1)}
        run = ""
    return set(words) | spelled


def sentence(text):
    text = text.strip()
    return text if text[-1] in ".!?" else text + "."


def narration_text(page, seconds):
    """The page's narration and its length in seconds, with as many rounds of the examples as
    fit, or None when not even the explanation and one round fit."""
    explanation = spoken_explanation(page)
    rounds = []
    for example in page.shown_examples():
        pause = round(speaking_seconds(example) + REPEAT_EXTRA_SECONDS, 1)
        rounds.append((f"{sentence(example)} [pause {pause}]", speaking_seconds(example) + pause))
    leads = ["Listen and repeat.", "Once more.", "And one last time."]
    text, length = explanation, speaking_seconds(explanation)
    best = None
    for count in range(1, MOST_ROUNDS + 1):
        lead = leads[count - 1]
        text += " " + lead + " " + " ".join(part for part, _ in rounds)
        length += speaking_seconds(lead) + sum(taken for _, taken in rounds)
        if length + TAIL_SECONDS > seconds * (1 if count == 1 else ESTIMATE_MARGIN):
            break
        best = (text, length)
        if length > FILL_GOAL * seconds:
            break
    return best


def spoken_explanation(page):
    return page.say or " ".join(sentence(part) for part in (page.heading, page.body))


@dataclass
class Page:
    topic: int
    page: int
    heading: str
    body: str
    examples: list  # as written, with the target forms between stars
    say: str
    table: list     # rows as written, with stars
    lessons: str    # on a title page: the lessons its topic serves

    def shown_examples(self):
        return [marked_spans(example)[0] for example in self.examples]


def lesson_numbers(text):
    """The lesson numbers of "1, 2 and 10", or None when it is not such a list."""
    numbers = re.fullmatch(r"(\d+)((?:, \d+)*)(?: and (\d+))?", text)
    if not numbers:
        return None
    return [int(n) for n in re.findall(r"\d+", text)]


def line_problems(where, what, text, limit, size):
    marked = marked_spans(text)
    if marked is None:
        return [f"{where}: {what} {text!r} leaves a star open or marks nothing"]
    shown = marked[0]
    problems = []
    if len(shown) > EXAMPLE_CHARS:
        problems.append(f"{where}: {what} {shown!r} is longer than {EXAMPLE_CHARS} characters")
    if text_widths.width(shown, size, bold=True) > limit:
        problems.append(f"{where}: {what} {shown!r} is wider than its {limit} pixels")
    return problems


def rule_problems(where, page):
    """What of the page's written rule its narration leaves unsaid: a learner who cannot read it
    yet hears every word of it."""
    unsaid = sorted(said_words(page.body) - said_words(spoken_explanation(page)))
    return [f"{where}: the narration never says {', '.join(unsaid)} of the page's text"] if unsaid else []


def read_pages(problems):
    _, rows = script.read_table(PAGES)
    pages = {}
    for row in rows:
        topic, number = int(row["topic"]), int(row["page"])
        examples = [e.strip() for e in row["examples"].split("|") if e.strip()]
        table = [r.strip() for r in row["table"].split("|") if r.strip()]
        page = Page(topic, number, row["heading"], row["body"], examples, row["say"], table, row["lessons"])
        where = f"topic {topic} page {number}"
        if (topic, number) in pages:
            problems.append(f"{where} is written twice")
        pages[(topic, number)] = page
        if len(page.heading) > HEADING_CHARS:
            problems.append(f"{where}: the heading is longer than {HEADING_CHARS} characters")
        if len(page.body) > BODY_CHARS:
            problems.append(f"{where}: the text is {len(page.body)} characters, more than {BODY_CHARS}")
        if number == 0:
            if lesson_numbers(page.lessons) is None:
                problems.append(f"{where}: the title page names no lessons its topic serves "
                                f"(\"1, 2 and 10\"), but {page.lessons!r}")
            continue
        if page.lessons:
            problems.append(f"{where}: only a title page names lessons")
        if not 1 <= len(examples) <= MOST_EXAMPLES:
            problems.append(f"{where}: {len(examples)} examples, not 1 to {MOST_EXAMPLES}")
        if len(table) > TABLE_ROWS:
            problems.append(f"{where}: a table of {len(table)} rows, more than {TABLE_ROWS}")
        room = EXAMPLE_WIDTH_BESIDE_TABLE if table else EXAMPLE_WIDTH
        for example in examples:
            problems += line_problems(where, "example", example, room, EXAMPLE_SIZE)
        for row_text in table:
            problems += line_problems(where, "table row", row_text, TABLE_WIDTH, TABLE_SIZE)
        # A page of sentences shows its form in them; a page of lists (numbers, days) may not.
        if any(example.endswith((".", "!", "?")) for example in examples) and not any(
                MARK in text for text in examples + table):
            problems.append(f"{where}: no example shows its target form between stars")
        problems += rule_problems(where, page)
    for topic in TOPICS:
        for number in range(0, topic.pages + 1):
            if (topic.number, number) not in pages:
                problems.append(f"topic {topic.number} has no page {number}")
    return pages


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def text_symbol(name, box, size, colour, string, align="left", bold=False, nowrap=False):
    flags = (" bold" if bold else "") + (" nowrap" if nowrap else "")
    return [f"symbol {name} text", f"  box {box}",
            f"  style size={size} color={colour} align={align}{flags}", f"  string {quoted(string)}", "end", ""]


def topic_look(topic, title):
    """The drawings and controls shared by every page of one topic."""
    t, c = topic.number, topic.colour
    out = [f"symbol gramar{t}_band drawing",
           "  rect 0 0 872 592 radius=28 fill=#ffffff",
           f"  rect 0 0 872 68 radius=28 fill={c}",
           f"  rect 0 40 872 28 fill={c}",
           "end", ""]
    out += text_symbol(f"gramar{t}_band_title", "28 16 600 40", 26, "#ffffff", f"Topic {t} · {title}", bold=True, nowrap=True)
    out += [f"symbol gramar{t}_panel drawing",
            f"  rect 28 262 816 232 radius=20 fill={topic.tint}",
            f"  rect 28 262 10 232 radius=5 fill={c}",
            "end", ""]
    out += text_symbol(f"gramar{t}_listen", "60 276 760 30", 22, c, "LISTEN AND REPEAT", bold=True, nowrap=True)
    out += [f"symbol gramar{t}_start_face drawing",
            "  rect 0 6 280 84 radius=42 fill=#16325c30",
            f"  rect 0 0 280 84 radius=42 fill={c} stroke=#ffffff width=3",
            "  path \"M 58 22 L 58 62 L 92 42 Z\" fill=#ffffff",
            "end", ""]
    out += text_symbol(f"gramar{t}_start_word", "104 20 160 44", 34, "#ffffff", "Start", bold=True, nowrap=True)
    out += [f"symbol gramar{t}_start clip", f"  place gramar{t}_start_face", f"  place gramar{t}_start_word", "end", ""]
    # The page steps, 84 across: a phone's touch target of 48 dp.
    for name, chevron in (("next", "M 34 24 L 52 42 L 34 60"), ("prev", "M 50 24 L 32 42 L 50 60")):
        out += [f"symbol gramar{t}_{name}_face drawing",
                "  ellipse 0 4 84 84 fill=#16325c30",
                f"  ellipse 0 0 84 84 fill={c} stroke=#ffffff width=3",
                f"  path \"{chevron}\" stroke=#ffffff width=7",
                "end", "",
                f"symbol gramar{t}_{name} clip", f"  place gramar{t}_{name}_face", "end", ""]
    return out


def title_page(topic, page):
    t = topic.number
    out = [f"symbol gramar{t}_title_badge drawing", f"  ellipse 376 104 120 120 fill={topic.colour}", "end", ""]
    out += text_symbol(f"gramar{t}_title_number", "376 134 120 60", 52, "#ffffff", str(t), align="center", bold=True, nowrap=True)
    out += text_symbol(f"gramar{t}_title_name", "40 240 792 56", 44, "#16325c", page.heading, align="center", bold=True)
    out += text_symbol(f"gramar{t}_title_intro", "96 302 680 66", 26, "#2b3f5c", page.body, align="center")
    out += text_symbol(f"gramar{t}_title_lessons", "96 372 680 32", 24, topic.colour, f"For lessons {page.lessons}",
                       align="center", bold=True, nowrap=True)
    frames = sum(last - first for clip in CLIPS if clip.topic == t for _, _, first, last in segments(clip))
    minutes = max(1, round(frames / FRAME_RATE / 60))
    out += text_symbol(f"gramar{t}_title_count", "96 410 680 32", 24, "#5a6f8f",
                       f"{topic.pages} pages · about {minutes} minutes", align="center", nowrap=True)
    return out


def content_page(topic, page):
    """The clip that holds one page's heading, explanation and examples."""
    t, p = topic.number, page.page
    base = f"gramar{t}_p{p}"
    out = []
    out += text_symbol(f"{base}_heading", "28 84 816 48", 34, "#16325c", page.heading, bold=True, nowrap=True)
    out += text_symbol(f"{base}_body", "28 138 816 120", 26, "#2b3f5c", page.body)
    lines = [(f"{base}_ex{i + 1}", EXAMPLE_X, EXAMPLE_SIZE, text) for i, text in enumerate(page.examples)]
    lines += [(f"{base}_row{i + 1}", TABLE_X, TABLE_SIZE, text) for i, text in enumerate(page.table)]
    placed = []
    for n, (name, x, size, text) in enumerate(lines):
        shown, spans = marked_spans(text)
        y = 314 + (n if n < len(page.examples) else n - len(page.examples)) * 44
        if spans:
            out += marks(f"{name}_mark", x, y, size, shown, spans, topic.colour)
            placed.append(f"{name}_mark")
        width = EXAMPLE_WIDTH if x == EXAMPLE_X else TABLE_WIDTH
        out += text_symbol(name, f"{x} {y} {width} 42", size, "#16325c", shown, bold=True, nowrap=True)
        placed.append(name)
    if page.table:
        out += [f"symbol {base}_table_rule drawing", f"  rect {TABLE_X - 20} 312 3 {len(page.table) * 44 - 4} "
                f"radius=1.5 fill={topic.colour}60", "end", ""]
        placed.append(f"{base}_table_rule")
    out += [f"symbol {base} clip", f"  place {base}_heading", f"  place {base}_body", f"  place gramar{t}_panel",
            f"  place gramar{t}_listen"]
    out += [f"  place {name}" for name in placed]
    out += ["end", ""]
    out += text_symbol(f"{base}_count", "560 16 284 40", 24, "#ffffff", f"Page {p} of {topic.pages}", align="right", nowrap=True)
    return out


def marks(name, x, y, size, shown, spans, colour):
    """The drawing of a line's markers: one under each target form, a little wider than it."""
    out = [f"symbol {name} drawing"]
    for start, end in spans:
        left = x + text_widths.width(shown[:start], size, bold=True) - 4
        right = x + text_widths.width(shown[:end], size, bold=True) + 3
        out.append(f"  rect {left:.0f} {y + 2} {right - left:.0f} {size + 10} radius=8 fill={colour}38")
    return out + ["end", ""]


def page_clip(topic, pages):
    t = topic.number
    last = topic.pages + 1
    out = [f"# Topic {t}: the title page on frame 1, page p on frame p + 1.",
           f"symbol gramar{t} clip frames={last}",
           f"  place gramar{t}_band",
           f"  place gramar{t}_band_title",
           f"  place gramar{t}_title_badge frames=1",
           f"  place gramar{t}_title_number frames=1",
           f"  place gramar{t}_title_name frames=1",
           f"  place gramar{t}_title_intro frames=1",
           f"  place gramar{t}_title_lessons frames=1",
           f"  place gramar{t}_title_count frames=1",
           f"  child startg gramar{t}_start frames=1 x=296 y=456 hand"]
    for p in range(1, topic.pages + 1):
        name = item_name(t, p)
        frame = p + 1
        out.append(f"  child {name} gramar{t}_p{p} frames={frame}" if name else f"  place gramar{t}_p{p} frames={frame}")
        out.append(f"  place gramar{t}_p{p}_count frames={frame}")
    out.append(f"  child nextgarmar6 gramar{t}_next frames=2-{last} x=764 y=504 hand")
    if last >= 3:
        out.append(f"  child Prevgarmar6 gramar{t}_prev frames=3-{last} x=28 y=504 hand")
    out += ["end", ""]
    return out


def narration_clip(clip):
    out = [f"symbol {clip.name} clip frames={clip.end}"]
    out += [f"  label {first} \"{label}\"" for _, label, first, _ in segments(clip) if label]
    out += [f"  sound 2-{clip.end} {clip.name}", "end", ""]
    return out


def clip_problems():
    """What in tables/grammar_clips.tsv cannot be narrated: pages of a topic not covered in
    order by its clips, or a clip whose turns do not rise to its end."""
    problems = []
    for topic in TOPICS:
        pages = [page for clip in CLIPS if clip.topic == topic.number for page in clip.pages()]
        if pages != list(range(1, topic.pages + 1)):
            problems.append(f"the clips of topic {topic.number} narrate pages {pages}, not 1 to {topic.pages}")
    for clip in CLIPS:
        frames = [LABEL_OFFSET, *clip.turns, clip.end]
        # A last page ends on the end frame, or on a last turning frame before it.
        if len(clip.turns) not in (len(clip.pages()) - 1, len(clip.pages())):
            problems.append(f"{clip.name}: {len(clip.turns)} turning frames for {len(clip.pages())} pages")
        if any(later - earlier <= LABEL_OFFSET for earlier, later in zip(frames, frames[1:])):
            problems.append(f"{clip.name}: the turning frames do not rise to the end frame {clip.end} "
                            f"with room for each page's label")
    return problems


def build(problems, report_fill):
    """The scene and the narration table; (None, None) with `problems` told, each naming its
    table, when the tables cannot be narrated."""
    problems += [f"{CLIPS_TABLE.relative_to(COURSE.parent)}: {problem}" for problem in clip_problems()]
    page_problems = []
    pages = read_pages(page_problems)
    scene, table = build_from(pages, page_problems, report_fill) if not problems and not page_problems else (None, None)
    problems += [f"{PAGES.relative_to(COURSE.parent)}: {problem}" for problem in page_problems]
    return scene, table


def build_from(pages, problems, report_fill):
    scene = [f"# {script.generated_mark('tools/content/make_grammar_scene.py')}",
             "# The grammar topics' page clips, from tables/grammar_pages.tsv, and the narration",
             "# clips with the label of each page after the frame that turns to it.", ""]
    for topic in TOPICS:
        title = pages[(topic.number, 0)].heading
        scene += topic_look(topic, title)
        scene += title_page(topic, pages[(topic.number, 0)])
        for p in range(1, topic.pages + 1):
            scene += content_page(topic, pages[(topic.number, p)])
        scene += page_clip(topic, pages)
    rows, fills = [], []
    for clip in CLIPS:
        scene += narration_clip(clip)
        for page, label, first, last in segments(clip):
            seconds = (last - first) / FRAME_RATE
            spoken = narration_text(pages[(clip.topic, page)], seconds)
            if spoken is None:
                problems.append(f"topic {clip.topic} page {page}: its narration does not fit its "
                                f"{seconds:.0f} seconds ({clip.name} frames {first}-{last})")
                continue
            text, length = spoken
            fills.append((length / seconds, clip.topic, page))
            rows.append({"track": clip.name, "page": page, "label": label, "startframe": first, "endframe": last,
                         "text": text, "segment": f"page{page}", "speaker": NARRATOR})
    comment = (f"{script.generated_mark('tools/content/make_grammar_scene.py')}\n"
               "The grammar narration, one segment per page: the clip that narrates it (its track), the\n"
               "page's label (none on a clip's first page, which starts on frame 2), the frame its\n"
               "narration starts on, and the frame that turns the page or ends the clip, which the\n"
               "speech must end before; narrate speaks the text in the narrator's voice. In the text,\n"
               "[pause S] is S seconds of silence in which the learner repeats the example just heard.")
    table = script.table_text(NARRATION_COLUMNS, rows, comment, quoted=("label",))
    if fills and report_fill:
        low = min(fills)
        print(f"narration fills {low[0]:.0%} to {max(fills)[0]:.0%} of its pages' time "
              f"(least: topic {low[1]} page {low[2]})", file=sys.stderr)
    return "\n".join(scene).rstrip() + "\n", table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only say whether the generated files are up to date")
    parser.add_argument("--package", help="the package folder to read and write (the repository's course/)")
    args = parser.parse_args()
    problems = []
    scene, table = build(problems, report_fill=not args.check)
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1
    status = script.write_or_check(SCENE, scene, args.check)
    return script.write_or_check(NARRATION, table, args.check) or status


if __name__ == "__main__":
    sys.exit(main())
