/*
 * Turns tab-separated word timings into a list ordered by start time, or into nothing at all.
 * Lines are peeled off the text one by one and split into cells, and the first that is neither
 * blank nor a comment must be the header. One faulty row discards the words already read, so a
 * caller never gets part of a list.
 */
#include "practice/word_times.h"
#include "text/real_number.h"

#include <cmath>

namespace practice {

namespace {

std::optional<double> seconds(std::string_view cell) {
    const std::optional<double> value = text::wholeReal(cell);
    // A NaN would slip through the range test below, since both comparisons with it are false.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    if (*value < 0 || *value > kLongestSpeechSeconds) return std::nullopt;
    return value;
}

std::vector<std::string_view> cells(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t from = 0;;) {
        const std::size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) return out;
        from = tab + 1;
    }
}

}  // namespace

std::optional<std::vector<SpokenWord>> readWordTimes(std::string_view text) {
    if (text.size() > kWordFileLimit) return std::nullopt;
    std::vector<SpokenWord> words;
    bool header = false;
    double last = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> row = cells(line);
        if (row.size() != 3) return std::nullopt;
        if (!header) {
            if (row[0] != "word" || row[1] != "start" || row[2] != "end") return std::nullopt;
            header = true;
            continue;
        }
        const auto start = seconds(row[1]);
        const auto end = seconds(row[2]);
        // Equal starts and overlapping words pass; only a start before the previous one is
        // refused.
        if (row[0].empty() || !start || !end || *end < *start || *start < last || words.size() == kMostWords)
            return std::nullopt;
        last = *start;
        words.push_back({std::string(row[0]), *start, *end});
    }
    // A header with no rows gives an empty list, not nullopt.
    if (!header) return std::nullopt;
    return words;
}

}  // namespace practice
