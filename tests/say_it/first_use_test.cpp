// The recogniser is read only when Say it is first used: a running course-sim maps neither the
// pocketsphinx library nor its model until a take is started, and both once it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace say_it {
namespace {

// course-sim with its standard input and output on pipes, answered line by line.
class SimProcess {
public:
    SimProcess() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(COURSE_BINARY_DIR "/tools/course-sim/course-sim", "course-sim", "--content",
                  COURSE_SOURCE_DIR "/course", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~SimProcess() {
        if (to_) fclose(to_);
        if (from_) fclose(from_);
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == 0) kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    bool started() const { return to_ && from_; }

    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    // Sends a query and waits for its answer: every line before it has been carried out.
    std::string ask(const std::string& query) {
        send(query);
        char buffer[4096];
        return std::fgets(buffer, sizeof buffer, from_) ? buffer : "";
    }
    // Whether a file whose path holds `part` is mapped into the process.
    bool maps(const std::string& part) const {
        std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

TEST(FirstUse, TheRecogniserIsReadOnlyWhenSayItIsFirstUsed) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    sim.send("tick 300");
    sim.send("click playb");
    sim.send("tick 120");
    sim.send("click nextb");
    sim.send("tick 48");
    ASSERT_NE(sim.ask("show").find("\"frame\":201"), std::string::npos) << "the main screen";
    EXPECT_FALSE(sim.maps("libpocketsphinx")) << "the library is mapped before it is used";
    EXPECT_FALSE(sim.maps("pocketsphinx/model")) << "the model is read before it is used";

    sim.send("click practice/sayit");
    sim.send("tick 0");
    ASSERT_NE(sim.ask("text practice/saymessage").find("Say the sentence, then tap Stop."), std::string::npos);
    EXPECT_TRUE(sim.maps("libpocketsphinx"));
    EXPECT_TRUE(sim.maps("pocketsphinx/model/en-us/en-us/")) << "the acoustic model is held mapped once read";
}

}  // namespace
}  // namespace say_it
