// Reading a package text file in one piece; refuses files too large to be course text.
#include "content/text_file.h"

#include "content/package_paths.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace content {

namespace {

constexpr std::uintmax_t kLargestTextFile = 64u << 20;

}  // namespace

std::optional<TextFile> readTextFile(const std::filesystem::path& file, std::string& error) {
    // A pipe would block the read until something writes to it: only plain files are opened.
    if (const std::string problem = plainFileProblem(file); !problem.empty()) {
        error = "the file " + problem;
        return std::nullopt;
    }
    std::error_code sizeError;
    std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError) {
        error = "cannot read the file: " + sizeError.message();
        return std::nullopt;
    }
    if (size > kLargestTextFile) {
        error = "the file is too large (" + std::to_string(size) + " bytes) to be package text";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    return TextFile(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Editors on every system write these files: a byte-order mark may open them, and lines may
// end in LF, CR LF or a lone CR.
TextFile::TextFile(std::string text) : text_(std::move(text)) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t start = std::string_view(text_).substr(0, 3) == kByteOrderMark ? 3 : 0;
    while (start < text_.size()) {
        std::size_t end = text_.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text_.size();
        lines_.push_back(Extent{start, end - start});
        start = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::string_view TextFile::line(std::size_t index) const {
    const Extent& extent = lines_[index];
    return std::string_view(text_).substr(extent.start, extent.length);
}

}  // namespace content
