// Hashing jobs and keeping the manifest.
#include "manifest.h"

#include <exception>
#include <fstream>
#include <sstream>

namespace narrate {

namespace fs = std::filesystem;

namespace {

// Raise when a change to narrate changes what it makes from the same inputs.
constexpr const char* kBuildVersion = "narrate 10";

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::uint64_t jobHash(const SegmentJob& job, double frameRate) {
    std::ostringstream key;
    key.precision(17);
    key << kBuildVersion << '\n'
        << job.segment.text << '\n' << job.spoken << '\n'
        << job.voice.synthesiser << ' ' << job.voice.voice << ' ' << job.voice.pitch << ' ' << job.voice.pace << ' '
        << job.voice.formants << '\n'
        << job.segment.startFrame << ' ' << job.segment.endFrame << ' ' << frameRate << '\n';
    // Only when the lexicon has a row for one of its words, so that a segment without any keeps
    // the hash it had before the lexicon.
    if (!job.lexicon.empty()) key << "lexicon\n" << job.lexicon;
    if (job.recording) {
        std::error_code error;
        key << job.recording->string() << ' ' << fs::file_size(*job.recording, error) << ' '
            << fs::last_write_time(*job.recording, error).time_since_epoch().count();
    }
    return fnv1a(key.str());
}

Manifest readManifest(const fs::path& folder) {
    Manifest manifest;
    std::ifstream in(folder / kManifestFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream row(line);
        std::string name, hash, seconds, file;
        if (!std::getline(row, name, '\t') || !std::getline(row, hash, '\t') || !std::getline(row, seconds, '\t') ||
            !std::getline(row, file) || file.empty())
            continue;
        try {
            manifest[name] = ManifestRow{std::stoull(hash, nullptr, 16), SegmentOutput{file, std::stod(seconds)}};
        } catch (const std::exception&) {
            // a damaged row: that segment is built again
        }
    }
    return manifest;
}

void writeManifest(const fs::path& folder, const Manifest& manifest) {
    const fs::path partial = folder / (std::string(kManifestFile) + ".partial");
    {
        std::ofstream out(partial);
        out << "# Written by narrate: segment, hash of its sources, seconds, file.\n";
        out.precision(6);
        for (const auto& [name, row] : manifest) {
            out << name << '\t' << std::hex << row.hash << std::dec << '\t' << std::fixed << row.output.seconds << '\t'
                << row.output.file.generic_string() << '\n';
        }
    }
    fs::rename(partial, folder / kManifestFile);
}

}  // namespace narrate
