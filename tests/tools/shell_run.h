// A command run as a shell runs it, for the tests of the programs and the generators: its
// output and errors together, and its exit status (-1 when it did not exit by itself).
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tools_test {

struct Result {
    std::string output;
    int status = -1;
};

inline Result run(const std::string& command) {
    Result result;
    FILE* pipe = popen((command + " 2>&1 < /dev/null").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tools_test
