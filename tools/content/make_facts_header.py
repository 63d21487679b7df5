#!/usr/bin/env python3
"""Writes the C++ header course_facts.h from the package's tables of facts that the generators
and the behaviour share: tables/course_facts.tsv, tables/vocabulary_sections.tsv and
tables/grammar_clips.tsv. The build runs it when it is configured, and again whenever one of
those tables changes, so the behaviour is compiled with the numbers the generators wrote the
package from; the subsystems' names.h give them their names.

The file is left alone when it already
holds the header, so that configuring again rebuilds nothing."""

import argparse
import sys
from pathlib import Path

import course_script as script

NUMBERS = [
    ("lessons", "kLessons"),
    ("sentences", "kSentences"),
    ("first_half_last_lesson", "kFirstHalfLastLesson"),
    ("first_half_last_sentence", "kFirstHalfLastSentence"),
    ("renamed_cue_sentence", "kRenamedCueSentence"),
    ("quiz_frames", "kQuizFrames"),
    ("quiz_halfway", "kQuizHalfway"),
    ("quiz_shortest_answer", "kQuizShortestAnswer"),
    ("quiz_longest_answer", "kQuizLongestAnswer"),
]
TEXTS = [("renamed_cue", "kRenamedCue")]


def header_text(course):
    facts = script.read_facts(course)
    sections = script.read_vocabulary_sections(course)
    clips = script.read_grammar_clips(course)
    lines = ["// " + script.generated_mark("tools/content/make_facts_header.py"),
             "// From the package's tables/course_facts.tsv, tables/vocabulary_sections.tsv and",
             "// tables/grammar_clips.tsv, which the generators of the package read too; the build writes it",
             "// whenever it is configured.",
             "#pragma once", "", "#include <span>", "#include <string_view>", "",
             "namespace course_facts {", ""]
    lines += [f"inline constexpr int {name} = {facts[fact]};" for fact, name in NUMBERS]
    lines += [f'inline constexpr std::string_view {name} = "{facts[fact]}";' for fact, name in TEXTS]
    lines += ["", "struct VocabularySection {", "    int rest;", "    int open;", "    int back;", "};",
              "inline constexpr VocabularySection kVocabularySections[] = {"]
    lines += [f"    {{{rest}, {open_}, {back}}}," for rest, open_, back in sections]
    lines += ["};", "", "namespace grammar_turns {"]
    lines += [f"inline constexpr int {c['clip']}[] = {{{', '.join(map(str, c['turns']))}}};" for c in clips]
    lines += ["}  // namespace grammar_turns", "",
              "struct GrammarClip {", "    std::string_view name;", "    int topic;", "    int firstPage;",
              "    int lastPage;", "    int firstLabel;", "    std::span<const int> turningFrames;",
              "    int endFrame;", "};",
              "inline constexpr GrammarClip kGrammarClips[] = {"]
    lines += [f'    {{"{c["clip"]}", {c["topic"]}, {c["first_page"]}, {c["last_page"]}, {c["first_label"]}, '
              f'grammar_turns::{c["clip"]}, {c["end"]}}},' for c in clips]
    lines += ["};", "", "}  // namespace course_facts"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=Path, help="the header to write")
    parser.add_argument("--package", help="the package folder whose tables to read (the repository's course/)")
    output = parser.parse_args().output
    text = header_text(script.COURSE)
    if output.exists() and output.read_text(encoding="utf-8") == text:
        return 0
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
