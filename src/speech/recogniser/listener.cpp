#include "speech/recogniser/listener.h"

#include "speech/recogniser/recogniser_pool.h"
#include "speech/resample.h"

namespace speech {

Listener::~Listener() { keepRecogniser(std::move(recogniser_), files_, words_); }

Recogniser& Listener::recogniser() {
    if (!recogniser_) recogniser_ = takeKeptRecogniser(files_, words_);
    if (!recogniser_) {
        auto made = std::make_unique<Recogniser>(files_);
        // A word the recogniser cannot take stays unknown, so only the sentences that have it
        // are judged without it; the package check names it.
        for (const Pronunciation& word : words_)
            if (pronunciationProblem(word).empty()) made->addWord(word.word, word.phones);
        recogniser_ = std::move(made);
    }
    return *recogniser_;
}

Judgement Listener::judge(std::span<const float> take, double rate, const std::vector<std::string>& sentence) {
    Recogniser& ears = recogniser();
    std::vector<std::string> scored;
    for (const std::string& word : sentence) {
        const std::string spelt = dictionarySpelling(word);
        scored.push_back(ears.knows(spelt) ? spelt : std::string());
    }
    std::vector<std::string> words;
    for (const std::string& word : scored)
        if (!word.empty()) words.push_back(word);
    const Alignment alignment = ears.align(toModelRate(take, rate), words);
    return judgeByGoodness(scored, takeFit(alignment, words.size()));
}

}  // namespace speech
