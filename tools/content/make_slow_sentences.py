#!/usr/bin/env python3
"""Writes course/generated/segments-slow.tsv and course/generated/slow_sentences.scene: every
sentence of the conversation said again slowly, at about 0.7 of the pace its speaker has in the
conversation, when the learner taps "Slowly" beside the practice tools.

Each sentence is a narration segment of the clip `slow_sentences` (its own clip, so the slow
set is built by narrate into a folder of its own and never shares the conversation's tracks).
Sentence N's segment "sN" begins on the label "sN" and runs to the frame before the next
label. Its frames come from the conversation's own (course/generated/narration.tsv): a sentence
fitted to its frames, possibly hurried there by up to 15 %, still has room when said at 0.7 of
its speaker's pace, so narrate never needs to hurry a slow sentence. Run with --check to say
whether the committed files are the ones this would write."""

import math
import sys

import course_script as script

COURSE = script.COURSE
SENTENCES = COURSE / "tables" / "sentences.tsv"
NARRATION = COURSE / "generated" / "narration.tsv"
SEGMENTS = COURSE / "generated" / "segments-slow.tsv"
SCENE = COURSE / "generated" / "slow_sentences.scene"
TOOL = "tools/content/make_slow_sentences.py"

CLIP = "slow_sentences"
SOUND = "slow_sentences"
# The pace of the slow set against the conversation's: 0.7 (the sentence takes 1/0.7 as long).
PACE = 0.7
# The most narrate hurries a sentence to fit the conversation's frames (tools/narrate/fitting.h).
FASTEST_STRETCH = 0.85
# Frames kept after each slow sentence's room before the next label: the clip stops there.
GAP_FRAMES = 2
REST_FRAME = 1


def slow_frames(cue, stop):
    """The frames a sentence said slowly may take: its conversation frames as long as they would
    be unhurried, and at the slow pace."""
    return math.ceil((stop - cue) / (FASTEST_STRETCH * PACE))


def slow_segments():
    _, sentences = script.read_table(SENTENCES)
    _, narration = script.read_table(NARRATION)
    by_number = {int(row["sentence"]): row for row in sentences}
    segments, frame = [], REST_FRAME + 1
    for row in sorted(narration, key=lambda r: int(r["sentence"])):
        number = int(row["sentence"])
        sentence = by_number[number]
        end = frame + slow_frames(int(row["cueframe"]), int(row["stopframe"]))
        segments.append({"track": CLIP, "segment": f"s{number}", "startframe": frame, "endframe": end,
                         "speaker": sentence["speaker"], "text": sentence["text"], "pace": PACE})
        frame = end + GAP_FRAMES
    return segments


def segments_text(segments):
    columns = ["track", "segment", "startframe", "endframe", "speaker", "text", "pace"]
    comment = (script.generated_mark(TOOL) + "\n"
               "Every sentence said slowly, in the voice that says it in the conversation at `pace` (0.7) of\n"
               "that voice's pace, on the frames of `slow_sentences`: what \"Slowly\" plays.")
    return script.table_text(columns, segments, comment, quoted=("speaker",))


def scene_text(segments):
    last = segments[-1]["endframe"] + GAP_FRAMES
    lines = ["# " + script.generated_mark(TOOL),
             "# The conversation's sentences said slowly. The clip rests silent on frame 1; from a",
             "# sentence's label it says the sentence and stops once the last word is said, or at the",
             "# segment's end (see segments-slow.tsv). It draws nothing.",
             f"symbol {CLIP} clip frames={last}"]
    lines += [f'  label {segment["startframe"]} "{segment["segment"]}"' for segment in segments]
    lines += [f"  sound {REST_FRAME + 1}-{last} {SOUND}", "end", ""]
    return "\n".join(lines)


def problems(segments):
    found = []
    if len(segments) != script.SENTENCE_COUNT:
        found.append(f"{len(segments)} sentences have narration frames, the course has {script.SENTENCE_COUNT}")
    numbers = [int(segment["segment"][1:]) for segment in segments]
    if numbers != list(range(1, len(numbers) + 1)):
        found.append("the narration table does not list sentences 1 to N once each")
    return found


def main():
    segments = slow_segments()
    violations = problems(segments)
    for violation in violations:
        print(f"violation: {violation}", file=sys.stderr)
    if violations:
        return 1
    check = "--check" in sys.argv[1:]
    return (script.write_or_check(SEGMENTS, segments_text(segments), check)
            | script.write_or_check(SCENE, scene_text(segments), check))


if __name__ == "__main__":
    sys.exit(main())
