// Reading the cells of a package table by column name, with every fault reported at the row's
// line in the table file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"

namespace narration {

class TableCells {
public:
    // Reports a problem for each of `columns` the table lacks; then ok() is false.
    TableCells(const content::Table& table, std::vector<std::string_view> columns,
               std::vector<content::Problem>& problems);

    bool ok() const { return ok_; }
    std::size_t rows() const { return table_.rows.size(); }
    const std::string& text(std::size_t row, std::string_view column) const;
    // A whole number of at least 1, or nullopt after reporting the cell.
    std::optional<int> frame(std::size_t row, std::string_view column) const;
    std::optional<double> number(std::size_t row, std::string_view column) const;
    void report(std::size_t row, std::string message) const;

private:
    std::size_t index(std::string_view column) const;

    const content::Table& table_;
    std::vector<content::Problem>& problems_;
    bool ok_ = true;
};

}  // namespace narration
