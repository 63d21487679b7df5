// What the course asks of the device: display and lifecycle settings, web links, exit, the
// global volume, the microphone and the sound output fed on demand. The core sees only this;
// `headless/` records every call for tests and the simulator, `sdl/` is the real device.
// Every notice (microphone blocks, output requests, completions, the results of work run
// off the logic thread) reaches the course on the one logic thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/background_work.h"

namespace platform {

enum class Align { TopLeft };
enum class ScaleMode { ExactFit };  // stretched in both directions, proportions not kept

enum class MicPermission { Granted, Denied, Unknown };

// Microphone settings in the units the course gives them: silence level 0..100, gain 0..100
// (50 leaves the signal as it is), rate in kHz (44 means 44,100 samples per second).
struct MicSettings {
    double silenceLevel = 0;
    double gain = 50;
    int rateKhz = 44;
};

// Receives blocks of mono 32-bit float samples while attached.
using MicReceiver = std::function<void(std::span<const float> samples)>;
// Told once when the attached microphone goes away (unplugged, taken by the system, or it
// could not be opened): delivery has ended and the receiver is already detached.
using MicLost = std::function<void()>;

// Appends up to `maxFrames` stereo frames (left, right interleaved) to the request; an answer
// shorter than asked ends the sound once all given has played.
struct SoundRequest {
    std::size_t maxFrames = 8192;
    std::function<void(float left, float right)> write;
};
using SoundFeeder = std::function<void(SoundRequest& request)>;
using SoundCompletion = std::function<void()>;

using ChannelId = std::uint32_t;

// The sound output and the microphone: the half of the device that a sound backend provides.
class SoundPort {
public:
    virtual ~SoundPort() = default;

    // The global volume factor, 0 silence to 1 full, for every sound playing now and later.
    virtual void setVolume(double factor) = 0;

    // Microphone.
    virtual MicPermission micPermission() = 0;
    virtual void requestMicPermission() = 0;
    virtual bool hasMicrophone() = 0;
    virtual void setMicSettings(const MicSettings& settings) = 0;
    virtual void attachMic(MicReceiver receiver, MicLost lost) = 0;
    virtual void detachMic() = 0;

    // The sound output fed on demand: 44,100 stereo float frames per second. Starting gives a
    // channel; `done` is called once after the sound has ended by itself, never after
    // `stopSound`.
    virtual ChannelId startSound(SoundFeeder feeder, SoundCompletion done) = 0;
    virtual void stopSound(ChannelId channel) = 0;
};

class Platform : public SoundPort {
public:
    // Display and lifecycle.
    virtual void keepScreenAwake() = 0;
    virtual void setAlign(Align align) = 0;
    virtual void setScaleMode(ScaleMode mode) = 0;
    virtual void enterInteractiveFullScreen() = 0;
    // A key handler cancelled the key's default action (the back key would leave the app).
    virtual void keyDefaultCancelled(std::string_view key) = 0;
    virtual void openURL(std::string_view url, std::string_view window) = 0;
    virtual void exit(int code) = 0;

    // Runs `job` off the logic thread (it must catch its own errors); what it returns is run
    // later on the logic thread, like any other notice. Jobs run one at a time, in order.
    virtual void runInBackground(BackgroundJob job) = 0;

    // Files the course reads beside its package (the narration's word times): the whole file
    // when it is a plain file of at most `limit` bytes, nullopt when it is missing, unreadable
    // or larger. Both sides read the local file system; a device with another store overrides.
    virtual std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit);

    // The learner's own data folder, where the course keeps the learner's place between runs;
    // empty where there is none (nothing is then kept). The window's is the system's per-user
    // preference folder; the headless side's is the folder it is given.
    virtual std::filesystem::path profileFolder() { return {}; }
    // Whether the device means to keep the learner's data: where it does, an empty
    // profileFolder() is a folder that could not be found or made, and the learner is told.
    virtual bool keepsLearnerData() { return false; }
    // Writes `bytes` to `file` whole or not at all: into a temporary file of its own beside it,
    // flushed to the disk, then renamed over it, so a good file is never lost to a failed write
    // nor to another process writing the same file at once. False on failure.
    virtual bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
    // Removes the temporary files that writes of `file` left beside it when their process was
    // stopped midway (killed, or the power cut): those of processes no longer running.
    virtual void removeLeftWrites(const std::filesystem::path& file);
    // Moves a file that could not be used out of the way (to FILE.damaged, or FILE.damaged.2 to
    // FILE.damaged.5 beside earlier ones), so that it is neither read again nor lost. False
    // when it could not be moved.
    virtual bool setAside(const std::filesystem::path& file);

    // The wall clock, in whole seconds since 1970 (UTC): when a review falls due. Read rarely,
    // never per tick; a headless run gives a fixed time of its own.
    virtual std::int64_t wallClockSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace platform
