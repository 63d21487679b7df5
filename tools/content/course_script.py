"""The fixed shape of the conversation script: which sentences form each lesson, which track
narrates them and which speaker label says each one; the course's facts that the behaviour
relies on too (tables/course_facts.tsv and the frame tables beside it); plus reading and
writing package tables."""

import sys
from dataclasses import dataclass
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]


def package_folder(argv=None):
    """The package a generator reads and writes: the one after `--package` on the command line
    (a copy, as the tests make), or the repository's course/."""
    argv = sys.argv[1:] if argv is None else argv
    if "--package" in argv:
        at = argv.index("--package")
        if at + 1 < len(argv):
            return Path(argv[at + 1]).resolve()
    return REPOSITORY / "course"


COURSE = package_folder()


@dataclass(frozen=True)
class Lesson:
    number: int
    first: int
    last: int
    track: str
    speakers: dict  # speaker label -> the sentences it says

    def sentences(self):
        return range(self.first, self.last + 1)


def read_facts(course=COURSE):
    """tables/course_facts.tsv as a dict: whole numbers as ints, the rest as text."""
    _, rows = read_table(course / "tables" / "course_facts.tsv")
    return {row["fact"]: int(row["value"]) if row["value"].isdigit() else row["value"] for row in rows}


def read_vocabulary_sections(course=COURSE):
    """(rest, open, back) of each lesson's section of `voc`, in lesson order."""
    _, rows = read_table(course / "tables" / "vocabulary_sections.tsv")
    return [(int(row["rest"]), int(row["open"]), int(row["back"])) for row in rows]


def read_grammar_clips(course=COURSE):
    """The rows of tables/grammar_clips.tsv, numbers as ints and `turns` as a tuple."""
    _, rows = read_table(course / "tables" / "grammar_clips.tsv")
    clips = []
    for row in rows:
        clip = {column: int(value) if value.isdigit() else value for column, value in row.items()}
        clip["turns"] = tuple(int(turn) for turn in row["turns"].split())
        clips.append(clip)
    return clips


def _every_other(first, last):
    return list(range(first, last + 1, 2))


# Labels are exact: "l1John " and "l4San " end in a blank, "l9Mey Mey" holds one.
LESSONS = [
    Lesson(1, 1, 43, "mysound", {
        "l1susan": [1, 3, 4] + _every_other(6, 42),
        "l1John ": [2] + _every_other(5, 43)}),
    Lesson(2, 44, 101, "mysound", {
        "l2mary": _every_other(44, 100),
        "l2Bin": _every_other(45, 101)}),
    Lesson(3, 102, 151, "mysound", {
        "l3Mark": _every_other(102, 150),
        "l3Tom": _every_other(103, 151)}),
    Lesson(4, 152, 173, "mysound", {
        "l4Dary": _every_other(152, 172) + [173],
        "l4San ": _every_other(153, 171)}),
    Lesson(5, 174, 190, "mysound", {
        "l5Seller": _every_other(174, 190),
        "l5Buyer": _every_other(175, 189)}),
    Lesson(6, 191, 234, "mysound2", {
        "l6John": _every_other(191, 233),
        "l6Sally": _every_other(192, 234)}),
    Lesson(7, 235, 250, "mysound2", {
        "l7mother": [235, 237, 241, 243, 248],
        "l7Father": [236, 239, 249],
        "l7Ravy": [238, 244, 246],
        "l7Dara": [240, 242, 245, 247, 250]}),
    Lesson(8, 251, 267, "mysound2", {
        "l8Mother": [251, 253, 258, 260, 262, 264, 267],
        "l8Dara": [252, 255, 257, 259, 261, 265],
        "l8Ravy": [254, 263],
        "l8Father": [256, 266]}),
    Lesson(9, 268, 285, "mysound2", {
        "l9Mey Mey": _every_other(268, 284),
        "l9Sinuon": _every_other(269, 285)}),
    Lesson(10, 286, 302, "mysound2", {
        "l10Theary": _every_other(286, 302),
        "l10Vanak": _every_other(287, 301)}),
]

# How many sentences each speaker label says, lesson by lesson, as the script is written.
SPEAKER_COUNTS = {
    "l1susan": 22, "l1John ": 21, "l2mary": 29, "l2Bin": 29, "l3Mark": 25, "l3Tom": 25,
    "l4Dary": 12, "l4San ": 10, "l5Seller": 9, "l5Buyer": 8, "l6John": 22, "l6Sally": 22,
    "l7mother": 5, "l7Father": 3, "l7Ravy": 3, "l7Dara": 5,
    "l8Mother": 7, "l8Dara": 6, "l8Ravy": 2, "l8Father": 2,
    "l9Mey Mey": 9, "l9Sinuon": 9, "l10Theary": 9, "l10Vanak": 8,
}


