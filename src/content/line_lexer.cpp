// The word rules of scene files and package.course: blanks separate words, double quotes keep
// blanks (with \" and \\ as the only escapes), `#` at the start of a word opens a comment
// unless the word is a colour, and key=value makes an attribute.
#include "content/line_lexer.h"

namespace content {

namespace {

// Splits one line into words, marking which were quoted and which carry a key. The lexer moves a
// single position forward through the line; blanks are skipped, then a quoted or plain reader
// takes one word and leaves the position after it. The first error ends the line. Carriage return
// counts as a blank, so a line ending in one gains no extra word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isKeyStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isKeyChar(char c) { return isKeyStart(c) || (c >= '0' && c <= '9') || c == '-'; }

// Digits and hyphens may follow the first character but not lead: `line-2` is a key, `2x` is not.
bool isKey(std::string_view text) {
    if (text.empty() || !isKeyStart(text.front())) return false;
    for (char c : text) {
        if (!isKeyChar(c)) return false;
    }
    return true;
}

// `#rrggbb` or `#rrggbbaa` standing alone as a word.
bool startsColourWord(std::string_view rest) {
    std::size_t digits = 0;
    while (1 + digits < rest.size() && isHexDigit(rest[1 + digits])) ++digits;
    // The size test comes first so that the index stays inside the line. `#ff8800` has six digits
    // and ends there, so it is a colour; `#ff88001` has seven and `#face` four, so both open
    // comments.
    bool endsWord = 1 + digits == rest.size() || isBlank(rest[1 + digits]);
    return endsWord && (digits == 6 || digits == 8);
}

// Works on a view, so the line must outlive the lexer; the words it returns own their text.
class Lexer {
public:
    explicit Lexer(std::string_view line) : line_(line) {}

    LexedLine run() {
        LexedLine result;
        while (result.error.empty()) {
            while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
            if (pos_ == line_.size()) break;
            // Tested only where a word starts, so the `#` in `a#b` is ordinary text.
            if (line_[pos_] == '#' && !startsColourWord(line_.substr(pos_))) break;
            Word word;
            if (line_[pos_] == '"') {
                word.quoted = true;
                result.error = quoted(word.text);
            } else {
                result.error = plain(word);
            }
            // The word is added even when it failed; describeLexError counts on that.
            result.words.push_back(std::move(word));
        }
        return result;
    }

private:
    // A quoted string from the opening quote at pos_ through its closing quote.
    std::string quoted(std::string& text) {
        std::size_t opening = pos_++;
        while (pos_ < line_.size()) {
            char c = line_[pos_++];
            if (c == '"') {
                if (pos_ < line_.size() && !isBlank(line_[pos_])) {
                    return "text right after a closing quote (column " + std::to_string(pos_ + 1) + ")";
                }
                return {};
            }
            if (c == '\\') {
                // A backslash at the very end has nothing to escape, so the string is reported as
                // unterminated.
                if (pos_ == line_.size()) break;
                char escaped = line_[pos_++];
                if (escaped != '"' && escaped != '\\') {
                    return std::string("unknown escape \\") + escaped + " in a quoted string";
                }
                c = escaped;
            }
            text += c;
        }
        return "unterminated quoted string (opened at column " + std::to_string(opening + 1) + ")";
    }

    std::string plain(Word& word) {
        std::size_t start = pos_;
        while (pos_ < line_.size() && !isBlank(line_[pos_])) {
            char c = line_[pos_];
            // Only the first `=` can make a key: `a=b=c` gives key `a` and text `b=c`. When what
            // precedes it is no key, as in `2=3`, the whole word stays plain text.
            if (c == '=' && word.key.empty() && isKey(line_.substr(start, pos_ - start))) {
                word.key = std::string(line_.substr(start, pos_ - start));
                ++pos_;
                if (pos_ < line_.size() && line_[pos_] == '"') {
                    word.quoted = true;
                    return quoted(word.text);
                }
                start = pos_;
                continue;
            }
            if (c == '"') return "a quote inside a word (column " + std::to_string(pos_ + 1) + ")";
            ++pos_;
        }
        // With a key, `start` has moved past the `=`, so `limit=` gives an empty text.
        word.text = std::string(line_.substr(start, pos_ - start));
        return {};
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace

LexedLine lexLine(std::string_view line) { return Lexer(line).run(); }

std::string describeLexError(const LexedLine& line) {
    // The last word is the one that failed, so a keyword was fully read only if there are at least
    // two. `box "1` is reported with `box` in front, while a lone `"box` gives just the error.
    bool keywordRead = line.words.size() > 1 && !line.words.front().quoted && !line.words.front().isAttribute();
    if (!keywordRead) return line.error;
    return "`" + line.words.front().text + "`: " + line.error;
}

}  // namespace content
