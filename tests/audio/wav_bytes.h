// Builds WAV files byte by byte for the tests, with every header field open to damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio::testing {

// Turns a description of a WAV file into its bytes, low byte first on any host. The fields of a
// WavLayout become a fmt chunk, its data becomes the data chunk, and a RIFF header goes around
// both. No field is checked against another, so a test can state a header that contradicts itself,
// or write chunks one by one and wrap them in any order.
struct WavLayout {
    std::uint16_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    int blockAlign = -1;          // -1: channels * bits / 8
    std::uint16_t subformat = 0;  // extensible only
    std::vector<std::byte> data;  // the data chunk's body
};

inline WavLayout layout(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                        int blockAlign = -1, std::uint16_t subformat = 0) {
    return WavLayout{tag, channels, rate, bits, blockAlign, subformat, {}};
}

class ByteWriter {
public:
    void tag(const char* four) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::byte>(four[i]));
    }
    // Keeps the low 16 bits and drops the rest: 0x12345 is written as 45 23.
    void u16(std::uint32_t value) {
        bytes.push_back(static_cast<std::byte>(value & 0xFF));
        bytes.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void chunk(const char* id, const std::vector<std::byte>& body) {
        tag(id);
        // The size leaves out the pad byte: a 3-byte body declares 3 but takes 4 after the 8-byte
        // chunk header.
        u32(static_cast<std::uint32_t>(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        if (body.size() % 2) bytes.push_back(std::byte{0});
    }
    std::vector<std::byte> bytes;
};

inline std::vector<std::byte> fmtBody(const WavLayout& layout) {
    ByteWriter w;
    w.u16(layout.tag);
    w.u16(layout.channels);
    w.u32(layout.rate);
    // Stereo at 16 bits gives 2 * 16 / 8 = 4; a given value, even 0, is written as it stands.
    const std::uint32_t align = layout.blockAlign >= 0 ? static_cast<std::uint32_t>(layout.blockAlign)
                                                       : layout.channels * layout.bits / 8u;
    // The byte rate follows the block align, a wrong one included, and wraps at 32 bits for huge
    // rates.
    w.u32(layout.rate * align);
    w.u16(align);
    w.u16(layout.bits);
    if (layout.tag == 0xFFFE) {
        // The extension's size: 2 + 4 + 2 + 14 = 22 bytes follow, for a body of 40.
        w.u16(22);
        w.u16(layout.bits);
        w.u32(0);
        w.u16(layout.subformat);
        for (int i = 0; i < 14; ++i) w.bytes.push_back(std::byte{0});
    }
    return w.bytes;
}

// RIFF header plus the given chunks, with a RIFF size that matches.
inline std::vector<std::byte> riff(const std::vector<std::byte>& chunks) {
    ByteWriter w;
    w.tag("RIFF");
    // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size
    // itself.
    w.u32(static_cast<std::uint32_t>(chunks.size() + 4));
    w.tag("WAVE");
    w.bytes.insert(w.bytes.end(), chunks.begin(), chunks.end());
    return w.bytes;
}

inline std::vector<std::byte> wavFile(const WavLayout& layout) {
    ByteWriter chunks;
    chunks.chunk("fmt ", fmtBody(layout));
    chunks.chunk("data", layout.data);
    return riff(chunks.bytes);
}

inline std::vector<std::byte> int16Samples(const std::vector<int>& samples) {
    ByteWriter w;
    for (const int s : samples) w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    return w.bytes;
}

inline std::vector<std::byte> floatSamples(const std::vector<float>& samples) {
    ByteWriter w;
    for (const float s : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &s, 4);
        w.u32(bits);
    }
    return w.bytes;
}

}  // namespace audio::testing
