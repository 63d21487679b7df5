// The package's narration sources: segments from the sentence tables and from segment tables,
// the voices of their speakers, and recordings; every fault named where it was written.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "fixture_copy.h"
#include "narration/recordings.h"
#include "narration/segment_list.h"
#include "narration/synthesiser_voices.h"
#include "narration/voices.h"

namespace narration {
namespace {

using namespace narration::testing;

// Exercises the narration checks on FixtureCopy packages: a test changes files in its copy, then
// calls load(), so what it checks is the changed package. narrationSegments turns the tables into
// an ordered segment list, readVoices turns the voices table into a choice per speaker, and
// findRecordings matches files under recordings/ to the segments it is given, keyed by names such
// as "talk/s1". Faults come back as lists of problems rather than as exceptions, and the tests
// turn these into text with formatProblems and search it. checkNarrationSources gathers the faults
// of the segment, voice and other tables in one list.
struct ExpectedSegment {
    const char* name;
    int start, end;
    const char* speaker;
    const char* text;
    const char* sound;
    double soundStart;  // (start - the sound's first frame) / 24, the scene's sound spans
};

// The fixture is loaded unchanged here. The talk segments show that soundStart counts from the
// sound's own first frame: s1 starts at frame 5 with 3 / 24 s, so that sound begins at frame 2.
// The pages sound begins at frame 1, which puts p2, at frame 61, 60 / 24 = 2.5 s into it.
TEST(NarrationSegments, SentencesAndSegmentTablesGiveOneListAlike) {
    const FixtureCopy copy;
    const content::Package package = copy.load();
    const SegmentList list = narrationSegments(package);
    EXPECT_TRUE(list.problems.empty()) << content::formatProblems(list.problems);
    // The blank at the end of "ben " belongs to the speaker's name and must survive reading; the
    // "no voice" case further down depends on the same distinction.
    const ExpectedSegment expected[] = {
        {"talk/s1", 5, 80, "anna", "Hello, I am Anna.", "talk", 3 / 24.0},
        {"talk/s2", 84, 150, "ben ", "Hi Anna.", "talk", 82 / 24.0},
        {"talk/s3", 154, 230, "anna", "Good morning to you.", "talk", 152 / 24.0},
        {"pages/p1", 1, 60, "narrator", "This is page one.", "pages", 0},
        {"pages/p2", 61, 120, "narrator", "Page two.", "pages", 60 / 24.0},
    };
    // Fatal on a mismatch, because the loop uses one index for both lists and would run past the
    // end of expected if there were more segments than rows.
    ASSERT_EQ(list.segments.size(), std::size(expected));
    for (std::size_t i = 0; i < list.segments.size(); ++i) {
        const Segment& got = list.segments[i];
        const ExpectedSegment& want = expected[i];
        EXPECT_EQ(got.name(), want.name);
        EXPECT_EQ(got.startFrame, want.start) << want.name;
        EXPECT_EQ(got.endFrame, want.end) << want.name;
        EXPECT_EQ(got.speaker, want.speaker) << want.name;
        EXPECT_EQ(got.text, want.text) << want.name;
        EXPECT_EQ(got.sound, want.sound) << want.name;
        // soundStart is a quotient of frames by the frame rate, so it is compared within a
        // tolerance and not for equality.
        EXPECT_NEAR(got.soundStart, want.soundStart, 1e-12) << want.name;
    }
    // The unchanged fixture has no problem at all, so a problem found after an edit comes from
    // that edit.
    EXPECT_TRUE(checkNarrationSources(package).empty());
}

// One edit of the fixture and the problem it must cause: in file, the text from is replaced by to.
// The tabs in from tie the edit to certain columns of one row, so a change to the fixture's tables
// can mean changing these strings too.
struct FaultCase {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* problem;  // the whole "file:line: message"
};

TEST(NarrationSegments, EachFaultIsNamedWhereItWasWritten) {
    // The limits are tried close to their edge where that matters: pages has 120 frames, so an end
    // of 120 is accepted in the plain fixture and 121 is refused. In the overlap case s3 starts at
    // 140 while s2 runs to 150.
    const FaultCase cases[] = {
        {"stop before cue", "tables/narration.tsv", "talk\t2\ts2\t84\t150", "talk\t2\ts2\t84\t70",
         "tables/narration.tsv:3: segment talk/s2: frames 84 to 70 do not lie within talk's 240 frames"},
        {"beyond the track", "tables/pages.tsv", "61\t120", "61\t121",
         "tables/pages.tsv:3: segment pages/p2: frames 61 to 121 do not lie within pages's 120 frames"},
        {"no such track", "tables/pages.tsv", "pages\tp1", "page\tp1",
         "tables/pages.tsv:2: no clip symbol is named \"page\""},
        {"overlap", "tables/narration.tsv", "talk\t3\ts3\t154", "talk\t3\ts3\t140",
         "tables/narration.tsv:4: segment talk/s3 begins before talk/s2 ends"},
        {"no voice", "tables/voices.tsv", "\"ben \"", "ben",
         "tables/narration.tsv:3: segment talk/s2: speaker \"ben \" has no row in table \"voices\""},
        {"unknown voice", "tables/voices.tsv", "anna\tslt", "anna\tzzz",
         "tables/voices.tsv:2: voice \"zzz\" is not one flite offers"},
        {"pitch out of range", "tables/voices.tsv", "190", "900", "tables/voices.tsv:2: pitch 900 Hz lies outside 60 to 400"},
        {"not a frame", "tables/pages.tsv", "\t1\t60", "\tone\t60",
         "tables/pages.tsv:2: startframe: \"one\" is not a whole number"},
        {"sentence without text", "tables/sentences.tsv", "3\t1\tanna", "4\t1\tanna",
         "tables/narration.tsv:4: sentence \"3\" is not a row of table \"sentences\""},
    };
    for (const FaultCase& c : cases) {
        // A fresh copy for each case keeps one case's fault out of the next one's problems.
        const FixtureCopy copy;
        copy.edit(c.file, c.from, c.to);
        const std::string problems = content::formatProblems(checkNarrationSources(copy.load()));
        // The added line break makes the match run to the end of the problem's line, so a message
        // with anything after the expected words fails. Other problems may stand beside it, since
        // one edit can cause several.
        EXPECT_NE(problems.find(std::string(c.problem) + "\n"), std::string::npos)
            << c.name << ": expected \"" << c.problem << "\" among:\n" << problems;
    }
}

// A voices table that names each speaker's synthesiser (and may shift formants) is read row by
// row: a voice is one of its own synthesiser's, not another's; a table without the columns
// speaks in flite with the voice's own formants.
TEST(Voices, EachSpeakerHasTheSynthesiserAndFormantsItsRowNames) {
    const FixtureCopy copy;
    // This replaces the fixture's table whole. The quotes around "ben " keep its closing blank,
    // without which the speaker would be another one.
    copy.write("tables/voices.tsv",
               "speaker\tsynthesiser\tvoice\tpitch\tpace\tformants\n"
               "anna\trhvoice\tclb\t190\t1.0\t1.15\n"
               "\"ben \"\tflite\trms\t100\t1.0\t1\n"
               "narrator\trhvoice\tbdl\t120\t1.1\t1\n");
    // The names each synthesiser offers are handed in, so "clb" is looked up among rhvoice's
    // voices for anna and "rms" among flite's for ben.
    const VoiceTable voices = readVoices(copy.load(), synthesiserVoiceNames());
    EXPECT_EQ(content::formatProblems(voices.problems), "");
    // Stops here if a row was lost or added, before the lookups by speaker, where at() throws for
    // a name that is not in the map.
    ASSERT_EQ(voices.bySpeaker.size(), 3u);
    const VoiceChoice& anna = voices.bySpeaker.at("anna");
    EXPECT_EQ(anna.synthesiser, "rhvoice");
    EXPECT_EQ(anna.voice, "clb");
    EXPECT_DOUBLE_EQ(anna.formants, 1.15);
    EXPECT_EQ(voices.bySpeaker.at("ben ").synthesiser, "flite");
    EXPECT_DOUBLE_EQ(voices.bySpeaker.at("narrator").pace, 1.1);

    const FixtureCopy plain;  // the fixture's own table has neither column
    const VoiceTable old = readVoices(plain.load(), synthesiserVoiceNames());
    EXPECT_EQ(old.bySpeaker.at("anna").synthesiser, "flite");
    EXPECT_DOUBLE_EQ(old.bySpeaker.at("anna").formants, 1);

    const struct {
        const char* row;
        const char* problem;
    } faults[] = {
        {"anna\trhvoice\trms\t190\t1.0\t1", "tables/voices.tsv:2: voice \"rms\" is not one rhvoice offers"},
        {"anna\tflite\tclb\t190\t1.0\t1", "tables/voices.tsv:2: voice \"clb\" is not one flite offers"},
        {"anna\tespeak\tslt\t190\t1.0\t1",
         "tables/voices.tsv:2: synthesiser \"espeak\" is not one narrate speaks with"},
        {"anna\trhvoice\tclb\t190\t1.0\t2", "tables/voices.tsv:2: formants 2 lies outside 0.8 to 1.3"},
    };
    for (const auto& fault : faults) {
        const FixtureCopy bad;
        // The rows for "ben " and the narrator are valid and present, so those speakers do not add
        // problems of their own about a missing voice.
        bad.write("tables/voices.tsv", std::string("speaker\tsynthesiser\tvoice\tpitch\tpace\tformants\n") +
                                           fault.row + "\n\"ben \"\tflite\trms\t100\t1.0\t1\n" +
                                           "narrator\tflite\tawb\t110\t1.0\t1\n");
        // Goes through the full check instead of readVoices, which also proves that faults in the
        // voices table reach the list a user of the check sees.
        const std::string problems = content::formatProblems(checkNarrationSources(bad.load()));
        EXPECT_NE(problems.find(std::string(fault.problem) + "\n"), std::string::npos)
            << fault.row << ":\n" << problems;
    }
}

// A tone of the given length as a WAV file (or FLAC).
void writeTone(const fs::path& file, double seconds, int format = SF_FORMAT_WAV) {
    // The folders are made on demand, so a test can name "talk/s1.wav" without preparing
    // recordings/talk first.
    fs::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A fatal assertion returns only from this helper, which is why it must return void; the
    // calling test carries on.
    ASSERT_NE(out, nullptr);
    // Mono, so samples and frames are the same count: 1.0 s gives 22050 of them.
    std::vector<float> samples(static_cast<std::size_t>(seconds * info.samplerate));
    // A step of 0.1 radian per sample is a tone of about 351 Hz at 22050 samples a second, and the
    // factor 0.3 keeps it well under full scale.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.1f);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the header and writes out what is buffered, so the file has its final
    // length and size when the helper returns.
    sf_close(out);
}

TEST(Recordings, AFittingRecordingIsTakenAndEveryOtherEntryIsNamedWithoutWaiting) {
    const FixtureCopy copy;
    const fs::path recordings = copy.package() / "recordings";
    writeTone(recordings / "talk/s1.wav", 1.0);   // s1 leaves (80 - 5) / 24 - 0.25 = 2.875 s
    writeTone(recordings / "talk/s2.wav", 3.0);   // s2 leaves (150 - 84) / 24 - 0.25 = 2.5 s
    writeTone(recordings / "talk/s9.wav", 0.5);   // no sentence 9
    // A folder bearing a recording's name: the extension alone must not make it one.
    fs::create_directories(recordings / "talk/s3.ogg");
    fs::create_directories(recordings / "pages");
    // Opening a FIFO to read blocks until something opens it to write, and nothing here does. The
    // scan has to look at the kind of the entry before opening it, or this test would hang.
    ASSERT_EQ(::mkfifo((recordings / "pages/p1.wav").c_str(), 0600), 0);
    // The name is right for pages/p2 but the bytes are no FLAC stream, so this fault shows only
    // when the file is opened as sound.
    copy.write("recordings/pages/p2.flac", std::string(300, 'x'));
    copy.write("recordings/pages/notes.txt", "a note");

    const content::Package package = copy.load();
    const RecordingScan scan = findRecordings(package, narrationSegments(package).segments);
    // Fatal, because the next line dereferences begin(), which an empty map does not allow.
    ASSERT_EQ(scan.bySegment.size(), 1u);
    EXPECT_EQ(scan.bySegment.begin()->first, "talk/s1");
    const std::string problems = content::formatProblems(scan.problems);
    for (const std::string expected : {
             "recordings/talk/s2.wav: lasts 3.00 s but segment talk/s2 (frames 84 to 150) leaves 2.50 s, ending 0.25 s "
             "before its last frame",
             "recordings/talk/s9.wav: names no narration segment",
             "recordings/talk/s3.ogg: is a folder, not a recording",
             "recordings/pages/p1.wav: is a FIFO, not a recording",
             "recordings/pages/p2.flac: not a sound file that can be read",
             "recordings/pages/notes.txt: is not a recording",
         }) {
        EXPECT_NE(problems.find(expected), std::string::npos) << "expected \"" << expected << "\" among:\n" << problems;
    }
    // The exact count catches a problem reported twice, or one raised for the recording that fits.
    EXPECT_EQ(scan.problems.size(), 6u) << problems;
}

// Links among the recordings: each problem names the link as it stands under recordings/, and
// a loop of links is named like any other fault rather than ending the check.
TEST(Recordings, EveryLinkProblemNamesTheRecordingAndNoneEndsTheCheck) {
    const FixtureCopy copy;
    const fs::path recordings = copy.package() / "recordings";
    fs::create_directories(recordings / "talk");
    fs::create_directories(recordings / "pages");
    // The link target lies in the package but outside recordings/, so the scan does not meet it as
    // an entry of its own.
    writeTone(copy.package() / "tone.wav", 1.0);
    // A relative target is resolved from the folder holding the link, here recordings/talk, so
    // "s1.wav" is the link itself and "../../" climbs to the package's folder.
    fs::create_symlink("s1.wav", recordings / "talk/s1.wav");      // a link to itself
    fs::create_symlink("s3.flac", recordings / "talk/s2.wav");     // two links to each other
    fs::create_symlink("s2.wav", recordings / "talk/s3.flac");
    fs::create_symlink("../../gone.wav", recordings / "talk/s4.wav");
    // The target exists, which separates this case from the dangling link above: it is refused for
    // where it leads.
    fs::create_symlink(fs::temp_directory_path(), recordings / "pages/p2.wav");
    fs::create_symlink("../../tone.wav", recordings / "pages/p1.wav");  // inside the package: taken

    const content::Package package = copy.load();
    const RecordingScan scan = findRecordings(package, narrationSegments(package).segments);
    const std::string problems = content::formatProblems(scan.problems);
    for (const std::string expected : {
             "recordings/talk/s1.wav: is a link in a loop of links, leading to no file",
             "recordings/talk/s2.wav: is a link in a loop of links, leading to no file",
             "recordings/talk/s3.flac: is a link in a loop of links, leading to no file",
             "recordings/talk/s4.wav: is a link that leads nowhere",
             "recordings/pages/p2.wav: is a link that leads outside the package",
         }) {
        EXPECT_NE(problems.find(expected), std::string::npos) << "expected \"" << expected << "\" among:\n" << problems;
    }
    // The pair of links counts twice, once for each name: s1, s2, s3, s4 and p2 make five.
    EXPECT_EQ(scan.problems.size(), 5u) << problems;
    ASSERT_EQ(scan.bySegment.size(), 1u);
    EXPECT_EQ(scan.bySegment.begin()->first, "pages/p1");
}

// A recording whose header is whole but whose sound is cut short (a copy that stopped) is
// decoded whole by the check and refused, not copied into the narration.
TEST(Recordings, ARecordingCutShortIsRefused) {
    const FixtureCopy copy;
    const fs::path recordings = copy.package() / "recordings";
    // At 2.0 s all three recordings fit before any cutting: s1 leaves 2.875 s, s2 2.5 s and p1 (60
    // - 1) / 24 - 0.25 = 2.21 s. Length is therefore not what gets s1 refused.
    writeTone(recordings / "talk/s1.flac", 2.0, SF_FORMAT_FLAC);
    writeTone(recordings / "talk/s2.wav", 2.0);
    // Left whole, to show that FLAC as such is accepted and that the cut is what makes the
    // difference for s1.
    writeTone(recordings / "pages/p1.flac", 2.0, SF_FORMAT_FLAC);
    // Halving the size relies on writeTone having closed the file; the header at the front stays
    // and the later sound is lost.
    fs::resize_file(recordings / "talk/s1.flac", fs::file_size(recordings / "talk/s1.flac") / 2);
    fs::resize_file(recordings / "talk/s2.wav", fs::file_size(recordings / "talk/s2.wav") / 2);

    const content::Package package = copy.load();
    const RecordingScan scan = findRecordings(package, narrationSegments(package).segments);
    const std::string problems = content::formatProblems(scan.problems);
    // Only the path is matched, so the wording of the reason may change without breaking this
    // test.
    EXPECT_NE(problems.find("recordings/talk/s1.flac: "), std::string::npos) << problems;
    // talk/s3 and pages/p2 have no recording here, and the count of one shows that a segment
    // without a recording is not a problem.
    EXPECT_EQ(scan.problems.size(), 1u) << problems << "a WAV cut short is a shorter sound, and s2 leaves 2.5 s";
    EXPECT_TRUE(scan.bySegment.contains("pages/p1"));
    EXPECT_FALSE(scan.bySegment.contains("talk/s1"));
}

}  // namespace
}  // namespace narration
