#!/usr/bin/env python3
"""Builds course/tables/narration.tsv, the cue and stop-point frames of both narration tracks,
from the sentence texts and the fixed stop points, and checks every rule the tracks must keep.

Between two fixed stop points the frames are shared out in proportion to the time each sentence
needs when spoken slowly, so the speech synthesiser never has to hurry. Run with --check to
say whether the committed table is the one this would write, without rewriting it. Exits
non-zero on any violation, and with --check when the table is out of date."""

import argparse
import math
import re
import sys
from contextlib import contextmanager
from dataclasses import dataclass

import course_script as script

FRAME_RATE = 24
WORDS_PER_SECOND = 2.2  # a slow, clear pace for a first-level learner
LEAD_SECONDS = 0.6      # breath before and after each sentence
CUE_OFFSET = 4          # frames between the previous stop point and the next cue
MIN_WORDS, MAX_WORDS = 2, 14
REST_FRAME = 1

COURSE = script.COURSE
SENTENCES = COURSE / "tables" / "sentences.tsv"
NARRATION = COURSE / "generated" / "narration.tsv"
COLUMNS = ["track", "sentence", "cue", "cueframe", "stopframe"]


@dataclass(frozen=True)
class Track:
    name: str
    first: int
    last: int
    shortest: int  # distance between successive stop points, attained at least once
    longest: int
    anchors: dict  # sentence -> its fixed stop point

    def sentences(self):
        return range(self.first, self.last + 1)


TRACKS = [
    Track("mysound", 1, script.FACTS["first_half_last_sentence"], 54, 344, {
        1: 95, 2: 196, 3: 260, 4: 328, 5: 385, 43: 3457,
        44: 3560, 101: 9586, 102: 9716, 151: 14279,
        152: 14420, 173: 16975, 174: 17074, 190: 19081}),
    Track("mysound2", script.FACTS["first_half_last_sentence"] + 1, script.SENTENCE_COUNT, 67, 430, {
        191: 79, 192: 191, 193: 294, 194: 436, 195: 504, 234: 4903,
        235: 5025, 250: 6816, 251: 6939, 267: 8713, 268: 8795, 285: 10687,
        286: 10819, 302: 12646}),
]


def spoken_words(text):
    # "twenty-two" and "T-shirt" are two words when spoken; "o'clock" is one.
    return len(re.findall(r"[\w']+", text))


def speaking_frames(text):
    return math.ceil(FRAME_RATE * (spoken_words(text) / WORDS_PER_SECOND + LEAD_SECONDS))


def needed_distance(text):
    """The least distance from the previous stop point that leaves room for the cue offset and
    the sentence."""
    return CUE_OFFSET + speaking_frames(text)


# ---- building the stop points --------------------------------------------------------------

def _segments(track):
    """Runs of sentences between fixed stop points: (previous anchor, sentences up to and
    including the next anchor)."""
    anchors = sorted(track.anchors)
    return [(a, list(range(a + 1, b + 1))) for a, b in zip(anchors, anchors[1:])]


def _share(budget, needs, bounds):
    """Integer distances summing to `budget`, each within its bounds, as close to proportional
    to `needs` as the bounds allow (largest remainder rounding)."""
    def sized(scale):
        return [min(max(scale * need, low), high) for need, (low, high) in zip(needs, bounds)]

    low_scale, high_scale = 0.0, float(budget)
    if sum(sized(low_scale)) > budget or sum(sized(high_scale)) < budget:
        return None
    for _ in range(200):
        middle = (low_scale + high_scale) / 2
        if sum(sized(middle)) <= budget:
            low_scale = middle
        else:
            high_scale = middle
    exact = sized(low_scale)
    distances = [math.floor(value) for value in exact]
    by_remainder = sorted(range(len(exact)), key=lambda i: exact[i] - distances[i], reverse=True)
    spare = budget - sum(distances)
    for i in by_remainder:
        if spare == 0:
            break
        if distances[i] < bounds[i][1]:
            distances[i] += 1
            spare -= 1
    return distances if spare == 0 else None


