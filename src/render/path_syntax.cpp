// Reading SVG-style path data into an outline. Quadratic curves become the cubic curves that
// trace the same shape; relative commands are resolved against the current point.
#include <cctype>
#include <charconv>

#include "render/outline.h"

namespace render {

namespace {

// A cursor over the text that moves forward and does not go back. It holds a view, so the
// characters must outlive the reader.
class PathReader {
public:
    explicit PathReader(std::string_view data) : data_(data) {}

    void skipSeparators() {
        while (pos_ < data_.size() && (std::isspace(static_cast<unsigned char>(data_[pos_])) || data_[pos_] == ','))
            ++pos_;
    }
    bool done() {
        skipSeparators();
        return pos_ == data_.size();
    }
    // Looks at the next character without consuming it. A sign or a point counts as the start of a
    // number, so "10-5" reads as two numbers without a separator; whether the number is well
    // formed is found out in numbers().
    bool atNumber() {
        skipSeparators();
        if (pos_ == data_.size()) return false;
        const char c = data_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Does not check for the end of the text; parsePath calls it after done() has returned false.
    char letter() { return data_[pos_++]; }

    // Reads `count` numbers; false when any is missing or malformed.
    bool numbers(double* out, int count) {
        for (int i = 0; i < count; ++i) {
            if (!atNumber()) return false;
            // std::from_chars takes a minus sign but refuses a leading plus, so the plus is
            // stepped over first.
            if (data_[pos_] == '+') ++pos_;
            const char* first = data_.data() + pos_;
            const char* last = data_.data() + data_.size();
            const auto [end, error] = std::from_chars(first, last, out[i]);
            if (error != std::errc()) return false;
            pos_ += static_cast<std::size_t>(end - first);
        }
        return true;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// How many numbers one use of the command takes, in either case of the letter; -1 marks an unknown
// command, and also the 0 that stands for no command to repeat.
int argumentCount(char command) {
    switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M':
    case 'L': return 2;
    case 'H':
    case 'V': return 1;
    case 'Q': return 4;
    case 'C': return 6;
    case 'Z': return 0;
    default: return -1;
    }
}

}  // namespace

// Stops at the first unknown command or missing number and returns what was read up to there. A
// command's numbers are all read before anything is added, so a broken command leaves no partial
// segment.
Outline parsePath(std::string_view data) {
    Outline out;
    PathReader reader(data);
    double x = 0, y = 0;            // current point
    double startX = 0, startY = 0;  // start of the current subpath
    char repeat = 0;                // the command that bare numbers continue

    while (!reader.done()) {
        // Text that starts with a number finds repeat still 0, which argumentCount rejects.
        char command = repeat;
        if (!reader.atNumber()) command = reader.letter();
        const int count = argumentCount(command);
        if (count < 0) break;
        double a[6] = {};
        if (!reader.numbers(a, count)) break;

        const bool relative = std::islower(static_cast<unsigned char>(command));
        const double baseX = relative ? x : 0, baseY = relative ? y : 0;
        // Shifts whole x, y pairs. H and V take a single number, so the loop skips them and they
        // add their own base below.
        for (int i = 0; i + 1 < count; i += 2) {
            a[i] += baseX;
            a[i + 1] += baseY;
        }
        switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M':
            out.moveTo(a[0], a[1]);
            x = startX = a[0];
            y = startY = a[1];
            break;
        case 'L':
            out.lineTo(a[0], a[1]);
            x = a[0];
            y = a[1];
            break;
        case 'H':
            x = a[0] + baseX;
            out.lineTo(x, y);
            break;
        case 'V':
            y = a[0] + baseY;
            out.lineTo(x, y);
            break;
        case 'Q': {
            // Each cubic control point lies two thirds of the way from an end point to the
            // quadratic's control point. From (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
            const double c1x = x + 2.0 / 3.0 * (a[0] - x), c1y = y + 2.0 / 3.0 * (a[1] - y);
            const double c2x = a[2] + 2.0 / 3.0 * (a[0] - a[2]), c2y = a[3] + 2.0 / 3.0 * (a[1] - a[3]);
            out.curveTo(c1x, c1y, c2x, c2y, a[2], a[3]);
            x = a[2];
            y = a[3];
            break;
        }
        case 'C':
            out.curveTo(a[0], a[1], a[2], a[3], a[4], a[5]);
            x = a[4];
            y = a[5];
            break;
        case 'Z':
            out.close();
            // The current point returns to the start of the subpath, so a relative command after
            // the close is measured from there.
            x = startX;
            y = startY;
            break;
        }
        // Numbers after a move continue as lines; numbers after a close are malformed.
        if (command == 'M') repeat = 'L';
        else if (command == 'm') repeat = 'l';
        else if (command == 'Z' || command == 'z') repeat = 0;
        else repeat = command;
    }
    return out;
}

}  // namespace render
