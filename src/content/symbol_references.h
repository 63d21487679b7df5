// Resolving, once every scene file is read, the symbols that placements name, so that a scene
// may place a symbol defined further on or in another file.
#pragma once

#include "content/scene_reader.h"

namespace content {

// Points every placement at its symbol, checks that the root symbol exists and is a clip,
// and refuses symbols that contain themselves. `rootWhere` is the `root` line, if any.
void resolveSymbolReferences(SceneState& state, const SourceLocation& rootWhere);

}  // namespace content
