// Reading path data into commands, refusing letters, counts and numbers it cannot draw.
#include "content/path_data.h"

#include "content/value_syntax.h"

namespace content {

namespace {

int argumentCount(char op) {
    switch (op) {
        case 'M':
        case 'L':
            return 2;
        case 'Q':
            return 4;
        case 'C':
            return 6;
        case 'Z':
            return 0;
        default:
            return -1;
    }
}

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class PathReader {
public:
    explicit PathReader(std::string_view data) : data_(data) {}

    PathOrError run() {
        PathOrError result;
        while (result.error.empty() && skipSeparators()) {
            char c = data_[pos_];
            if (isLetter(c)) {
                ++pos_;
                result.error = command(c, result.commands);
            } else {
                result.error = "path data needs a command letter before \"" + std::string(nextToken()) + "\"";
            }
        }
        if (result.error.empty() && result.commands.empty()) result.error = "path data is empty";
        if (!result.error.empty()) result.commands.clear();
        return result;
    }

private:
    std::string command(char op, std::vector<PathCommand>& out) {
        int count = argumentCount(op);
        if (count < 0) return std::string("path command ") + op + " is not one of M L C Q Z";
        if (out.empty() && op != 'M') return "path data must begin with M";
        if (count == 0) {
            out.push_back(PathCommand{op, {}});
            return {};
        }
        int groups = 0;
        while (skipSeparators() && !isLetter(data_[pos_])) {
            PathCommand next{groups > 0 && op == 'M' ? 'L' : op, {}};
            for (int i = 0; i < count; ++i) {
                if (i > 0 && (!skipSeparators() || isLetter(data_[pos_]))) {
                    return std::string("path command ") + op + " needs its numbers in groups of " +
                           std::to_string(count);
                }
                std::string_view token = nextToken();
                auto number = parseNumber(token);
                if (!number) return "\"" + std::string(token) + "\" in path data is not a number";
                next.args[std::size_t(i)] = *number;
            }
            out.push_back(next);
            ++groups;
        }
        if (groups == 0) return std::string("path command ") + op + " has no numbers";
        return {};
    }

    // Moves past separators; false at the end of the data.
    bool skipSeparators() {
        while (pos_ < data_.size() && isSeparator(data_[pos_])) ++pos_;
        return pos_ < data_.size();
    }

    std::string_view nextToken() {
        std::size_t start = pos_;
        while (pos_ < data_.size() && !isSeparator(data_[pos_]) && !isLetter(data_[pos_])) ++pos_;
        if (pos_ == start) ++pos_;
        return data_.substr(start, pos_ - start);
    }

    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace

PathOrError parsePathData(std::string_view data) { return PathReader(data).run(); }

}  // namespace content
