// "tolmira-modem rtty bench": the RTTY receiver's figures as tables, every row with its seeds so
// that anyone can reproduce it. --quick runs shorter texts and less noise for a first look.
#pragma once

#include <ostream>

namespace tolmira::modem {

void RunRttyBench(bool quick, std::ostream& out);

}  // namespace tolmira::modem
