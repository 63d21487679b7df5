// The package's sound assets by name. A file is decoded when first asked for, and released again
// (least recently used first) once the decoded total passes a budget and nothing plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_data.h"

namespace audio {

class SoundBank {
public:
    // Room for about three 13-minute mono narration tracks.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{256} << 20;

    explicit SoundBank(std::size_t budgetBytes = kDefaultBudgetBytes);

    // A sound read from `file` when first used.
    void add(std::string name, std::filesystem::path file);
    // A sound made in memory; it stays resident.
    void add(std::string name, SoundData sound);

    // The decoded sound, read now if it is not resident; nullptr when no asset has that name or
    // its file cannot be decoded. Each such failure is recorded once among the problems and the
    // sound stays silent from then on. Holding the result keeps the sound resident.
    std::shared_ptr<const SoundData> get(std::string_view name);

    // Failures since the last call, each naming the sound and what is wrong.
    std::vector<std::string> takeProblems();
    std::size_t residentBytes() const { return residentBytes_; }

private:
    struct Entry {
        std::filesystem::path file;  // empty for sounds made in memory
        std::shared_ptr<const SoundData> sound;
        std::uint64_t lastUse = 0;
        bool failed = false;
    };

    void put(std::string name, Entry entry);
    void evictFor(const Entry& keep);

    std::size_t budgetBytes_;
    std::size_t residentBytes_ = 0;
    std::uint64_t uses_ = 0;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> unknownReported_;
    std::vector<std::string> problems_;
};

}  // namespace audio
