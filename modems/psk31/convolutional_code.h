// QPSK31's error-correcting code as its author published it: rate 1/2, constraint length 5, the
// data bits shifted into the lowest bit of a five-bit register; the first code bit is the parity
// of the register under 0x17 (octal 27), the second under 0x19 (octal 31); qpsk_trellis.h decodes
// it. An all-zero input gives the code bits 00, whose phase change is a reversal, so the idle
// sequence of zeros stays a run of reversals as in BPSK31.
#pragma once

#include <cstdint>

namespace tolmira::psk31 {

// With x0 the newest data bit and x4 the oldest:
inline constexpr uint32_t kFirstPolynomial = 0x17;   // x0 + x1 + x2 + x4
inline constexpr uint32_t kSecondPolynomial = 0x19;  // x0 + x3 + x4

// The two code bits, (first << 1) | second, for a register holding the latest five data bits.
int CodeBits(uint32_t reg);

class ConvolutionalEncoder {
public:
    // Takes one data bit; returns the two code bits as (first << 1) | second.
    int Push(int bit);
    void Reset() { register_ = 0; }

private:
    uint32_t register_ = 0;  // the latest five data bits, newest lowest
};

}  // namespace tolmira::psk31
