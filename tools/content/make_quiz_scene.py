#!/usr/bin/env python3
"""Writes course/generated/quiz.scene: the question clip `levelqiz` of the quiz panel, one
question a frame, from course/tables/quiz.tsv.

Each question frame N shows where the question comes from, the line of the conversation
before it, the sentence with its blank and how many words the answer has; it holds the
question's check button `sN`, its reveal button `caN`, and stands its answer field
`input_txtN` and reveal field `cN` in place. Frame 11 is the half-way page. The answer and
reveal fields of every question stand on every frame, off the stage except on their own,
so what the learner typed is still there when they step back to it. The parts the frames
share (buttons, fields, the verdict, the half-way page) are in scene/quiz.scene.

The table is checked first: the twenty questions in frame order, each drawn from a sentence
of its lesson that has a line before it; each blanked line with one blank and at most one cue
in brackets right after it, quoting its sentence once the answer is put in and the cue left
out; each answer of the form the quiz promises, one of them beginning with a capital and one
naming two of its lesson's people; and each question's lines narrow enough for their fields."""

import argparse
import re
import sys

import course_script as script

COURSE = script.COURSE
QUIZ = COURSE / "tables" / "quiz.tsv"
SENTENCES = COURSE / "tables" / "sentences.tsv"
LESSONS = COURSE / "tables" / "lessons.tsv"
SCENE = COURSE / "generated" / "quiz.scene"

# The question clip's frames and its half-way page, which the quiz's behaviour reads too.
FRAMES = script.FACTS["quiz_frames"]
HALFWAY = script.FACTS["quiz_halfway"]
QUESTION_FRAMES = [frame for frame in range(1, FRAMES + 1) if frame != HALFWAY]
BLANK = "___"
SHOWN_BLANK = "________"
# A cue: words in brackets after the blank and one space, commas between words to put together.
CUE = re.compile(r" \(([A-Za-z]+(?:,? [A-Za-z]+)*)\)")
# One to five words of letters, single blanks between them, of the length the quiz promises.
ANSWER_FORM = re.compile(r"[A-Za-z]+( [A-Za-z]+){0,4}")
SHORTEST, LONGEST = script.FACTS["quiz_shortest_answer"], script.FACTS["quiz_longest_answer"]

# Where the parts of a question stand on the stage (see scene/quiz.scene for the layout).
OFF_STAGE_X = -2000
ANSWER_FIELD = (80, 268)
ANSWER_FRAME = (64, 266)
CHECK = (724, 266)
VERDICT = (924, 275)
REVEAL = (64, 390)
REVEALED_FIELD = (380, 408)
REVEALED_FRAME = (364, 390)
PREVIOUS = (64, 604)
NEXT = (996, 604)
# The two lines above the answer, each set in one line across the card: the context (the line
# before, in quotes) and the sentence with its blank.
CONTEXT_BOX, CONTEXT_SIZE = (64, 160, 1152, 36), 26
SENTENCE_BOX, SENTENCE_SIZE = (64, 202, 1152, 52), 38

# How far each character from blank to tilde advances in the course's bold face (DejaVu Sans
# Bold), in ems, as pango measures it. A line is measured with these; the regular face is
# narrower, so a line set in it fits where this measure says so. Any other character counts as
# the widest of them.
BOLD_ADVANCES = [
    0.3481, 0.4561, 0.521, 0.8379, 0.6958, 1.002, 0.8721, 0.3062, 0.457, 0.457, 0.5229, 0.8379, 0.3799, 0.415,
    0.3799, 0.3652, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.6958, 0.3999, 0.3999,
    0.8379, 0.8379, 0.8379, 0.5801, 1.0, 0.7739, 0.7622, 0.7339, 0.8301, 0.6831, 0.6831, 0.8208, 0.8369, 0.3721,
    0.3721, 0.7749, 0.6372, 0.9951, 0.8369, 0.8501, 0.7329, 0.8501, 0.77, 0.7202, 0.6821, 0.812, 0.7739, 1.103,
    0.771, 0.7241, 0.7251, 0.457, 0.3652, 0.457, 0.8379, 0.5, 0.5, 0.6748, 0.7158, 0.5928, 0.7158, 0.6782, 0.4351,
    0.7158, 0.7119, 0.3428, 0.3428, 0.665, 0.3428, 1.042, 0.7119, 0.687, 0.7158, 0.7158, 0.4932, 0.5952, 0.478,
    0.7119, 0.6519, 0.9238, 0.645, 0.6519, 0.582, 0.7119, 0.3652, 0.7119, 0.8379,
]


def answer_problems(answer):
    problems = []
    if not ANSWER_FORM.fullmatch(answer):
        problems.append("is not one to five words of letters with single blanks between them")
    if not SHORTEST <= len(answer) <= LONGEST:
        problems.append(f"has {len(answer)} characters, not {SHORTEST} to {LONGEST}")
    return problems


