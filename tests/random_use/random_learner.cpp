/*
 * Makes up the script lines that stand in for a learner's taps, typing, microphone and waiting,
 * one line per call of nextLine. Each line comes either from the front of a queue of planned
 * commands or, when that is empty, from a weighted random draw. The stage is only read here, to
 * find which clips exist now and which question is shown; carrying the line out is left to the
 * caller. Names and quiz answers come from the package and are gathered once, on first use.
 */
#include "random_learner.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "content/load_package.h"
#include "course/content_paths.h"
#include "behaviour/root_controls.h"
#include "grammar/names.h"
#include "lessons/names.h"
#include "practice/names.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "vocabulary/names.h"
#include "random_use_package.h"

namespace random_use {

namespace {

// Every instance name the package gives a child: what a learner's taps can land on.
std::vector<std::string> instanceNames() {
    // The set drops repeats, so a name shared by many placements is drawn no more often than
    // others, and its sorted order keeps the same index on the same name in every run.
    std::set<std::string> names;
    for (const stage::Symbol& symbol : package().symbols)
        for (const stage::Placement& placement : symbol.placements)
            if (!placement.instanceName.empty()) names.insert(placement.instanceName);
    // The exit button ends the run; it is tested by itself elsewhere.
    names.erase(std::string(behaviour::root::kExit));
    return {names.begin(), names.end()};
}

// The quiz's right answers by question, so that some typing is right.
std::map<int, std::string> quizAnswers() {
    std::map<int, std::string> answers;
    if (const content::Table* table = package().table(quiz::names::table::kTable)) {
        const auto question = table->columnIndex(quiz::names::table::kQuestion);
        const auto answer = table->columnIndex(quiz::names::table::kAnswer);
        // Without the table or either column the map stays empty, and planToAnswer then types
        // random text only.
        if (question && answer)
            for (const auto& row : table->rows) answers[std::atoi(row[*question].c_str())] = row[*answer];
    }
    return answers;
}

}  // namespace

// A started plan runs to its end with nothing drawn in between, so its click, keys and input reach
// the field in order. With no plan left, one call in 40 tries to make one; where no question can
// be answered the queue stays empty and the call falls through to the draw below.
std::string RandomLearner::nextLine(stage::Stage& stage) {
    if (planned_.empty() && pick(0, 39) == 0) planToAnswer(stage);
    if (!planned_.empty()) {
        std::string line = std::move(planned_.front());
        planned_.pop_front();
        return line;
    }
    // Each bound is the running total of the shares so far: 28 in 100 are ticks, the next 6 (28 to
    // 33) clicks on any path, and the last 3 (97 to 99) drags.
    const int kind = pick(0, 99);
    // One wait in ten is long. The average is about 0.9 × 15.5 + 0.1 × 350 = 49 ticks, 35 of them
    // from the long waits, which give timers room to run out.
    if (kind < 28) return "tick " + std::to_string(pick(0, 9) == 0 ? pick(100, 600) : pick(1, 30));
    if (kind < 34) return "click " + somePath(stage);
    if (kind < 44) return "click " + aMainControl();
    if (kind < 52) return "click " + aPanelControl(stage);
    if (kind < 62) return "tap " + std::to_string(pick(0, 1279)) + " " + std::to_string(pick(0, 719));
    if (kind < 66) return "enter " + somePath(stage);
    if (kind < 70) return "leave " + somePath(stage);
    if (kind < 75) return "input " + someText();
    if (kind < 79) {
        static const char* keys[] = {"back",  "backspace", "delete", "left",   "right", "home",
                                     "end",   "a",         "return", "space",  "escape", "3"};
        return std::string("key ") + keys[pick(0, 11)];
    }
    if (kind < 82) return pick(0, 1) ? "activate" : "deactivate";
    if (kind < 85) {
        static const char* states[] = {"granted", "denied", "none"};
        return std::string("mic ") + states[pick(0, 2)];
    }
    // The count must follow the first blank, where Promises reads it to total the take; it may be
    // 0. The second number is -0.5, 0 or 0.5.
    if (kind < 90) return "micblock " + std::to_string(pick(0, 9000)) + " " + std::to_string(pick(-1, 1) * 0.5) + " 0.0001";
    if (kind < 91) return "miclost";
    if (kind < 97) return "output";
    return "drag " + course::testing::volumeSliderPath() + " " + std::to_string(pick(0, 100) / 100.0);
}

// The controls a learner taps most, so that a run goes far through the conversation.
std::string RandomLearner::aMainControl() {
    namespace root = behaviour::root;
    static const std::string_view controls[] = {
        root::kNext,  root::kNext,  root::kNext,  root::kNext,  root::kNext,  root::kNext,  root::kPrevious,
        root::kPlay,  root::kPause, root::kStop,  root::kDelayNextSetting,  root::kDelayPreviousSetting,
        root::kVocabularyOpener,    vocabulary::names::kExit,    practice::names::kSayItPath,
        practice::names::kSayItPath};
    // One call in 20 picks a lesson tile instead; of the rest, 6 in 16 are the next control.
    if (pick(0, 19) == 0) return lessons::names::itemPath(pick(1, 10));
    return std::string(controls[pick(0, int(std::size(controls)) - 1)]);
}

std::string RandomLearner::aPanelControl(stage::Stage& stage) {
    // Openers, and what the recorder, the quiz and the grammar board hold.
    namespace board = grammar::names;
    static const std::string_view names[] = {
        behaviour::root::kRecorderOpener, recorder::names::kRecordToggle, recorder::names::kRecordToggle,
        recorder::names::kPlayToggle,  recorder::names::kPlayToggle,   recorder::names::kExit,
        behaviour::root::kQuizOpener,     quiz::names::kNext,             quiz::names::kPrevious,
        quiz::names::kExit,            behaviour::root::kGrammarOpener,   board::kCards[0].instance,
        board::kCards[2].instance,     board::kCards[5].instance,      board::kStart,
        board::kNext,                  board::kPrevious,               board::kExit,
        board::kCards[4].face,         board::kCards[0].button,        behaviour::root::kAbout};
    // These are bare instance names, so the path is looked up on the stage as it stands now.
    return pathOf(stage, std::string(names[pick(0, int(std::size(names)) - 1)]));
}

// Answering the question shown, rightly or wrongly: into its field, emptied first, and checked
// with the Enter key.
void RandomLearner::planToAnswer(stage::Stage& stage) {
    static const std::map<int, std::string> answers = quizAnswers();
    const auto questions = stage.find(quiz::names::kQuestionsPath);
    if (!questions || !quiz::names::isQuestion(questions->currentFrame())) return;
    // The frame number doubles as the question number, both for the field's name and for the
    // answer's key.
    const int question = questions->currentFrame();
    const std::string field = quiz::names::inQuestions(quiz::names::answerField(question));
    const auto typed = stage.find(field);
    if (!typed) return;
    planned_.push_back("click " + field);
    planned_.push_back("key end");
    // The size counts bytes, so text with letters of several bytes gets more backspaces than it
    // has letters; the surplus falls on an emptied field.
    for (std::size_t i = 0; i < typed->text().size(); ++i) planned_.push_back("key backspace");
    const auto right = answers.find(question);
    // A known answer is typed two times in three, otherwise random text, which may be empty.
    planned_.push_back("input " + (right != answers.end() && pick(0, 2) > 0 ? right->second : someText()));
    planned_.push_back("key return");
}

std::string RandomLearner::somePath(stage::Stage& stage) {
    static const std::vector<std::string> names = instanceNames();
    // The names cover the whole package, so one drawn may have no clip on the stage at the moment;
    // another is then drawn, up to 20 times.
    for (int tries = 0; tries < 20; ++tries) {
        const std::vector<std::string> paths = stage.pathsNamed(names[pick(0, int(names.size()) - 1)]);
        if (!paths.empty()) return paths[pick(0, int(paths.size()) - 1)];
    }
    return "nowhere";  // a path that names nothing is a command that does nothing
}

// Where several clips share the name one is picked at random; where none has it the bare name is
// returned, so the caller still gets a command to give.
std::string RandomLearner::pathOf(stage::Stage& stage, const std::string& name) {
    const std::vector<std::string> paths = stage.pathsNamed(name);
    return paths.empty() ? name : paths[pick(0, int(paths.size()) - 1)];
}

std::string RandomLearner::someText() {
    switch (pick(0, 5)) {
        case 0: return "";
        case 1: return "Hello";
        case 2: return "go to school";
        case 3: return "Привет 世界 👋";
        case 4: return std::string(pick(200, 3000), 'x');
        default: {
            std::string text;
            // Bytes from 1 to 255 leave out the zero byte and often make text that is not
            // well-formed UTF-8.
            for (int i = pick(1, 40); i > 0; --i) text += static_cast<char>(pick(1, 255));
            // A line break would end the script line.
            std::replace(text.begin(), text.end(), '\n', ' ');
            std::replace(text.begin(), text.end(), '\r', ' ');
            return text;
        }
    }
}

}  // namespace random_use
