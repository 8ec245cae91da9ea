// "tolmira-modem psk31 bench": the PSK31 modem's figures as tables (character error rate against
// SNR in white noise and through a fading channel, acquisition, drift, a strong neighbour, text
// from noise, CPU), every row with its seed so that anyone can reproduce it.
#pragma once

#include <ostream>

namespace tolmira::modem {

// quick: fewer characters and shorter runs, for development.
void RunPsk31Bench(bool quick, std::ostream& out);

}  // namespace tolmira::modem
