// Forking the workers and reading their reports.
#include "worker_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace narrate {

namespace {

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A report is one write of less than PIPE_BUF bytes, so reports of several workers never mix.
void report(int fd, std::size_t index, bool ok, const std::string& text) {
    std::string line = std::to_string(index) + (ok ? "\tok\t" : "\terror\t") + oneLine(text);
    line.resize(std::min<std::size_t>(line.size(), 4000));
    line += '\n';
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void work(int fd, std::size_t first, std::size_t step, std::size_t count,
                       const std::function<std::string(std::size_t)>& job) {
    for (std::size_t index = first; index < count; index += step) {
        try {
            report(fd, index, true, job(index));
        } catch (const std::exception& error) {
            report(fd, index, false, error.what());
        }
    }
    // _exit: the child leaves the parent's buffers and exit handlers alone.
    ::_exit(0);
}

}  // namespace

std::vector<JobOutcome> runInWorkers(std::size_t count, unsigned workers,
                                     const std::function<std::string(std::size_t)>& job,
                                     const std::function<void(std::size_t done)>& progress) {
    std::vector<JobOutcome> outcomes(count);
    if (count == 0) return outcomes;
    workers = static_cast<unsigned>(std::clamp<std::size_t>(workers, 1, count));
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("narrate: no pipe for the workers");
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (unsigned w = 0; w < workers; ++w) {
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("narrate: cannot start a worker");
        if (child == 0) {
            ::close(pipeEnds[0]);
            work(pipeEnds[1], w, workers, count, job);
        }
        children.push_back(child);
    }
    ::close(pipeEnds[1]);
    std::vector<bool> reported(count, false);
    std::size_t done = 0;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            const std::size_t tab = line.find('\t');
            const std::size_t second = line.find('\t', tab + 1);
            const std::size_t index = std::stoul(line.substr(0, tab));
            if (index >= count || reported[index]) continue;
            reported[index] = true;
            outcomes[index] = JobOutcome{line.compare(tab + 1, second - tab - 1, "ok") == 0, line.substr(second + 1)};
            progress(++done);
        }
    }
    ::close(pipeEnds[0]);
    for (const pid_t child : children) ::waitpid(child, nullptr, 0);
    for (std::size_t index = 0; index < count; ++index) {
        if (!reported[index]) outcomes[index] = JobOutcome{false, "the worker building it ended without a word"};
    }
    return outcomes;
}

}  // namespace narrate