def speaker_labels():
    """The 24 speaker labels in lesson order, as the speaker picture clip carries them."""
    return [label for lesson in LESSONS for label in lesson.speakers]


def lesson_of(sentence):
    for lesson in LESSONS:
        if lesson.first <= sentence <= lesson.last:
            return lesson
    raise ValueError(f"sentence {sentence} is outside the script")


def track_of(sentence):
    return "mysound" if sentence <= FACTS["first_half_last_sentence"] else "mysound2"


def speaker_of(sentence):
    lesson = lesson_of(sentence)
    for label, said in lesson.speakers.items():
        if sentence in said:
            return label
    raise ValueError(f"sentence {sentence} has no speaker")


def cue_of(sentence):
    # One sentence's narration was cut under another name (44's is "s449"); every other cue is "sN".
    return FACTS["renamed_cue"] if sentence == FACTS["renamed_cue_sentence"] else f"s{sentence}"


def script_problems():
    """Inconsistencies of the script table itself: every sentence said exactly once, inside its
    lesson, with the counts the lessons promise."""
    problems = []
    expected_first = 1
    for lesson in LESSONS:
        if lesson.first != expected_first:
            problems.append(f"lesson {lesson.number} starts at {lesson.first}, not {expected_first}")
        expected_first = lesson.last + 1
        said = sorted(s for sentences in lesson.speakers.values() for s in sentences)
        if said != list(lesson.sentences()):
            problems.append(f"lesson {lesson.number}: speakers do not cover each sentence once")
        for label, sentences in lesson.speakers.items():
            if len(sentences) != SPEAKER_COUNTS.get(label):
                problems.append(f"{label!r} says {len(sentences)} sentences, "
                                f"not {SPEAKER_COUNTS.get(label)}")
    if expected_first != SENTENCE_COUNT + 1:
        problems.append(f"the lessons end at {expected_first - 1}, not {SENTENCE_COUNT}")
    if len(LESSONS) != FACTS["lessons"]:
        problems.append(f"the script has {len(LESSONS)} lessons, not {FACTS['lessons']}")
    half, half_lesson = FACTS["first_half_last_sentence"], FACTS["first_half_last_lesson"]
    for lesson in LESSONS:
        # A lesson is narrated on one track: the first half ends with a lesson.
        if lesson.number == half_lesson and lesson.last != half:
            problems.append(f"lesson {lesson.number} ends at {lesson.last}, not at the first half's end {half}")
        if lesson.track != track_of(lesson.first):
            problems.append(f"lesson {lesson.number} is on {lesson.track}, not {track_of(lesson.first)}")
    if len(speaker_labels()) != len(SPEAKER_COUNTS):
        problems.append("the lessons name a different set of speaker labels")
    return problems


def _unquote(cell):
    if len(cell) >= 2 and cell.startswith('"') and cell.endswith('"'):
        return cell[1:-1]
    return cell


def _cell(value, quote_blanks):
    value = str(value)
    if value != value.strip() or value.startswith('"') or quote_blanks and " " in value:
        return f'"{value}"'
    return value


def read_table(path):
    """The columns and rows (as dicts) of a package table."""
    columns, rows = None, []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = [_unquote(cell) for cell in line.split("\t")]
        if columns is None:
            columns = cells
            continue
        if len(cells) != len(columns):
            raise ValueError(f"{path}:{number}: {len(cells)} cells, the header has {len(columns)}")
        rows.append(dict(zip(columns, cells)))
    if columns is None:
        raise ValueError(f"{path}: no header row")
    return columns, rows


def table_text(columns, rows, comment, quoted=()):
    """Rows under a comment, as a table file holds them; cells of the `quoted` columns that hold
    a blank are quoted, any cell with a blank at an end always is."""
    lines = [f"# {line}" for line in comment.splitlines()]
    lines.append("\t".join(columns))
    lines += ["\t".join(_cell(row[column], column in quoted) for column in columns)
              for row in rows]
    return "\n".join(lines) + "\n"


GENERATED_MARK = "GENERATED by {tool}: do not edit; change the generator or its sources and run it again."


def generated_mark(tool):
    """The first line of every file a generator writes under course/generated/."""
    return GENERATED_MARK.format(tool=tool)


def write_or_check(path, text, check):
    """Writes `text` to `path`, or with `check` only says whether the file already holds it.
    Returns the exit status: 0 when written or up to date, 1 when stale."""
    path = Path(path)
    shown = path.relative_to(REPOSITORY) if path.is_relative_to(REPOSITORY) else path
    if check:
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == text:
            print(f"{shown} is up to date")
            return 0
        print(f"{shown} is out of date: run {sys.argv[0]} to write it again", file=sys.stderr)
        return 1
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    print(f"wrote {shown}")
    return 0


FACTS = read_facts()
SENTENCE_COUNT = FACTS["sentences"]
