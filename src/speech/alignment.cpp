#include "speech/alignment.h"

#include <algorithm>

#include "speech/pronunciation.h"

namespace speech {

double goodness(const Segment& word, const std::vector<Segment>& phones) {
    if (word.frames() <= 0) return kNotAligned;
    double free = 0;
    for (const Segment& phone : phones) {
        const int overlap = std::min(word.last, phone.last) - std::max(word.first, phone.first) + 1;
        if (overlap > 0 && phone.frames() > 0)
            free += static_cast<double>(phone.score) * overlap / phone.frames();
    }
    return (static_cast<double>(word.score) - free) / word.frames();
}

std::vector<double> wordGoodness(const Alignment& alignment, std::size_t count) {
    std::vector<double> scores(count, kNotAligned);
    for (std::size_t i = 0; i < count && i < alignment.words.size(); ++i)
        scores[i] = goodness(alignment.words[i], alignment.phones);
    return scores;
}

namespace {

bool isSpeech(const Segment& phone) {
    return std::find(kModelPhones.begin(), kModelPhones.end(), phone.label) != kModelPhones.end();
}

}  // namespace

double speechShare(const Segment& word, const std::vector<Segment>& phones) {
    if (word.frames() <= 0) return 0;
    int speech = 0;
    for (const Segment& phone : phones) {
        const int overlap = std::min(word.last, phone.last) - std::max(word.first, phone.first) + 1;
        if (isSpeech(phone)) speech += std::max(0, overlap);
    }
    return static_cast<double>(speech) / word.frames();
}

double takeGoodness(const Alignment& alignment) {
    if (alignment.path.empty()) return kNotAligned;
    double aligned = 0;
    for (const Segment& segment : alignment.path) aligned += static_cast<double>(segment.score);
    double free = 0;
    int speech = 0;
    for (const Segment& phone : alignment.phones) {
        free += static_cast<double>(phone.score);
        speech += isSpeech(phone) ? phone.frames() : 0;
    }
    return speech > 0 ? (aligned - free) / speech : kNotAligned;
}

TakeFit takeFit(const Alignment& alignment, std::size_t count) {
    TakeFit fit;
    fit.goodness = wordGoodness(alignment, count);
    fit.inSpeech.assign(count, 0);
    for (std::size_t i = 0; i < count && i < alignment.words.size(); ++i)
        fit.inSpeech[i] = speechShare(alignment.words[i], alignment.phones);
    fit.covered = speechCovered(alignment);
    fit.whole = takeGoodness(alignment);
    return fit;
}

double speechCovered(const Alignment& alignment) {
    int speech = 0;
    int covered = 0;
    for (const Segment& phone : alignment.phones) {
        if (!isSpeech(phone)) continue;
        for (int frame = phone.first; frame <= phone.last; ++frame) {
            ++speech;
            const bool inWord = std::any_of(alignment.words.begin(), alignment.words.end(), [&](const Segment& word) {
                return frame >= word.first && frame <= word.last;
            });
            covered += inWord ? 1 : 0;
        }
    }
    return speech > 0 ? static_cast<double>(covered) / speech : 0;
}

}  // namespace speech
