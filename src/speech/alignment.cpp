#include "speech/alignment.h"

#include <algorithm>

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

}  // namespace speech
