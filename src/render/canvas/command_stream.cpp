// The byte form of a stream. Both the desktop and WebAssembly are little-endian, so numbers
// are copied as they lie in memory.
#include "render/canvas/command_stream.h"

#include <cstring>

namespace render::canvas {

namespace {

constexpr char kTag[] = "CVS1";

void put32(std::string& out, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool take(void* into, std::size_t count) {
        if (bytes_.size() - at_ < count) return false;
        std::memcpy(into, bytes_.data() + at_, count);
        at_ += count;
        return true;
    }
    bool take32(std::uint32_t& value) { return take(&value, 4); }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

double CommandStream::string(const std::string& text) {
    const auto [found, added] = indices_.try_emplace(text, strings.size());
    if (added) strings.push_back(text);
    return double(found->second);
}

void CommandStream::clear() {
    numbers.clear();
    strings.clear();
    indices_.clear();
}

std::string encode(const CommandStream& stream) {
    std::string out(kTag, 4);
    put32(out, std::uint32_t(stream.strings.size()));
    for (const std::string& text : stream.strings) {
        put32(out, std::uint32_t(text.size()));
        out += text;
    }
    put32(out, std::uint32_t(stream.numbers.size()));
    const std::size_t at = out.size();
    out.resize(at + stream.numbers.size() * sizeof(double));
    if (!stream.numbers.empty())
        std::memcpy(out.data() + at, stream.numbers.data(), stream.numbers.size() * sizeof(double));
    return out;
}

std::optional<CommandStream> decode(const std::string& bytes) {
    Reader in(bytes);
    char tag[4];
    std::uint32_t count = 0;
    if (!in.take(tag, 4) || std::memcmp(tag, kTag, 4) != 0 || !in.take32(count)) return std::nullopt;
    CommandStream stream;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!in.take32(length) || in.left() < length) return std::nullopt;
        std::string text(length, '\0');
        in.take(text.data(), length);
        stream.string(text);
    }
    if (stream.strings.size() != count) return std::nullopt;  // a string given twice
    if (!in.take32(count) || in.left() != std::size_t(count) * sizeof(double)) return std::nullopt;
    stream.numbers.resize(count);
    if (count) in.take(stream.numbers.data(), std::size_t(count) * sizeof(double));
    return stream;
}

}  // namespace render::canvas
