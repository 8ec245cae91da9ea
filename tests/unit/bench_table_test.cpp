/*
 * Checks that BenchTable writes a Markdown table to a stream, rows given whole or cell by cell,
 * and that Format behaves like printf.
 */
#include "tools/modem/bench_table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolmira::modem {
namespace {

TEST(BenchTable, PrintsAMarkdownTableWithRowsGivenWholeOrCellByCell) {
    std::ostringstream out;
    BenchTable table(out, {"SNR dB", "seed", "CER"});
    table.Row({"-6", "1094", "0.50 %"});
    table.Row({"0", "1100"});
    table.Cell("0.00 %");
    table.Cell(Format("%d", 3));
    // Cell completes the short row; the last row stays open without a newline until its columns
    // are filled.
    EXPECT_EQ(out.str(), "| SNR dB | seed | CER |\n|---|---|---|\n| -6 | 1094 | 0.50 % |\n| 0 | 1100 | 0.00 % |\n| 3 |");
}

TEST(BenchTable, FormatsLikePrintf) {
    EXPECT_EQ(Format("%.2f %% / %llu..", 12.345, 42ULL), "12.35 % / 42..");
    EXPECT_EQ(Format("%+.0f", 30.0), "+30");
}

}  // namespace
}  // namespace tolmira::modem
