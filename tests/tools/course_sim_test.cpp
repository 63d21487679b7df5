// The simulator's protocol, end to end: its commands on standard input, its JSON answers on
// standard output, its exit status, and `--check` on packages with one fault each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "text/utf8.h"

namespace {

struct Result {
    std::string out;
    int status = -1;
};

// Runs course-sim with `arguments`, feeding it `script`; standard error is dropped. `shell`
// goes before it on the shell's line (a limit set with ulimit, say).
Result courseSim(const std::string& arguments, const std::string& script, const std::string& shell = "") {
    // ctest runs the cases of this file side by side: each run has a script file of its own.
    static int runs = 0;
    const std::string scriptFile =
        ::testing::TempDir() + "course_sim_script_" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt";
    std::ofstream(scriptFile) << script;
    const std::string command = shell + std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim " + arguments +
                                " < " + scriptFile + " 2>/dev/null";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string kProtocol = std::string("--content ") + COURSE_SOURCE_DIR + "/tests/fixtures/sim-protocol";

TEST(CourseSim, AnswersQueriesAsOneJsonLineEach) {
    struct Case {
        const char* script;
        const char* answer;
    };
    const Case cases[] = {
        {"show box", "{\"path\":\"box\",\"frame\":1,\"label\":null,\"playing\":true,\"visible\":true}\n"},
        {"tick\nshow box", "{\"path\":\"box\",\"frame\":2,\"label\":\"two\",\"playing\":true,\"visible\":true}\n"},
        {"tick 4\nshow box", "{\"path\":\"box\",\"frame\":5,\"label\":\"five \",\"playing\":true,\"visible\":true}\n"},
        {"tick 5\nshow", "{\"path\":\"\",\"frame\":1,\"label\":null,\"playing\":true,\"visible\":true}\n"},
        {"show nobody", "{\"path\":\"nobody\",\"missing\":true}\n"},
        {"show /", "{\"path\":\"/\",\"missing\":true}\n"},
        {"show box/", "{\"path\":\"box/\",\"missing\":true}\n"},
        {"type field caf\xe9 \x01\ntext field", "{\"path\":\"field\",\"text\":\"caf\xEF\xBF\xBD \\u0001\"}\n"},
        {"text field", "{\"path\":\"field\",\"text\":\"start\"}\n"},
        {"type field  two  blanks \"q\"\ntext field", "{\"path\":\"field\",\"text\":\" two  blanks \\\"q\\\"\"}\n"},
        {"type field \ntext field", "{\"path\":\"field\",\"text\":\"\"}\n"},
        {"color box", "{\"path\":\"box\",\"rm\":1,\"gm\":1,\"bm\":1,\"am\":1,\"ro\":0,\"go\":0,\"bo\":0,\"ao\":0}\n"},
        {"find box", "{\"name\":\"box\",\"paths\":[\"box\"]}\n"},
        {"find nothing", "{\"name\":\"nothing\",\"paths\":[]}\n"},
        {"output", "{\"frames\":null}\n"},
        {"log\n# a comment\n\nlog", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        const Result result = courseSim(kProtocol, k.script);
        if (k.answer) EXPECT_EQ(result.out, k.answer);
        else EXPECT_EQ(result.out.substr(result.out.find('\n') + 1), "{\"calls\":[]}\n");
        EXPECT_EQ(result.status, 0);
    }
}

// A tap gives the field at 10,10 (text "start", no limit of its own, so the default of 200
// characters) the keyboard; typed text and editing keys then go to it.
TEST(CourseSim, TypedTextGoesToTheTappedFieldUpToItsLimit) {
    const std::string many(300, 'x');
    struct Case {
        const char* name;
        std::string script;
        std::string text;
    };
    const Case cases[] = {
        {"typed at the caret, after the text", "tap 20 20\ninput  a b ", "start a b "},
        {"editing keys", "tap 20 20\nkey backspace\nkey home\ninput >\nkey end\ninput !", ">star!"},
        {"a paste past the limit is cut", "tap 20 20\ninput " + many, "start" + many.substr(0, 195)},
        {"no field tapped, nothing typed", "input abc", "start"},
        {"a tap elsewhere takes the keyboard away", "tap 20 20\ntap 600 600\ninput abc", "start"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Result result = courseSim(kProtocol, k.script + "\ntext field");
        EXPECT_EQ(result.out, "{\"path\":\"field\",\"text\":\"" + k.text + "\"}\n");
        EXPECT_EQ(result.status, 0);
    }
}

// The course's quiz through the window's own routing: taps at stage points where the quiz's
// scene lays out the first answer field (80-688 x 281-337) and its check button (724-904 x
// 270-340), typed text and an editing key, then the verdict and the field read back.
TEST(CourseSim, TheQuizJudgesAnAnswerTypedThroughTapsAndKeys) {
    const std::string open = "tick 250\nclick quizee\ntick 20\n";
    const std::string read = "show quizehome/levelqiz/ansewer\ntext quizehome/levelqiz/input_txt1";
    struct Case {
        const char* name;
        std::string typing;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"typed, mended and checked", "tap 300 309\ninput is nic\nkey backspace\ninput ce\ntap 800 305\n", "c",
         "is nice"},
        {"a trailing blank", "tap 300 309\ninput is nice \ntap 800 305\n", "w", "is nice "},
        {"Enter checks as the button does", "tap 300 309\ninput is nice\nkey return\n", "c", "is nice"},
        {"typed with no field tapped goes nowhere", "input is nice\ntap 800 305\n", "w", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Result result = courseSim("", open + k.typing + read);
        EXPECT_EQ(result.out, std::string("{\"path\":\"quizehome/levelqiz/ansewer\",\"frame\":") +
                                  (k.label == std::string("c") ? "2" : "3") + ",\"label\":\"" + k.label +
                                  "\",\"playing\":false,\"visible\":true}\n{\"path\":\"quizehome/levelqiz/input_txt1\","
                                  "\"text\":\"" + k.text + "\"}\n");
        EXPECT_EQ(result.status, 0);
    }
}

TEST(CourseSim, RefusesUnknownAndMalformedCommandsWithStatusTwo) {
    for (const char* script : {"jump box", "tick many", "tick -1", "click", "drag sc", "drag sc high", "mic maybe",
                               "micblock x", "miclost now", "show box extra", "tap 10", "tap ten 10", "tap 10 10 10", "tick 1000000000",
                               "press 10", "move 10 y", "release 1 2 3", "wheel 10 10", "wheel 10 10 up",
                               "micblock 9223372036854775807", "micblock 1000000000"}) {
        SCOPED_TRACE(script);
        const Result result = courseSim(kProtocol, std::string("show box\n") + script + "\nshow box");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << "it stops at the bad line";
    }
}

// `tap` goes through the window's hit testing: a tap on the field (10..210 x 10..40) gives it
// the keyboard, typed text and editing keys then go to its caret, and a tap elsewhere takes
// the keyboard away again.
TEST(CourseSim, ATappedFieldTakesTheKeyboard) {
    struct Case {
        const char* script;
        const char* text;
    };
    const Case cases[] = {
        {"tap 50 20\ninput abc", "startabc"},
        {"tap 50 20\ninput a b  c ", "starta b  c "},
        {"tap 50 20\ninput \u00fc\u20ac\nkey backspace", "start\u00fc"},
        {"tap 50 20\nkey home\nkey delete\ninput S", "Start"},
        {"input abc\nkey backspace", "start"},
        {"tap 50 20\ntap 300 200\ninput x", "start"},
        {"tap 50 20\ntype field new\ninput !", "new!"},
        {"tap 50 20\nkey left\nkey left\ninput _", "sta_rt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        const Result result = courseSim(kProtocol, std::string(k.script) + "\ntext field");
        EXPECT_EQ(result.out, std::string("{\"path\":\"field\",\"text\":\"") + k.text + "\"}\n");
        EXPECT_EQ(result.status, 0);
    }
}

TEST(CourseSim, EndsWithTheCoursesExitCode) {
    const Result result = courseSim("", "click exitb\nshow txtcon");
    EXPECT_EQ(result.out, "{\"exit\":0}\n");
    EXPECT_EQ(result.status, 0);
}

TEST(CourseSim, RecordsPlatformCallsInOrder) {
    const Result result = courseSim("", "log\nkey back\nlog");
    EXPECT_EQ(result.out,
              "{\"calls\":[{\"call\":\"keepAwake\"},{\"call\":\"align\",\"value\":\"topLeft\"},"
              "{\"call\":\"scale\",\"value\":\"exactFit\"},{\"call\":\"fullScreen\",\"interactive\":true}]}\n"
              "{\"calls\":[{\"call\":\"keyCancelled\",\"key\":\"back\"}]}\n");
}

TEST(CourseSim, DrivesTheRecorderWithMicrophoneBlocksALostMicrophoneAndOutputPulls) {
    const Result result = courseSim("",
                                    "tick 250\nclick record\ntick 17\nclick Recordd/rec_btn\nmicblock 3000 0.5 0\n"
                                    "miclost\nmicblock 10 9\nshow Recordd/rec_lab\nshow Recordd/mic_note\n"
                                    "click Recordd/play_btn\noutput\noutput\nlog");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "{\"path\":\"Recordd/rec_lab\",\"frame\":1,\"label\":null,\"playing\":false,\"visible\":true}\n"
              "{\"path\":\"Recordd/mic_note\",\"frame\":1,\"label\":null,\"playing\":true,\"visible\":true}\n"
              "{\"frames\":3000,\"first\":0.5,\"last\":0.5}\n"
              "{\"frames\":null}\n"
              "{\"calls\":[{\"call\":\"keepAwake\"},{\"call\":\"align\",\"value\":\"topLeft\"},"
              "{\"call\":\"scale\",\"value\":\"exactFit\"},{\"call\":\"fullScreen\",\"interactive\":true},"
              "{\"call\":\"micSettings\",\"silence\":0,\"gain\":50,\"rate\":44},{\"call\":\"micAttach\"},"
              "{\"call\":\"micDetach\"},{\"call\":\"soundStart\"},{\"call\":\"soundStop\"}]}\n");
}

TEST(CourseSimCheck, PassesOnTheCoursePackage) {
    const Result result = courseSim("--check", "");
    EXPECT_EQ(result.status, 0) << result.out;
}

TEST(CourseSimCheck, GivesOneClearMessagePerDeliberateFault) {
    struct Case {
        const char* fixture;
        const char* message;  // the start of the one line it prints about the fault
    };
    const Case cases[] = {
        {"syntax", "scene/root.scene:3: `label`: unterminated quoted string"},
        {"unknown-symbol", "scene/root.scene:3: unknown symbol \"lidd\""},
        {"outside-include", "package.course:4: path \"../outside.scene\" leaves the package folder"},
        {"outside-table", "package.course:4: path \"tables/../../outside.tsv\" leaves the package folder"},
        {"newer-major", "package.course:1: package format 2.0 is newer than this program reads (1.0)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fixture);
        const Result result =
            courseSim(std::string("--check --content ") + COURSE_SOURCE_DIR + "/tests/fixtures/broken/" + k.fixture, "");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out.rfind(k.message, 0), 0u) << result.out;
        // The fault, then one summary line.
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2) << result.out;
    }
}

// The course package with one line taken out: the label "l7" that lesson 7's first sentence
// carries and the lesson menu and the script need.
TEST(CourseSimCheck, NamesALabelTheBehaviourNeedsThatTheContentLacks) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(::testing::TempDir()) / ("course-without-l7-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", copy, fs::copy_options::recursive);
    const fs::path scene = copy / "scene" / "conversation.scene";
    std::ifstream in(scene);
    std::string kept, line;
    int removed = 0;
    while (std::getline(in, line)) {
        if (line.find("label 235 \"l7\"") != std::string::npos) {
            ++removed;
            continue;
        }
        kept += line + "\n";
    }
    in.close();
    ASSERT_EQ(removed, 1);
    std::ofstream(scene) << kept;

    const Result result = courseSim("--check --content " + copy.string(), "");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("conversation needs label \"l7\" on frame 235 of `txtcon`"), std::string::npos)
        << result.out;
    // The lesson menu goes to the same label, and says so in its own words.
    EXPECT_NE(result.out.find("lesson menu needs label \"l7\" on `txtcon`"), std::string::npos) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3) << result.out;
    fs::remove_all(copy);
}

}  // namespace

