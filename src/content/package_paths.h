// Safety of the paths a package names: relative, not climbing out with `..`, and not leaving
// the package folder through a symbolic link.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace content {

struct InsidePath {
    std::filesystem::path file;  // canonical where it exists; empty when refused
    std::string shown;           // the path as written, tidied, for messages and locations
    std::string error;           // why the path is refused; empty when it is safe
};

// The lexical checks alone, for a path whose folder is not at hand: `file` stays empty.
InsidePath checkRelative(std::string_view written, std::string_view folder = "package");

// `base` must be canonical. The result lies inside `base` or is refused; the file itself need
// not exist.
// `folder` names the folder in messages ("package", "narration").
InsidePath resolveInside(const std::filesystem::path& base, std::string_view written,
                         std::string_view folder = "package");

// What keeps `file` from being read as a plain file (after links): "does not exist", "is a
// folder, not a file", or "is not a plain file" for a pipe, a device or a socket, which a read
// could wait on for ever; "" when it is one. Never throws, never opens the file.
std::string plainFileProblem(const std::filesystem::path& file);

}  // namespace content
