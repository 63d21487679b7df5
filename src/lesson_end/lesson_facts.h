// What each lesson taught, as the course's tables give it: its title and goal line (the
// heading), its sentences in order with their texts, and its new words.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package.h"

namespace lesson_end {

struct LessonFacts {
    std::string title;
    std::string goal;
    std::vector<int> sentences;  // rising
    std::vector<std::string> words;
};

struct CourseFacts {
    std::map<int, LessonFacts> lessons;
    std::map<int, int> lessonOf;            // by sentence
    std::map<int, std::string> texts;       // by sentence
    // Where each sentence's narration ends: its track and the stop point there.
    struct End {
        std::string track;
        int stopFrame = 0;
    };
    std::map<int, End> narrationEnds;  // by sentence

    // The lesson whose last sentence `sentence` is, else 0.
    int lessonEndingAt(int sentence) const;
    // The lesson after `lesson`; after the last, the first, as the conversation runs on.
    int lessonAfter(int lesson) const;
};

CourseFacts readCourseFacts(const content::Package& package);

}  // namespace lesson_end
