/*
 * Reads a double from text and writes one as short text, through two pairs of functions. The FromC
 * pair is compiled on every build; the preprocessor test further down decides whether wholeReal()
 * and shortestReal() use the standard library or call that pair. Reading checks the spelling
 * before converting, since strtod alone would also take leading blanks, a '+', hex or trailing
 * text. Writing finds the digits once, lays them out in both forms and keeps the shorter. The C
 * path needs a numeric locale whose decimal point is '.'.
 */
#include "text/real_number.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace text {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    // Setting bit 0x20 makes an ASCII capital small, so `word` must be given in small letters.
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != word[i]) return false;
    return true;
}

// Whether `text` is one decimal number as std::from_chars's general format reads it:
// -?(digits[.digits?]|.digits)([eE][+-]?digits)?, or -?(inf|infinity|nan).
bool spellsOneNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::string_view rest = text.substr(at);
    // The longer word goes first: "infinity" also starts with "inf" and would fail that test's
    // length of 3.
    if (startsWithNoCase(rest, "infinity")) return rest.size() == 8;
    if (startsWithNoCase(rest, "inf") || startsWithNoCase(rest, "nan")) return rest.size() == 3;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass and "." fails.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> wholeRealFromC(std::string_view text) {
    if (!spellsOneNumber(text)) return std::nullopt;
    const std::string terminated(text);
    errno = 0;
    const double value = std::strtod(terminated.c_str(), nullptr);
    // strtod may also report ERANGE for a subnormal result, which is kept; only overflow to
    // infinity and underflow to zero are refused. Success leaves errno alone, hence the reset
    // before the call.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

std::string shortestRealFromC(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back to the value, from "%.*e".
    char scientific[40];
    // Precision counts the digits after the first, so 16 gives 17 significant digits, enough for
    // any double to read back.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    // Split "-d.ddde+XX" into its sign, digits and exponent.
    const std::string_view all(scientific);
    const bool negative = all.front() == '-';
    const std::size_t e = all.find('e');
    std::string digits;
    for (char c : all.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    const int exponent = std::atoi(scientific + e + 1);
    const std::string sign = negative ? "-" : "";

    std::string fixed = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        // 0.00123 has the digits 123 and the exponent -3, so two zeros go between the point and
        // the digits.
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number is written in full, every digit exact, as "%.0f" writes it.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    std::string shortScientific = sign + digits.substr(0, 1);
    if (count > 1) shortScientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    shortScientific += exponentText;
    // 100000 becomes 1e+05, one character shorter; 0.001 ties with 1e-03 and stays fixed.
    return fixed.size() <= shortScientific.size() ? fixed : shortScientific;
}


#if defined(__cpp_lib_to_chars)

std::optional<double> wholeReal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so success alone does not mean the
    // whole text was read.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string shortestReal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

#else

std::optional<double> wholeReal(std::string_view text) { return wholeRealFromC(text); }

std::string shortestReal(double value) { return shortestRealFromC(value); }

#endif

}  // namespace text
