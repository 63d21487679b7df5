// The lines the panel lists: the lesson's sentences from its first up to the shown one, each
// with its speaker, and which of them the six rows show. The window follows the conversation:
// the shown line is the last listed, so it stands in the bottom row (or lower when the lesson
// has just begun); the arrows move the window a line at a time within the list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package.h"

namespace transcript {

struct Line {
    int sentence = 0;
    std::string speaker;  // the label of the speaker picture, blanks included
    std::string name;     // as the speaker picture writes it
    std::string text;
    std::string track;    // where its narration lies
    int stopFrame = 0;    // its stop point on the track
};

class Lines {
public:
    static Lines fromPackage(const content::Package& package);

    // The lines of `sentence`'s lesson up to it, in order; none for a sentence the course lacks.
    std::vector<const Line*> soFar(int sentence) const;
    const Line* line(int sentence) const;

private:
    std::map<int, Line> lines_;
    std::map<int, int> lessonOf_;
};

// The first listed line the rows show: the one that puts the last line in the bottom row, moved
// by `scrolled` lines (negative: up) and held within the list.
int firstShown(int listed, int rows, int scrolled);

}  // namespace transcript
