// JSON string escapes and number formatting.
#include "platform/headless/json.h"

#include <cmath>
#include <cstdio>

#include "text/utf8.h"
#include "text/real_number.h"

namespace platform::json {

// A JSON text is UTF-8: bytes that are not are answered as U+FFFD.
std::string quote(std::string_view raw) {
    const std::string text = text::wellFormed(raw);
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    return text::shortestReal(value);
}

}  // namespace platform::json
