// The WAV reader: the formats it takes, the conversion to the mixing rate, and the refusal of
// damaged or unsupported files with the file and the fault named.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "audio/sound_error.h"
#include "audio/wav_reader.h"
#include "scratch_folder.h"
#include "wav_bytes.h"

namespace audio {
namespace {

using testing::ByteWriter;
using testing::floatSamples;
using testing::int16Samples;
using testing::layout;
using testing::wavFile;
using testing::WavLayout;

// Feeds the reader WAV bytes built in memory and compares what comes back: sample values for good
// files, a SoundError with file and fault for bad ones. Good layouts go through wavFile, while
// faults in the order, presence or size of chunks are assembled chunk by chunk. A sweep then cuts
// one valid file at every length and overwrites each of its bytes, asking only that the reader
// ends in a sound or a SoundError. The last test goes through the disk.
std::vector<int> samplesOf(const SoundData& sound) { return {sound.samples.begin(), sound.samples.end()}; }

struct GoodCase {
    const char* name;
    WavLayout file;
    int channels;
    std::vector<int> samples;  // expected at 44,100 Hz, interleaved
};

// Expected values can be worked out by hand. A float is multiplied by 32768, so 0.5 gives 16384,
// and 1.0 gives 32768, which is limited to 32767. At 22,050 Hz the output steps through the input
// by halves: 0, 500, 1000, 1500, 2000, and the position past the end repeats 2000. At 11,025 Hz
// the left channel climbs 0, 100, 200, 300, 400 while the right falls from 400 to 0, and the last
// frame is held to make four.
TEST(WavReader, ReadsEveryTakenFormatAtTheMixingRate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const GoodCase cases[] = {
        {"16-bit mono is kept exactly",
         {1, 1, 44100, 16, -1, 0, int16Samples({0, 1000, -1000, 32767, -32768})},
         1,
         {0, 1000, -1000, 32767, -32768}},
        {"16-bit stereo keeps both channels",
         {1, 2, 44100, 16, -1, 0, int16Samples({100, -100, 200, -200})},
         2,
         {100, -100, 200, -200}},
        {"float is rounded to 16 bits, limited, and not-a-number is silence",
         {3, 1, 44100, 32, -1, 0, floatSamples({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, nan})},
         1,
         {0, 16384, -16384, 32767, -32768, 32767, 0}},
        {"float stereo keeps both channels",
         {3, 2, 44100, 32, -1, 0, floatSamples({0.5f, -0.25f, 0.125f, 1.0f})},
         2,
         {16384, -8192, 4096, 32767}},
        {"22,050 Hz doubles by interpolation, holding the last sample",
         {1, 1, 22050, 16, -1, 0, int16Samples({0, 1000, 2000})},
         1,
         {0, 500, 1000, 1500, 2000, 2000}},
        {"11,025 Hz stereo quadruples per channel",
         {1, 2, 11025, 16, -1, 0, int16Samples({0, 400, 400, 0})},
         2,
         {0, 400, 100, 300, 200, 200, 300, 100, 400, 0, 400, 0, 400, 0, 400, 0}},
        {"extensible header naming PCM", {0xFFFE, 1, 44100, 16, -1, 1, int16Samples({7, -7})}, 1, {7, -7}},
        {"extensible header naming float", {0xFFFE, 1, 44100, 32, -1, 3, floatSamples({0.25f})}, 1, {8192}},
        {"a trailing partial frame is left out",
         {1, 1, 44100, 16, -1, 0, {std::byte{1}, std::byte{0}, std::byte{9}}},
         1,
         {1}},
        {"no samples at all", {1, 2, 44100, 16, -1, 0, {}}, 2, {}},
    };
    for (const GoodCase& c : cases) {
        const SoundData sound = decodeWav(wavFile(c.file), "good.wav");
        // The channel count needs its own check: interleaved samples do not show it, least of all
        // when there are none.
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_EQ(samplesOf(sound), c.samples) << c.name;
    }
}

TEST(WavReader, DownsamplingKeepsDurationAndFollowsTheWaveform) {
    std::vector<int> ramp;
    // The ramp ends at 4799 * 5 = 23995, inside the 16-bit range, so no sample wraps.
    for (int i = 0; i < 4800; ++i) ramp.push_back(i * 5);
    const SoundData sound = decodeWav(wavFile({1, 1, 48000, 16, -1, 0, int16Samples(ramp)}), "ramp.wav");
    // 4800 frames at 48,000 Hz last a tenth of a second, which is 4410 frames at 44,100 Hz.
    ASSERT_EQ(sound.frames(), 4410u);
    for (std::size_t j = 0; j < sound.frames(); ++j) {
        // Output frame j lies at input position j * 48000 / 44100, and the ramp rises 5 per input
        // frame: frame 441 falls on input 480, so 2400 is expected.
        const double expected = 5.0 * static_cast<double>(j) * 48000.0 / 44100.0;
        ASSERT_NEAR(sound.samples[j], expected, 1.0) << "frame " << j;
    }
}

TEST(WavReader, SkipsOtherChunksAndTheirPadding) {
    WavLayout layout{1, 1, 44100, 16, -1, 0, int16Samples({5, 6, 7})};
    ByteWriter chunks;
    // A reader that forgot the pad byte would look for the next chunk one byte early and miss "fmt
    // ".
    chunks.chunk("LIST", std::vector<std::byte>(3, std::byte{'x'}));  // odd size: one pad byte
    chunks.chunk("fmt ", testing::fmtBody(layout));
    chunks.chunk("fact", std::vector<std::byte>(4, std::byte{0}));
    chunks.chunk("data", layout.data);
    EXPECT_EQ(samplesOf(decodeWav(testing::riff(chunks.bytes), "chunks.wav")), (std::vector<int>{5, 6, 7}));
}

struct DamagedCase {
    const char* name;
    std::vector<std::byte> bytes;
    const char* problem;  // part of the message
};

// Writes the chunks in the order given, with nothing added or required, under a RIFF size that is
// correct, so the fault met is the one in the chunks.
std::vector<std::byte> onlyChunks(const std::vector<std::pair<const char*, std::vector<std::byte>>>& chunks) {
    ByteWriter w;
    for (const auto& [id, body] : chunks) w.chunk(id, body);
    return testing::riff(w.bytes);
}

std::vector<DamagedCase> damagedCases() {
    const std::vector<std::byte> samples = int16Samples({1, 2, 3, 4});
    const auto fmt = [](WavLayout layout) { return testing::fmtBody(layout); };
    std::vector<std::byte> notRiff = wavFile({});
    // Bytes 0 to 3 hold "RIFF", 4 to 7 the size and 8 to 11 "WAVE", so this makes "RIFX" and the
    // change at 8 below makes "AAVE".
    notRiff[3] = std::byte{'X'};
    std::vector<std::byte> notWave = wavFile({});
    notWave[8] = std::byte{'A'};
    std::vector<std::byte> truncatedData = wavFile({1, 1, 44100, 16, -1, 0, samples});
    // The header still declares 8 bytes of data, of which 5 remain.
    truncatedData.resize(truncatedData.size() - 3);
    std::vector<std::byte> shortFmt = fmt({});
    // A plain fmt body is 16 bytes; 14 cuts off the bits per sample.
    shortFmt.resize(14);
    std::vector<std::byte> shortExtensible = fmt({0xFFFE, 1, 44100, 16, -1, 1, {}});
    // The subformat starts at byte 24 of the body, so this cut ends just before it.
    shortExtensible.resize(24);
    return {
        {"four bytes", std::vector<std::byte>(4, std::byte{0}), "too short for a WAV file (4 bytes)"},
        {"not RIFF", notRiff, "not a RIFF file"},
        {"RIFF but not WAVE", notWave, "not WAVE"},
        {"header only", testing::riff({}), "no fmt chunk"},
        {"data before fmt", onlyChunks({{"data", samples}, {"fmt ", fmt({})}}),
         "data chunk comes before the fmt chunk"},
        {"fmt without data", onlyChunks({{"fmt ", fmt({})}}), "no data chunk"},
        {"24-bit PCM", onlyChunks({{"fmt ", fmt(layout(1, 1, 44100, 24))}, {"data", samples}}), "24-bit PCM"},
        {"64-bit float", onlyChunks({{"fmt ", fmt(layout(3, 1, 44100, 64))}, {"data", samples}}),
         "64-bit float"},
        {"ADPCM", onlyChunks({{"fmt ", fmt(layout(2, 1, 44100, 4))}, {"data", samples}}),
         "sample format 2 is neither"},
        {"extensible naming ADPCM",
         onlyChunks({{"fmt ", fmt(layout(0xFFFE, 1, 44100, 16, -1, 2))}, {"data", samples}}),
         "sample format 2 is neither"},
        {"extensible cut short", onlyChunks({{"fmt ", shortExtensible}, {"data", samples}}),
         "extensible fmt chunk"},
        {"three channels", onlyChunks({{"fmt ", fmt(layout(1, 3, 44100, 16))}, {"data", samples}}),
         "3 channels"},
        {"no channels", onlyChunks({{"fmt ", fmt(layout(1, 0, 44100, 16))}, {"data", samples}}),
         "0 channels"},
        {"rate zero", onlyChunks({{"fmt ", fmt(layout(1, 1, 0, 16))}, {"data", samples}}),
         "sample rate 0 is out of range"},
        {"rate absurd", onlyChunks({{"fmt ", fmt(layout(1, 1, 4000000000u, 16))}, {"data", samples}}),
         "out of range"},
        {"block align wrong", onlyChunks({{"fmt ", fmt(layout(1, 2, 44100, 16, 2))}, {"data", samples}}),
         "block align 2 does not match 2 channels of 16 bits"},
        {"fmt too short", onlyChunks({{"fmt ", shortFmt}, {"data", samples}}), "fmt chunk is 14 bytes"},
        {"data cut off", truncatedData, "chunk \"data\" declares 8 bytes but only 5 follow"},
    };
}

TEST(WavReader, RefusesDamagedFilesNamingFileAndFault) {
    for (const DamagedCase& c : damagedCases()) {
        try {
            decodeWav(c.bytes, "sounds/bad.wav");
            // Adds a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SoundError& error) {
            EXPECT_EQ(error.file(), "sounds/bad.wav") << c.name;
            // A part of the message is enough here, while the file name above and the joined text
            // below must match exactly.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos)
                << c.name << ": \"" << error.problem() << "\" lacks \"" << c.problem << "\"";
            EXPECT_EQ(std::string(error.what()), "sounds/bad.wav: " + error.problem()) << c.name;
        }
    }
}

// Every cut and every single-byte damage of a real file gives a sound or a SoundError, nothing
// else (run under the sanitizers, nothing is read out of bounds either).
TEST(WavReader, EveryTruncationAndByteDamageEndsCleanly) {
    // Float stereo at 32,000 Hz takes the sweep through float conversion and the change of rate as
    // well as the header.
    WavLayout layout{3, 2, 32000, 32, -1, 0, floatSamples({0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f})};
    ByteWriter chunks;
    chunks.chunk("LIST", std::vector<std::byte>(5, std::byte{'i'}));
    chunks.chunk("fmt ", testing::fmtBody(layout));
    chunks.chunk("data", layout.data);
    const std::vector<std::byte> file = testing::riff(chunks.bytes);

    int decoded = 0;
    // Both outcomes are accepted here; only the count tells them apart, for the check after the
    // cuts.
    const auto attempt = [&](const std::vector<std::byte>& bytes, const std::string& what) {
        try {
            decodeWav(bytes, "cut.wav");
            ++decoded;
        } catch (const SoundError&) {
        } catch (...) {
            ADD_FAILURE() << what << ": an exception other than SoundError";
        }
    };
    for (std::size_t length = 0; length < file.size(); ++length) {
        attempt(std::vector<std::byte>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)),
                "cut at " + std::to_string(length));
    }
    // Checked before the byte damage, because a file with a changed sample or a changed LIST body
    // may still decode. The longest cut lacks one byte, leaving 23 of the 24 declared for the
    // data.
    EXPECT_EQ(decoded, 0) << "a truncated file was taken as whole";
    for (std::size_t at = 0; at < file.size(); ++at) {
        // In the top byte of a size field, 0xFF and 0x80 declare a chunk far larger than the file,
        // and 0x80 sets only the highest bit.
        for (const std::byte value : {std::byte{0x00}, std::byte{0xFF}, std::byte{0x80}}) {
            std::vector<std::byte> damaged = file;
            damaged[at] = value;
            attempt(damaged, "byte " + std::to_string(at));
        }
    }
}

TEST(WavReader, ReadsFromDiskAndNamesAMissingFile) {
    const std::filesystem::path folder = testing::scratchFolder("wav_reader");
    const std::filesystem::path good = folder / "good.wav";
    const std::vector<std::byte> bytes = wavFile({1, 1, 44100, 16, -1, 0, int16Samples({3, -3})});
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // readWav opens it.
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(samplesOf(readWav(good)), (std::vector<int>{3, -3}));

    const std::filesystem::path missing = folder / "missing.wav";
    try {
        readWav(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const SoundError& error) {
        EXPECT_EQ(error.file(), missing.string());
        EXPECT_EQ(error.problem(), "cannot be opened");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace audio
