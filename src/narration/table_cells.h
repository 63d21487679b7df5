// The narration's tables read through the package's typed reader: the columns each needs
// checked up front, and frames held to whole numbers from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"
#include "content/table_reader.h"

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
    const content::Table& table_;
    content::TableReader reader_;
    bool ok_ = true;
};

}  // namespace narration
