// Reading a course package folder into an immutable Package (the text format is described in
// docs/package-format.md).
#pragma once

#include <filesystem>

#include "content/package.h"

namespace content {

struct LoadOptions {
    // Where `narrate` built the narration sounds (`sound NAME narration:FILE`). Empty: every
    // narration sound is silent.
    std::filesystem::path narrationFolder;
};

// Reads every file of the package, resolves every reference and checks every value. Throws
// LoadError carrying every problem found; never reads a file outside `folder` (or, for
// narration, outside `options.narrationFolder`).
Package loadPackage(const std::filesystem::path& folder, const LoadOptions& options = {});

}  // namespace content
