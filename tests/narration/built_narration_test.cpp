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
        // The speech is heard from the cue: within 100 ms, time for a soft onset such as "h" or
        // "th" to rise, it carries sound.
        EXPECT_GT(levelOf(speech, 0, audio::kMixRate / 10).peak, 0.02) << id << ": silence before the speech";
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

}  // namespace
}  // namespace narration
