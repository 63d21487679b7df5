// Xvfb started on a free display, Xlib for screenshots and window messages, xdotool for
// input through the server's test extension.
#include "e2e/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// Starts a program with `extraEnvironment` added; `closeInChild` names a descriptor the child
// must not keep (the reading end of a pipe it writes to).
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            int closeInChild = -1) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("DISPLAY=", 0) != 0) environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

// Xvfb chooses a free display itself and writes its number to a pipe, so that tests running
// side by side never meet on one display.
XServer::XServer(int width, int height) : width_(width), height_(height) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                    {}, numberPipe[0]);
    close(numberPipe[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
}

XServer::~XServer() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

Screenshot XServer::screenshot() {
    Screenshot shot;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = width_;
    shot.height = height_;
    shot.pixels.resize(static_cast<std::size_t>(width_) * height_);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
        for (int x = 0; x < width_; ++x)
            shot.pixels[static_cast<std::size_t>(y) * width_ + x] =
                (direct ? row[x] : static_cast<std::uint32_t>(XGetPixel(image, x, y))) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return shot;
}

int XServer::run(const std::string& command) {
    return std::system(("DISPLAY=" + name_ + " " + command + " >/dev/null 2>&1").c_str());
}

void XServer::tap(int x, int y) {
    run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    sleepFor(0.1);
    run("xdotool click 1");
}

void XServer::moveTo(int x, int y) { run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)); }

void XServer::key(const std::string& keysym) { run("xdotool key " + keysym); }

void XServer::type(const std::string& text) { run("xdotool type --delay 60 '" + text + "'"); }

std::vector<unsigned long> XServer::windowsOf(pid_t pid) {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<unsigned long> found;
    if (pidAtom == None || !XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &value) != Success)
            continue;
        const bool ours = value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
        if (value) XFree(value);
        if (ours) found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
}

bool XServer::requestClose(pid_t pid) {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    const std::vector<unsigned long> windows = windowsOf(pid);
    for (const unsigned long window : windows) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
    }
    XFlush(display_);
    return !windows.empty();
}

bool XServer::resize(pid_t pid, int width, int height) {
    const std::vector<unsigned long> windows = windowsOf(pid);
    for (const unsigned long window : windows)
        XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
    return !windows.empty();
}

Process::Process(const std::vector<std::string>& arguments, const std::string& display,
                 const std::vector<std::string>& environment) {
    std::vector<std::string> extra = environment;
    extra.push_back("DISPLAY=" + display);
    const bool driverGiven = std::any_of(environment.begin(), environment.end(), [](const std::string& entry) {
        return entry.rfind("SDL_AUDIODRIVER=", 0) == 0;
    });
    if (!driverGiven) extra.push_back("SDL_AUDIODRIVER=dummy");
    static int launched = 0;
    dataFolder_ = (std::filesystem::temp_directory_path() /
                   ("course-data-" + std::to_string(::getpid()) + "-" + std::to_string(++launched)))
                      .string();
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    extra.push_back("XDG_DATA_HOME=" + dataFolder_);
    pid_ = spawn(arguments, extra);
}

Process::~Process() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

bool Process::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> Process::waitForExit(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running() && std::chrono::steady_clock::now() < until) sleepFor(0.05);
    return status_;
}

}  // namespace e2e
