// The WAV chunk walk and format checks, and reading a whole file from disk.
#include "audio/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "audio/mix_rate_conversion.h"
#include "audio/sound_error.h"

namespace audio {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
constexpr std::uint32_t kHighestRate = 768000;

std::uint16_t le16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                      std::to_integer<unsigned>(bytes[at + 1]) << 8);
}

std::uint32_t le32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(le16(bytes, at)) | static_cast<std::uint32_t>(le16(bytes, at + 2))
                                                             << 16;
}

bool hasTag(std::span<const std::byte> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// A chunk id as text for messages; bytes that are not printable show as '?'.
std::string chunkName(std::span<const std::byte> bytes, std::size_t at) {
    std::string name;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = std::to_integer<unsigned char>(bytes[at + i]);
        name += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return name;
}

struct Format {
    PcmFormat format;
    int channels;
    int rate;
};

Format readFormat(std::span<const std::byte> body, const std::string& name) {
    if (body.size() < 16) {
        throw SoundError(name,
                         "fmt chunk is " + std::to_string(body.size()) + " bytes, at least 16 expected");
    }
    std::uint16_t tag = le16(body, 0);
    const std::uint16_t channels = le16(body, 2);
    const std::uint32_t rate = le32(body, 4);
    const std::uint16_t blockAlign = le16(body, 12);
    const std::uint16_t bits = le16(body, 14);
    if (tag == kTagExtensible) {
        if (body.size() < 26)
            throw SoundError(name, "extensible fmt chunk is too short to name its sample format");
        tag = le16(body, 24);
    }
    PcmFormat format;
    if (tag == kTagPcm) {
        if (bits != 16) throw SoundError(name, std::to_string(bits) + "-bit PCM; only 16-bit PCM is read");
        format = PcmFormat::Int16;
    } else if (tag == kTagFloat) {
        if (bits != 32)
            throw SoundError(name, std::to_string(bits) + "-bit float; only 32-bit float is read");
        format = PcmFormat::Float32;
    } else {
        throw SoundError(name, "sample format " + std::to_string(tag) + " is neither PCM nor IEEE float");
    }
    if (channels != 1 && channels != 2) {
        throw SoundError(name, std::to_string(channels) + " channels; only mono and stereo are read");
    }
    if (rate == 0 || rate > kHighestRate) {
        throw SoundError(name, "sample rate " + std::to_string(rate) + " is out of range");
    }
    if (blockAlign != channels * bits / 8) {
        throw SoundError(name, "block align " + std::to_string(blockAlign) + " does not match " +
                                   std::to_string(channels) + " channels of " + std::to_string(bits) +
                                   " bits");
    }
    return {format, channels, static_cast<int>(rate)};
}

}  // namespace

PcmView parseWav(std::span<const std::byte> file, const std::string& name) {
    if (file.size() < 12) {
        throw SoundError(name, "too short for a WAV file (" + std::to_string(file.size()) + " bytes)");
    }
    if (!hasTag(file, 0, "RIFF")) throw SoundError(name, "not a RIFF file");
    if (!hasTag(file, 8, "WAVE")) throw SoundError(name, "a RIFF file that is not WAVE");

    std::optional<Format> format;
    std::size_t at = 12;
    while (file.size() - at >= 8) {
        const std::size_t size = le32(file, at + 4);
        const std::size_t body = at + 8;
        const std::size_t present = file.size() - body;
        if (size > present) {
            throw SoundError(name, "chunk \"" + chunkName(file, at) + "\" declares " + std::to_string(size) +
                                       " bytes but only " + std::to_string(present) + " follow");
        }
        if (hasTag(file, at, "fmt ")) {
            format = readFormat(file.subspan(body, size), name);
        } else if (hasTag(file, at, "data")) {
            if (!format) throw SoundError(name, "data chunk comes before the fmt chunk");
            PcmView view{format->format, format->channels, format->rate, {}};
            view.data = file.subspan(body, size - size % view.bytesPerFrame());
            return view;
        }
        at = body + size + (size & 1);
        if (at > file.size()) break;
    }
    throw SoundError(name, format ? "no data chunk" : "no fmt chunk");
}

SoundData decodeWav(std::span<const std::byte> file, const std::string& name) {
    return toMixRate(parseWav(file, name));
}

SoundData readWav(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundError(name, "cannot be opened");
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || !in) throw SoundError(name, "cannot be read");
    std::vector<std::byte> bytes(static_cast<std::size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) throw SoundError(name, "cannot be read");
    return decodeWav(bytes, name);
}

}  // namespace audio
