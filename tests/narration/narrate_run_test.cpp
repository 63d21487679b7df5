// narrate itself on the small narrated package: it builds every segment, takes a recording in
// place of its synthesis, rebuilds only what changed, and refuses a text too long for its
// frames, naming it.
#include <gtest/gtest.h>

#include <cstdio>

#include "audio/narration_index.h"
#include "audio/sound_file.h"
#include "fixture_copy.h"

namespace narration {
namespace {

using namespace narration::testing;

const fs::path kNarrate = fs::path(COURSE_BINARY_DIR) / "tools/narrate/narrate";

struct NarrateRun {
    int status = -1;
    std::string output;  // standard error, where narrate reports
};

NarrateRun narrate(const FixtureCopy& copy) {
    const std::string command = kNarrate.string() + " --content '" + copy.package().string() + "' --out '" +
                                copy.out().string() + "' --jobs 2 2>&1";
    NarrateRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pipe ? ::pclose(pipe) : -1;
    return run;
}

std::string filesOf(const audio::NarrationIndex& index) {
    std::string names;
    for (const audio::IndexedSegment& segment : index.segments)
        names += segment.file.parent_path().filename().string() + "/" + segment.file.filename().string() + " ";
    return names;
}

TEST(Narrate, BuildsEverySegmentTakesRecordingsAndRebuildsOnlyWhatChanged) {
    const FixtureCopy copy;
    NarrateRun run = narrate(copy);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("5 segments, 5 built"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("5 of 5 segments"), std::string::npos) << "no progress shown:\n" << run.output;
    EXPECT_EQ(filesOf(audio::readNarrationIndex(copy.out() / "talk.narration")), "talk/s1.ogg talk/s2.ogg talk/s3.ogg ");
    EXPECT_EQ(filesOf(audio::readNarrationIndex(copy.out() / "pages.narration")), "pages/p1.ogg pages/p2.ogg ");

    run = narrate(copy);
    EXPECT_NE(run.output.find("5 segments, 0 built"), std::string::npos) << "nothing changed:\n" << run.output;

    copy.edit("tables/sentences.tsv", "Hi Anna.", "Hi there, Anna.");
    run = narrate(copy);
    EXPECT_NE(run.output.find("5 segments, 1 built"), std::string::npos) << "one text changed:\n" << run.output;

    // A recording of sentence 3, one second of tone in WAV, replaces its synthesis as it is.
    const fs::path recording = fs::path(COURSE_SOURCE_DIR) / "tests/fixtures/minimal/sounds/chime.wav";
    fs::create_directories(copy.package() / "recordings/talk");
    fs::copy_file(recording, copy.package() / "recordings/talk/s3.wav");
    run = narrate(copy);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("5 segments, 1 built, 1 from recordings"), std::string::npos) << run.output;
    const audio::NarrationIndex index = audio::readNarrationIndex(copy.out() / "talk.narration");
    EXPECT_EQ(filesOf(index), "talk/s1.ogg talk/s2.ogg talk/s3.wav ");
    EXPECT_NEAR(index.segments[2].seconds, audio::probeSoundFile(recording).seconds(), 1e-3);
    EXPECT_EQ(FixtureCopy::read(copy.out() / "talk/s3.wav"), FixtureCopy::read(recording));
}

TEST(Narrate, ALexiconRowRebuildsTheSegmentsWithItsWordAndReachesRhvoicesDictionary) {
    const FixtureCopy copy;
    ASSERT_EQ(narrate(copy).status, 0);
    const std::string header = "word\tphones\tsaid\tnote\n";
    copy.write("tables/lexicon.tsv", header + "morning\tM AO1 R N IH0 NG\tmorning\tx\n");
    NarrateRun run = narrate(copy);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("5 segments, 1 built"), std::string::npos) << "only sentence 3 has the word:\n"
                                                                        << run.output;
    const std::string dictionary = FixtureCopy::read(copy.out() / "rhvoice/dicts/English/course-lexicon.txt");
    EXPECT_NE(dictionary.find("\nmorning=morning\n"), std::string::npos) << dictionary;
    // The words marked stay the texts' words.
    EXPECT_NE(FixtureCopy::read(copy.out() / "talk/s3.words").find("\nmorning\t"), std::string::npos);

    copy.edit("tables/lexicon.tsv", "M AO1 R N IH0 NG", "M AO1 R N IH0 NG Z");
    run = narrate(copy);
    EXPECT_NE(run.output.find("5 segments, 1 built"), std::string::npos) << "its phones changed:\n" << run.output;
    run = narrate(copy);
    EXPECT_NE(run.output.find("5 segments, 0 built"), std::string::npos) << "nothing changed:\n" << run.output;

    copy.write("tables/lexicon.tsv", header + "morning\tM AO1 R N IH0 NG\tmorning\tx\nhi\tHH AY\thi\tx\n");
    run = narrate(copy);
    EXPECT_NE(run.status, 0);
    const std::string problem = "tables/lexicon.tsv:3: phones: \"AY\": a vowel takes a stress digit";
    EXPECT_NE(run.output.find(problem), std::string::npos) << run.output;
}

TEST(Narrate, ATextTooLongForItsFramesIsRefusedNamingSegmentTextAndFrames) {
    const FixtureCopy copy;
    const std::string text = "This page is far too long to be spoken in the two and a half seconds it has.";
    copy.edit("tables/pages.tsv", "Page two.", text);
    const NarrateRun run = narrate(copy);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("segment pages/p2 (\"" + text + "\") does not fit frames 61 to 120"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("frames, it has 59"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(copy.out() / "pages.narration")) << "an index written for a failed build";
}

}  // namespace
}  // namespace narration
