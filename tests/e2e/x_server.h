// A private X server (Xvfb) for one test, with what a test needs of it: screenshots of the
// whole screen, taps and keys through the server, and the desktop's request to close a window.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ready() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }  // ":71"
    int width() const { return width_; }
    int height() const { return height_; }

    Screenshot screenshot();
    // A left-button tap at a screen pixel, and a key by its X name, both through the server.
    void tap(int x, int y);
    void key(const std::string& keysym);
    // Moves the pointer to a screen pixel, with no button.
    void moveTo(int x, int y);
    // Types `text` (letters, digits and blanks) key by key, as a keyboard would.
    void type(const std::string& text);
    // Asks every top-level window of `pid` to close, as a desktop's close button does.
    bool requestClose(pid_t pid);
    // Gives every top-level window of `pid` a new size, as a window manager does; true once
    // the server has done it.
    bool resize(pid_t pid, int width, int height);

private:
    int run(const std::string& command);
    // The top-level windows whose _NET_WM_PID is `pid`.
    std::vector<unsigned long> windowsOf(pid_t pid);

    std::string name_;
    int width_, height_;
    pid_t server_ = -1;
    _XDisplay* display_ = nullptr;
};

// A program started with the server's display in its environment.
class Process {
public:
    // `environment` ("NAME=value" entries) is added too; an SDL_AUDIODRIVER there replaces
    // the dummy driver that a program is otherwise given. Each program gets a data folder of
    // its own (XDG_DATA_HOME), empty, so that it starts fresh and keeps no place for the next.
    Process(const std::vector<std::string>& arguments, const std::string& display,
            const std::vector<std::string>& environment = {});
    ~Process();
    pid_t pid() const { return pid_; }
    bool running();
    // The exit code once it has ended within `seconds`, or nullopt.
    std::optional<int> waitForExit(double seconds);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string dataFolder_;
};

}  // namespace e2e
