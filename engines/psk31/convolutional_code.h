// QPSK31's error-correcting code: rate 1/2, constraint length 5, generator polynomials 0x19 and
// 0x17 (octal 31 and 27), and a soft-decision Viterbi decoder for it. An all-zero input gives the
// all-zero output, so the idle sequence of zeros stays a run of phase reversals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tolmira::psk31 {

inline constexpr uint32_t kPolynomialA = 0x19;
inline constexpr uint32_t kPolynomialB = 0x17;

class ConvolutionalEncoder {
public:
    // Takes one data bit; returns the two code bits as (a << 1) | b.
    int Push(int bit);
    void Reset() { register_ = 0; }

private:
    uint32_t register_ = 0;  // the latest five data bits, newest lowest
};

class ViterbiDecoder {
public:
    // Bits leave the decoder this many steps after they entered.
    static constexpr int kDepth = 24;  // about five constraint lengths

    ViterbiDecoder() { Reset(); }

    // softA, softB: evidence for code bits a and b, positive for 1, scaled by confidence.
    // Returns a decoded data bit once kDepth steps have passed.
    std::optional<int> Push(float softA, float softB);
    void Reset();
    // How much the best path gained in the last step: as much as the evidence's size when the
    // code bits fit it exactly, less the worse they fit.
    float LastGain() const { return lastGain_; }

private:
    static constexpr int kStates = 16;
    std::array<float, kStates> metric_{};
    std::array<uint64_t, kStates> path_{};  // decided bits per state, newest lowest
    int steps_ = 0;
    float lastGain_ = 0.0f;
};

}  // namespace tolmira::psk31
