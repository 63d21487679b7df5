// What the practice tools know of each sentence: its track, where its narration runs on the
// track, and the words spoken in it on the track's frames (none without word times). Read once
// from the package's tables and narrate's word files, shared by the tools' actions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "behaviour/services.h"
#include "stage/clip_ref.h"

namespace practice {

// One spoken word: where it stands in the text, and the frames [start, end) of its speech.
struct Word {
    stage::TextSpan span;
    int start = 0;
    int end = 0;
};

struct Sentence {
    int lesson = 0;
    std::string track;
    int cueFrame = 0;
    int stopFrame = 0;
    std::vector<Word> words;
};

using Sentences = std::map<int, Sentence>;

Sentences readSentences(const behaviour::Services& services);

}  // namespace practice
