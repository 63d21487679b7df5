// A loaded course package: its symbols, tables, settings and sound assets, all immutable once
// loaded. The stage and the behaviour read it; nothing writes to it after `loadPackage`.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stage/symbol.h"

namespace content {

// Where in the package a thing was written, for messages that point.
struct SourceLocation {
    std::string file;  // relative to the package folder, e.g. "scene/root.scene"
    int line = 0;
};

// A long table of the package: a header row naming the columns, then rows of cells.
struct Table {
    std::string name;
    SourceLocation origin;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines;  // source line of each row

    // Index of `column`, or nullopt.
    std::optional<std::size_t> columnIndex(std::string_view column) const;
};

struct SoundAsset {
    std::string name;
    std::filesystem::path file;  // inside the package, or inside the narration build folder
    SourceLocation origin;
    // Built by `narrate` into the narration folder: the file may be absent (the sound is then
    // silent), and `file` is empty when the package was loaded with no narration folder.
    bool narration = false;
};

struct Package {
    static constexpr int kFormatMajor = 1;
    static constexpr int kFormatMinor = 0;

    // Moved, never copied: placements and the name index point into `symbols`, and a copy
    // would point into the original.
    Package() = default;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    Package(Package&&) = default;
    Package& operator=(Package&&) = default;

    std::filesystem::path folder;
    int formatMajor = kFormatMajor;
    int formatMinor = kFormatMinor;
    double stageWidth = 1280;
    double stageHeight = 720;
    double frameRate = 24;
    std::string rootSymbol = "root";
    std::map<std::string, std::string> settings;

    std::deque<stage::Symbol> symbols;  // deque: symbols point at each other, addresses must hold
    std::map<std::string, const stage::Symbol*, std::less<>> symbolsByName;
    std::map<std::string, SourceLocation, std::less<>> symbolOrigins;
    std::map<std::string, Table, std::less<>> tables;
    std::map<std::string, SoundAsset, std::less<>> sounds;

    const stage::Symbol* symbol(std::string_view name) const;
    const stage::Symbol& root() const;
    const Table* table(std::string_view name) const;
    // The setting's value, or nullopt.
    std::optional<std::string> setting(std::string_view name) const;
};

// One problem found in a package, with where it was found.
struct Problem {
    SourceLocation where;
    std::string message;

    // "file:line: message"
    std::string describe() const;
};

// Every problem, one "file:line: message" a line.
std::string formatProblems(const std::vector<Problem>& problems);

// Thrown by the loader when a package cannot be read at all; carries every problem found.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

}  // namespace content
