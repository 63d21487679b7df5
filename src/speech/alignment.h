// A take aligned to the sentence asked for, and how well each of its words fits: the frames
// (a hundredth of a second each) the recogniser gave each word when it was made to hear the
// sentence's words in order, against the best free sequence of phones over the same frames.
#pragma once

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
};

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
};
TakeFit takeFit(const Alignment& alignment, std::size_t count);

}  // namespace speech
