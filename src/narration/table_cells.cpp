// Cells by column name, through the package's typed reader.
#include "narration/table_cells.h"

namespace narration {

// Keeps a reference to the table and hands the reader the address of `problems`, so both must
// outlive this object. The loop goes on after a missing column so that all of them are reported at
// once.
TableCells::TableCells(const content::Table& table, std::vector<std::string_view> columns,
                       std::vector<content::Problem>& problems)
    : table_(table), reader_(table, &problems) {
    for (const std::string_view column : columns) {
        if (table.columnIndex(column)) continue;
        problems.push_back({table.origin, "table \"" + table.name + "\" has no column \"" + std::string(column) + "\""});
        ok_ = false;
    }
}

const std::string& TableCells::text(std::size_t row, std::string_view column) const {
    // Dereferences the column index unchecked: call it only for a column checked by the
    // constructor with `ok()` true, or for an optional one found to exist.
    return table_.rows[row][*table_.columnIndex(column)];
}

void TableCells::report(std::size_t row, std::string message) const { reader_.report(row, std::move(message)); }

std::optional<int> TableCells::frame(std::size_t row, std::string_view column) const {
    const auto value = reader_.integer(row, column);
    if (value && *value < 1) {
        reader_.report(row, std::string(column) + ": frame 0 is not a frame; frames count from 1");
        return std::nullopt;
    }
    return value;
}

// Sets no range of its own; callers apply their own limits.
std::optional<double> TableCells::number(std::size_t row, std::string_view column) const {
    return reader_.number(row, column);
}

}  // namespace narration