def _pins(track, texts):
    """The two sentences whose distances are set to the track's shortest and longest: the
    shortest goes to the quickest reply, the longest to the closing line of the lesson with
    the most time to spare, where a long pause rounds the conversation off."""
    free = [s for _, run in _segments(track) if len(run) > 1 for s in run]
    shortest = min(free, key=lambda s: (needed_distance(texts[s]), s))

    def spare_frames(run, start):
        return track.anchors[run[-1]] - track.anchors[start] - sum(
            max(needed_distance(texts[s]), track.shortest) for s in run)

    closing = [(spare_frames(run, start), run[-1]) for start, run in _segments(track)
               if len(run) > 1 and run[-1] != shortest
               and script.lesson_of(run[-1]).last == run[-1]]
    longest = max(closing)[1]
    if needed_distance(texts[shortest]) > track.shortest:
        raise SystemExit(f"{track.name}: no free sentence is short enough for a distance of "
                         f"{track.shortest} frames")
    return {shortest: track.shortest, longest: track.longest}


def build_stop_points(track, texts):
    stops = {}
    pins = _pins(track, texts)
    for start, run in _segments(track):
        budget = track.anchors[run[-1]] - track.anchors[start]
        if len(run) == 1:
            stops[run[0]] = track.anchors[run[0]]
            continue
        needs, bounds = [], []
        for s in run:
            fixed = pins.get(s)
            needs.append(needed_distance(texts[s]))
            bounds.append((fixed, fixed) if fixed else
                          (max(needed_distance(texts[s]), track.shortest), track.longest))
        distances = _share(budget, needs, bounds)
        if distances is None:
            raise SystemExit(f"{track.name}: sentences {run[0]}..{run[-1]} need more than the "
                             f"{budget} frames between their fixed stop points")
        frame = track.anchors[start]
        for s, distance in zip(run, distances):
            frame += distance
            stops[s] = frame
    stops[track.first] = track.anchors[track.first]
    return stops


def build_rows(texts):
    rows = []
    for track in TRACKS:
        stops = build_stop_points(track, texts)
        previous = REST_FRAME
        for s in track.sentences():
            rows.append({"track": track.name, "sentence": s, "cue": script.cue_of(s),
                         "cueframe": previous + CUE_OFFSET, "stopframe": stops[s]})
            previous = stops[s]
    return rows


# ---- checking ------------------------------------------------------------------------------

class Checks:
    """Collects violations; each section prints one line saying whether it held."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)

    @contextmanager
    def section(self, title):
        before = len(self.failures)
        yield
        print(f"  [{'ok' if len(self.failures) == before else 'FAILED'}] {title}")


def check_sentences(rows, checks):
    """The texts by sentence number, or None when the table's shape is wrong."""
    with checks.section("the lesson table says each sentence once, with the promised counts"):
        for problem in script.script_problems():
            checks.expect(False, problem)
    numbers = [row["sentence"] for row in rows]
    with checks.section(f"{len(rows)} rows, sentences 1..{script.SENTENCE_COUNT} in order"):
        checks.expect(numbers == [str(n) for n in range(1, script.SENTENCE_COUNT + 1)],
                      f"sentence numbers are not 1..{script.SENTENCE_COUNT} in order")
    if checks.failures:
        return None
    texts = {int(row["sentence"]): row["text"] for row in rows}
    with checks.section("lessons and speaker labels follow the lesson table exactly"):
        for row in rows:
            s = int(row["sentence"])
            lesson, speaker = script.lesson_of(s).number, script.speaker_of(s)
            checks.expect(row["lesson"] == str(lesson),
                          f"sentence {s}: lesson {row['lesson']}, not {lesson}")
            checks.expect(row["speaker"] == speaker,
                          f"sentence {s}: speaker {row['speaker']!r}, not {speaker!r}")
    with checks.section(f"every text has {MIN_WORDS} to {MAX_WORDS} words, no outer blanks"):
        for s, text in texts.items():
            words = spoken_words(text)
            checks.expect(MIN_WORDS <= words <= MAX_WORDS and text == text.strip(),
                          f"sentence {s}: {words} words ({text!r})")
    return texts


def check_rows(rows, checks):
    """Whether the rows are sound enough to check the tracks' frames."""
    before = len(checks.failures)
    renamed = f"{script.FACTS['renamed_cue']} for {script.FACTS['renamed_cue_sentence']}"
    with checks.section(f"one row per sentence, on its half's track, cue sN ({renamed})"):
        checks.expect(len(rows) == script.SENTENCE_COUNT,
                      f"{len(rows)} rows, not {script.SENTENCE_COUNT}")
        for n, row in enumerate(rows, 1):
            track, cue = script.lesson_of(n).track, script.cue_of(n)
            checks.expect(row["sentence"] == str(n), f"row {n} is sentence {row['sentence']}")
            checks.expect(row["track"] == track, f"sentence {n}: track {row['track']}, not {track}")
            checks.expect(row["cue"] == cue, f"sentence {n}: cue {row['cue']}, not {cue}")
            checks.expect(row["cueframe"].isdigit() and row["stopframe"].isdigit(),
                          f"sentence {n}: frames {row['cueframe']!r}, {row['stopframe']!r}")
    return len(checks.failures) == before


