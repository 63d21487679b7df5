// Say it by alignment on each kind of take, read by a voice the narration never speaks in (flite's
// kal): the sentence itself, another sentence, its first half alone, silence and noise. The take
// is aligned to the sentence shown, so only the first is "Well said!".
#include <gtest/gtest.h>

#include "practice/say_it_words.h"
#include "content/load_package.h"
#include "say_it/spoken_take.h"
#include "speech/recogniser/listener.h"

namespace say_it {
namespace {

struct KindCase {
    const char* kind;
    std::vector<std::string> shown;  // the sentence's words as written
    std::vector<float> take;
    speech::Verdict verdict;
};

const std::vector<std::string> kBread = {"Ravy,", "please", "pass", "the", "bread", "to", "your", "father."};
const std::vector<std::string> kCinema = {"We", "can", "go", "to", "the", "cinema", "on", "Sunday."};

TEST(KindsOfTake, OnlyTheSentenceItselfIsWellSaid) {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    speech::Listener listener({}, practice::pronunciations(package));
    const auto said = [](const char* text) { return withQuietAround(spokenTake(text, Voice::Kal)); };
    const KindCase cases[] = {
        {"itself", kBread, said("Ravy, please pass the bread to your father."), speech::Verdict::WellSaid},
        {"itself", kCinema, said("We can go to the cinema on Sunday."), speech::Verdict::WellSaid},
        {"another sentence", kBread, said("We can go to the cinema on Sunday."), speech::Verdict::TryAgain},
        {"another sentence", kCinema, said("Ravy, please pass the bread to your father."), speech::Verdict::TryAgain},
        {"its first half", kBread, said("Ravy, please pass the bread."), speech::Verdict::TryAgain},
        {"its first half", kCinema, said("We can go to."), speech::Verdict::TryAgain},
        {"silence", kCinema, std::vector<float>(3 * 44100, 0.0f), speech::Verdict::TryAgain},
        {"noise", kCinema, noiseTake(3, 0.3f), speech::Verdict::TryAgain},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " against \"" + c.shown[0] + " ...\"");
        const speech::Judgement judgement = listener.judge(c.take, 44100, c.shown);
        EXPECT_EQ(judgement.verdict, c.verdict) << judgement.heardCount << " of " << judgement.scoredCount;
        EXPECT_EQ(judgement.scoredCount, static_cast<int>(c.shown.size()));
        if (c.verdict == speech::Verdict::WellSaid) {
            EXPECT_GE(judgement.heardCount, judgement.scoredCount - 1) << "its words are marked heard";
        }
    }
}

}  // namespace
}  // namespace say_it
