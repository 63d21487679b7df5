/*
 * Turns the learner's place into lines of text and back. Writing puts a header first, one keyed
 * line per setting and an end line last; reading checks each line against its key, its count of
 * values and their ranges. Reading is all or nothing: the place is filled locally and handed back
 * only when the whole text has passed, so one bad line refuses the file. Both directions share the
 * header, the end line and the test of typed answers, and must change together.
 */
#include "practice/profile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "quiz/names.h"
#include "text/real_number.h"

namespace practice {

namespace {

constexpr std::string_view kHeader = "course-place 1";
// The last line: a file cut short anywhere (a number cut to a shorter one reads as valid) lacks it.
constexpr std::string_view kEnd = "end";
// A colour multiplier far beyond any the swatches use is no colour the course gave.
constexpr double kLargestColorFactor = 1e8;

// Splits at blanks only, a run of them counting as one; a tab stays inside its word. The words are
// views into `line`, and the answer line in readPlace relies on that to work out where its text
// begins.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t from = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > from) out.push_back(line.substr(from, i - from));
    }
    return out;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text and
// a number too large for an int.
std::optional<int> whole(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
    return value;
}

std::optional<double> real(std::string_view text, double least, double most) {
    const std::optional<double> value = text::wholeReal(text);
    // NaN compares false with both bounds, so the range test below would let it through.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    if (*value < least || *value > most) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

}  // namespace

// Both directions use this test. A line break inside an answer would split its line in the file,
// so control characters are refused. The cast keeps bytes from 0x80 up, which a signed char would
// make negative and so less than 0x20.
bool answerFits(std::string_view answer) {
    if (answer.size() > kLongestAnswer) return false;
    return std::none_of(answer.begin(), answer.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string formatPlace(const Place& place) {
    std::ostringstream out;
    // Seventeen significant digits bring a double back to exactly the same value.
    out.precision(17);
    const stage::ColorTransform& c = place.color;
    out << kHeader << '\n'
        << "sentence " << place.sentence << '\n'
        << "delay " << place.delayFrame << '\n'
        << "color " << c.rm << ' ' << c.gm << ' ' << c.bm << ' ' << c.am << ' ' << c.ro << ' ' << c.go << ' ' << c.bo
        << ' ' << c.ao << '\n'
        << "text " << (place.textShown ? "shown" : "hidden") << '\n'
        << "volume " << place.volume << '\n'
        << "practice " << place.repeatPause << ' ' << place.loop << '\n';
    // Written only when set; without the line the reader keeps the default of Place.
    if (place.stopAtLessonEnd) out << "lesson-end stop\n";
    out << "heard";
    for (const bool heard : place.heard) out << ' ' << heard;
    out << '\n';
    for (int i = 0; i < kQuizQuestions; ++i) {
        const std::string& answer = place.answers[static_cast<std::size_t>(i)];
        // An answer that is empty or does not fit is left out, since the reader would refuse the
        // whole file for it.
        if (!answer.empty() && answerFits(answer)) out << "answer " << i + 1 << ' ' << answer << '\n';
    }
    const auto judged = [](behaviour::QuizMark mark) { return mark != behaviour::QuizMark::Unjudged; };
    if (std::any_of(place.quiz.begin(), place.quiz.end(), judged)) {
        out << "quiz";
        for (const behaviour::QuizMark mark : place.quiz) out << ' ' << static_cast<int>(mark);
        out << '\n';
    }
    out << kEnd << '\n';
    return out.str();
}

std::optional<Place> readPlace(std::string_view text, const PlaceLimits& limits) {
    if (text.size() > kProfileLimit) return std::nullopt;
    Place place;
    // Keys already read; an answer is entered with its number, as "answer 3", so that several
    // answers can stand in one file.
    std::set<std::string, std::less<>> seen;
    bool header = false;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Empty lines are skipped before the check for the end, so they may also follow it; a line
        // of blanks alone is refused.
        if (line.empty()) continue;
        if (!header) {
            if (line != kHeader) return std::nullopt;
            header = true;
            continue;
        }
        if (ended) return std::nullopt;  // nothing after the end
        if (line == kEnd) {
            ended = true;
            continue;
        }
        const std::vector<std::string_view> w = words(line);
        if (w.empty()) return std::nullopt;
        if (w[0] == "answer") {
            // "answer N TEXT": the text runs to the end of the line, blanks and all.
            // One blank after the number; the answer keeps any others, as the quiz judges them.
            if (w.size() < 2) return std::nullopt;
            // In "answer 3 cat" the number starts at 7 and is 1 long, so the text starts at 9.
            // "answer 3" is only 8 long, and the size test below refuses it before substr could
            // throw.
            const std::size_t afterNumber = static_cast<std::size_t>(w[1].data() - line.data()) + w[1].size() + 1;
            const auto question = whole(w[1], 1, kQuizQuestions);
            if (!question || !quiz::names::isQuestion(*question) || afterNumber > line.size() ||
                !seen.emplace("answer " + std::string(w[1])).second)
                return std::nullopt;
            const std::string_view answer = line.substr(afterNumber);
            if (answer.empty() || !answerFits(answer)) return std::nullopt;
            place.answers[static_cast<std::size_t>(*question - 1)] = std::string(answer);
            continue;
        }
        if (!seen.emplace(w[0]).second) return std::nullopt;  // each line once
        const std::string_view key = w[0];
        const std::size_t n = w.size() - 1;
        if (key == "sentence" && n == 1) {
            const auto v = whole(w[1], 1, limits.sentences);
            if (!v) return std::nullopt;
            place.sentence = *v;
        } else if (key == "delay" && n == 1) {
            const auto v = whole(w[1], 1, limits.delayFrames);
            if (!v) return std::nullopt;
            place.delayFrame = *v;
        } else if (key == "color" && n == 8) {
            double v[8];
            for (std::size_t i = 0; i < 8; ++i) {
                // Four multipliers come first, then four offsets, in the order formatPlace writes
                // them.
                const auto r = i < 4 ? real(w[i + 1], 0, kLargestColorFactor) : real(w[i + 1], -255, 255);
                if (!r) return std::nullopt;
                v[i] = *r;
            }
            place.color = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        } else if (key == "text" && n == 1 && (w[1] == "shown" || w[1] == "hidden")) {
            place.textShown = w[1] == "shown";
        } else if (key == "volume" && n == 1) {
            const auto v = real(w[1], 0, 1);
            if (!v) return std::nullopt;
            place.volume = *v;
        } else if (key == "practice" && n == 2) {
            const auto a = flag(w[1]), b = flag(w[2]);
            if (!a || !b) return std::nullopt;
            place.repeatPause = *a;
            place.loop = *b;
        } else if (key == "lesson-end" && n == 1 && w[1] == "stop") {
            place.stopAtLessonEnd = true;
        } else if (key == "quiz" && n == kQuizQuestions) {
            for (int i = 0; i < kQuizQuestions; ++i) {
                // The half-way page has no question, so no mark.
                const int most = quiz::names::isQuestion(i + 1) ? static_cast<int>(behaviour::QuizMark::Revealed) : 0;
                const auto v = whole(w[static_cast<std::size_t>(i) + 1], 0, most);
                if (!v) return std::nullopt;
                place.quiz[static_cast<std::size_t>(i)] = static_cast<behaviour::QuizMark>(*v);
            }
        } else if (key == "heard" && n == kLessons) {
            for (int i = 0; i < kLessons; ++i) {
                const auto v = flag(w[static_cast<std::size_t>(i) + 1]);
                if (!v) return std::nullopt;
                place.heard[static_cast<std::size_t>(i)] = *v;
            }
        } else {
            // An unknown key, or a known one with the wrong count of values, refuses the file, so
            // a new kind of line needs its branch here before it is written.
            return std::nullopt;
        }
    }
    // Only the header and the end are required; a setting whose line is absent keeps its default,
    // and the lines between may come in any order.
    if (!header || !ended) return std::nullopt;
    return place;
}

}  // namespace practice
