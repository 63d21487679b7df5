// Reading and writing narration indexes.
#include "audio/narration_index.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "audio/sound_error.h"
#include "text/real_number.h"

namespace audio {

namespace {

std::optional<double> number(const std::string& text) {
    const std::optional<double> value = text::wholeReal(text);
    if (!value || !(*value >= 0)) return std::nullopt;
    return value;
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        out.push_back(line.substr(from, tab - from));
    out.push_back(line.substr(from));
    return out;
}

}  // namespace

std::optional<std::size_t> NarrationIndex::segmentAt(double seconds) const {
    const auto after = std::upper_bound(segments.begin(), segments.end(), seconds,
                                        [](double at, const IndexedSegment& segment) { return at < segment.start; });
    if (after == segments.begin()) return std::nullopt;
    const auto at = std::prev(after);
    if (seconds >= at->start + at->seconds) return std::nullopt;
    return static_cast<std::size_t>(at - segments.begin());
}

NarrationIndex readNarrationIndex(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw SoundError(path.string(), "cannot be opened");
    NarrationIndex index;
    std::string line;
    int lineNumber = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const auto fault = [&](const std::string& what) {
            return SoundError(path.string(), "line " + std::to_string(lineNumber) + ": " + what);
        };
        if (!header) {
            if (line != NarrationIndex::kHeader) throw fault("the header is not \"start, seconds, file\"");
            header = true;
            continue;
        }
        const std::vector<std::string> row = cells(line);
        if (row.size() != 3) throw fault("a row has 3 cells, this one " + std::to_string(row.size()));
        const auto start = number(row[0]);
        const auto seconds = number(row[1]);
        if (!start || !seconds) throw fault("start and seconds are numbers of at least 0");
        if (row[2].empty() || std::filesystem::path(row[2]).is_absolute()) throw fault("the file is a relative path");
        if (!index.segments.empty() && *start < index.segments.back().start + index.segments.back().seconds)
            throw fault("the segment begins before the one above it ends");
        index.segments.push_back(IndexedSegment{*start, *seconds, path.parent_path() / row[2]});
    }
    if (!header) throw SoundError(path.string(), "holds no header");
    return index;
}

std::string formatNarrationIndex(const std::vector<IndexedSegment>& segments) {
    std::ostringstream out;
    out << "# Written by narrate: where each segment of this narration sound begins and which file holds it.\n"
        << NarrationIndex::kHeader << '\n';
    for (const IndexedSegment& segment : segments) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%.6f\t%.6f", segment.start, segment.seconds);
        out << numbers << '\t' << segment.file.generic_string() << '\n';
    }
    return out.str();
}

bool isNarrationIndex(const std::filesystem::path& path) { return path.extension() == NarrationIndex::kExtension; }

}  // namespace audio
