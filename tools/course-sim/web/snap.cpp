// `snap FILE.png` in the web build: it draws with the browser's canvas, and node has none, so
// the simulator there says so rather than write a picture.
#include "simulator.h"

namespace sim {

void Simulator::snap(std::string_view) {
    throw ScriptError("snap: the web build draws in the browser; this simulator has nothing to draw with");
}

}  // namespace sim
