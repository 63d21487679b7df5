// narrate itself on the small narrated package: it builds every segment, takes a recording in
// place of its synthesis, rebuilds only what changed, and refuses a text too long for its
// frames, naming it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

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

// A paced segment table beside the fixture's: the same sentence in a flite voice and in an RHVoice
// voice, each at its speaker's pace and at 0.7 of it, on a clip of its own.
void addPacedSegments(const FixtureCopy& copy, const std::string& slowPace) {
    copy.write("tables/voices.tsv",
               "speaker\tsynthesiser\tvoice\tpitch\tpace\n"
               "anna\tflite\tslt\t190\t1.0\n\"ben \"\tflite\trms\t100\t1.0\nnarrator\tflite\tawb\t110\t1.0\n"
               "reader\trhvoice\tclb\t185\t1.0\n");
    const std::string text = "Where is the station, please?";
    copy.write("tables/slow.tsv", "track\tsegment\tstartframe\tendframe\tspeaker\ttext\tpace\n"
                                  "slowtalk\tn1\t2\t100\tanna\t" + text + "\t1\n"
                                  "slowtalk\ts1\t101\t200\tanna\t" + text + "\t" + slowPace + "\n"
                                  "slowtalk\tn2\t201\t300\treader\t" + text + "\t1\n"
                                  "slowtalk\ts2\t301\t400\treader\t" + text + "\t" + slowPace + "\n");
    copy.edit("package.course", "sound pages narration:pages.narration",
              "sound pages narration:pages.narration\nsound slowtalk narration:slowtalk.narration\n"
              "table segments-slow tables/slow.tsv");
    copy.edit("scene/root.scene", "  child pages pages\n", "  child pages pages\n  child slowtalk slowtalk\n");
    copy.edit("scene/root.scene", "symbol pages clip",
              "symbol slowtalk clip frames=400\n  sound 2-400 slowtalk\nend\n\nsymbol pages clip");
}

int wordsTimed(const fs::path& words) {
    std::ifstream in(words);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += !line.empty() && line.front() != '#' && line.rfind("word\t", 0) != 0;
    return count;
}

TEST(Narrate, ASegmentAtPace0Point7IsSaidAbout1Over0Point7AsLongInEitherSynthesiserEveryWordTimed) {
    const FixtureCopy copy;
    addPacedSegments(copy, "0.7");
    const NarrateRun run = narrate(copy);
    ASSERT_EQ(run.status, 0) << run.output;
    const audio::NarrationIndex index = audio::readNarrationIndex(copy.out() / "slowtalk.narration");
    ASSERT_EQ(filesOf(index), "slowtalk/n1.ogg slowtalk/s1.ogg slowtalk/n2.ogg slowtalk/s2.ogg ");
    struct Case {
        const char* synthesiser;
        std::size_t normal, slow;  // their places in the index
    };
    for (const Case k : {Case{"flite", 0, 1}, Case{"rhvoice", 2, 3}}) {
        SCOPED_TRACE(k.synthesiser);
        const audio::IndexedSegment& normal = index.segments[k.normal];
        const audio::IndexedSegment& slow = index.segments[k.slow];
        EXPECT_GT(slow.seconds / normal.seconds, 1.25);
        EXPECT_LT(slow.seconds / normal.seconds, 1.65);
        const int words = wordsTimed(fs::path(normal.file).replace_extension(".words"));
        EXPECT_EQ(words, 5);
        EXPECT_EQ(wordsTimed(fs::path(slow.file).replace_extension(".words")), words) << "the slow words still timed";
    }
}

TEST(Narrate, APaceOutsideHalfToOneAndAHalfIsNamedWhereItWasWritten) {
    for (const char* pace : {"0.2", "2"}) {
        SCOPED_TRACE(pace);
        const FixtureCopy copy;
        addPacedSegments(copy, pace);
        const NarrateRun run = narrate(copy);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("tables/slow.tsv:3: pace " + std::string(pace) + " lies outside 0.5 to 1.5"),
                  std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace narration
