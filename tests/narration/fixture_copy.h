// A copy of the narrated fixture package in a fresh temporary folder, for tests that add
// recordings or faults to it, with small helpers to change its files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/load_package.h"

namespace narration::testing {

namespace fs = std::filesystem;

inline const fs::path kFixture = fs::path(COURSE_SOURCE_DIR) / "tests/fixtures/narrated";

class FixtureCopy {
public:
    FixtureCopy() {
        std::string pattern = (fs::path(::testing::TempDir()) / "narrated-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        root_ = fs::canonical(pattern);
        fs::copy(kFixture, package(), fs::copy_options::recursive);
    }
    ~FixtureCopy() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FixtureCopy(const FixtureCopy&) = delete;
    FixtureCopy& operator=(const FixtureCopy&) = delete;

    fs::path package() const { return root_ / "package"; }
    fs::path out() const { return root_ / "narration"; }

    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((package() / relative).parent_path());
        std::ofstream(package() / relative, std::ios::binary) << text;
    }
    // Replaces the first `from` in the file with `to`.
    void edit(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = read(package() / relative);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << " has no \"" << from << "\"";
        write(relative, text.replace(at, from.size(), to));
    }
    content::Package load() const { return content::loadPackage(package(), {out()}); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path root_;
};

}  // namespace narration::testing
