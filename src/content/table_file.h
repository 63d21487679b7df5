// Reading one table file (tab-separated cells under a header row of column names).
#pragma once

#include <optional>
#include <string>

#include "content/diagnostics.h"
#include "content/package_paths.h"

namespace content {

// The table named `name` read from `file`; nullopt when the file cannot be read or has no
// header. Rows with faults are reported and left out.
std::optional<Table> readTableFile(const std::string& name, const InsidePath& file, Diagnostics& diagnostics);

}  // namespace content