def check_track(track, rows, texts, checks):
    """Checks one track's stop points and cues; returns its tightest fit as (margin in
    seconds, sentence, slot in frames)."""
    mine = [(int(r["sentence"]), int(r["cueframe"]), int(r["stopframe"]))
            for r in rows if r["track"] == track.name]
    stops = [stop for _, _, stop in mine]
    distances = [b - a for a, b in zip(stops, stops[1:])]
    print(f"{track.name}:")
    with checks.section(f"{len(stops)} stop points, first {stops[0]}, last {stops[-1]}"):
        checks.expect(len(stops) == len(track.sentences()),
                      f"{track.name}: {len(stops)} stop points, not {len(track.sentences())}")
        checks.expect((stops[0], stops[-1]) ==
                      (track.anchors[track.first], track.anchors[track.last]),
                      f"{track.name}: runs from {stops[0]} to {stops[-1]}")
    with checks.section("stop points strictly rising"):
        checks.expect(all(d > 0 for d in distances), f"{track.name}: stop points do not rise")
    with checks.section(f"{len(track.anchors)} fixed stop points (first five, lesson edges)"):
        by_sentence = {s: stop for s, _, stop in mine}
        for s, frame in sorted(track.anchors.items()):
            checks.expect(by_sentence.get(s) == frame,
                          f"{track.name}: sentence {s} stops at {by_sentence.get(s)}, not {frame}")
    low, high = min(distances), max(distances)
    with checks.section(f"distances {low}..{high} (required {track.shortest}..{track.longest});"
                        f" shortest {distances.count(low)}x, longest {distances.count(high)}x"):
        checks.expect((low, high) == (track.shortest, track.longest),
                      f"{track.name}: distances run from {low} to {high}, "
                      f"not {track.shortest} to {track.longest}")
    with checks.section("each cue after the previous stop point (frame 1 for the first), "
                        "before its own"):
        previous = REST_FRAME
        for s, cue, stop in mine:
            checks.expect(previous < cue < stop,
                          f"sentence {s}: cue {cue} not between {previous} and {stop}")
            previous = stop
    tightest = None
    with checks.section(f"each sentence fits its slot at {WORDS_PER_SECOND} words/s "
                        f"+ {LEAD_SECONDS} s"):
        for s, cue, stop in mine:
            margin = (stop - cue - speaking_frames(texts[s])) / FRAME_RATE
            checks.expect(margin >= 0, f"sentence {s}: {stop - cue} frames are too short for "
                                       f"{spoken_words(texts[s])} words ({texts[s]!r})")
            if tightest is None or margin < tightest[0]:
                tightest = (margin, s, stop - cue)
    return tightest


def check_narration(rows, texts, checks):
    if not check_rows(rows, checks):
        return
    for track in TRACKS:
        margin, s, slot = check_track(track, rows, texts, checks)
        print(f"  tightest fit: sentence {s}, {spoken_words(texts[s])} words in {slot} frames, "
              f"{margin:.2f} s to spare")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="say whether the committed narration.tsv is up to date instead of rewriting it")
    parser.add_argument("--package", help="the package folder to read and write (the repository's course/)")
    args = parser.parse_args()

    checks = Checks()
    print(f"{SENTENCES.relative_to(COURSE.parent)}:")
    _, sentence_rows = script.read_table(SENTENCES)
    texts = check_sentences(sentence_rows, checks)
    if texts is None:
        return finish(checks)

    rows = [{k: str(v) for k, v in row.items()} for row in build_rows(texts)]
    print(f"{NARRATION.relative_to(COURSE.parent)}:")
    check_narration(rows, texts, checks)
    if checks.failures:
        return finish(checks)
    comment = (script.generated_mark("tools/content/make_narration_table.py") + "\n"
               "Narration cues and stop points of both tracks, one row per sentence, fitted to\n"
               "the texts of tables/sentences.tsv.")
    return script.write_or_check(NARRATION, script.table_text(COLUMNS, rows, comment), args.check)


def finish(checks):
    for failure in checks.failures:
        print(f"violation: {failure}", file=sys.stderr)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
