// Synthesising, fitting and writing one segment.
#include "segment_jobs.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "audio/sound_file.h"
#include "fitting.h"
#include "formant_shift.h"
#include "paused_speech.h"
#include "synthesiser.h"
#include "token_words.h"

namespace narrate {

namespace fs = std::filesystem;

namespace {

// Vorbis quality 0.5 of 1: speech at 16 kHz stays clean at about 40 kbit/s.
constexpr double kVorbisQuality = 0.5;
constexpr std::size_t kWriteBlock = 4096;

void writeOgg(const fs::path& path, const Speech& speech) {
    SF_INFO info{};
    info.samplerate = speech.rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(path.string() + ": cannot be written: " + sf_strerror(nullptr));
    double quality = kVorbisQuality;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // In blocks: Debian's libsndfile crashes inside the Vorbis encoder when given a minute and a
    // half of 24 kHz speech (a long grammar page) in one call.
    bool written = true;
    for (std::size_t at = 0; at < speech.samples.size() && written; at += kWriteBlock) {
        const auto count = static_cast<sf_count_t>(std::min(kWriteBlock, speech.samples.size() - at));
        written = sf_write_short(file, speech.samples.data() + at, count) == count;
    }
    sf_close(file);
    if (!written) throw std::runtime_error(path.string() + ": cannot be written");
}

void writeWords(const fs::path& path, const Speech& speech) {
    std::ofstream out(path);
    out << "# Written by narrate: each word of the speech beside it, in seconds from its start.\nword\tstart\tend\n";
    for (const SpokenWord& word : speech.words) out << word.word << '\t' << word.start << '\t' << word.end << '\n';
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

fs::path outputFile(const SegmentJob& job) {
    const std::string extension = job.recording ? job.recording->extension().string() : ".ogg";
    return fs::path(job.segment.track) / (job.segment.id + extension);
}

SegmentOutput buildSegment(const SegmentJob& job, const fs::path& folder, double frameRate) {
    const fs::path relative = outputFile(job);
    const fs::path target = folder / relative;
    fs::create_directories(target.parent_path());
    // Written aside and renamed, so an interrupted build never leaves half a file that looks whole.
    const fs::path partial = fs::path(target).concat(".partial");
    if (job.recording) {
        fs::copy_file(*job.recording, partial, fs::copy_options::overwrite_existing);
        fs::rename(partial, target);
        fs::remove(fs::path(folder / job.segment.track) / (job.segment.id + ".words"));
        return SegmentOutput{relative, audio::probeSoundFile(target).seconds()};
    }
    // Each part is levelled before its silence is cut, so that the cut finds the first sound at
    // the level it is heard at and keeps the lead before it; the whole is levelled once more
    // (a gain near 1) to hit the target exactly.
    FittedSpeech fitted = fitSpeech(job.segment, frameRate, [&](double stretch) {
        return speakWithPauses(job.spoken, [&](const std::string& part) {
            return levelled(withFormantsScaled(speak(part, job.voice, stretch), job.voice.formants));
        });
    });
    nameAsWritten(fitted.speech.words, job.spoken, job.segment.text);
    writeOgg(partial, levelled(fitted.speech));
    fs::rename(partial, target);
    writeWords(fs::path(folder / job.segment.track) / (job.segment.id + ".words"), fitted.speech);
    return SegmentOutput{relative, fitted.speech.seconds()};
}

}  // namespace narrate
