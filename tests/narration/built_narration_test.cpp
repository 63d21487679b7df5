// Every sentence of the course as built: its speech lies in its frames, begins at its cue and
// ends before its stop point, is heard, does not clip, and carries its words' times; within each
// lesson the speakers sound apart. Cue and stop frames come from tables/narration.tsv and the
// track's first sounding frame from the scene, not from what narrate computed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "audio/narration_index.h"
#include "audio/sound_file.h"
#include "built_narration.h"

namespace narration {
namespace {

using namespace narration::testing;

struct Row {
    std::string track, sentence;
    int cue = 0, stop = 0;
};

std::vector<Row> narrationRows() {
    const content::Table& table = *coursePackage().table("narration");
    const auto at = [&](const char* column) { return *table.columnIndex(column); };
    std::vector<Row> rows;
    for (const auto& cells : table.rows) {
        rows.push_back({cells[at("track")], cells[at("sentence")], std::stoi(cells[at("cueframe")]),
                        std::stoi(cells[at("stopframe")])});
    }
    return rows;
}

const audio::IndexedSegment* segmentOf(const audio::NarrationIndex& index, const std::string& file) {
    for (const audio::IndexedSegment& segment : index.segments) {
        if (segment.file.filename() == file) return &segment;
    }
    return nullptr;
}

int wordCount(const std::filesystem::path& words) {
    std::ifstream in(words);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += !line.empty() && line.front() != '#' && line.rfind("word\t", 0) != 0;
    return count;
}

TEST(BuiltNarration, EverySentenceIsSpokenInsideItsFramesFromItsCue) {
    const content::Package& package = coursePackage();
    const std::vector<Row> rows = narrationRows();
    ASSERT_EQ(rows.size(), 302u);
    std::map<std::string, audio::NarrationIndex> indexes;
    for (const Row& row : rows) {
        const std::string id = "sentence " + row.sentence + " on " + row.track;
        if (!indexes.contains(row.track)) {
            indexes[row.track] = audio::readNarrationIndex(kBuilt / (row.track + ".narration"));
        }
        const stage::SoundSegment& sound = package.symbol(row.track)->sounds.front();
        const double rate = package.frameRate;
        const audio::IndexedSegment* segment = segmentOf(indexes[row.track], "s" + row.sentence + ".ogg");
        ASSERT_NE(segment, nullptr) << id << ": not in the index";
        EXPECT_NEAR(segment->start, (row.cue - sound.span.first) / rate, 1e-3) << id << ": does not start at its cue";

        const audio::SoundData speech = audio::readSoundFile(segment->file);
        const double seconds = static_cast<double>(speech.frames()) / audio::kMixRate;
        EXPECT_NEAR(seconds, segment->seconds, 0.01) << id;
        EXPECT_LE(segment->start + seconds, (row.stop - sound.span.first) / rate - 0.25)
            << id << ": ends less than a quarter second before its stop point";
        const Level level = levelOf(speech);
        EXPECT_GT(level.rms, 0.05) << id << ": silent";
        EXPECT_LT(level.peak, 0.99) << id << ": clips";
        // The speech is heard from the cue: within 150 ms, time for its lead (35 ms) and a soft
        // onset such as "h", "th" or the murmur of a "b" before its burst to rise, it carries sound.
        EXPECT_GT(levelOf(speech, 0, audio::kMixRate * 15 / 100).peak, 0.02) << id << ": silence before the speech";
        EXPECT_GT(wordCount(std::filesystem::path(segment->file).replace_extension(".words")), 0) << id;
    }
}

// Each speaker's median pitch over their first sentences; within one lesson, no two speakers may
// be within 10 % of each other, or the learner could not tell who is talking by ear.
TEST(BuiltNarration, SpeakersOfOneLessonSoundApart) {
    constexpr std::size_t kSentencesPerSpeaker = 3;
    const content::Package& package = coursePackage();
    const content::Table& sentences = *package.table("sentences");
    const auto column = [&](const char* name) { return *sentences.columnIndex(name); };
    std::map<std::string, std::string> trackOf;
    for (const Row& row : narrationRows()) trackOf[row.sentence] = row.track;
    std::map<std::string, std::map<std::string, std::vector<double>>> byLesson;
    for (const auto& cells : sentences.rows) {
        const std::string& sentence = cells[column("sentence")];
        auto& pitches = byLesson[cells[column("lesson")]][cells[column("speaker")]];
        if (pitches.size() == kSentencesPerSpeaker) continue;
        const auto path = kBuilt / trackOf[sentence] / ("s" + sentence + ".ogg");
        pitches.push_back(medianPitch(audio::readSoundFile(path)));
    }
    ASSERT_EQ(byLesson.size(), 10u);
    for (auto& [lesson, speakers] : byLesson) {
        std::map<std::string, double> pitch;
        for (auto& [speaker, values] : speakers) {
            std::sort(values.begin(), values.end());
            pitch[speaker] = values[values.size() / 2];
        }
        for (const auto& [a, pa] : pitch) {
            for (const auto& [b, pb] : pitch) {
                if (a < b) {
                    EXPECT_GT(std::abs(pa - pb) / std::min(pa, pb), 0.10)
                        << "lesson " << lesson << ": \"" << a << "\" at " << pa << " Hz and \"" << b << "\" at "
                        << pb << " Hz sound alike";
                }
            }
        }
    }
}

// Every sentence at one loudness (EBU R128, -20 LUFS; a sentence whose peaks would pass -1 dB
// of full scale is held at that peak instead), and its first sound some 35 ms into its file: a
// weak onset such as "h" or "th" is kept whole, and the speech still starts on its cue.
TEST(BuiltNarration, EverySentenceAtOneLoudnessUnderMinusOneDecibelWithItsOnsetKept) {
    constexpr double kMinusOneDecibel = 0.891;
    for (const Row& row : narrationRows()) {
        const std::string id = "sentence " + row.sentence + " on " + row.track;
        const audio::SoundData speech = audio::readSoundFile(kBuilt / row.track / ("s" + row.sentence + ".ogg"));
        const Loudness level = loudnessOf(speech);
        EXPECT_LE(level.peak, kMinusOneDecibel) << id << ": peaks above -1 dBFS";
        if (level.peak < 0.75) {
            EXPECT_NEAR(level.lufs, -20, 1.0) << id << ": not at the loudness of the rest";
        }
        EXPECT_GE(level.lufs, -23) << id << ": quiet";
        // narrate keeps 35 ms before the first sound as it finds it before the file's final
        // levelling and encoding, which can lift a breathy onset ("Who") over the line earlier.
        const double onset = firstSoundSeconds(speech);
        EXPECT_GE(onset, 0.015) << id << ": its first sound is cut";
        EXPECT_LE(onset, 0.055) << id << ": silence before its first sound";
    }
}

// The children (Ravy and Dara) speak above every adult of their sex, by the median pitch of
// their first sentences; women and men are told by their voice.
TEST(BuiltNarration, TheChildrenSpeakAboveTheAdultsOfTheirSex) {
    const content::Package& package = coursePackage();
    const content::Table& sentences = *package.table("sentences");
    const content::Table& voices = *package.table("voices");
    std::map<std::string, bool> woman;
    for (const auto& cells : voices.rows) {
        const std::string& voice = cells[*voices.columnIndex("voice")];
        woman[cells[*voices.columnIndex("speaker")]] = voice == "clb" || voice == "slt";
    }
    std::map<std::string, std::string> trackOf;
    for (const Row& row : narrationRows()) trackOf[row.sentence] = row.track;
    std::map<std::string, std::vector<double>> pitches;
    for (const auto& cells : sentences.rows) {
        auto& values = pitches[cells[*sentences.columnIndex("speaker")]];
        const std::string& sentence = cells[*sentences.columnIndex("sentence")];
        if (values.size() < 3) values.push_back(medianPitch(audio::readSoundFile(kBuilt / trackOf[sentence] /
                                                                                 ("s" + sentence + ".ogg"))));
    }
    const auto child = [](const std::string& speaker) {
        return speaker.find("Ravy") != std::string::npos || speaker.find("Dara") != std::string::npos;
    };
    int children = 0;
    for (auto& [kid, kidPitches] : pitches) {
        if (!child(kid)) continue;
        ++children;
        std::sort(kidPitches.begin(), kidPitches.end());
        const double pitch = kidPitches[kidPitches.size() / 2];
        for (auto& [adult, adultPitches] : pitches) {
            if (child(adult) || woman.at(adult) != woman.at(kid)) continue;
            std::sort(adultPitches.begin(), adultPitches.end());
            EXPECT_GT(pitch, adultPitches[adultPitches.size() / 2])
                << "\"" << kid << "\" at " << pitch << " Hz is no higher than \"" << adult << "\"";
        }
    }
    EXPECT_EQ(children, 4) << "Ravy and Dara in lessons 7 and 8";
}

}  // namespace
}  // namespace narration
