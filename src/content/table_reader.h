// Reading a table's cells as typed values. A cell that does not read as its column's type is
// reported as "file:line: column: what is wrong" and read as nothing, so a caller skips the
// row and the problem is never lost: the contract check reports every such cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"

namespace content {

enum class CellType {
    Integer,  // a whole number written in decimal digits, as frames and counts are
    Number,   // a decimal number, such as 1.5 or -3
    Label,    // a frame label or a name: not empty, read exactly, blanks included
    Text,     // any text, empty too
};

struct TypedColumn {
    TypedColumn(std::string_view name, CellType type) : name(name), type(type) {}
    std::string name;
    CellType type;
};

class TableReader {
public:
    // Problems go to `problems`; without it they are dropped, for a reader whose table the
    // contract check reads too.
    explicit TableReader(const Table& table, std::vector<Problem>* problems = nullptr);

    std::size_t rowCount() const { return table_.rows.size(); }
    SourceLocation where(std::size_t row) const;

    // The cell of `row` in `column` read as its type; nullopt for a bad cell (reported) or a
    // column the table lacks (which the contract check reports once for the table).
    std::optional<int> integer(std::size_t row, std::string_view column) const;
    std::optional<double> number(std::size_t row, std::string_view column) const;
    std::optional<std::string> label(std::size_t row, std::string_view column) const;
    std::optional<std::string> text(std::size_t row, std::string_view column) const;
    std::optional<std::string> read(std::size_t row, const TypedColumn& column) const;

    // A problem with a row as a whole, at its line: "file:line: what".
    void report(std::size_t row, std::string what) const;

private:
    const std::string* cell(std::size_t row, std::string_view column) const;
    void report(std::size_t row, std::string_view column, std::string what) const;

    const Table& table_;
    std::vector<Problem>* problems_;
};

}  // namespace content
