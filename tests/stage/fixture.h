// A small stage built in code: symbols, children, labels and actions that write what they do
// to a log, so a test can read the order in which things happened.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "stage/stage.h"

namespace stage::testing {

class Fixture {
public:
    Symbol& symbol(const std::string& name, int frames, SymbolKind kind = SymbolKind::Clip) {
        Symbol& s = symbols_.emplace_back();
        s.name = name;
        s.frameCount = frames;
        s.kind = kind;
        return s;
    }

    static void label(Symbol& s, int frame, const std::string& name) {
        s.labels.push_back({frame, name});
        std::sort(s.labels.begin(), s.labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    }

    static Placement& child(Symbol& parent, const std::string& instance, const Symbol& of, int first = 1,
                            int last = -1) {
        Placement& p = parent.placements.emplace_back();
        p.instanceName = instance;
        p.symbol = &of;
        p.span = {first, last < 0 ? parent.frameCount : last};
        p.keys.push_back({first, Transform{}});
        return p;
    }

    FrameActions& script(const Symbol& s) { return book_.script(s.name); }

    // An action on `frame` of `s` that logs "<instance>@<frame>".
    void logEntry(const Symbol& s, int frame) {
        script(s).frame(frame, [this](ClipRef self) { note(std::string(self.name()) + "@" + std::to_string(self.currentFrame())); });
    }

    void note(const std::string& what) { log_.push_back(what); }

    // Everything logged since the last call, joined by blanks.
    std::string takeLog() {
        std::string joined;
        for (const std::string& entry : log_) joined += (joined.empty() ? "" : " ") + entry;
        log_.clear();
        return joined;
    }

    Stage& launch(const Symbol& root) {
        stage_ = std::make_unique<Stage>(root, book_);
        stage_->launch();
        return *stage_;
    }

    Stage& stage() { return *stage_; }
    ClipRef at(const std::string& path) { return stage_->at(path); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage_->tick();
    }

private:
    std::deque<Symbol> symbols_;
    ScriptBook book_;
    std::vector<std::string> log_;
    std::unique_ptr<Stage> stage_;
};

}  // namespace stage::testing
