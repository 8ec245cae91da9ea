#include "engines/pskcore/engine_session.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/pskcore_protocol.h"

namespace tolmira::pskcore {
namespace {

// The modem's mode for fnSetRXPSKMode's number; none for a number that names no mode.
std::optional<psk31::Mode> ModeOfRoutine(int32_t mode) {
    switch (mode) {
        case kModeBpsk: return psk31::Mode::Bpsk;
        case kModeQpskUpper: return psk31::Mode::QpskUpper;
        case kModeQpskLower: return psk31::Mode::QpskLower;
        default: return std::nullopt;
    }
}

}  // namespace

Session::Session(Notifier& notifier, KeyLine& keyLine)
    : notifier_(notifier),
      receiver_(std::make_unique<psk31::Receiver>()),
      transmitter_(std::make_unique<psk31::Transmitter>()),
      tx_(keyLine) {}

Session::~Session() = default;

void Session::Begin(size_t frameSamples) {
    std::lock_guard work(receiverLock_);
    std::lock_guard guard(lock_);
    tx_.Release();
    receiver_ = std::make_unique<psk31::Receiver>();
    ReceiverSettings all = receiverSettings_;
    all.MarkAll(true);
    Apply(*receiver_, all);
    receiverSettings_.MarkAll(false);
    heardHz_ = receiverSettings_.values.frequencyHz;
    FreshTransmitter();
    abortPending_ = false;
    frameSamples_ = std::max<size_t>(frameSamples, 1);
    samplesSinceFrame_ = 0;
    running_ = true;
    Notify(kStatus, kStatusReceive, 0);
}

void Session::End() {
    std::lock_guard guard(lock_);
    if (tx_.OnAir()) transmitter_->Abort();
    tx_.Release();
    transmitter_->ClearQueue();
    abortPending_ = false;
    running_ = false;
}

void Session::SetReceiveFrequency(int32_t hz, int32_t searchRangeHz) {
    std::lock_guard guard(lock_);
    receiverSettings_.values.frequencyHz = hz;
    receiverSettings_.values.searchHz = std::clamp<int32_t>(searchRangeHz, 0, kMaxSearchRangeHz);
    receiverSettings_.tuneChanged = true;
}

void Session::SetMode(int32_t mode) {
    std::lock_guard guard(lock_);
    const std::optional<psk31::Mode> known = ModeOfRoutine(mode);
    if (!known) return;
    receiverSettings_.values.mode = *known;
    receiverSettings_.modeChanged = true;
    transmitter_->Configure(TransmitSettings());
}

void Session::SetAfcLimit(int32_t hz) {
    std::lock_guard guard(lock_);
    receiverSettings_.values.afcLimitHz = std::max<int32_t>(hz, 0);
    receiverSettings_.afcChanged = true;
}

void Session::SetSquelch(int32_t threshold) {
    std::lock_guard guard(lock_);
    receiverSettings_.values.squelch = std::clamp<int32_t>(threshold, 0, 99);
    receiverSettings_.squelchChanged = true;
}

void Session::SetSpectrumMode(int32_t averaging, int32_t scaleTop) {
    std::lock_guard guard(lock_);
    spectrum_.SetAveraging(std::clamp<int32_t>(averaging, 1, kMaxSpectrumAveraging));
    scaleTop_ = scaleTop >= 1 && scaleTop <= 100 ? scaleTop : 100;
}

void Session::ReadSpectrum(int32_t* bins, int32_t first, int32_t last) {
    if (!bins) return;
    first = std::max<int32_t>(first, 0);
    last = std::min<int32_t>(last, kFftBins - 1);
    if (first > last) return;
    std::lock_guard guard(lock_);
    spectrum_.Read(bins, first, last);
    if (scaleTop_ == 100) return;
    for (int32_t i = first; i <= last; ++i) bins[i] = bins[i] * scaleTop_ / 100;
}

void Session::SetTransmitFrequency(int32_t hz) {
    std::lock_guard guard(lock_);
    transmitHz_ = hz;
    transmitter_->Configure(TransmitSettings());
}

void Session::SetCwId(std::string text) {
    std::lock_guard guard(lock_);
    cwId_ = std::move(text);
    transmitter_->SetCwId(cwId_);
}

void Session::Queue(uint8_t code) {
    std::lock_guard guard(lock_);
    transmitter_->Queue(code);
}

void Session::Queue(std::string_view text) {
    std::lock_guard guard(lock_);
    transmitter_->Queue(text);
}

void Session::ClearQueue() {
    std::lock_guard guard(lock_);
    transmitter_->ClearQueue();
}

void Session::StartTransmit() {
    std::lock_guard guard(lock_);
    // On the air already, sending or finishing: that transmission goes on as it is. During the
    // playout of the last one the line is still keyed.
    if (!running_ || !tx_.Start()) return;
    transmitter_->Start();
    abortPending_ = false;
    Notify(kStatus, kStatusTransmit, 0);
}

void Session::StopTransmit() {
    std::lock_guard guard(lock_);
    if (!tx_.Sending() || transmitter_->CurrentPhase() != psk31::Transmitter::Phase::Sending) return;
    transmitter_->Stop();
    Notify(kStatus, kStatusFinishing, 0);
}

void Session::AbortTransmit() {
    std::lock_guard guard(lock_);
    if (!tx_.OnAir()) return;
    transmitter_->Abort();
    abortPending_ = true;
}

void Session::Receive(const int16_t* samples, size_t count) {
    std::lock_guard work(receiverLock_);
    ReceiverSettings settings;
    {
        std::lock_guard guard(lock_);
        if (!running_ || tx_.OnAir()) return;
        spectrum_.Push(samples, count);
        settings = receiverSettings_;
        receiverSettings_.MarkAll(false);
    }
    Apply(*receiver_, settings);
    decoded_.clear();
    receiver_->Process(samples, count, decoded_);
    std::lock_guard guard(lock_);
    heardHz_ = receiver_->FrequencyHz();
    for (char c : decoded_) Notify(kReceivedChar, static_cast<uint8_t>(c), 0);
    CountFrame(count, receiver_->Level());
}

size_t Session::Transmit(int16_t* out, size_t count) {
    std::lock_guard guard(lock_);
    if (!running_ || !tx_.Sending()) return 0;
    const size_t written = transmitter_->Render(out, count);
    tx_.Given(written, count);
    spectrum_.Push(out, written);
    CountFrame(written, 0);
    return written;
}

bool Session::OnAir() const {
    std::lock_guard guard(lock_);
    return tx_.OnAir();
}

bool Session::TakeAbort() {
    std::lock_guard guard(lock_);
    return std::exchange(abortPending_, false);
}

bool Session::AwaitingPlayout() const {
    std::lock_guard guard(lock_);
    return tx_.AwaitingPlayout();
}

void Session::TransmissionPlayed() {
    std::lock_guard guard(lock_);
    if (!tx_.PlayedOut()) return;
    Notify(kStatus, kStatusReceive, 0);
}

void Session::CutOff(int32_t status) {
    std::lock_guard guard(lock_);
    if (!tx_.OnAir()) return;
    // The output is cut already: the transmitter's own fade would never be heard.
    FreshTransmitter();
    abortPending_ = false;
    tx_.Release();
    Notify(kStatus, status, 0);
}

void Session::Apply(psk31::Receiver& receiver, const ReceiverSettings& settings) {
    if (!settings.tuneChanged && !settings.afcChanged && !settings.squelchChanged && !settings.modeChanged) return;
    receiver.Configure(settings.values);
    // Tuning to the same frequency again is the operator asking for a fresh search.
    if (settings.tuneChanged) receiver.StartSearch();
}

void Session::FreshTransmitter() {
    transmitter_ = std::make_unique<psk31::Transmitter>(TransmitSettings());
    transmitter_->SetCwId(cwId_);
}

psk31::Settings Session::TransmitSettings() const {
    return {.frequencyHz = static_cast<double>(transmitHz_), .mode = receiverSettings_.values.mode};
}

void Session::CountFrame(size_t samples, int32_t level) {
    samplesSinceFrame_ += samples;
    if (samplesSinceFrame_ < frameSamples_) return;
    samplesSinceFrame_ %= frameSamples_;
    Notify(kReceiveFrequency, static_cast<int32_t>(std::lrint(heardHz_)), level);
}

void Session::Notify(uint32_t message, int32_t wParam, int32_t lParam) {
    if (running_) notifier_.Notify(message, wParam, lParam);
}

}  // namespace tolmira::pskcore
