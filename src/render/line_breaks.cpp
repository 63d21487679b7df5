// A small part of Unicode's line breaking algorithm: each character falls in one of a few
// classes, and whether a line may start before it depends on the classes on either side (and,
// after spaces, on the class before them).
#include "render/line_breaks.h"

#include <algorithm>

#include "text/utf8.h"

namespace render {

namespace {

enum class Class : unsigned char {
    Letter,       // letters and everything not named below
    Digit,
    Space,
    Glue,         // no-break space, word joiner: never a break on either side
    Close,        // ) ] } and closing punctuation
    Exclamation,  // ! ?
    Infix,        // , . : ;
    Slash,
    Quote,        // quotation marks and apostrophes
    Open,         // ( [ {
    Hyphen,
    After,        // en dash, soft hyphen: a break after
    EmDash,
    Ellipsis,
    Prefix,       // $ £ € and other signs before a number
    Postfix,      // % and signs after one
    Mark,         // combining marks, which belong to the character before them
    ZeroWidth,    // zero-width space: a break after
};

char32_t decode(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(text[at + i])); };
    switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

Class classOf(char32_t c) {
    if (c >= '0' && c <= '9') return Class::Digit;
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F))
        return Class::Mark;
    switch (c) {
    case ' ':
    case '\t': return Class::Space;
    case 0xA0:
    case 0x2060:
    case 0x202F:
    case 0xFEFF: return Class::Glue;
    case ')':
    case ']':
    case '}': return Class::Close;
    case '!':
    case '?': return Class::Exclamation;
    case ',':
    case '.':
    case ':':
    case ';': return Class::Infix;
    case '/': return Class::Slash;
    case '"':
    case '\'':
    case 0xAB:
    case 0xBB:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D: return Class::Quote;
    case '(':
    case '[':
    case '{':
    case 0xA1:
    case 0xBF: return Class::Open;
    case '-': return Class::Hyphen;
    case 0xAD:
    case 0x2010:
    case 0x2013: return Class::After;
    case 0x2014: return Class::EmDash;
    case 0x2026: return Class::Ellipsis;
    case '$':
    case 0xA3:
    case 0x20AC:
    case '+': return Class::Prefix;
    case '%':
    case 0xB0: return Class::Postfix;
    case 0x200B: return Class::ZeroWidth;
    default: return Class::Letter;
    }
}

bool wordLike(Class c) { return c == Class::Letter || c == Class::Digit; }

// Characters before which no line starts, even after spaces.
bool neverFirst(Class c) {
    return c == Class::Close || c == Class::Exclamation || c == Class::Infix || c == Class::Slash ||
           c == Class::Space || c == Class::Glue || c == Class::Mark || c == Class::ZeroWidth;
}

// Whether a line may start at a character of class `next`, after one of class `previous` with
// no space between.
bool breakBetween(Class previous, Class next) {
    if (neverFirst(next) || previous == Class::Glue) return false;
    switch (next) {
    case Class::Quote:
    case Class::Ellipsis:
    case Class::Hyphen:
    case Class::After: return false;
    case Class::Postfix: return !wordLike(previous) && previous != Class::Close;
    case Class::EmDash: return previous != Class::EmDash && previous != Class::Open && previous != Class::Quote;
    default: break;
    }
    switch (previous) {
    case Class::Open:
    case Class::Quote:
    case Class::Prefix: return false;
    case Class::Hyphen:
    case Class::Slash: return next == Class::Letter;
    case Class::Infix: return !wordLike(next);
    case Class::Letter:
    case Class::Digit:
    case Class::Postfix: return !wordLike(next) && next != Class::Open && next != Class::Prefix;
    default: return true;  // after a dash, closing punctuation, a zero-width space
    }
}

}  // namespace

bool isBreakSpace(char c) { return c == ' ' || c == '\t'; }

std::vector<Paragraph> paragraphsOf(std::string_view text) {
    std::vector<Paragraph> out;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t separator = 0;
        if (text[at] == '\n') separator = 1;
        if (text[at] == '\r') separator = at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        if (text.compare(at, 3, "\xE2\x80\xA9") == 0) separator = 3;
        if (separator == 0) {
            ++at;
            continue;
        }
        out.push_back({begin, at});
        at += separator;
        begin = at;
    }
    out.push_back({begin, text.size()});
    return out;
}

std::vector<std::size_t> breakOpportunities(std::string_view text) {
    std::vector<std::size_t> out;
    Class previous = Class::Letter;
    Class beforeSpaces = Class::Letter;  // the class before the spaces that end at `previous`
    bool afterSpace = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(1, text::sequenceLength(text, at));
        const Class next = classOf(decode(text, at, length));
        if (at > 0 && next != Class::Mark) {
            const bool breaks =
                afterSpace ? !neverFirst(next) && beforeSpaces != Class::Open : breakBetween(previous, next);
            if (breaks) out.push_back(at);
        }
        if (next == Class::Space) {
            if (!afterSpace) beforeSpaces = previous;
            afterSpace = true;
        } else if (next != Class::Mark) {
            afterSpace = false;
            previous = next;
        }
        at += length;
    }
    return out;
}

std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(1, text::sequenceLength(text, at));
        if (out.empty() || classOf(decode(text, at, length)) != Class::Mark) out.push_back(at);
        at += length;
    }
    out.push_back(text.size());
    return out;
}

}  // namespace render
