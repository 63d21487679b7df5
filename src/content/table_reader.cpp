// Typed cells: decimal digits for whole numbers, decimals for numbers, any exact text but the
// empty one for labels.
#include "content/table_reader.h"
#include "text/real_number.h"

#include <charconv>
#include <cmath>

namespace content {

// Looks up cells by row index and column name and converts them to the type asked for. The typed
// reads share one lookup, whose null for an absent row or column is passed on silently as nullopt;
// a cell that exists but does not convert also adds a problem, if a list was given. The reader
// keeps a reference to the table and a pointer to the list, so both must outlive it. Its methods
// are const, yet they append to that list.
TableReader::TableReader(const Table& table, std::vector<Problem>* problems) : table_(table), problems_(problems) {}

SourceLocation TableReader::where(std::size_t row) const {
    // A row without a recorded line falls back to the line of the table's origin.
    const int line = row < table_.rowLines.size() ? table_.rowLines[row] : table_.origin.line;
    return {table_.origin.file, line};
}

const std::string* TableReader::cell(std::size_t row, std::string_view column) const {
    const auto index = table_.columnIndex(column);
    if (!index || row >= table_.rows.size()) return nullptr;
    // Points into the table itself, so it holds only while the rows are left unchanged.
    return &table_.rows[row][*index];
}

void TableReader::report(std::size_t row, std::string what) const {
    if (problems_) problems_->push_back(Problem{where(row), std::move(what)});
}

void TableReader::report(std::size_t row, std::string_view column, std::string what) const {
    report(row, std::string(column) + ": " + std::move(what));
}

std::optional<int> TableReader::integer(std::size_t row, std::string_view column) const {
    const std::string* value = cell(row, column);
    if (!value) return std::nullopt;
    int number = 0;
    const char* end = value->data() + value->size();
    // Checked apart from the conversion because `from_chars` would accept a minus sign: "-5" is
    // refused here, while "007" reads as 7.
    const bool digits = !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
    const auto result = std::from_chars(value->data(), end, number);
    // A value of digits alone can still fail by exceeding an int; `digits` is then true and the
    // message adds that the program cannot hold it.
    if (!digits || result.ec != std::errc() || result.ptr != end) {
        report(row, column,
               value->empty() ? "the cell is empty; it needs a whole number"
                              : "\"" + *value + "\" is not a whole number" +
                                    (digits ? " this program can hold" : ""));
        return std::nullopt;
    }
    return number;
}

std::optional<double> TableReader::number(std::size_t row, std::string_view column) const {
    const std::string* value = cell(row, column);
    if (!value) return std::nullopt;
    const std::optional<double> number = text::wholeReal(*value);
    // Infinities and NaN are refused even if the parser returns them.
    if (!number || !std::isfinite(*number)) {
        report(row, column, value->empty() ? "the cell is empty; it needs a number" : "\"" + *value + "\" is not a number");
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> TableReader::label(std::size_t row, std::string_view column) const {
    const std::string* value = cell(row, column);
    if (!value) return std::nullopt;
    if (value->empty()) {
        report(row, column, "the cell is empty; it needs a label");
        return std::nullopt;
    }
    return *value;
}

// Empty cells are valid here, so nullopt means only that the row or column is absent.
std::optional<std::string> TableReader::text(std::size_t row, std::string_view column) const {
    const std::string* value = cell(row, column);
    if (!value) return std::nullopt;
    return *value;
}

// Checks a cell against its column's type and returns it as text. Numeric cells are written anew
// from the parsed value, so an integer cell "007" comes back as "7"; labels and texts come back
// unchanged.
std::optional<std::string> TableReader::read(std::size_t row, const TypedColumn& column) const {
    switch (column.type) {
        case CellType::Integer: {
            const auto number = integer(row, column.name);
            return number ? std::optional<std::string>(std::to_string(*number)) : std::nullopt;
        }
        case CellType::Number: {
            const auto value = number(row, column.name);
            return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
        }
        case CellType::Label: return label(row, column.name);
        case CellType::Text: return text(row, column.name);
    }
    return std::nullopt;
}

}  // namespace content
