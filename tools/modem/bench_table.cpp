/*
 * Writes Markdown table rows to a stream a cell at a time. Cell counts the cells of the current
 * row: it opens the row with "|" at the first cell and ends it with a newline and a flush once the
 * count reaches the column count. The constructor prints the header through Row and then the
 * "---|" rule. Format truncates to the 511 characters vsnprintf fits in its buffer.
 */
#include "tools/modem/bench_table.h"

#include <cstdarg>
#include <cstdio>

namespace tolmira::modem {

BenchTable::BenchTable(std::ostream& out, const std::vector<std::string>& columns) : out_(out), columns_(columns.size()) {
    Row(columns);
    out_ << "|";
    for (size_t i = 0; i < columns_; ++i) out_ << "---|";
    out_ << "\n";
}

void BenchTable::Cell(const std::string& text) {
    if (filled_ == 0) out_ << "|";
    out_ << " " << text << " |";
    if (++filled_ < columns_) return;
    out_ << "\n";
    out_.flush();
    filled_ = 0;
}

void BenchTable::Row(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) Cell(cell);
}

std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

}  // namespace tolmira::modem
