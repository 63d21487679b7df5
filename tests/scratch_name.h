// A name for a test's scratch files that no other test running at the same time has: the
// process's number and the test's own name (every process of the web build has one number).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace testing {

inline std::string scratchName(const std::string& purpose) {
    const TestInfo* test = UnitTest::GetInstance()->current_test_info();
    return purpose + "_" + std::to_string(::getpid()) + "_" + (test ? test->name() : "outside");
}

}  // namespace testing
