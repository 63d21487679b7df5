// Checks each path a package names against its folder, lexically and then with every symbolic
// link resolved, so that no file outside the package is ever opened.
#include "content/package_paths.h"

#include <algorithm>
#include <system_error>

namespace content {

namespace fs = std::filesystem;

namespace {

// Compares component by component, so a base of /a/pack does not contain /a/package, as a plain
// string prefix would. The base itself counts as within.
bool liesWithin(const fs::path& base, const fs::path& candidate) {
    return std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end()).first == base.end();
}

InsidePath refused(std::string shown, std::string why) { return InsidePath{{}, std::move(shown), std::move(why)}; }

}  // namespace

InsidePath checkRelative(std::string_view written, std::string_view folder) {
    std::string shown(written);
    if (written.empty()) return refused(shown, "empty path");
    // System calls that take C strings stop at a NUL, so the name opened could be shorter than the
    // name checked.
    if (written.find('\0') != std::string_view::npos)
        return refused(shown, "path \"" + shown + "\" holds a NUL character");
    // A backslash separates folders on Windows and is an ordinary character elsewhere; refusing it
    // gives a path one meaning on both.
    if (written.find('\\') != std::string_view::npos) {
        return refused(shown, "path \"" + shown + "\" uses \\; paths in a package use /");
    }
    fs::path relative(shown);
    // Joining such a path to the base could discard the base. The two extra tests matter on
    // Windows, where "C:x" and "/x" are not absolute yet have a root.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return refused(shown, "absolute path \"" + shown + "\" is refused: paths are relative to the " +
                                  std::string(folder) + " folder");
    }
    // Normalising folds "a/../b" to "b" and leaves any surviving ".." at the front: "a/../../b"
    // becomes "../b". That is why testing the first component below is enough.
    fs::path tidy = relative.lexically_normal();
    shown = tidy.generic_string();
    if (tidy.empty() || tidy == ".")
        return refused(shown, "path \"" + std::string(written) + "\" names the folder itself");
    if (*tidy.begin() == "..")
        return refused(std::string(written),
                       "path \"" + std::string(written) + "\" leaves the " + std::string(folder) + " folder");
    return InsidePath{{}, shown, {}};
}

InsidePath resolveInside(const fs::path& base, std::string_view written, std::string_view folder) {
    InsidePath checked = checkRelative(written, folder);
    if (!checked.error.empty()) return checked;
    const std::string& shown = checked.shown;
    std::error_code error;
    // Links are resolved in the part of the path that exists and the rest is appended, so a
    // missing file passes here and is left to `plainFileProblem`.
    fs::path resolved = fs::weakly_canonical(base / fs::path(shown), error);
    if (error) return refused(shown, "path \"" + shown + "\" cannot be resolved: " + error.message());
    // Both sides must be canonical: if `base` still held a link, files truly inside it would
    // appear to lie outside.
    if (!liesWithin(base, resolved)) {
        return refused(shown, "path \"" + shown + "\" leads outside the " + std::string(folder) +
                                  " folder through a symbolic link");
    }
    return InsidePath{resolved, shown, {}};
}

std::string plainFileProblem(const fs::path& file) {
    std::error_code error;
    // Follows links, so a link to a regular file passes and a link whose target is gone counts as
    // not found. Failures come back in the status, not as an exception.
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) return "does not exist";
    if (status.type() == fs::file_type::directory) return "is a folder, not a file";
    if (status.type() != fs::file_type::regular) return "is not a plain file (a pipe, a device or a socket)";
    return "";
}

}  // namespace content
