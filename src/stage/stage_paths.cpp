// Reaching clips by their path of instance names from the root.
#include "stage/stage.h"

namespace stage {

ClipRef Stage::at(std::string_view path) {
    ClipRef clip = root();
    if (!get(root_)) throw MissingTarget("the stage has not been launched");
    if (path.empty()) return clip;
    // Every name between slashes counts, so "/" and "box/" hold empty names, which name nothing.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        clip = clip.child(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return clip;
        start = slash + 1;
    }
}

std::optional<ClipRef> Stage::find(std::string_view path) {
    try {
        return at(path);
    } catch (const MissingTarget&) {
        return std::nullopt;
    }
}

namespace {

void collectNamed(Stage& stage, const Clip& clip, std::string_view name, std::vector<std::string>& out) {
    for (const ChildSlot& slot : clip.children) {
        const Clip* child = stage.get(slot.clip);
        if (!child) continue;
        if (child->placement->instanceName == name) out.push_back(ClipRef(&stage, slot.clip).path());
        collectNamed(stage, *child, name, out);
    }
}

}  // namespace

std::vector<std::string> Stage::pathsNamed(std::string_view name) {
    std::vector<std::string> paths;
    if (const Clip* rootClip = get(root_)) collectNamed(*this, *rootClip, name, paths);
    return paths;
}

}  // namespace stage
