// `snap FILE.png`: the current stage drawn at its authored size.
#include <stdexcept>

#include "render/cairo/snapshot.h"
#include "simulator.h"

namespace sim {

void Simulator::snap(std::string_view file) {
    try {
        render::writePng(course_.stage(), course_.package(), std::filesystem::path(file));
    } catch (const std::runtime_error& error) {
        throw ScriptError(error.what());
    }
}

}  // namespace sim
