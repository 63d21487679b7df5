/*
 * Turns a recogniser's alignment and the take's samples into the numbers a verdict is judged from.
 * Word scores are compared with the free phones' scores over the same frames, and loudness is
 * measured from the samples separately. takeFit gathers the measures; it reads levels already
 * stored in the alignment, so frameLevels must have filled them beforehand. Nothing is kept
 * between calls, and missing words, frames or speech give fixed fallback values instead of a
 * division by zero.
 */
#include "speech/alignment.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "speech/pronunciation.h"

namespace speech {

double goodness(const Segment& word, const std::vector<Segment>& phones) {
    if (word.frames() <= 0) return kNotAligned;
    double free = 0;
    for (const Segment& phone : phones) {
        // Both ends are included, hence the + 1: a word on frames 10 to 19 and a phone on 15 to 24
        // share 5 frames, so a phone scoring -200 over its 10 frames adds -100. Segments apart
        // give zero or less and are skipped.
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

// A label outside kModelPhones counts as silence or noise in every measure here.
bool isSpeech(const Segment& phone) {
    return std::find(kModelPhones.begin(), kModelPhones.end(), phone.label) != kModelPhones.end();
}

// The level of digital silence, and how far under the speech a word with no frames lies.
constexpr double kSilentLevel = -100;
constexpr double kNoLevel = 100;

}  // namespace

std::vector<double> frameLevels(std::span<const short> samples) {
    constexpr std::size_t kWindow = 410;
    constexpr std::size_t kStep = 160;
    std::vector<double> levels;
    for (std::size_t first = 0; first < samples.size(); first += kStep) {
        // Windows overlap, and those at the end are cut short, so the mean divides by the samples
        // really summed: 400 samples give windows of 400, 240 and 80.
        const std::size_t end = std::min(samples.size(), first + kWindow);
        double sum = 0;
        for (std::size_t i = first; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        const double mean = sum / static_cast<double>(end - first) / (32768.0 * 32768.0);
        // A mean of zero has no finite logarithm, so it takes the floor directly.
        levels.push_back(mean > 0 ? std::max(kSilentLevel, 10 * std::log10(mean)) : kSilentLevel);
    }
    return levels;
}

double speechLevel(const std::vector<double>& levels) {
    if (levels.empty()) return kSilentLevel;
    // A copy, since nth_element reorders what it is given and levels must stay in frame order.
    std::vector<double> sorted = levels;
    // With 50 frames this is index 5, the sixth loudest; under 10 frames it is 0, the loudest.
    const std::size_t tenth = sorted.size() / 10;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(tenth), sorted.end(),
                     std::greater<>());
    return sorted[tenth];
}

double wordUnderSpeech(const Segment& word, const std::vector<double>& levels) {
    const int first = std::max(0, word.first);
    const int last = std::min(word.last, static_cast<int>(levels.size()) - 1);
    if (last < first) return kNoLevel;
    const double loudest = *std::max_element(levels.begin() + first, levels.begin() + last + 1);
    // A word louder than the speech level counts as 0 under it, not as a negative distance.
    return std::max(0.0, speechLevel(levels) - loudest);
}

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
    // Silences count in both sums but not in the divisor: -5200 aligned against -5000 free over
    // 100 speech frames gives -2.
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
    fit.replaced = count > 0 ? static_cast<double>(alignment.replaced) / static_cast<double>(count) : 0;
    fit.under.assign(count, kNoLevel);
    for (std::size_t i = 0; i < count && i < alignment.words.size(); ++i)
        fit.under[i] = wordUnderSpeech(alignment.words[i], alignment.levels);
    return fit;
}

double speechCovered(const Alignment& alignment) {
    int speech = 0;
    int covered = 0;
    for (const Segment& phone : alignment.phones) {
        if (!isSpeech(phone)) continue;
        for (int frame = phone.first; frame <= phone.last; ++frame) {
            ++speech;
            // Going frame by frame counts a frame once even if two words hold it, so the share
            // cannot pass 1.
            const bool inWord = std::any_of(alignment.words.begin(), alignment.words.end(), [&](const Segment& word) {
                return frame >= word.first && frame <= word.last;
            });
            covered += inWord ? 1 : 0;
        }
    }
    return speech > 0 ? static_cast<double>(covered) / speech : 0;
}

}  // namespace speech
