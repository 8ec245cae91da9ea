/*
 * Encodes data bits with the five-bit register and polynomials declared in the header.
 */
#include "modems/psk31/convolutional_code.h"

#include <bit>

namespace tolmira::psk31 {

namespace {

int Parity(uint32_t v) { return std::popcount(v) & 1; }

}  // namespace

int CodeBits(uint32_t reg) { return (Parity(reg & kFirstPolynomial) << 1) | Parity(reg & kSecondPolynomial); }

int ConvolutionalEncoder::Push(int bit) {
    // Masking keeps five bits; a register of 1 gives code bits 11.
    register_ = ((register_ << 1) | (bit ? 1u : 0u)) & 0x1F;
    return CodeBits(register_);
}

}  // namespace tolmira::psk31
