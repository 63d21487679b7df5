// Cells by column name.
#include "narration/table_cells.h"

#include <charconv>

namespace narration {

TableCells::TableCells(const content::Table& table, std::vector<std::string_view> columns,
                       std::vector<content::Problem>& problems)
    : table_(table), problems_(problems) {
    for (const std::string_view column : columns) {
        if (table.columnIndex(column)) continue;
        problems_.push_back({table.origin, "table \"" + table.name + "\" has no column \"" + std::string(column) + "\""});
        ok_ = false;
    }
}

std::size_t TableCells::index(std::string_view column) const { return *table_.columnIndex(column); }

const std::string& TableCells::text(std::size_t row, std::string_view column) const {
    return table_.rows[row][index(column)];
}

void TableCells::report(std::size_t row, std::string message) const {
    problems_.push_back({{table_.origin.file, table_.rowLines[row]}, std::move(message)});
}

std::optional<int> TableCells::frame(std::size_t row, std::string_view column) const {
    const std::string& cell = text(row, column);
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error == std::errc() && end == cell.data() + cell.size() && value >= 1) return value;
    report(row, std::string(column) + " \"" + cell + "\" is not a frame (a whole number from 1)");
    return std::nullopt;
}

std::optional<double> TableCells::number(std::size_t row, std::string_view column) const {
    const std::string& cell = text(row, column);
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error == std::errc() && end == cell.data() + cell.size()) return value;
    report(row, std::string(column) + " \"" + cell + "\" is not a number");
    return std::nullopt;
}

}  // namespace narration
