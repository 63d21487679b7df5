// Resolving a path of instance names through the placements of the symbols, without a live
// stage: which placements (and so which symbols) a path can stand for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"

namespace content {

// Per path (and path prefix), the frames of its holder that matter; placements standing on
// none of them are not counted. A path that is not listed counts every placement.
using FrameWindows = std::map<std::string, std::vector<stage::FrameSpan>, std::less<>>;

struct ReachedPlacement {
    const stage::Symbol* holder;
    const stage::Placement* placement;
};

struct PathResolution {
    std::vector<ReachedPlacement> reached;      // placements of the last name; empty for the root path
    std::vector<const stage::Symbol*> symbols;  // distinct symbols the path leads to
    // When some symbol on the way has no child of the next name:
    const stage::Symbol* lacking = nullptr;
    std::string missingName;
    std::string missingPrefix;  // the path up to and including the missing name

    bool found() const { return lacking == nullptr; }
};

PathResolution resolvePath(const Package& package, std::string_view path, const FrameWindows& windows);

// The instance names of a path; none for "".
std::vector<std::string_view> pathNames(std::string_view path);

}  // namespace content
