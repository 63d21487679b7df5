// Opening with care, decoding through libsndfile, converting the rate through libsoxr.
#include "audio/sound_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <soxr.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/sound_error.h"

namespace audio {

namespace {

// Longer than any sound of the course (its longest track is 13 minutes); a header claiming
// more is damage, and would only make the decoder allocate without end.
constexpr double kLongestSeconds = 3600;
constexpr int kHighestRate = 384000;

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string describeType(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. The type is then
// checked on the open descriptor itself, so nothing can swap the file in between.
int openPlainFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw SoundError(path.string(), "cannot be opened");
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string type = describeType(status.st_mode);
        ::close(fd);
        throw SoundError(path.string(), "is " + type + ", not a sound file");
    }
    return fd;
}

SoundFileInfo checkedInfo(const SF_INFO& info, const std::string& name) {
    if (info.channels < 1 || info.channels > 2) {
        throw SoundError(name, "holds " + std::to_string(info.channels) + " channels; 1 or 2 are taken");
    }
    if (info.samplerate < 1 || info.samplerate > kHighestRate) {
        throw SoundError(name, "sample rate " + std::to_string(info.samplerate) + " is out of range");
    }
    if (info.frames < 0 || static_cast<double>(info.frames) / info.samplerate > kLongestSeconds) {
        throw SoundError(name, "declares " + std::to_string(info.frames) + " frames, more than an hour");
    }
    return SoundFileInfo{info.channels, info.samplerate, static_cast<std::size_t>(info.frames)};
}

SndfileHandle openFd(int fd, SF_INFO& info, const std::string& name) {
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file) throw SoundError(name, std::string("not a sound file that can be read: ") + sf_strerror(nullptr));
    return SndfileHandle(file);
}

// Everything the header promised, or a refusal: a file cut short is damage, not a shorter sound.
std::vector<float> readAll(SNDFILE* file, const SoundFileInfo& info, const std::string& name) {
    std::vector<float> samples(info.frames * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, samples.data(), static_cast<sf_count_t>(info.frames));
    if (sf_error(file) != SF_ERR_NO_ERROR) throw SoundError(name, std::string("cannot be decoded: ") + sf_strerror(file));
    if (got != static_cast<sf_count_t>(info.frames)) {
        throw SoundError(name, "declares " + std::to_string(info.frames) + " frames but only " +
                                   std::to_string(got) + " can be read");
    }
    for (float& value : samples) {
        if (!std::isfinite(value)) value = 0;
    }
    return samples;
}

std::int16_t quantize(float value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
}

SoundData toMixRate(const std::vector<float>& samples, const SoundFileInfo& info, const std::string& name) {
    SoundData sound;
    sound.channels = info.channels;
    if (info.frames == 0) return sound;
    if (info.rate == kMixRate) {
        sound.samples.resize(samples.size());
        std::transform(samples.begin(), samples.end(), sound.samples.begin(), quantize);
        return sound;
    }
    // Rounded to the nearest frame so the duration holds.
    const std::size_t outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(info.frames) * kMixRate / info.rate));
    sound.samples.resize(outFrames * static_cast<std::size_t>(info.channels));
    // No dither: the same file always decodes to the same samples, which is what lets a voice
    // that jumps within its segment, or a segment decoded again after its release, fit on exactly.
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
    io.flags |= SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t done = 0;
    const soxr_error_t error =
        soxr_oneshot(info.rate, kMixRate, static_cast<unsigned>(info.channels), samples.data(), info.frames, nullptr,
                     sound.samples.data(), outFrames, &done, &io, &quality, nullptr);
    if (error) throw SoundError(name, std::string("cannot be converted to the mixing rate: ") + error);
    sound.samples.resize(done * static_cast<std::size_t>(info.channels));
    return sound;
}

SoundData decode(SNDFILE* file, const SF_INFO& raw, const std::string& name) {
    const SoundFileInfo info = checkedInfo(raw, name);
    return toMixRate(readAll(file, info, name), info, name);
}

// libsndfile reading from a span of bytes.
struct MemoryFile {
    std::span<const std::byte> bytes;
    sf_count_t at = 0;

    static MemoryFile& of(void* data) { return *static_cast<MemoryFile*>(data); }
    static sf_count_t length(void* data) { return static_cast<sf_count_t>(of(data).bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* data) {
        MemoryFile& file = of(data);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : length(data);
        file.at = std::clamp<sf_count_t>(base + offset, 0, length(data));
        return file.at;
    }
    static sf_count_t read(void* out, sf_count_t count, void* data) {
        MemoryFile& file = of(data);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, length(data) - file.at);
        if (n > 0) std::memcpy(out, file.bytes.data() + file.at, static_cast<std::size_t>(n));
        file.at += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* data) { return of(data).at; }
};

}  // namespace

SoundFileInfo probeSoundFile(const std::filesystem::path& path) {
    SF_INFO raw{};
    const SndfileHandle file = openFd(openPlainFile(path), raw, path.string());
    return checkedInfo(raw, path.string());
}

SoundFileInfo checkSoundFile(const std::filesystem::path& path) {
    SF_INFO raw{};
    const SndfileHandle file = openFd(openPlainFile(path), raw, path.string());
    const SoundFileInfo info = checkedInfo(raw, path.string());
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * static_cast<std::size_t>(info.channels));
    std::size_t decoded = 0;
    for (sf_count_t got; (got = sf_readf_float(file.get(), block.data(), kBlockFrames)) > 0;)
        decoded += static_cast<std::size_t>(got);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        throw SoundError(path.string(), std::string("cannot be decoded: ") + sf_strerror(file.get()));
    if (decoded < info.frames) {
        throw SoundError(path.string(), "declares " + std::to_string(info.frames) + " frames but only " +
                                            std::to_string(decoded) + " can be read");
    }
    return info;
}

SoundData readSoundFile(const std::filesystem::path& path) {
    SF_INFO raw{};
    const SndfileHandle file = openFd(openPlainFile(path), raw, path.string());
    return decode(file.get(), raw, path.string());
}

SoundData decodeSoundBytes(std::span<const std::byte> bytes, const std::string& name) {
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write, &MemoryFile::tell};
    SF_INFO raw{};
    SNDFILE* opened = sf_open_virtual(&io, SFM_READ, &raw, &memory);
    if (!opened) throw SoundError(name, std::string("not a sound file that can be read: ") + sf_strerror(nullptr));
    const SndfileHandle file(opened);
    return decode(file.get(), raw, name);
}

}  // namespace audio