namespace {

std::string frameOf(const std::string& answer) {
    const std::size_t at = answer.find("\"frame\":");
    return at == std::string::npos ? "" : answer.substr(at + 8, answer.find(',', at) - at - 8);
}

}  // namespace

TEST(CourseSim, KeysOnADesktopStepTheSentencesAndChooseLessons) {
    const struct {
        const char* keys;
        const char* frame;
    } cases[] = {{"key right\nkey right\n", "3"}, {"key right\nkey left\n", "1"}, {"key 3\n", "102"},
                 {"key 0\nkey left\n", "285"}, {"key escape\nkey x\n", "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        const Result result = courseSim("", std::string("tick 230\n") + k.keys + "show txtcon");
        EXPECT_EQ(frameOf(result.out), k.frame) << result.out;
        EXPECT_EQ(result.status, 0);
    }
}

// The conversation so far, opened on sentence 9 (lines 4 to 9 listed), scrolled by the wheel
// and by drags of its rows pressed, moved and lifted as the window hands them over.
TEST(CourseSim, TheConversationSoFarScrollsByTheWheelAndByADragOfItsRows) {
    std::string steps = "tick 230\n";
    for (int i = 0; i < 8; ++i) steps += "key right\n";
    steps += "click practice/sofar\ntick 10\n";
    const struct {
        const char* script;
        const char* top;  // the line in the top row
    } cases[] = {
        {"", "Where are you from?"},
        {"wheel 600 350 -2\n", "Hi, I'm John. Nice to meet you."},
        {"wheel 600 350 -2\npress 600 400\nmove 600 330\nmove 600 300\nrelease 600 308\n", "You too, John."},
        {"wheel 600 350 -2\npress 600 200\nrelease 600 476\n", "Hello! My name is Susan."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Result result = courseSim("", steps + c.script + "text transcript/row1/line");
        EXPECT_EQ(result.out, std::string("{\"path\":\"transcript/row1/line\",\"text\":\"") + c.top + "\"}\n");
        EXPECT_EQ(result.status, 0);
    }
}

// The grammar board opens over fifteen seconds (365 frames); Escape leaves it at any of them,
// and the keys then act on the main screen again.
TEST(CourseSim, EscapeLeavesTheGrammarBoardAtAnyPointOfItsOpening) {
    for (const int ticks : {0, 1, 24, 41, 42, 120, 240, 362, 363, 400}) {
        SCOPED_TRACE(ticks);
        const Result result = courseSim("", "tick 230\nclick a1\ntick " + std::to_string(ticks) +
                                                "\nshow grammar/grammer\nkey escape\nshow grammar/grammer\n"
                                                "tick 24\nshow grammar/grammer\nkey 3\nshow txtcon");
        std::vector<std::string> answers;
        for (std::size_t at = 0; at < result.out.size();) {
            const std::size_t end = result.out.find('\n', at);
            answers.push_back(frameOf(result.out.substr(at, end - at)));
            at = end == std::string::npos ? result.out.size() : end + 1;
        }
        ASSERT_EQ(answers.size(), 4u) << result.out;
        EXPECT_EQ(answers[0], std::to_string(std::min(2 + ticks, 365))) << "the board is on its way";
        EXPECT_EQ(answers[1], "1") << result.out;
        EXPECT_EQ(answers[2], "1") << result.out;
        EXPECT_EQ(answers[3], "102") << result.out;
        EXPECT_EQ(result.status, 0);
    }
}

TEST(CourseSim, ThePlaceIsKeptInTheProfileFolderGiven) {
    const std::string folder = ::testing::TempDir() + "course_sim_profile_" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    const Result first = courseSim("--profile " + folder, "tick 230\nkey 2\nkey right\n");
    EXPECT_EQ(first.status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/place.txt"));
    // Started again: sentence 1 is shown, and continue goes back to sentence 45.
    const Result again =
        courseSim("--profile " + folder, "tick 230\nshow txtcon\nshow practice/continueplace\nclick practice/continueplace\nshow txtcon");
    EXPECT_NE(again.out.find("\"path\":\"practice/continueplace\",\"frame\":1,\"label\":null,\"playing\":true,\"visible\":true"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(frameOf(again.out), "1");
    EXPECT_EQ(frameOf(again.out.substr(again.out.rfind("txtcon"))), "45");
    std::filesystem::remove_all(folder);
}

namespace {

// Where the place cannot be kept, the note under the progress says so once and the course runs
// on: a data folder that cannot be made (its place taken by a file, or on a read-only system
// folder), and a full disk (a file size limit of nothing, its signal ignored, which holds for
// the superuser too).
TEST(CourseSim, APlaceThatCannotBeSavedIsSaidOnTheScreenAndTheCourseGoesOn) {
    const std::string blocker = ::testing::TempDir() + "course_sim_blocker_" + std::to_string(getpid());
    std::ofstream(blocker) << "not a folder";
    const std::string full = ::testing::TempDir() + "course_sim_full_" + std::to_string(getpid());
    std::filesystem::remove_all(full);
    struct Case {
        const char* name;
        std::string folder;
        std::string shell;
    };
    const Case cases[] = {
        {"a folder that cannot be made", blocker + "/place", ""},
        {"a read-only file system", "/proc/self/course-place", ""},
        {"a full disk", full, "trap '' XFSZ; ulimit -f 0; "},
    };
    const std::string note =
        "{\"path\":\"practice/placenote\",\"text\":\"Your place cannot be saved on this device.\"}";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Result result = courseSim("--profile " + k.folder,
                                        "tick 230\ntext practice/placenote\nkey right\ntext practice/placenote\n"
                                        "key right\nshow txtcon",
                                        k.shell);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out.find(note), result.out.find('\n') + 1) << result.out;
        EXPECT_EQ(frameOf(result.out.substr(result.out.rfind("txtcon"))), "3");
    }
    EXPECT_FALSE(std::filesystem::exists(full + "/place.txt"));
    std::filesystem::remove(blocker);
    std::filesystem::remove_all(full);
}

}  // namespace

namespace {

// What course-sim says on standard error when given `script` (its answers dropped).
std::string courseSimErrors(const std::string& arguments, const std::string& script) {
    const std::string scriptFile = ::testing::TempDir() + "course_sim_errors_" + std::to_string(getpid()) + ".txt";
    std::ofstream(scriptFile, std::ios::binary) << script;
    const std::string command = std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim " + arguments + " < " +
                                scriptFile + " 2>&1 >/dev/null";
    std::string errors;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            errors.append(buffer.data(), got);
        pclose(pipe);
    }
    std::filesystem::remove(scriptFile);
    return errors;
}

bool wellFormedUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text::sequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// A bad line of megabytes, with bytes that are not UTF-8, is quoted in a few hundred
// characters of well-formed UTF-8, whatever part of it is wrong.
TEST(CourseSim, AHugeBadLineIsQuotedShortAndReadable) {
    const std::string huge = "\xFF\xC3" + std::string(5u << 20, 'x');
    for (const std::string& line : {"jump" + huge, "tick " + huge, "show box " + huge}) {
        SCOPED_TRACE(line.substr(0, 12));
        const std::string errors = courseSimErrors(kProtocol, "show box\n" + line + "\n");
        EXPECT_EQ(errors.rfind("course-sim: line 2: ", 0), 0u) << errors.substr(0, 300);
        EXPECT_LT(errors.size(), 600u);
        EXPECT_NE(errors.find("bytes)"), std::string::npos) << errors.substr(0, 600);
        EXPECT_TRUE(wellFormedUtf8(errors));
    }
    const std::string usage = courseSimErrors("--\xFF" + std::string(10000, 'y'), "");
    EXPECT_LT(usage.size(), 600u);
    EXPECT_TRUE(wellFormedUtf8(usage));
}

}  // namespace

namespace {

// A WAV file of silence, 8-bit mono at 8,000 samples a second: four minutes take under 2 MB.
void writeSilence(const std::string& file, std::uint32_t seconds) {
    const std::uint32_t bytes = seconds * 8000;
    std::ofstream out(file, std::ios::binary);
    const auto word = [&out](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out << "RIFF";
    word(36 + bytes, 4);
    out << "WAVEfmt ";
    word(16, 4);
    word(1, 2);     // PCM
    word(1, 2);     // mono
    word(8000, 4);  // samples a second
    word(8000, 4);  // bytes a second
    word(1, 2);     // bytes a frame
    word(8, 2);     // bits a sample
    out << "data";
    word(bytes, 4);
    out << std::string(bytes, '\x80');
}

// micfile decodes a file whole: one far past the longest take (the recorder's three minutes)
// is refused from its header, before its gigabytes are asked for; one within it is given.
TEST(CourseSim, MicfileRefusesARecordingFarLongerThanAnyTake) {
    const std::string folder = ::testing::TempDir() + "course_sim_micfile_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    writeSilence(folder + "/long.wav", 6 * 60);
    writeSilence(folder + "/take.wav", 200);
    const Result refused = courseSim(kProtocol, "micfile " + folder + "/long.wav\nshow box");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    const std::string errors = courseSimErrors(kProtocol, "micfile " + folder + "/long.wav\n");
    EXPECT_NE(errors.find("the recording lasts 360 s; micfile gives at most 240 s"), std::string::npos) << errors;
    const Result given = courseSim(kProtocol, "micfile " + folder + "/take.wav\nshow box");
    EXPECT_EQ(given.status, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
