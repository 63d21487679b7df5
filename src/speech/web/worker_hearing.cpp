#include "speech/web/worker_hearing.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>

#include "speech/judgement_wire.h"

// The page's half of the worker's protocol, in worker_hearing.js.
extern "C" {
void course_hearing_get_ready(const char* taught);
void course_hearing_judge(int id, const float* samples, int count, double rate, const char* sentence);
// Copies take `id`'s answer into `buffer` and forgets it; returns its length (-1: none).
int course_hearing_take_line(int id, char* buffer, int size);
}

namespace speech {

namespace {

// Every take posted and not yet answered, by number; the page has one logic thread, and the
// worker's answers arrive on it as events.
struct Pending {
    std::function<void()> cannotListen;  // of getting ready
    std::map<int, HearingAnswer> answers;
    int lastId = 0;
};

Pending& pending() {
    static Pending all;
    return all;
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += word + '\n';
    return line;
}

class WorkerHearing : public Hearing {
public:
    ~WorkerHearing() override {
        // A late answer for a course that is gone finds nothing to call.
        for (const int id : ids_) pending().answers.erase(id);
        pending().cannotListen = nullptr;
    }

    void getReady(std::vector<Pronunciation> taught, std::function<void()> cannotListen) override {
        if (ready_) return;
        ready_ = true;
        pending().cannotListen = std::move(cannotListen);
        std::string lines;
        for (const Pronunciation& word : taught) lines += word.word + '\t' + word.phones + '\n';
        course_hearing_get_ready(lines.c_str());
    }

    void judge(SpokenTake take, HearingAnswer answer) override {
        const int id = ++pending().lastId;
        pending().answers.emplace(id, std::move(answer));
        ids_.push_back(id);
        course_hearing_judge(id, take.samples->data(), static_cast<int>(take.samples->size()), take.rate,
                             joined(take.sentence).c_str());
    }

private:
    bool ready_ = false;
    std::vector<int> ids_;
};

}  // namespace

std::unique_ptr<Hearing> makeWorkerHearing() { return std::make_unique<WorkerHearing>(); }

}  // namespace speech

extern "C" EMSCRIPTEN_KEEPALIVE void course_hearing_answered(int id) {
    using namespace speech;
    std::string line(4096, '\0');
    const int length = course_hearing_take_line(id, line.data(), static_cast<int>(line.size()));
    line.resize(length > 0 && length < static_cast<int>(line.size()) ? static_cast<std::size_t>(length) : 0);
    if (id == 0) {
        // Only a recogniser that cannot be read is answered.
        if (const std::function<void()> cannotListen = std::exchange(pending().cannotListen, nullptr)) cannotListen();
        return;
    }
    const auto found = pending().answers.find(id);
    if (found == pending().answers.end()) return;
    const HearingAnswer answer = std::move(found->second);
    pending().answers.erase(found);
    answer(decodeJudgement(line));
}
