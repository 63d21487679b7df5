// Reading sound files: the formats a course maker may use, the conversion to the mixing rate,
// and the refusal of damaged files and of things that are not plain files, each with the file
// and the fault named and never a wait.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "audio/sound_error.h"
#include "audio/sound_file.h"
#include "scratch_folder.h"
#include "wav_bytes.h"

namespace audio {
namespace {

using testing::floatSamples;
using testing::int16Samples;
using testing::layout;
using testing::wavFile;
using testing::WavLayout;

std::vector<int> samplesOf(const SoundData& sound) { return {sound.samples.begin(), sound.samples.end()}; }

struct ExactCase {
    const char* name;
    WavLayout file;
    int channels;
    std::vector<int> samples;  // interleaved
};

TEST(SoundFile, KeepsSamplesAtTheMixingRateExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ExactCase cases[] = {
        {"16-bit mono", {1, 1, 44100, 16, -1, 0, int16Samples({0, 1000, -1000, 32767, -32768})}, 1,
         {0, 1000, -1000, 32767, -32768}},
        {"16-bit stereo", {1, 2, 44100, 16, -1, 0, int16Samples({100, -100, 200, -200})}, 2, {100, -100, 200, -200}},
        {"float rounded and limited; not-a-number is silence",
         {3, 1, 44100, 32, -1, 0, floatSamples({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, nan})}, 1,
         {0, 16384, -16384, 32767, -32768, 32767, 0}},
        {"no samples at all", {1, 2, 44100, 16, -1, 0, {}}, 2, {}},
    };
    for (const ExactCase& c : cases) {
        const SoundData sound = decodeSoundBytes(wavFile(c.file), "good.wav");
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_EQ(samplesOf(sound), c.samples) << c.name;
    }
}

std::vector<float> sine(int rate, double hertz, double seconds, double amplitude) {
    std::vector<float> out(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    return out;
}

int upwardCrossings(const SoundData& sound) {
    int crossings = 0;
    for (std::size_t i = 1; i < sound.samples.size(); ++i) crossings += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
    return crossings;
}

double rms(const SoundData& sound, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

struct RateCase {
    int rate;
    double hertz;
};

// Speech is synthesised at 16 kHz; a recording may come at any rate.
TEST(SoundFile, ConvertsEveryRateKeepingDurationPitchAndLevel) {
    for (const RateCase c : {RateCase{16000, 440}, RateCase{22050, 1000}, RateCase{48000, 3000}, RateCase{8000, 300}}) {
        const std::vector<float> tone = sine(c.rate, c.hertz, 1.0, 0.5);
        std::vector<int> ints;
        for (const float value : tone) ints.push_back(static_cast<int>(std::lround(value * 32767)));
        const SoundData sound = decodeSoundBytes(wavFile({1, 1, static_cast<std::uint32_t>(c.rate), 16, -1, 0,
                                                          int16Samples(ints)}), "tone.wav");
        EXPECT_EQ(sound.frames(), static_cast<std::size_t>(kMixRate)) << c.rate;
        EXPECT_NEAR(upwardCrossings(sound), c.hertz, 2) << c.rate << " Hz: the tone's pitch moved";
        // Away from the ends, where the converter's filter starts and stops.
        EXPECT_NEAR(rms(sound, 2000, sound.frames() - 2000), 0.5 / std::sqrt(2.0), 0.01) << c.rate;
    }
}

// The 16 kHz tone's images above 8 kHz are what linear interpolation leaves; they must be gone.
TEST(SoundFile, LeavesNoImagesAboveTheSourcesBand) {
    const std::vector<float> tone = sine(16000, 7000, 0.5, 0.5);
    std::vector<int> ints;
    for (const float value : tone) ints.push_back(static_cast<int>(std::lround(value * 32767)));
    const SoundData sound = decodeSoundBytes(wavFile({1, 1, 16000, 16, -1, 0, int16Samples(ints)}), "tone.wav");
    // The image of 7 kHz at 16 kHz lies at 9 kHz: correlate against it.
    double image = 0, tone7 = 0;
    for (std::size_t i = 2000; i < sound.frames() - 2000; ++i) {
        const double t = static_cast<double>(i) / kMixRate;
        const double value = sound.samples[i] / 32768.0;
        image += value * std::sin(2 * std::numbers::pi * 9000 * t);
        tone7 += value * std::sin(2 * std::numbers::pi * 7000 * t);
    }
    EXPECT_LT(std::abs(image), std::abs(tone7) / 1000) << "an image at 9 kHz is left";
}

struct FormatCase {
    const char* extension;
    int format;
    int rate;
};

TEST(SoundFile, ReadsEveryFormatACourseMakerMayRecordIn) {
    const std::filesystem::path folder = testing::scratchFolder("formats");
    const FormatCase cases[] = {{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050},
                                {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100},
                                {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 16000},
                                {".opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000},
                                {".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100}};
    for (const FormatCase& c : cases) {
        const std::filesystem::path file = folder / (std::string("tone") + c.extension);
        SF_INFO info{};
        info.samplerate = c.rate;
        info.channels = 1;
        info.format = c.format;
        ASSERT_TRUE(sf_format_check(&info)) << c.extension << ": this libsndfile cannot write it";
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr) << c.extension;
        const std::vector<float> tone = sine(c.rate, 500, 1.0, 0.4);
        sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
        sf_close(out);

        const SoundData sound = readSoundFile(file);
        // Lossy coders add a little padding of their own.
        EXPECT_NEAR(static_cast<double>(sound.frames()) / kMixRate, 1.0, 0.08) << c.extension;
        EXPECT_NEAR(upwardCrossings(sound), 500, 10) << c.extension;
        EXPECT_NEAR(rms(sound, 4000, 40000), 0.4 / std::sqrt(2.0), 0.05) << c.extension;
        EXPECT_NEAR(probeSoundFile(file).seconds(), 1.0, 0.08) << c.extension;
    }
    std::filesystem::remove_all(folder);
}

struct DamagedCase {
    const char* name;
    std::vector<std::byte> bytes;
    const char* problem;  // part of the message
};

TEST(SoundFile, RefusesDamagedFilesNamingFileAndFault) {
    const DamagedCase cases[] = {
        {"four bytes", std::vector<std::byte>(4, std::byte{0}), "not a sound file that can be read"},
        {"text", std::vector<std::byte>(200, std::byte{'x'}), "not a sound file that can be read"},
        {"three channels", wavFile(layout(1, 3, 44100, 16)), "3 channels; 1 or 2 are taken"},
    };
    for (const DamagedCase& c : cases) {
        try {
            decodeSoundBytes(c.bytes, "sounds/bad.wav");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SoundError& error) {
            EXPECT_EQ(error.file(), "sounds/bad.wav") << c.name;
            EXPECT_NE(error.problem().find(c.problem), std::string::npos)
                << c.name << ": \"" << error.problem() << "\" lacks \"" << c.problem << "\"";
            EXPECT_EQ(std::string(error.what()), "sounds/bad.wav: " + error.problem()) << c.name;
        }
    }
}

// Every cut and every single-byte damage of a real file gives a sound or a SoundError, nothing
// else (under the sanitizers, nothing is read out of bounds either).
TEST(SoundFile, EveryTruncationAndByteDamageEndsCleanly) {
    const std::vector<std::byte> file =
        wavFile({3, 2, 32000, 32, -1, 0, floatSamples({0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f})});
    const auto attempt = [&](const std::vector<std::byte>& bytes, const std::string& what) {
        try {
            const SoundData sound = decodeSoundBytes(bytes, "cut.wav");
            EXPECT_LE(sound.frames(), 7u) << what << ": more frames than the file holds";
        } catch (const SoundError&) {
        } catch (...) {
            ADD_FAILURE() << what << ": an exception other than SoundError";
        }
    };
    for (std::size_t length = 0; length < file.size(); ++length) {
        attempt(std::vector<std::byte>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)),
                "cut at " + std::to_string(length));
    }
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (const std::byte value : {std::byte{0x00}, std::byte{0xFF}, std::byte{0x80}}) {
            std::vector<std::byte> damaged = file;
            damaged[at] = value;
            attempt(damaged, "byte " + std::to_string(at));
        }
    }
}

struct NotPlainCase {
    const char* name;
    std::filesystem::path path;
    const char* problem;
};

void expectRefused(const NotPlainCase& c) {
    for (const bool probe : {true, false}) {
        try {
            probe ? static_cast<void>(probeSoundFile(c.path)) : static_cast<void>(readSoundFile(c.path));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SoundError& error) {
            EXPECT_EQ(error.file(), c.path.string()) << c.name;
            EXPECT_EQ(error.problem(), c.problem) << c.name;
        }
    }
}

// A folder would fail deep in a decoder.
TEST(SoundFile, RefusesWhatIsMissingOrAFolder) {
    const std::filesystem::path folder = testing::scratchFolder("not_plain");
    std::filesystem::create_directory(folder / "folder.ogg");
    expectRefused({"missing", folder / "missing.ogg", "cannot be opened"});
    expectRefused({"folder", folder / "folder.ogg", "is a folder, not a sound file"});
    std::filesystem::remove_all(folder);
}

// A FIFO with no writer would block a plain open for ever. The web build's files have no FIFOs.
TEST(SoundFile, RefusesAFifoWithoutWaitingOnTheDesktop) {
    const std::filesystem::path folder = testing::scratchFolder("fifo");
    ASSERT_EQ(::mkfifo((folder / "fifo.ogg").c_str(), 0600), 0);
    expectRefused({"FIFO", folder / "fifo.ogg", "is a FIFO, not a sound file"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace audio