def bold_width(text, size):
    """The width in stage pixels of `text` in the bold face at `size`, kerning left aside."""
    widest = max(BOLD_ADVANCES)
    return size * sum(BOLD_ADVANCES[ord(c) - 0x20] if " " <= c <= "~" else widest for c in text)


def split_blanked(blanked):
    """The blanked line as (before the blank, its cue or None, after the blank and its cue), or None
    when the line does not hold one blank with at most a well-formed cue after it."""
    if blanked.count(BLANK) != 1:
        return None
    before, after = blanked.split(BLANK)
    cue = CUE.match(after)
    if cue:
        after = after[cue.end():]
    if "(" in before + after or ")" in before + after:
        return None
    return before, cue.group(1) if cue else None, after


def names_in(answer):
    """The words after an answer's first that begin with a capital: the people it names."""
    return [word for word in answer.split(" ")[1:] if word[:1].isupper()]


def quotes_problem(row, parts, said):
    """Why the blanked line, its answer put in and its cue left out, is not its sentence, or None.
    The question naming two people names them where the sentence says "you", and may begin at a
    later sentence of the line (Dad's "Don't worry. I can drive you ..." would not fit its field)."""
    before, _, after = parts
    filled = before + row["answer"] + after
    if filled == said:
        return None
    names = names_in(row["answer"])
    if len(names) == 2 and f" {names[0]} and {names[1]} " in f" {filled} ":
        retold = said.replace(" you ", f" {names[0]} and {names[1]} ", 1)
        tail = retold.endswith(" " + filled) and retold[:-len(filled) - 1].endswith((".", "!", "?"))
        if retold == filled or tail:
            return None
    return f"the line with its answer put in reads {filled!r}, not the sentence {said!r}"


def room_problems(row, context):
    """The lines of a question that would run past their fields."""
    problems = []
    shown = [("the blanked line", row["blanked"].replace(BLANK, SHOWN_BLANK), SENTENCE_BOX, SENTENCE_SIZE),
             ("the context", f"\u201c{context}\u201d", CONTEXT_BOX, CONTEXT_SIZE)]
    for what, text, box, size in shown:
        width = bold_width(text, size)
        if width > box[2]:
            problems.append(f"{what} {text!r} is {width:.0f} pixels wide, its field {box[2]}")
    return problems


def check_table(rows, sentences, problems):
    """The questions as dicts, or None when the table breaks a rule."""
    frames = []
    for row in rows:
        where = f"question {row['question']}"
        try:
            frame, lesson, sentence = int(row["question"]), int(row["lesson"]), int(row["sentence"])
        except ValueError:
            problems.append(f"{where}: question, lesson and sentence must be whole numbers")
            continue
        frames.append(frame)
        said = sentences.get(sentence)
        if said is None:
            problems.append(f"{where}: sentence {sentence} is not in the conversations")
        elif said["lesson"] != str(lesson):
            problems.append(f"{where}: sentence {sentence} is in lesson {said['lesson']}, not {lesson}")
        elif sentences.get(sentence - 1, {}).get("lesson") != str(lesson):
            problems.append(f"{where}: sentence {sentence} opens its lesson and has no line before it to show")
        else:
            problems += [f"{where}: {p}" for p in room_problems(row, sentences[sentence - 1]["text"])]
        parts = split_blanked(row["blanked"])
        if parts is None:
            problems.append(f"{where}: the sentence must hold one blank {BLANK}, and at most one cue in brackets "
                            f"right after it")
        elif said is not None and (problem := quotes_problem(row, parts, said["text"])):
            problems.append(f"{where}: {problem}")
        problems += [f"{where}: the answer {row['answer']!r} {p}" for p in answer_problems(row["answer"])]
        for name in names_in(row["answer"]):
            people = {word for other in sentences.values() if other["lesson"] == str(lesson)
                      for word in re.findall(r"[A-Za-z]+", other["text"])}
            if name not in people:
                problems.append(f"{where}: the answer names {name!r}, whom lesson {lesson}'s conversation never names")
    if frames != QUESTION_FRAMES:
        problems.append(f"the questions stand on frames {frames}, not 1-{HALFWAY - 1} and "
                        f"{HALFWAY + 1}-{FRAMES} in order")
    capitals = [row["answer"] for row in rows if row["answer"][:1].isupper()]
    if len(capitals) != 1:
        problems.append(f"one answer must begin with a capital letter, not {len(capitals)}: {capitals}")
    naming = [row["answer"] for row in rows if len(names_in(row["answer"])) == 2]
    if len(naming) != 1:
        problems.append(f"one answer must name two people with capitals, not {len(naming)}: {naming}")
    return None if problems else rows


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def text_symbol(name, box, style, string):
    return [f"symbol {name} text", f"  box {box}", f"  style {style}", f"  string {quoted(string)}", "end", ""]


def words(answer):
    count = len(answer.split(" "))
    return "1 word" if count == 1 else f"{count} words"


