// Look-ups on a loaded package and the wording of its problems.
#include "content/package.h"

#include <algorithm>

#include "text/utf8.h"

namespace content {

// Scans the header from the left, so a name that stood there twice would give its first column;
// the comparison is exact, case included.
std::optional<std::size_t> Table::columnIndex(std::string_view column) const {
    auto found = std::find(columns.begin(), columns.end(), column);
    if (found == columns.end()) return std::nullopt;
    return std::size_t(found - columns.begin());
}

const stage::Symbol* Package::symbol(std::string_view name) const {
    auto found = symbolsByName.find(name);
    return found == symbolsByName.end() ? nullptr : found->second;
}

// Looks the name up afresh on each call and throws when it is absent, where `symbol` returns null.
// The reference points into this package's `symbols`, so it must not outlive the package.
const stage::Symbol& Package::root() const {
    const stage::Symbol* found = symbol(rootSymbol);
    if (found == nullptr) throw std::out_of_range("the package has no root symbol `" + rootSymbol + "`");
    return *found;
}

const Table* Package::table(std::string_view name) const {
    auto found = tables.find(name);
    return found == tables.end() ? nullptr : &found->second;
}

std::optional<std::string> Package::setting(std::string_view name) const {
    // `settings` is the one map here without a transparent comparator, so the key has to be built
    // as a string first.
    auto found = settings.find(std::string(name));
    if (found == settings.end()) return std::nullopt;
    return found->second;
}

// Messages quote what the files hold, which may be any bytes: they are shown readably.
std::string Problem::describe() const {
    const std::string said = text::shown(message);
    if (where.file.empty()) return said;
    if (where.line <= 0) return text::shown(where.file) + ": " + said;
    return text::shown(where.file) + ":" + std::to_string(where.line) + ": " + said;
}

std::string formatProblems(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems) {
        text += problem.describe();
        text += '\n';
    }
    return text;
}

// The base class is built first, so the text is formatted while `problems` is still full; only
// then is the list moved into the member.
LoadError::LoadError(std::vector<Problem> problems)
    : std::runtime_error(formatProblems(problems)), problems_(std::move(problems)) {}

}  // namespace content
