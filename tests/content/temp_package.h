// Packages written for one test into a fresh temporary folder, and the loader's problems as
// text, for tests that build the fault they look at.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/load_package.h"

namespace content_test {

namespace fs = std::filesystem;

inline fs::path fixture(const std::string& name) { return fs::path(COURSE_SOURCE_DIR) / "tests/fixtures" / name; }

// A fresh folder under the test temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::path(testing::TempDir()) / "content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = fs::canonical(pattern);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

    void write(const std::string& relative, const std::string& text) const {
        fs::path file = path_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

// The package's problems, one description each; empty when it loads.
inline std::vector<std::string> loadProblems(const fs::path& folder, const content::LoadOptions& options = {}) {
    try {
        content::loadPackage(folder, options);
    } catch (const content::LoadError& error) {
        std::vector<std::string> described;
        for (const content::Problem& problem : error.problems()) described.push_back(problem.describe());
        return described;
    }
    return {};
}

}  // namespace content_test