def question_texts(number, position, row, context, title):
    """The text symbols of one question frame."""
    prefix = f"quiz_q{number}"
    blanked = row["blanked"].replace(BLANK, SHOWN_BLANK)
    return (text_symbol(f"{prefix}_progress", "400 38 480 44", "size=30 color=#ffffff align=center bold nowrap",
                        f"Question {position} of {len(QUESTION_FRAMES)}")
            + text_symbol(f"{prefix}_source", "64 122 800 34", "size=24 color=#8a6a4a nowrap", f"From {title}")
            + text_symbol(f"{prefix}_hint", "880 122 336 34", "size=24 color=#8a6a4a align=right nowrap",
                          f"Answer: {words(row['answer'])}")
            + text_symbol(f"{prefix}_context", " ".join(map(str, CONTEXT_BOX)),
                          f"size={CONTEXT_SIZE} color=#5a6b85 nowrap", f"\u201c{context}\u201d")
            + text_symbol(f"{prefix}_sentence", " ".join(map(str, SENTENCE_BOX)),
                          f"size={SENTENCE_SIZE} color=#1d2b45 bold nowrap", blanked))


def stand_on_own_frame(instance, symbol, frame, at):
    """A field on every frame, in place on `frame` alone: a field that stays on the stage keeps
    its text while the learner looks at other questions."""
    x, y = at
    lines = [f"  child {instance} {symbol} x={OFF_STAGE_X if frame != 1 else x} y={y}"]
    if frame > 2:
        lines.append(f"  key {frame - 1} x={OFF_STAGE_X}")
    if frame > 1:
        lines.append(f"  key {frame} x={x}")
    if frame < FRAMES:
        lines.append(f"  key {frame + 1} x={OFF_STAGE_X}")
    return lines


def scene_text(rows, sentences, titles):
    lines = [f"# {script.generated_mark('tools/content/make_quiz_scene.py')}",
             "# The question clip of the quiz, one question a frame, from tables/quiz.tsv.", ""]
    for position, row in enumerate(rows, 1):
        sentence = int(row["sentence"])
        lines += [f"# Question {row['question']}: lesson {row['lesson']}, sentence {sentence}."]
        lines += question_texts(row["question"], position, row, sentences[sentence - 1]["text"],
                                titles[row["lesson"]])

    lines += [f"symbol levelqiz clip frames={FRAMES}"]
    for row in rows:
        n = int(row["question"])
        lines += [f"  # Question {n}."]
        for part in ("progress", "source", "hint", "context", "sentence"):
            lines.append(f"  place quiz_q{n}_{part} frames={n}")
        lines.append(f"  child s{n} quiz_check frames={n} x={CHECK[0]} y={CHECK[1]}")
        lines.append(f"  child ca{n} quiz_reveal frames={n} x={REVEAL[0]} y={REVEAL[1]}")
    lines += ["  # What every question frame shows around its own parts."]
    for span in (f"1-{HALFWAY - 1}", f"{HALFWAY + 1}-{FRAMES}"):
        lines += [f"  place quiz_divider frames={span}",
                  f"  place quiz_answer_frame frames={span} x={ANSWER_FRAME[0]} y={ANSWER_FRAME[1]}",
                  f"  place quiz_revealed_frame frames={span} x={REVEALED_FRAME[0]} y={REVEALED_FRAME[1]}"]
    lines += [f"  # Frame {HALFWAY}: half-way.", f"  place quiz_halfway frames={HALFWAY}",
              f"  place quiz_last_note frames={FRAMES}",
              "  # Each question's fields, in place on its own frame only."]
    for row in rows:
        n = int(row["question"])
        lines += stand_on_own_frame(f"input_txt{n}", "quiz_answer", n, ANSWER_FIELD)
        lines += stand_on_own_frame(f"c{n}", "quiz_revealed", n, REVEALED_FIELD)
    lines += ["  # The verdict and the steps, each one control on all the frames it stands on.",
              f"  child ansewer ansewer frames=1-{FRAMES} x={VERDICT[0]} y={VERDICT[1]}",
              f"  child prevp quiz_prev frames=2-{FRAMES} x={PREVIOUS[0]} y={PREVIOUS[1]}",
              f"  child nextp quiz_next frames=1-{FRAMES} x={NEXT[0]} y={NEXT[1]}",
              "end"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="say whether the committed quiz.scene is up to date instead of rewriting it")
    parser.add_argument("--package", help="the package folder to read and write (the repository's course/)")
    args = parser.parse_args()

    _, sentence_rows = script.read_table(SENTENCES)
    _, lesson_rows = script.read_table(LESSONS)
    _, quiz_rows = script.read_table(QUIZ)
    sentences = {int(row["sentence"]): row for row in sentence_rows}
    problems = []
    rows = check_table(quiz_rows, sentences, problems)
    for problem in problems:
        print(f"{QUIZ.relative_to(COURSE.parent)}: {problem}", file=sys.stderr)
    if rows is None:
        return 1
    titles = {row["lesson"]: row["title"] for row in lesson_rows}
    return script.write_or_check(SCENE, scene_text(rows, sentences, titles), args.check)


if __name__ == "__main__":
    sys.exit(main())
