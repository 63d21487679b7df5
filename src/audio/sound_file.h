// Reading sound files of any format libsndfile knows (WAV, FLAC, Ogg Vorbis, Opus, MP3) and
// bringing them to the mixing rate with libsoxr. Every file that cannot be played is refused
// with a SoundError naming the file and the fault; a file that is not a plain file (a folder, a
// FIFO, a device) is refused before a byte is read, so it can never block the caller.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "audio/sound_data.h"

namespace audio {

// What a sound file holds, read from its header.
struct SoundFileInfo {
    int channels = 1;
    int rate = kMixRate;
    std::size_t frames = 0;

    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0; }
};

SoundFileInfo probeSoundFile(const std::filesystem::path& path);
// What the header says, once every frame it promises has been decoded (a block at a time, so a
// long file takes little memory): a file cut short or damaged inside is refused as
// readSoundFile refuses it, without bringing it to the mixing rate.
SoundFileInfo checkSoundFile(const std::filesystem::path& path);
// The whole file at kMixRate, keeping its channel count and its duration.
SoundData readSoundFile(const std::filesystem::path& path);
// The same for a file held in memory; `name` names it in errors.
SoundData decodeSoundBytes(std::span<const std::byte> bytes, const std::string& name);

}  // namespace audio
