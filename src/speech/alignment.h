// A take aligned to the sentence asked for, and how well each of its words fits: the frames
// (a hundredth of a second each) the recogniser gave each word when it was made to hear the
// sentence's words in order, against the best free sequence of phones over the same frames.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace speech {

// A stretch of a take the recogniser heard as one word or one phone: frames first to last, both
// included, and its acoustic score (the model's log-likelihood, in the recogniser's own units).
struct Segment {
    std::string label;
    int first = 0;
    int last = -1;
    long score = 0;
    int frames() const { return last - first + 1; }
};

struct Alignment {
    // The sentence's words as aligned, in order, silences and fillers left out; fewer than the
    // sentence's when the recogniser could not make the take reach its end.
    std::vector<Segment> words;
    // The best free phone sequence over the whole take, silences and noises among them.
    std::vector<Segment> phones;
    // The whole aligned path over the take: the words, and the silences and fillers between them.
    std::vector<Segment> path;
    // The first search, with the recogniser's usual beams, did not reach the sentence's end and
    // the take was aligned again with wider ones.
    bool widened = false;
    // The take's level in each frame, in decibels (frameLevels).
    std::vector<double> levels;
    // How many of the sentence's words a search that lets a free loop of phones stand for any of
    // them, at a cost, gave to that loop (Recogniser::replacedWords).
    int replaced = 0;
};

// The level of each frame of `samples` (16 kHz): the mean square of the frame's window (the
// recogniser's: 410 samples, a frame every 160) in decibels of full scale, -100 for digital
// silence. Frame t of an alignment is frame t here.
std::vector<double> frameLevels(std::span<const short> samples);

// The take's speech level: the level that a tenth of its frames reach or pass (so a click or two
// does not set it, and the quiet around the speech does not lower it).
double speechLevel(const std::vector<double>& levels);

// How far `word`'s loudest frame lies under the take's speech level, in decibels: a word the
// recogniser squeezed into the echo of a room or the noise after the words said lies 10 to 30 dB
// under the speech it follows, where a word said lies within a few. 100 for a word with no frames.
double wordUnderSpeech(const Segment& word, const std::vector<double>& levels);

// How well `word` fits its frames: its score less the free phones' score over the same frames
// (a phone that overlaps them in part counts for the share it overlaps), a frame. 0 or near it
// when no sequence of phones fits those frames better than the word does; the more negative,
// the worse the word fits what was said there.
double goodness(const Segment& word, const std::vector<Segment>& phones);

// The goodness of each of the `count` words of the sentence aligned in order; a word the
// alignment did not reach gets kNotAligned.
inline constexpr double kNotAligned = -1e9;
std::vector<double> wordGoodness(const Alignment& alignment, std::size_t count);

// The share of the take's speech (the frames of the free loop's phones that are the model's
// phones, not silence or noise) that falls within the aligned words: another sentence, forced
// onto the take, leaves much of it to the silences and fillers between its words. 0 when the
// take holds no speech.
double speechCovered(const Alignment& alignment);

// How well the whole aligned path (words, silences, fillers) fits the take against the free
// phones, a frame of the take's speech: another sentence forced onto a take fits it badly
// somewhere, in its words or in the fillers left to hold what was said instead, even where the
// words it keeps fit well. kNotAligned when the take holds no speech or was not aligned.
double takeGoodness(const Alignment& alignment);

// The share of `word`'s frames that the free loop hears as speech (its phones, not silence or
// noise): the words of a sentence said only in part are squeezed into the quiet after it.
double speechShare(const Segment& word, const std::vector<Segment>& phones);


// What the verdict is judged from (speech/judge.h): the measures above of a take aligned to a
// sentence of `count` scored words.
struct TakeFit {
    std::vector<double> goodness;  // each word's, kNotAligned for a word not reached
    std::vector<double> inSpeech;  // each word's speechShare, 0 for a word not reached
    double covered = 0;            // speechCovered
    double whole = kNotAligned;    // takeGoodness
    std::vector<double> under;     // each word's wordUnderSpeech, 100 for a word not reached
    double replaced = 0;           // the share of the words the free loop replaced (Alignment::replaced)
};
TakeFit takeFit(const Alignment& alignment, std::size_t count);

}  // namespace speech
