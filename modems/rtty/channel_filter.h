// The channel filter ahead of a tone's matched filter: a Butterworth low-pass on the tone's signal
// mixed down to zero frequency. The one-bit matched filter alone passes a station 100 Hz away only
// 17 dB down (its sidelobes fall slowly), so a neighbour 20 dB up would outweigh the signal; the
// low-pass, a little wider than the matched filter's main lobe, takes it down another 14 dB (27 dB
// at 150 Hz) while costing the signal little (the white-noise 1 % point stays where it was).
#pragma once

#include <array>
#include <complex>

namespace tolmira::rtty {

class ChannelFilter {
public:
    // cutoffHz where the response is 3 dB down; 0 passes everything. Clears the state.
    void Configure(double cutoffHz, int rateHz);
    std::complex<double> Push(std::complex<double> x);

private:
    static constexpr int kSections = 2;  // fourth order
    struct Section {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        std::complex<double> z1, z2;
    };
    std::array<Section, kSections> sections_;
};

}  // namespace tolmira::rtty
