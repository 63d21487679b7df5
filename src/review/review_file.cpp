/*
 * Turns the review book into lines of text and back. Reading is all or nothing: the first thing
 * out of place refuses the whole text, so no part of a damaged book is taken for the whole. The
 * header must come first, then the items, then the end line. formatReview() and readItem() must
 * agree on the order of the words in an item's line.
 */
#include "review/review_file.h"

#include <charconv>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace review {

namespace {

constexpr std::string_view kHeader = "course-review 1";
// The last line: a file cut short anywhere (a number cut to a shorter one reads as valid) lacks it.
constexpr std::string_view kEnd = "end";
// Times before 2000 or after 2200 are no clock's reading the course was given.
constexpr std::int64_t kEarliest = 946'684'800;
constexpr std::int64_t kLatest = 7'258'118'400;
// After an answer's quality: the answer was a take said with Say it.
constexpr char kTakeMark = 't';

// Several spaces in a row part words as one does, and spaces at either end give no empty word. The
// words are views into `line`.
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

// Both bounds are allowed values. from_chars stops quietly at the first character it cannot use,
// so the test of `end` is what refuses "12x"; an empty word or a number too large for the type
// comes back as an error.
template <class Number>
std::optional<Number> whole(std::string_view text, Number least, Number most) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
    return value;
}

std::optional<Quality> quality(std::string_view text) {
    const auto q = whole<int>(text, 0, 5);
    if (!q) return std::nullopt;
    switch (*q) {
        case 0: return Quality::Blackout;
        case 1: return Quality::Wrong;
        case 3: return Quality::Difficult;
        case 4: return Quality::Hesitant;
        default: return std::nullopt;  // qualities the course never gives
    }
}

std::optional<Item> readItem(const std::vector<std::string_view>& w) {
    // Eight fixed words come first, then up to kKeptAnswers (8) answers, so a line has 8 to 16
    // words. An item without answers is accepted.
    if (w.size() < 8 || w.size() > 8 + kKeptAnswers || w[0] != "item") return std::nullopt;
    Item item;
    if (w[1] == "s") {
        item.kind = Kind::Sentence;
    } else if (w[1] == "q") {
        item.kind = Kind::Question;
    } else {
        return std::nullopt;
    }
    // The highest number depends on the kind, which is why the kind is read first.
    const auto number = whole<int>(w[2], 1, item.kind == Kind::Sentence ? kMostSentence : kMostQuestion);
    const auto repetitions = whole<int>(w[3], 0, 1'000'000);
    const auto interval = whole<int>(w[4], 1, kLongestInterval);
    const auto ease = whole<int>(w[5], kLeastEase, 100'000);
    const auto answered = whole<std::int64_t>(w[6], kEarliest, kLatest);
    if (!number || !repetitions || !interval || !ease || !answered || (w[7] != "0" && w[7] != "1")) return std::nullopt;
    item.number = *number;
    item.schedule = {*repetitions, *interval, *ease};
    item.answered = *answered;
    item.hard = w[7] == "1";
    // Each answer is a time, a colon and a quality, with the mark after it for a take.
    // "946684800:4t" splits at the colon; "4t" ends with the mark, so it is a take, and the 4 left
    // reads as Hesitant.
    for (std::size_t i = 8; i < w.size(); ++i) {
        const std::size_t colon = w[i].find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const auto at = whole<std::int64_t>(w[i].substr(0, colon), kEarliest, kLatest);
        std::string_view given = w[i].substr(colon + 1);
        const By by = given.ends_with(kTakeMark) ? By::Take : By::Tap;
        // The mark has to come off first, as quality() accepts nothing but a number.
        if (by == By::Take) given.remove_suffix(1);
        const auto q = quality(given);
        // Only sentences are said.
        if (!at || !q || (by == By::Take && item.kind != Kind::Sentence)) return std::nullopt;
        item.history.push_back({*at, *q, by});
    }
    return item;
}

}  // namespace

std::string formatReview(const ReviewBook& book) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const Item& item : book.items()) {
        // The stream writes `hard` as 0 or 1, the two words readItem() accepts, and the kind as
        // its enum letter.
        out << "item " << static_cast<char>(item.kind) << ' ' << item.number << ' ' << item.schedule.repetitions << ' '
            << item.schedule.intervalDays << ' ' << item.schedule.ease << ' ' << item.answered << ' ' << item.hard;
        for (const Answer& answer : item.history) {
            out << ' ' << answer.at << ':' << static_cast<int>(answer.quality);
            if (answer.by == By::Take) out << kTakeMark;
        }
        out << '\n';
    }
    out << kEnd << '\n';
    return out.str();
}

std::optional<ReviewBook> readReview(std::string_view text) {
    if (text.size() > kReviewFileLimit) return std::nullopt;
    std::vector<Item> items;
    // Upholds what ReviewBook's constructor asks of its caller: no two items with the same kind
    // and number.
    std::set<std::pair<char, int>> seen;
    bool header = false, ended = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return std::nullopt;  // the last line lacks its end
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (ended) return std::nullopt;  // nothing after the end line
        // Tested before the end line, so a text that starts with "end" is refused as having no
        // header.
        if (!header) {
            if (line != kHeader) return std::nullopt;
            header = true;
        } else if (line == kEnd) {
            ended = true;
        } else {
            auto item = readItem(words(line));
            // The item is tested before its fields are used; emplace then reports false for a kind
            // and number already read, which refuses the text.
            if (!item || !seen.emplace(static_cast<char>(item->kind), item->number).second) return std::nullopt;
            items.push_back(std::move(*item));
        }
    }
    // Empty text arrives here too, as does one cut off cleanly between two lines.
    if (!ended) return std::nullopt;
    return ReviewBook(std::move(items));
}

}  // namespace review
