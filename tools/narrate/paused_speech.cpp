// Splitting at the markers, and joining the parts' speech.
#include "paused_speech.h"

#include <charconv>

#include "fitting.h"

namespace narrate {

namespace {

constexpr std::string_view kOpen = "[pause ";
constexpr double kLongestPause = 30;

bool blankOnly(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::vector<TextPart> splitAtPauses(const std::string& text) {
    std::vector<TextPart> parts;
    std::string spoken;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find(kOpen, at);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find(']', open);
        double seconds = -1;
        if (close != std::string::npos) {
            const char* first = text.data() + open + kOpen.size();
            const char* last = text.data() + close;
            const auto result = std::from_chars(first, last, seconds);
            if (result.ec != std::errc() || result.ptr != last || seconds < 0 || seconds > kLongestPause) seconds = -1;
        }
        if (seconds < 0) {
            // No marker from here on, or one that is no pause: the rest is text.
            const std::size_t end = close == std::string::npos ? text.size() : close + 1;
            spoken += text.substr(at, end - at);
            at = end;
            continue;
        }
        spoken += text.substr(at, open - at);
        parts.push_back({blankOnly(spoken) ? "" : spoken, seconds});
        spoken.clear();
        at = close + 1;
    }
    if (!blankOnly(spoken)) parts.push_back({spoken, 0});
    return parts;
}

Speech speakWithPauses(const std::string& text, const std::function<Speech(const std::string& part)>& speakPart) {
    const std::vector<TextPart> parts = splitAtPauses(text);
    if (parts.size() == 1 && parts.front().pauseSeconds == 0) return speakPart(parts.front().text);
    Speech joined;
    bool rateKnown = false;
    // Silence owed before the next words. The speech begins with its first words and ends
    // with its last, as every segment's does, so a pause before the first or after the last
    // is no part of it: the frames go on in silence there anyway.
    double pending = 0;
    for (const TextPart& part : parts) {
        if (!part.text.empty()) {
            // Each part's own lead-in and tail of silence would lengthen the pauses.
            Speech speech = trimSilence(speakPart(part.text));
            if (!rateKnown) joined.rate = speech.rate;
            rateKnown = true;
            if (!joined.samples.empty()) {
                joined.samples.insert(joined.samples.end(), static_cast<std::size_t>(pending * joined.rate), 0);
                joined.fixedSeconds += pending;
            }
            pending = 0;
            const double offset = joined.seconds();
            for (SpokenWord word : speech.words) {
                word.start += offset;
                word.end += offset;
                joined.words.push_back(word);
            }
            joined.samples.insert(joined.samples.end(), speech.samples.begin(), speech.samples.end());
        }
        pending += part.pauseSeconds;
    }
    return joined;
}

}  // namespace narrate
