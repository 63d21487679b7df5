// What the course promises of the vocabulary panel's ten sections, written here independently
// of the code: each lesson's rest frame (with its label), open frame and return frame.
#pragma once

#include <string>

#include "vocabulary/names.h"

namespace course::testing {

struct ExpectedSection {
    int lesson, rest, open, back;
    std::string label() const { return vocabulary::names::sectionLabel(lesson); }
};

inline const ExpectedSection kExpectedSections[] = {
    {1, 1, 15, 27},      {2, 28, 42, 54},     {3, 55, 70, 82},     {4, 83, 98, 110},    {5, 111, 126, 138},
    {6, 139, 154, 167},  {7, 168, 182, 195},  {8, 196, 210, 223},  {9, 224, 238, 251},  {10, 252, 266, 278},
};

inline const ExpectedSection& sectionOf(int lesson) { return kExpectedSections[lesson - 1]; }

}  // namespace course::testing
