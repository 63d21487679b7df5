// The dictionary the page's worker fetches, pruned to the course's words and taught
// pronunciations (tools/say-it-dictionary), loses nothing Say it listens for: the recogniser
// over it knows every course word it knows over the full one, and judges the course's own
// narration, each sentence as itself and as another, exactly as over the full one.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/sound_data.h"
#include "content/load_package.h"
#include "practice/say_it_words.h"
#include "say_it/narrated_take.h"
#include "speech/judgement_wire.h"
#include "speech/recogniser/listener.h"

namespace say_it {
namespace {

const char* const kPruned = COURSE_BINARY_DIR "/say-it/course.dict";

const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

speech::ModelFiles prunedModel() {
    speech::ModelFiles files;
    files.dictionary = kPruned;
    return files;
}

TEST(PrunedDictionary, KnowsEveryCourseWordTheFullOneKnowsAndNoOther) {
    const auto taught = practice::pronunciations(coursePackage());
    speech::Listener full({}, taught);
    speech::Listener pruned(prunedModel(), taught);
    int known = 0;
    for (const std::string& word : practice::courseWords(coursePackage())) {
        EXPECT_EQ(pruned.recogniser().knows(word), full.recogniser().knows(word)) << word;
        known += full.recogniser().knows(word) ? 1 : 0;
    }
    EXPECT_GT(known, 200) << "the course's words are read";
    for (const speech::Pronunciation& word : taught) EXPECT_TRUE(pruned.recogniser().knows(word.word)) << word.word;
    // Words of the full dictionary that no sentence has are left out.
    EXPECT_TRUE(full.recogniser().knows("aardvark"));
    EXPECT_FALSE(pruned.recogniser().knows("aardvark"));
    std::ifstream file(kPruned, std::ios::binary | std::ios::ate);
    EXPECT_LT(file.tellg(), 64 * 1024) << "pruned to the course";
}

TEST(PrunedDictionary, JudgesTheNarrationAsTheFullOneDoes) {
    const auto taught = practice::pronunciations(coursePackage());
    speech::Listener full({}, taught);
    speech::Listener pruned(prunedModel(), taught);
    // Each take's sentence, and the sentence it is judged against: itself, or another.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {7, 7}, {23, 23}, {61, 61}, {88, 88}, {23, 7}, {61, 1}};
    int missedAny = 0;
    for (const auto& [said, against] : cases) {
        const NarratedTake take = narratedTake(coursePackage(), said);
        const std::vector<std::string> sentence = narratedTake(coursePackage(), against).words;
        const speech::Judgement overFull = full.judge(take.samples, audio::kMixRate, sentence);
        const speech::Judgement overPruned = pruned.judge(take.samples, audio::kMixRate, sentence);
        EXPECT_EQ(speech::encodeJudgement(overPruned), speech::encodeJudgement(overFull))
            << "sentence " << said << " said against " << against;
        missedAny += overFull.heardCount < overFull.scoredCount ? 1 : 0;
    }
    EXPECT_GT(missedAny, 0) << "some take is judged with words missed, not only all heard";
}

}  // namespace
}  // namespace say_it
