// Mixing: commands applied at the start of each render, then voices and channels summed chunk by
// chunk, the volume applied last.
#include "audio/mixer.h"

#include <algorithm>

namespace audio {

namespace {

constexpr std::size_t kCommandCapacity = 1024;
constexpr std::size_t kNoticeCapacity = 256;
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr std::size_t kGroup = 8;

template <typename Slot, std::size_t N>
Slot* findActive(std::array<Slot, N>& slots, std::uint32_t id) {
    for (Slot& slot : slots) {
        if (slot.active && slot.id == id) return &slot;
    }
    return nullptr;
}

template <typename Slot, std::size_t N>
Slot* findFree(std::array<Slot, N>& slots) {
    for (Slot& slot : slots) {
        if (!slot.active && !slot.noticePending) return &slot;
    }
    return nullptr;
}

}  // namespace

Mixer::Mixer() : commands_(kCommandCapacity), notices_(kNoticeCapacity) {}

bool Mixer::post(const MixerCommand& command) { return commands_.push(command); }

bool Mixer::takeNotice(MixerNotice& notice) { return notices_.pop(notice); }

void Mixer::render(float* stereoOut, std::size_t frames) {
    MixerCommand command;
    while (commands_.pop(command)) apply(command);
    for (std::size_t done = 0; done < frames;) {
        const std::size_t chunk = std::min(kChunkFrames, frames - done);
        renderChunk(stereoOut + 2 * done, chunk);
        done += chunk;
    }
    clock_.fetch_add(frames, std::memory_order_release);
    publishNotices();
}

void Mixer::apply(const MixerCommand& command) {
    using Kind = MixerCommand::Kind;
    switch (command.kind) {
    case Kind::StartVoice:
        if (Voice* voice = findFree(voices_)) {
            *voice = Voice{command.id, command.sound, command.position, 0, 0, true, false, false};
        }
        break;
    case Kind::StopVoice:
        if (Voice* voice = findActive(voices_, command.id); voice && !voice->stopping) {
            voice->stopping = true;
            voice->fadeOut = kFadeFrames;
        }
        break;
    case Kind::OpenChannel:
        if (Channel* channel = findFree(channels_)) {
            *channel = Channel{command.id, command.frames, 0, true, false, false, false};
        }
        break;
    case Kind::CloseChannel:
        if (Channel* channel = findActive(channels_, command.id)) channel->closed = true;
        break;
    case Kind::StopChannel:
        if (Channel* channel = findActive(channels_, command.id); channel && !channel->stopping) {
            channel->stopping = true;
            channel->fadeOut = kFadeFrames;
        }
        break;
    case Kind::SetVolume:
        volume_ = command.volume;
        break;
    }
}

void Mixer::renderChunk(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.active) mixVoice(voice, out, frames);
    }
    for (Channel& channel : channels_) {
        if (channel.active) mixChannel(channel, out, frames);
    }
    applyVolume(out, 2 * frames);
}

// Frames under a fade go one by one; the rest of the chunk takes the steady path.
void Mixer::mixVoice(Voice& voice, float* out, std::size_t frames) {
    const SoundData& sound = *voice.sound;
    const auto length = static_cast<std::int64_t>(sound.frames());
    std::size_t done = 0;
    while (done < frames && (voice.stopping || voice.fadeIn < kFadeFrames)) {
        float gain = 1;
        if (voice.fadeIn < kFadeFrames) gain = static_cast<float>(++voice.fadeIn) / kFadeFrames;
        if (voice.stopping) {
            if (voice.fadeOut == 0) break;
            gain *= static_cast<float>(--voice.fadeOut) / kFadeFrames;
        }
        const std::int64_t at = voice.position++;
        if (at >= 0 && at < length) {
            const auto index = static_cast<std::size_t>(at) * static_cast<std::size_t>(sound.channels);
            const float left = sound.samples[index] * kSampleScale * gain;
            const float right = sound.channels == 1 ? left : sound.samples[index + 1] * kSampleScale * gain;
            out[2 * done] += left;
            out[2 * done + 1] += right;
        }
        ++done;
    }
    if (voice.stopping) {
        if (voice.fadeOut == 0) {
            voice.active = false;
            voice.noticePending = true;
        }
        return;
    }
    mixSteady(voice, out + 2 * done, frames - done);
}

