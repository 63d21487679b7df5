// A package text file read whole and cut into lines, with the line numbers messages need.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class TextFile {
public:
    explicit TextFile(std::string text);
    std::size_t lineCount() const { return lines_.size(); }
    // Line `index` from 0, without its line break.
    std::string_view line(std::size_t index) const;

private:
    struct Extent {
        std::size_t start, length;
    };
    std::string text_;
    std::vector<Extent> lines_;  // offsets, not views: they survive moving the text
};

// The file's lines, without a byte-order mark at its start and without their line breaks (LF,
// CR LF or CR), or nullopt with `error` set.
std::optional<TextFile> readTextFile(const std::filesystem::path& file, std::string& error);

}  // namespace content
