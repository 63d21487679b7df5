// What the machine must give the course before it starts: enough address space under a
// memory limit (ulimit -v), fonts that draw its letters, and a video driver that shows
// something. Each check gives one line saying what is wrong, or nothing; the window program
// refuses to start on any of them rather than run unusable or die unexplained.
#pragma once

#include <optional>
#include <string>

namespace window {

// The least address space the course runs in: 110 MB to start and reach the main screen,
// about 55 MB more once Say it has read its recogniser, with room to spare.
inline constexpr unsigned long long kLeastAddressSpaceBytes = 256ull << 20;

// Under a memory limit, keeps the C library to one heap for all threads: each heap of its own
// a thread would make reserves 64 MB of address space, and with a few threads that leaves too
// little for a new thread's stack. Called first thing, before any thread starts.
void fitMemoryToLimit();

std::optional<std::string> memoryLimitProblem();
// Whether pango finds a font with the course's letters: without one every text is boxes.
std::optional<std::string> fontProblem();
// After SDL has chosen its video driver: SDL's offscreen and dummy drivers show nothing and
// take no input, whether chosen by SDL for want of a display or asked for by name.
std::optional<std::string> videoDriverProblem();

// Says why the course cannot run here, as one line on standard error and in a message box
// where a display can show one; returns the exit code for it.
int refuseToRun(const std::string& problem);

}  // namespace window
