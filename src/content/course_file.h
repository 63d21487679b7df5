// Reading package.course: the format version first, then the stage, the frame rate, the root,
// the settings and sound assets, and the scene and table files to read next.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/diagnostics.h"
#include "content/load_package.h"
#include "content/package_paths.h"

namespace content {

inline constexpr const char* kCourseFileName = "package.course";

struct NamedFile {
    std::string name;  // the table's name; empty for a scene file
    InsidePath path;
    SourceLocation where;  // the line that names the file
};

struct CourseManifest {
    std::vector<NamedFile> scenes;
    std::vector<NamedFile> tables;
    SourceLocation rootWhere{kCourseFileName, 0};
    // Tables and sounds whose lines were refused: uses of them are not reported again.
    std::set<std::string, std::less<>> refusedTables;
    std::set<std::string, std::less<>> refusedSounds;
};

// Fills `package` (whose `folder` is canonical) from package.course. Returns false when
// nothing more may be read: the file is missing, does not say it is a package, or is of a
// format this program does not read.
bool readCourseFile(Package& package, const LoadOptions& options, CourseManifest& manifest, Diagnostics& diagnostics);

}  // namespace content
