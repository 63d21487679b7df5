// The table file rules: blank lines and lines opening with `#` are skipped, the first other
// line names the columns, every later one is a row of exactly as many cells. A cell in double
// quotes keeps the quotes' content exactly, trailing blanks included.
#include "content/table_file.h"

#include <set>

#include "content/text_file.h"

namespace content {

namespace {

// Reads a table file in one pass over its lines: skipped lines drop out, the first line left
// becomes the header, and later ones become rows. The splitter signals failure by an empty list
// plus an error text, which is unambiguous because a line that splits yields at least one cell. A
// faulty row costs only itself, whereas a header that cannot be split ends the read, as there
// would be no columns to measure rows against.
bool isSkipped(std::string_view line) {
    if (!line.empty() && line.front() == '#') return true;
    // A line of bare tabs counts as blank too, so a row of nothing but empty cells needs at least
    // one written as "".
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The cells of one line, or an explanation in `error`.
std::vector<std::string> splitCells(std::string_view line, std::string& error) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        std::string_view cell =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        bool opens = !cell.empty() && cell.front() == '"';
        // The size test keeps a lone quote from serving as both opening and closing. Tabs separate
        // cells even between quotes, so a quoted cell cannot contain one.
        bool closes = cell.size() >= 2 && cell.back() == '"';
        if (opens && !closes) {
            error = "cell " + std::to_string(cells.size() + 1) + " opens a quote it does not close";
            return {};
        }
        // Only a cell that opens with a quote is stripped; a quote elsewhere stays as text.
        cells.emplace_back(opens ? cell.substr(1, cell.size() - 2) : cell);
        if (tab == std::string_view::npos) return cells;
        // After a trailing tab this equals the line's length, and the next round adds an empty
        // last cell: "a", tab gives two cells.
        start = tab + 1;
    }
}

}  // namespace

std::optional<Table> readTableFile(const std::string& name, const InsidePath& file, Diagnostics& diagnostics) {
    std::string error;
    auto text = readTextFile(file.file, error);
    if (!text) {
        diagnostics.report({file.shown, 0}, "table \"" + name + "\": " + error);
        return std::nullopt;
    }
    Table table;
    table.name = name;
    bool headerSeen = false;
    for (std::size_t i = 0; i < text->lineCount(); ++i) {
        std::string_view line = text->line(i);
        if (isSkipped(line)) continue;
        // Skipped lines are counted as well, so the number matches the file.
        SourceLocation where{file.shown, int(i) + 1};
        std::vector<std::string> cells = splitCells(line, error);
        if (cells.empty()) {
            diagnostics.report(where, error);
            if (!headerSeen) return std::nullopt;
            continue;
        }
        if (!headerSeen) {
            std::set<std::string> seen;
            for (const std::string& column : cells) {
                if (column.empty()) diagnostics.report(where, "a column of table \"" + name + "\" has no name");
                // Faulty names are reported but the columns stay, so the cell count expected of
                // each row is unchanged.
                if (!seen.insert(column).second) diagnostics.report(where, "column \"" + column + "\" is named twice");
            }
            table.origin = where;
            table.columns = std::move(cells);
            headerSeen = true;
            continue;
        }
        if (cells.size() != table.columns.size()) {
            diagnostics.report(where, "the row has " + std::to_string(cells.size()) +
                                          (cells.size() == 1 ? " cell" : " cells") + "; table \"" + name + "\" has " +
                                          std::to_string(table.columns.size()) + " columns");
            continue;
        }
        table.rows.push_back(std::move(cells));
        // Pushed together with the row, so that `rowLines[i]` is the line of `rows[i]`; refused
        // rows enter neither.
        table.rowLines.push_back(where.line);
    }
    if (!headerSeen) {
        diagnostics.report({file.shown, 0}, "table \"" + name + "\" has no header line naming its columns");
        return std::nullopt;
    }
    return table;
}

}  // namespace content
