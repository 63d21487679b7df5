// Reading path data: its command letters and numbers, the current point that resolves relative
// commands, and the first fault, named by the character where it stands.
#include "content/path_data.h"
#include "text/real_number.h"

#include <optional>

namespace content {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The numbers one group of a command takes, or -1 when the character is no command letter.
int groupSize(char c) {
    switch (upper(c)) {
        case 'M':
        case 'L':
            return 2;
        case 'H':
        case 'V':
            return 1;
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

bool isCommand(char c) { return groupSize(c) >= 0; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool startsNumber(char c) { return isDigit(c) || isSign(c) || c == '.'; }
bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The length of the number `text` begins with: a sign, digits with a point, an exponent; 0
// when it begins with none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && isSign(text[i])) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && isSign(text[i])) ++i;
        if (digits() == 0) return 0;
    }
    return i;
}

class PathReader {
public:
    explicit PathReader(std::string_view data) : data_(data) {}

    PathData run() {
        if (!skipSeparators()) {
            result_.error = "path data is empty";
        } else if (upper(data_[pos_]) != 'M') {
            fail(pos_, "the path must begin with M or m, not " + token(pos_));
        }
        while (result_.error.empty() && skipSeparators()) {
            const std::size_t at = pos_;
            const char c = data_[pos_];
            if (isCommand(c)) {
                ++pos_;
                command(c, at);
            } else if (isLetter(c)) {
                fail(at, token(at) + " is not a path command: M L H V C Q Z, in lower case for relative");
            } else {
                fail(at, token(at) + " is not a number or a path command");
            }
        }
        return std::move(result_);
    }

private:
    // Reads the groups of numbers after the letter written at `at`; a move's later groups are
    // lines.
    void command(char letter, std::size_t at) {
        const int size = groupSize(letter);
        if (size == 0) {
            close();
            if (skipSeparators() && startsNumber(data_[pos_])) fail(pos_, std::string(1, letter) + " takes no numbers");
            return;
        }
        char op = letter;
        std::size_t groupAt = at;
        while (group(letter, op, size, groupAt)) {
            if (op == 'M') op = 'L';
            if (op == 'm') op = 'l';
            if (!skipSeparators() || !startsNumber(data_[pos_])) return;
            groupAt = pos_;
        }
    }

    // One group of numbers for `op`; `letter` is the command as written, `at` where the group
    // starts. False after a fault.
    bool group(char letter, char op, int size, std::size_t at) {
        std::array<double, 6> a{};
        for (int i = 0; i < size; ++i) {
            if (!skipSeparators() || isCommand(data_[pos_])) {
                return fail(at, std::string(1, letter) + " needs " + std::to_string(size) + " numbers, found " +
                                    (i == 0 ? "none" : std::to_string(i)));
            }
            std::optional<double> number = readNumber();
            if (!number) return false;
            a[std::size_t(i)] = *number;
        }
        apply(op, a);
        return true;
    }

    std::optional<double> readNumber() {
        const std::size_t length = numberLength(data_.substr(pos_));
        if (length == 0) {
            fail(pos_, token(pos_) + " is not a number");
            return std::nullopt;
        }
        // The number's own reader takes no leading +.
        const std::size_t plus = data_[pos_] == '+' ? 1 : 0;
        const std::optional<double> value = text::wholeReal(data_.substr(pos_ + plus, length - plus));
        if (!value) {
            fail(pos_, "\"" + std::string(data_.substr(pos_, length)) + "\" is out of range");
            return std::nullopt;
        }
        pos_ += length;
        return value;
    }

    void apply(char op, const std::array<double, 6>& a) {
        const bool relative = op >= 'a';
        const double dx = relative ? x_ : 0, dy = relative ? y_ : 0;
        switch (upper(op)) {
            case 'M':
                x_ = startX_ = a[0] + dx;
                y_ = startY_ = a[1] + dy;
                emit(PathSegment::Op::Move, {x_, y_});
                break;
            case 'L':
                lineTo(a[0] + dx, a[1] + dy);
                break;
            case 'H':
                lineTo(a[0] + dx, y_);
                break;
            case 'V':
                lineTo(x_, a[0] + dy);
                break;
            case 'C':
                curveTo(a[0] + dx, a[1] + dy, a[2] + dx, a[3] + dy, a[4] + dx, a[5] + dy);
                break;
            case 'Q': {
                // The cubic whose control points lie two thirds of the way from each end to the
                // quadratic's one control point traces the same curve.
                const double qx = a[0] + dx, qy = a[1] + dy, endX = a[2] + dx, endY = a[3] + dy;
                curveTo(x_ + 2.0 / 3.0 * (qx - x_), y_ + 2.0 / 3.0 * (qy - y_), endX + 2.0 / 3.0 * (qx - endX),
                        endY + 2.0 / 3.0 * (qy - endY), endX, endY);
                break;
            }
        }
    }

    void lineTo(double x, double y) {
        x_ = x;
        y_ = y;
        emit(PathSegment::Op::Line, {x, y});
    }

    void curveTo(double x1, double y1, double x2, double y2, double x, double y) {
        x_ = x;
        y_ = y;
        emit(PathSegment::Op::Cubic, {x1, y1, x2, y2, x, y});
    }

    void close() {
        x_ = startX_;
        y_ = startY_;
        emit(PathSegment::Op::Close, {});
    }

    void emit(PathSegment::Op op, std::array<double, 6> p) { result_.segments.push_back(PathSegment{op, p}); }

    // Characters count from 1; all that comes before a fault is ASCII, so bytes and characters
    // agree. Always false, for the reads that stop at a fault.
    bool fail(std::size_t at, const std::string& message) {
        result_.error = "path data at character " + std::to_string(at + 1) + ": " + message;
        return false;
    }

    // The word at `at`, up to a separator or a command letter, quoted for a message.
    std::string token(std::size_t at) const {
        std::size_t end = at + 1;
        while (end < data_.size() && !isSeparator(data_[end]) && !isCommand(data_[end])) ++end;
        return "\"" + std::string(data_.substr(at, end - at)) + "\"";
    }

    // Moves past separators; false at the end of the data.
    bool skipSeparators() {
        while (pos_ < data_.size() && isSeparator(data_[pos_])) ++pos_;
        return pos_ < data_.size();
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    double x_ = 0, y_ = 0;            // the current point
    double startX_ = 0, startY_ = 0;  // where the current subpath began
    PathData result_;
};

}  // namespace

PathData parsePathData(std::string_view data) { return PathReader(data).run(); }

}  // namespace content
