// The order of a load: package.course (refused early if it is not a package this program
// reads), then the tables, then the scene files, then the references between symbols, then
// the bounds of what the root puts on the stage.
#include "content/load_package.h"

#include "content/course_file.h"
#include "content/diagnostics.h"
#include "content/scene_reader.h"
#include "content/stage_bounds.h"
#include "content/symbol_references.h"
#include "content/table_file.h"

namespace content {

namespace fs = std::filesystem;

Package loadPackage(const fs::path& folder, const LoadOptions& options) {
    Diagnostics diagnostics;
    Package package;
    std::error_code error;
    package.folder = fs::canonical(folder, error);
    if (error || !fs::is_directory(package.folder, error)) {
        diagnostics.report({folder.string(), 0}, "not a package folder");
        throw LoadError(diagnostics.problems());
    }
    CourseManifest manifest;
    if (!readCourseFile(package, options, manifest, diagnostics)) throw LoadError(diagnostics.problems());
    SceneState scenes{package, diagnostics, {}, {}, manifest.refusedTables, manifest.refusedSounds};
    for (const NamedFile& file : manifest.tables) {
        if (auto table = readTableFile(file.name, file.path, diagnostics)) {
            package.tables.emplace(file.name, std::move(*table));
        } else {
            scenes.refusedTables.insert(file.name);
        }
    }
    for (const NamedFile& file : manifest.scenes) readSceneFile(file.path, scenes);
    resolveSymbolReferences(scenes, manifest.rootWhere);
    // A package with cycles or unknown symbols has no tree to measure.
    if (!diagnostics.empty()) throw LoadError(diagnostics.problems());
    checkStageBounds(package, diagnostics);
    if (!diagnostics.empty()) throw LoadError(diagnostics.problems());
    return package;
}

}  // namespace content
