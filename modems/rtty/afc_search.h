// Finds an RTTY signal near the set tones: the power at each pair of frequencies (mark + d,
// space + d), d on a 2 Hz grid within the search range, measured over quarter-second blocks and
// averaged over a few of them. A pair that stands well above the quietest pairs, with both its
// tones there, is a signal with that shift; noise alone rarely makes one.
#pragma once

#include <vector>

namespace tolmira::rtty {

class AfcSearch {
public:
    // Allocates the filter bank.
    void Configure(double markHz, double spaceHz, double rangeHz, int rateHz);
    // Takes one input sample; true when a block has just been completed and BestOffset is new.
    bool Push(double x);
    // The offset from the set tones of the strongest pair, when it stands out from the noise.
    bool BestOffset(double& offsetHz) const;
    // A strong carrier at hz (taken out by the notch, but seen before it and by its remains in
    // these narrow filters) is no signal: pairs with a tone near it are left out. Each block takes
    // the latest.
    void Avoid(bool active, double hz) {
        avoiding_ = active;
        avoidHz_ = hz;
    }

private:
    bool FindPeak(double& offsetHz);

    struct Goertzel {
        double coefficient = 0.0;
        double s1 = 0.0;
        double s2 = 0.0;
    };
    double markHz_ = 0.0, spaceHz_ = 0.0;
    bool avoiding_ = false;
    double avoidHz_ = 0.0;
    std::vector<double> offsetsHz_;
    std::vector<Goertzel> mark_, space_;
    std::vector<double> markAverage_, spaceAverage_;  // per offset, each tone's power averaged over blocks
    std::vector<double> average_;  // per offset, the pair's power
    std::vector<double> smoothed_; // scratch: the averages smoothed along the grid
    std::vector<double> sorted_;   // scratch for the floor
    int blockFill_ = 0;
    int blocks_ = 0;
    bool found_ = false;
    double bestHz_ = 0.0;
};

}  // namespace tolmira::rtty
