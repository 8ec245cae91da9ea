// Sample-rate conversion as the samples come: a windowed-sinc low-pass at 90 % of the lower
// Nyquist frequency, evaluated at each output instant from a finely sampled kernel table. Input
// goes in and output comes out in blocks of any size; only the input the kernel still reaches is
// kept, so a recording of any length takes the same memory. Any ratio of rates: they need not be
// whole numbers (a sound-card clock a few ppm off is 1.000003 to 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolmira::audio {

class Resampler {
public:
    Resampler(double fromHz, double toHz);
    // Input samples at fromHz.
    void Push(const float* in, size_t count);
    // No more input: the last outputs are made from what came.
    void Finish() { finished_ = true; }
    // Up to count output samples at toHz; fewer when more input is needed (or, after Finish,
    // when all are out). As many come out in all as the input's length at the new rate.
    size_t Pull(float* out, size_t count);
    // Back to the start, for the same recording once more.
    void Restart();

private:
    // The kernel over the held input around the output at input position pos.
    double Convolve(double pos, int64_t centre, int64_t last) const;

    double fromHz_;
    double toHz_;
    std::vector<double> table_;  // the kernel at kTableSteps points per input sample; empty: rates equal
    int64_t reach_ = 0;          // input samples on each side an output uses

    std::vector<float> held_;    // input from index base_ on
    uint64_t base_ = 0;
    uint64_t received_ = 0;      // input samples pushed in all
    uint64_t produced_ = 0;      // output samples pulled in all
    bool finished_ = false;
};

// A whole signal at once.
std::vector<float> ResampleExact(const std::vector<float>& in, double fromHz, double toHz);

}  // namespace tolmira::audio
