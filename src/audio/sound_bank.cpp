// Lazy decoding and budgeted release of the package's sounds.
#include "audio/sound_bank.h"

#include <utility>

#include "audio/sound_error.h"
#include "audio/wav_reader.h"

namespace audio {

SoundBank::SoundBank(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

void SoundBank::add(std::string name, std::filesystem::path file) {
    put(std::move(name), Entry{std::move(file), nullptr, 0, false});
}

void SoundBank::add(std::string name, SoundData sound) {
    put(std::move(name), Entry{{}, std::make_shared<const SoundData>(std::move(sound)), 0, false});
}

void SoundBank::put(std::string name, Entry entry) {
    if (entry.sound) residentBytes_ += entry.sound->bytes();
    const auto [at, added] = entries_.try_emplace(std::move(name));
    if (!added && at->second.sound) residentBytes_ -= at->second.sound->bytes();
    at->second = std::move(entry);
}

std::shared_ptr<const SoundData> SoundBank::get(std::string_view name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        if (unknownReported_.emplace(name).second) {
            problems_.push_back("no sound asset is named \"" + std::string(name) + "\"");
        }
        return nullptr;
    }
    Entry& entry = found->second;
    entry.lastUse = ++uses_;
    if (entry.sound || entry.failed) return entry.sound;
    try {
        entry.sound = std::make_shared<const SoundData>(readWav(entry.file));
    } catch (const SoundError& error) {
        entry.failed = true;
        problems_.push_back("sound \"" + found->first + "\": " + error.what());
        return nullptr;
    }
    residentBytes_ += entry.sound->bytes();
    evictFor(entry);
    return entry.sound;
}

// Drops the least recently used sounds that only this bank holds, until the budget is kept or
// nothing more may go.
void SoundBank::evictFor(const Entry& keep) {
    while (residentBytes_ > budgetBytes_) {
        Entry* oldest = nullptr;
        for (auto& [name, entry] : entries_) {
            const bool releasable = entry.sound && !entry.file.empty() && entry.sound.use_count() == 1;
            if (releasable && &entry != &keep && (!oldest || entry.lastUse < oldest->lastUse))
                oldest = &entry;
        }
        if (!oldest) return;
        residentBytes_ -= oldest->sound->bytes();
        oldest->sound.reset();
    }
}

std::vector<std::string> SoundBank::takeProblems() { return std::exchange(problems_, {}); }

}  // namespace audio
