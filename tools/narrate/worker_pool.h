// Running jobs on every core, in worker processes: flite's voices are process-wide state, so
// processes, not threads, let several texts be spoken at once. Each worker takes every n-th job
// and reports each one finished as a line on a pipe; the parent gathers them and shows progress.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace narrate {

struct JobOutcome {
    bool ok = false;
    std::string text;  // what the job returned, or its error
};

// `job(i)` returns a one-line result or throws; it runs in a child process. `progress(done)`
// runs in the parent after each job ends.
std::vector<JobOutcome> runInWorkers(std::size_t count, unsigned workers,
                                     const std::function<std::string(std::size_t)>& job,
                                     const std::function<void(std::size_t done)>& progress);

}  // namespace narrate
