// narrate: builds the narration of a course package into a folder of the build tree. Every
// segment (narration/segment_list.h) is spoken in its speaker's voice (the `voices` table) and
// fitted to its frames, or taken from its recording; unchanged segments are kept; each narration
// sound gets an index of its segments that the course plays from. A segment table's column
// `pace` speaks its segments at that share of their speaker's pace (paced_voice.h): the
// sentences said slowly are built so, into a folder of their own beside the tracks'.
//   narrate --out DIR [--content DIR] [--jobs N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "audio/narration_index.h"
#include "content/load_package.h"
#include "lexicon.h"
#include "manifest.h"
#include "narration/recordings.h"
#include "narration/segment_list.h"
#include "narration/said_as.h"
#include "narration/synthesiser_voices.h"
#include "narration/voices.h"
#include "paced_voice.h"
#include "segment_jobs.h"
#include "synthesiser.h"
#include "worker_pool.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path content = COURSE_PACKAGE_DIR;
    fs::path out;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// Done of all and the time left, on one line that a terminal rewrites and a log keeps short.
class Progress {
public:
    explicit Progress(std::size_t all) : all_(all), tty_(::isatty(2)), start_(Clock::now()) {}

    void update(std::size_t done) {
        const double spent = std::chrono::duration<double>(Clock::now() - start_).count();
        const double left = spent / static_cast<double>(done) * static_cast<double>(all_ - done);
        if (!tty_ && done != all_ && done * 10 / all_ == (done - 1) * 10 / all_) return;
        std::fprintf(stderr, "%snarrate: %zu of %zu segments, about %.0f s left%s", tty_ ? "\r" : "", done, all_, left,
                     tty_ && done != all_ ? "" : "\n");
    }

private:
    using Clock = std::chrono::steady_clock;
    std::size_t all_;
    bool tty_;
    Clock::time_point start_;
};

int fail(const std::vector<content::Problem>& problems) {
    for (const content::Problem& problem : problems) std::cerr << problem.describe() << '\n';
    std::cerr << "narrate: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
              << "; no narration built\n";
    return 1;
}

// One index per narration sound, listing its segments in order.
void writeIndexes(const content::Package& package, const std::vector<narrate::SegmentJob>& jobs,
                  const narrate::Manifest& manifest) {
    std::map<std::string, std::vector<audio::IndexedSegment>> bySound;
    for (const narrate::SegmentJob& job : jobs) {
        const auto row = manifest.find(job.segment.name());
        if (row == manifest.end()) continue;
        bySound[job.segment.sound].push_back({job.segment.soundStart, row->second.output.seconds, row->second.output.file});
    }
    for (auto& [sound, segments] : bySound) {
        std::sort(segments.begin(), segments.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
        const fs::path file = package.sounds.at(sound).file;
        const std::string text = audio::formatNarrationIndex(segments);
        std::ifstream existing(file);
        const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
        if (old == text) continue;  // left untouched, so nothing downstream rebuilds
        fs::create_directories(file.parent_path());
        std::ofstream(fs::path(file).concat(".partial")) << text;
        fs::rename(fs::path(file).concat(".partial"), file);
    }
}

int build(const Options& options) {
    fs::create_directories(options.out);
    const content::Package package = content::loadPackage(options.content, {options.out});
    narration::SegmentList list = narration::narrationSegments(package);
    const narration::VoiceTable voices = narration::readVoices(package, narration::synthesiserVoiceNames());
    std::vector<content::Problem> problems = list.problems;
    problems.insert(problems.end(), voices.problems.begin(), voices.problems.end());
    narration::checkSpeakers(voices, list.segments, problems);
    const narration::RecordingScan recordings = narration::findRecordings(package, list.segments);
    problems.insert(problems.end(), recordings.problems.begin(), recordings.problems.end());
    const narration::SaidAs saidAs = narration::readSaidAs(package);
    problems.insert(problems.end(), saidAs.problems.begin(), saidAs.problems.end());
    const narrate::Lexicon lexicon = narrate::readLexicon(options.content);
    problems.insert(problems.end(), lexicon.problems.begin(), lexicon.problems.end());
    if (!problems.empty()) return fail(problems);

    std::vector<narrate::SegmentJob> jobs;
    for (const narration::Segment& segment : list.segments) {
        const auto recording = recordings.bySegment.find(segment.name());
        std::string spoken = narration::sayable(segment.text, saidAs);
        std::string used = narrate::entriesUsed(spoken, lexicon);
        jobs.push_back({segment, narrate::pacedVoice(voices.bySpeaker.at(segment.speaker), segment),
                        recording == recordings.bySegment.end() ? std::nullopt : std::optional(recording->second),
                        std::move(spoken), std::move(used)});
    }
    std::set<std::string> words;
    for (const narrate::SegmentJob& job : jobs) words.merge(narrate::wordsOf(job.spoken));
    // Before the workers start, so each inherits it; RHVoice's form lives in the narration folder.
    narrate::useLexicon(lexicon, words, options.out / "rhvoice");
    const narrate::Manifest old = narrate::readManifest(options.out);
    narrate::Manifest manifest;
    std::vector<std::size_t> stale;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::uint64_t hash = narrate::jobHash(jobs[i], package.frameRate);
        const auto row = old.find(jobs[i].segment.name());
        if (row != old.end() && row->second.hash == hash && fs::exists(options.out / row->second.output.file)) {
            manifest.emplace(jobs[i].segment.name(), row->second);
        } else {
            stale.push_back(i);
        }
    }
    Progress progress(stale.size());
    const auto outcomes = narrate::runInWorkers(
        stale.size(), options.jobs,
        [&](std::size_t k) {
            const narrate::SegmentOutput output = narrate::buildSegment(jobs[stale[k]], options.out, package.frameRate);
            return std::to_string(output.seconds) + "\t" + output.file.generic_string();
        },
        [&](std::size_t done) { progress.update(done); });
    std::vector<std::string> errors;
    for (std::size_t k = 0; k < stale.size(); ++k) {
        const narrate::SegmentJob& job = jobs[stale[k]];
        if (!outcomes[k].ok) {
            errors.push_back(outcomes[k].text);
            continue;
        }
        const std::size_t tab = outcomes[k].text.find('\t');
        manifest[job.segment.name()] = narrate::ManifestRow{
            narrate::jobHash(job, package.frameRate),
            narrate::SegmentOutput{outcomes[k].text.substr(tab + 1), std::stod(outcomes[k].text.substr(0, tab))}};
    }
    // What was built is kept even when some segment failed, so the next run does only the rest.
    narrate::writeManifest(options.out, manifest);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cerr << "narrate: " << error << '\n';
        std::cerr << "narrate: " << errors.size() << " of " << jobs.size() << " segments could not be built\n";
        return 1;
    }
    writeIndexes(package, jobs, manifest);
    std::cerr << "narrate: " << jobs.size() << " segments, " << stale.size() << " built, " << recordings.bySegment.size()
              << " from recordings\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--out" || arg == "--jobs") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--content") options.content = value;
            if (arg == "--out") options.out = value;
            if (arg == "--jobs") options.jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        } else {
            std::cerr << "narrate: unknown argument \"" << arg << "\"\n";
            options.out.clear();
            break;
        }
    }
    if (options.out.empty()) {
        std::cerr << "usage: narrate --out DIR [--content DIR] [--jobs N]\n";
        return 2;
    }
    try {
        return build(options);
    } catch (const content::LoadError& error) {
        return fail(error.problems());
    } catch (const std::exception& error) {
        std::cerr << "narrate: " << error.what() << '\n';
        return 1;
    }
}
