// A learner who does anything at any moment, from a seed: the next simulator command, given
// what stands on the stage now.
#pragma once

#include <deque>
#include <random>
#include <string>

#include "stage/stage.h"

namespace random_use {

class RandomLearner {
public:
    explicit RandomLearner(unsigned seed) : random_(seed) {}

    std::string nextLine(stage::Stage& stage);

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string aMainControl();
    // A control of one of the panels over the main screen, where one stands on the stage.
    std::string aPanelControl(stage::Stage& stage);
    std::string somePath(stage::Stage& stage);
    std::string pathOf(stage::Stage& stage, const std::string& name);
    std::string someText();
    void planToAnswer(stage::Stage& stage);

    std::mt19937 random_;
    // Lines of a move that takes several commands, given one by one.
    std::deque<std::string> planned_;
};

}  // namespace random_use
