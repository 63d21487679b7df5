// The lexicon's words as the learner meets them: in the built files, after trimming, levelling
// and encoding, not only in the synthesiser's raw speech. A weak final stop can survive the
// synthesis and still be lost to the listener in the file that is played.
#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "built_narration.h"
#include "phone_choice.h"

namespace narration {
namespace {

using namespace narration::testing;

narrate::Speech builtSpeech(const std::string& track, const std::string& sentence) {
    const audio::SoundData sound = audio::readSoundFile(kBuilt / track / ("s" + sentence + ".ogg"));
    narrate::Speech speech;
    speech.rate = audio::kMixRate;
    speech.samples.assign(sound.samples.begin(), sound.samples.end());
    return speech;
}

TEST(BuiltLexicon, EachBuiltSentenceCarriesTheWordsWantedSoundsNotTheWrongOnes) {
    // The sentences whose word the recogniser heard wrongly in the built files; "can't" heard as
    // "can" reverses what the learner is told.
    const struct {
        const char* track;
        const char* sentence;
        const char* before;
        const char* after;
        std::vector<std::string> candidates;  // the wanted sounds first
    } cases[] = {
        {"mysound", "86", "no i", "cook at all", {"K AE N T", "K AE N", "K AA N T"}},
        {"mysound2", "212", "i", "swim very well", {"K AE N T", "K AE N", "K AA N T"}},
        {"mysound", "58", "i", "three times a week", {"P R AE K T IH S", "P R AE K T AY Z", "P R AE K T AY S"}},
        {"mysound2", "268", "", "me i'm lost", {"IH K S K Y UW Z", "IH K S K Y UW S"}},
    };
    for (const auto& c : cases) {
        const std::size_t heard =
            pronunciationHeard(builtSpeech(c.track, c.sentence), c.before, c.after, c.candidates);
        EXPECT_EQ(c.candidates[heard], c.candidates[0]) << "sentence " << c.sentence << " on " << c.track;
    }
}

}  // namespace
}  // namespace narration
