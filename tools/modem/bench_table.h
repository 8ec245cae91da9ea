// The benchmarks' tables, in Markdown, so that a run pasted into the notes reads as a table there.
// A row goes out cell by cell as each figure is measured, so that a long run shows how far it has
// come; every row ends flushed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolmira::modem {

class BenchTable {
public:
    // Prints the header row and its rule.
    BenchTable(std::ostream& out, const std::vector<std::string>& columns);

    // The next cell of the row under way; the row ends after as many cells as there are columns.
    void Cell(const std::string& text);
    // Cells in order: a whole row, or its start when the rest is still to be measured.
    void Row(const std::vector<std::string>& cells);

private:
    std::ostream& out_;
    size_t columns_;
    size_t filled_ = 0;  // cells of the row under way
};

// printf-style text (C99 formats on every platform) for a cell or a line; at most 511 characters.
std::string Format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

}  // namespace tolmira::modem
