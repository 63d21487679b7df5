#include "speech/listener.h"

#include <algorithm>
#include <cctype>

#include "speech/recogniser_pool.h"
#include "speech/resample.h"
#include "text/plain_letters.h"

namespace speech {

std::string dictionarySpelling(std::string_view word) {
    std::string out;
    // The dictionary spells English words in plain letters: "café" is there as "cafe".
    for (const unsigned char c : text::plainLetters(word))
        if (std::isalnum(c) || c == '\'' || c >= 0x80) out += static_cast<char>(std::tolower(c));
    return out;
}

std::vector<std::string> distractors(const std::vector<std::string>& sentence,
                                     const std::vector<std::string>& courseWords, std::size_t count) {
    std::vector<std::string> others;
    for (const std::string& word : courseWords)
        if (!word.empty() && std::find(sentence.begin(), sentence.end(), word) == sentence.end())
            others.push_back(word);
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    if (others.size() <= count) return others;
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < count; ++i) chosen.push_back(others[i * others.size() / count]);
    return chosen;
}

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

Judgement Listener::judge(std::span<const float> take, double rate, const std::vector<std::string>& sentence,
                          const std::vector<std::string>& courseWords) {
    Recogniser& ears = recogniser();
    std::vector<std::string> scored;
    for (const std::string& word : sentence) {
        const std::string spelt = dictionarySpelling(word);
        scored.push_back(ears.knows(spelt) ? spelt : std::string());
    }
    std::vector<std::string> words;
    for (const std::string& word : scored)
        if (!word.empty()) words.push_back(word);
    std::vector<std::string> known;
    for (const std::string& word : courseWords)
        if (ears.knows(word)) known.push_back(word);
    const std::vector<std::string> others = distractors(words, known, kDistractorCount);
    words.insert(words.end(), others.begin(), others.end());
    return speech::judge(scored, ears.hear(toModelRate(take, rate), words));
}

}  // namespace speech
