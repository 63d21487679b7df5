// Starts a program and measures, from outside, how long it takes until its first frame shows:
// the time from just before the process is made until the first pixel of the X screen that is
// not black. The screen must be black when it starts; the program is ended once measured.
//   first_frame_time [--cpu N] [--timeout SECONDS] PROGRAM [ARGS...]
// Prints the milliseconds on one line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sched.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "first_frame_time: %s\n", why.c_str());
    std::exit(1);
}

// Between two looks at the screen the X server is left alone, so that the looking does not
// hold up the program being measured.
constexpr auto kPollPause = std::chrono::milliseconds(1);

// The whole root window, read through shared memory.
class RootPixels {
public:
    explicit RootPixels(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        root_ = RootWindow(display, screen);
        image_ = XShmCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, nullptr, &shm_, unsigned(DisplayWidth(display, screen)),
                                 unsigned(DisplayHeight(display, screen)));
        if (!image_ || image_->bits_per_pixel != 32) fail("the screen is not 32 bits per pixel");
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (shm_.shmid < 0) fail("no shared memory for the screen image");
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        if (!XShmAttach(display, &shm_)) fail("the X server cannot share memory");
        XSync(display, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides let go
    }

    // Whether any pixel now shows something other than black.
    bool shows() {
        XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
        const std::uint32_t colour = std::uint32_t(image_->red_mask | image_->green_mask | image_->blue_mask);
        for (int y = 0; y < image_->height; ++y) {
            const char* line = image_->data + std::ptrdiff_t(y) * image_->bytes_per_line;
            const auto* row = reinterpret_cast<const std::uint32_t*>(line);
            for (int x = 0; x < image_->width; ++x)
                if (row[x] & colour) return true;
        }
        return false;
    }

private:
    Display* display_;
    Window root_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

pid_t start(char** command, int cpu) {
    const pid_t child = fork();
    if (child != 0) return child;
    if (cpu >= 0) {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(cpu, &only);
        sched_setaffinity(0, sizeof only, &only);
    }
    execvp(command[0], command);
    std::perror("first_frame_time: cannot start the program");
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    double timeoutSeconds = 30;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        const std::string option = argv[first];
        if (option == "--cpu")
            cpu = std::atoi(argv[first + 1]);
        else if (option == "--timeout")
            timeoutSeconds = std::atof(argv[first + 1]);
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_frame_time [--cpu N] [--timeout SECONDS] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) fail("cannot open the X display");
    RootPixels screen(display);
    const auto timeout = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));

    const auto blackSince = Clock::now();
    while (screen.shows()) {
        if (Clock::now() - blackSince > timeout) fail("the screen does not turn black");
        std::this_thread::sleep_for(kPollPause);
    }

    const auto started = Clock::now();
    const pid_t child = start(argv + first, cpu);
    bool shown = false;
    while (!(shown = screen.shows())) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) fail("the program ended before showing anything");
        if (Clock::now() - started > timeout) break;
        std::this_thread::sleep_for(kPollPause);
    }
    const auto seen = Clock::now();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!shown) fail("nothing showed before the time ran out");
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(seen - started).count());
    XCloseDisplay(display);
    return 0;
}
