#include "speech/recogniser/in_process_hearing.h"

#include "speech/recogniser/listener.h"

namespace speech {

namespace {

class InProcessHearing : public Hearing {
public:
    InProcessHearing(platform::Platform& platform, ModelFiles files) : platform_(platform), files_(std::move(files)) {}

    // The recogniser and its model are read on the worker while the learner speaks, so that
    // judging the first take waits for them as little as it can.
    void getReady(std::vector<Pronunciation> taught, std::function<void()> cannotListen) override {
        if (listener_) return;
        listener_ = std::make_shared<Listener>(files_, std::move(taught));
        platform_.runInBackground([listener = listener_, cannotListen]() -> platform::LogicNotice {
            try {
                listener->recogniser();
                return nullptr;
            } catch (const std::exception&) {
                return cannotListen;
            }
        });
    }

    void judge(SpokenTake take, HearingAnswer answer) override {
        if (!listener_) listener_ = std::make_shared<Listener>(files_);
        // The listener is used on the worker only, one job at a time, once made here.
        platform_.runInBackground([listener = listener_, take = std::move(take), answer]() -> platform::LogicNotice {
            try {
                const Judgement judgement = listener->judge(*take.samples, take.rate, take.sentence);
                return [answer, judgement] { answer(judgement); };
            } catch (const std::exception&) {
                return [answer] { answer(std::nullopt); };
            }
        });
    }

private:
    platform::Platform& platform_;
    ModelFiles files_;
    std::shared_ptr<Listener> listener_;
};

}  // namespace

std::unique_ptr<Hearing> makeInProcessHearing(platform::Platform& platform, ModelFiles files) {
    return std::make_unique<InProcessHearing>(platform, std::move(files));
}

}  // namespace speech
