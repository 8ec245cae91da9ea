#include "modems/psk31/bpsk_detector.h"

#include "modems/psk31/matched_filter.h"

namespace tolmira::psk31 {

namespace {

constexpr float kAmplitudeAverage = 1.0f / 64.0f;
// Which reference decides is judged over about a second: long enough that noise does not flip the
// choice from symbol to symbol, short enough to follow a path that starts to fade fast. In white
// noise the change is always the noisier measure, so it has to be better to decide. Over a few
// symbols, and with a wider margin, the same choice tells the squelch how clean the decisions are.
constexpr float kChoiceAverage = 1.0f / 32.0f;
constexpr float kChoiceMargin = 0.05f;
constexpr float kRecentAverage = 1.0f / 4.0f;
constexpr float kRecentMargin = 0.25f;
// The path's phase one symbol on: the last symbol's, moved on by half the turn between the last two.
// A whole turn would follow a fast fade exactly but doubles the noise the prediction carries.
constexpr float kPredictionGain = 0.5f;

}  // namespace

void BpskDetector::Reset() {
    metric_.fill(0.0f);
    path_.fill(0);
    steps_ = 0;
    turning_.Reset();
}

BpskDecision BpskDetector::Push(Complex r) {
    // The path's phase one symbol on, predicted from the last two symbols with their decided signs.
    const Complex last = previous_ * lastSign_;
    const Complex predicted = last + kPredictionGain * (last - previous2_ * sign2_);
    const Complex plainChange = r * std::conj(previous_);
    const Complex predictedChange = r * std::conj(predicted) * lastSign_;
    const float plainAgreement = (plainChange * plainChange).real() / (std::norm(plainChange) + 1e-30f);
    const float predictedAgreement = (predictedChange * predictedChange).real() / (std::norm(predictedChange) + 1e-30f);
    plainLong_ += kChoiceAverage * (plainAgreement - plainLong_);
    predictedLong_ += kChoiceAverage * (predictedAgreement - predictedLong_);
    // Where the path turns fast against the noise, the predicted phase is the better reference.
    const Complex change = predictedLong_ > plainLong_ ? predictedChange : plainChange;
    previous2_ = previous_;
    sign2_ = lastSign_;
    lastSign_ = (r * std::conj(predicted)).real() >= 0.0f ? 1.0f : -1.0f;
    previous_ = r;
    amplitude_ += kAmplitudeAverage * (std::abs(r.real()) - amplitude_);
    const float sign = r.real() >= 0.0f ? 1.0f : -1.0f;
    BpskDecision out{};
    out.phaseError = r.imag() * sign / (amplitude_ + 1e-20f);
    out.coherentAgreement = (r * r).real() / (std::norm(r) + 1e-30f);
    const float differentialAgreement = (change * change).real() / (std::norm(change) + 1e-30f);
    coherentLong_ += kChoiceAverage * (out.coherentAgreement - coherentLong_);
    differentialLong_ += kChoiceAverage * (differentialAgreement - differentialLong_);
    coherentRecent_ += kRecentAverage * (out.coherentAgreement - coherentRecent_);
    differentialRecent_ += kRecentAverage * (plainAgreement - differentialRecent_);
    const bool preferDifferential = differentialLong_ > coherentLong_ + kChoiceMargin;
    out.loopFollows = !preferDifferential;
    out.detectorAgreement = differentialRecent_ > coherentRecent_ + kRecentMargin ? plainAgreement : out.coherentAgreement;
    preferredLine_[preferredPos_] = preferDifferential;
    preferredPos_ = (preferredPos_ + 1) % preferredLine_.size();
    const float gain = predictedLong_ > plainLong_ ? kPredictionGain : 0.0f;
    const std::optional<int> turningBit = turning_.Push(r, amplitude_, gain);
    const std::optional<int> coherentBit = DetectSequence(r.real() / (amplitude_ + 1e-20f));
    // The choice made kDelaySymbols ago belongs to the symbol both detectors decide now.
    if (coherentBit) out.bit = preferredLine_[preferredPos_] && turningBit ? *turningBit : *coherentBit;
    return out;
}

// The metric of a symbol sequence a is sum a_k x_k - leak a_k a_(k-1), x normalised to the
// symbol amplitude.
std::optional<int> BpskDetector::DetectSequence(float x) {
    std::array<float, 2> next{};
    std::array<uint32_t, 2> nextPath{};
    for (int to = 0; to < 2; ++to) {
        const float a = to == 0 ? 1.0f : -1.0f;
        float best = -1e30f;
        for (int from = 0; from < 2; ++from) {
            const float b = from == 0 ? 1.0f : -1.0f;
            const float candidate = metric_[from] + a * x - kNeighbourLeak * a * b;
            if (candidate > best) {
                best = candidate;
                nextPath[to] = (path_[from] << 1) | static_cast<uint32_t>(to);
            }
        }
        next[to] = best;
    }
    const int winner = next[0] >= next[1] ? 0 : 1;
    const float top = next[winner];
    metric_ = {next[0] - top, next[1] - top};
    path_ = nextPath;
    if (++steps_ <= kDelaySymbols) return std::nullopt;
    const int decision = static_cast<int>((path_[winner] >> kDelaySymbols) & 1u);
    const int bit = decision == previousDecision_ ? 1 : 0;
    previousDecision_ = decision;
    return bit;
}

}  // namespace tolmira::psk31
