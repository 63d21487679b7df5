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

double speechCovered(const Alignment& alignment) {
    int speech = 0;
    int covered = 0;
    for (const Segment& phone : alignment.phones) {
        if (std::find(kModelPhones.begin(), kModelPhones.end(), phone.label) == kModelPhones.end()) continue;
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