// The loops below go in groups of eight, a shape the compiler turns into vector instructions.
void Mixer::applyVolume(float* out, std::size_t samples) const {
    const float volume = volume_;
    const auto scale = [volume](float value) { return std::min(1.0f, std::max(-1.0f, value * volume)); };
    std::size_t i = 0;
    for (; i + kGroup <= samples; i += kGroup) {
        for (std::size_t k = 0; k < kGroup; ++k) out[i + k] = scale(out[i + k]);
    }
    for (; i < samples; ++i) out[i] = scale(out[i]);
}

void Mixer::mixSteady(Voice& voice, float* out, std::size_t frames) {
    const SoundData& sound = *voice.sound;
    const auto count = static_cast<std::int64_t>(frames);
    const std::int64_t first = std::clamp<std::int64_t>(-voice.position, 0, count);
    const std::int64_t end =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(sound.frames()) - voice.position, first, count);
    if (end > first) {
        const auto channels = static_cast<std::size_t>(sound.channels);
        const std::size_t samples = static_cast<std::size_t>(end - first) * channels;
        const std::int16_t* source =
            sound.samples.data() + static_cast<std::size_t>(voice.position + first) * channels;
        float* target = out + 2 * first;
        std::size_t i = 0;
        if (channels == 1) {
            for (; i + kGroup <= samples; i += kGroup) {
                std::array<float, kGroup> values;
                for (std::size_t k = 0; k < kGroup; ++k)
                    values[k] = static_cast<float>(source[i + k]) * kSampleScale;
                for (std::size_t k = 0; k < kGroup; ++k) {
                    target[2 * (i + k)] += values[k];
                    target[2 * (i + k) + 1] += values[k];
                }
            }
            for (; i < samples; ++i) {
                const float value = static_cast<float>(source[i]) * kSampleScale;
                target[2 * i] += value;
                target[2 * i + 1] += value;
            }
        } else {
            for (; i + kGroup <= samples; i += kGroup) {
                for (std::size_t k = 0; k < kGroup; ++k)
                    target[i + k] += static_cast<float>(source[i + k]) * kSampleScale;
            }
            for (; i < samples; ++i) target[i] += static_cast<float>(source[i]) * kSampleScale;
        }
    }
    voice.position += count;
}

void Mixer::mixChannel(Channel& channel, float* out, std::size_t frames) {
    const std::size_t wanted = channel.stopping ? std::min<std::size_t>(frames, channel.fadeOut) : frames;
    const std::size_t got = channel.frames->pop(std::span(scratch_.data(), 2 * wanted)) / 2;
    if (channel.stopping) {
        for (std::size_t i = 0; i < got; ++i) {
            const float gain = static_cast<float>(--channel.fadeOut) / kFadeFrames;
            out[2 * i] += scratch_[2 * i] * gain;
            out[2 * i + 1] += scratch_[2 * i + 1] * gain;
        }
        if (got < wanted || channel.fadeOut == 0) {
            channel.active = false;
            channel.noticePending = true;
        }
        return;
    }
    for (std::size_t i = 0; i < 2 * got; ++i) out[i] += scratch_[i];
    if (channel.closed && channel.frames->size() == 0) {
        channel.active = false;
        channel.noticePending = true;
    }
}

void Mixer::publishNotices() {
    for (Voice& voice : voices_) {
        if (!voice.noticePending) continue;
        if (!notices_.push(MixerNotice{MixerNotice::Kind::VoiceReleased, voice.id})) return;
        voice.noticePending = false;
    }
    for (Channel& channel : channels_) {
        if (!channel.noticePending) continue;
        if (!notices_.push(MixerNotice{MixerNotice::Kind::ChannelReleased, channel.id})) return;
        channel.noticePending = false;
    }
}

}  // namespace audio
