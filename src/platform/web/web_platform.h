// The browser as the course's device: display and lifecycle settings through the page, links in a
// new tab, the learner's data kept in the browser's storage, and sound and microphone through the
// sound port it is given. Calls arrive on the page's one thread; work "off the logic thread" runs
// when the page's frame step delivers it, since a page without cross-origin isolation has no
// threads (the recogniser has a Worker of its own).
#pragma once

#include <optional>
#include <string>

#include "platform/platform_on_sound_port.h"

namespace web {

class WebPlatform final : public platform::PlatformOnSoundPort {
public:
    explicit WebPlatform(platform::SoundPort& sound) : PlatformOnSoundPort(sound) {}

    // Asks the page for a wake lock, where the browser has one.
    void keepScreenAwake() override;
    // The page always shows the stage stretched over the whole canvas, anchored top-left.
    void setAlign(platform::Align) override {}
    void setScaleMode(platform::ScaleMode) override {}
    // A page may enter full screen only during a tap: the page asks at the next one.
    void enterInteractiveFullScreen() override;
    void keyDefaultCancelled(std::string_view key) override { cancelledKey_ = std::string(key); }
    // A new tab, without a handle back to this page.
    void openURL(std::string_view url, std::string_view window) override;
    void exit(int code) override;
    void runInBackground(platform::BackgroundJob job) override { background_.post(std::move(job)); }
    void deliverBackgroundWork() { background_.deliverFinished(); }
    // Whether work handed off waits to be run or delivered by a frame step.
    bool backgroundWaiting() { return !background_.idle(); }

    // The profile is a folder of the page's memory that mirrors the browser's storage: the page
    // copies it in before the course starts, and every write goes to the storage first.
    std::filesystem::path profileFolder() override { return kProfileFolder; }
    bool keepsLearnerData() override { return true; }
    bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) override;
    bool setAside(const std::filesystem::path& file) override;


    std::optional<int> exitCode() const { return exitCode_; }
    // Whether a handler cancelled the default of `key` since the last call.
    bool takeCancelled(std::string_view key);

    static constexpr const char* kProfileFolder = "/profile";

private:
    std::optional<int> exitCode_;
    std::string cancelledKey_;
    platform::BackgroundWork background_;
};

}  // namespace web
