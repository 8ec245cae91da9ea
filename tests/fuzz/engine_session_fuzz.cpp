// The open engine's session as a host may drive it: every routine with any argument, in any
// order, between the worker's audio blocks of any size and content. The transmitter is never
// keyed while the session does not transmit, End always leaves it unkeyed, the notifications
// stay within their ranges, and nothing takes long (libFuzzer's -timeout catches a slow call).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/pskcore_protocol.h"
#include "engines/pskcore/engine_session.h"

using namespace tolmira;
using namespace tolmira::pskcore;

namespace {

class CheckingNotifier final : public Notifier {
public:
    void Notify(uint32_t message, int32_t wParam, int32_t lParam) override {
        if (message < kReceiveFrequency || message > kUnused2) std::abort();
        if (message == kReceiveFrequency && (lParam < 0 || lParam > 100)) std::abort();
        if (message == kReceivedChar && (wParam < 0 || wParam > 255)) std::abort();
    }
};

class CheckingKeyLine final : public KeyLine {
public:
    void Key(bool on) override {
        // Called only when the state changes.
        if (on == keyed) std::abort();
        keyed = on;
    }
    bool keyed = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    CheckingNotifier notifier;
    CheckingKeyLine keyLine;
    Session session(notifier, keyLine);
    std::vector<int16_t> block;
    std::vector<int32_t> bins(kFftBins);
    for (int step = 0; step < 200 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 21)) {
            case 0: session.Begin(in.ConsumeIntegralInRange<size_t>(0, 100'000)); break;
            case 1: session.End(); break;
            case 2: session.SetReceiveFrequency(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>()); break;
            case 3: session.SetMode(in.ConsumeIntegral<int32_t>()); break;
            case 4: session.SetAfcLimit(in.ConsumeIntegral<int32_t>()); break;
            case 5: session.SetSquelch(in.ConsumeIntegral<int32_t>()); break;
            case 6: session.SetSpectrumMode(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>()); break;
            case 7: {
                const int32_t first = in.ConsumeIntegral<int32_t>();
                session.ReadSpectrum(bins.data(), first, in.ConsumeIntegral<int32_t>());
                break;
            }
            case 8: session.SetTransmitFrequency(in.ConsumeIntegral<int32_t>()); break;
            case 9: session.SetCwId(in.ConsumeRandomLengthString(64)); break;
            case 10: session.Queue(in.ConsumeIntegral<uint8_t>()); break;
            case 11: session.Queue(in.ConsumeRandomLengthString(64)); break;
            case 12: session.ClearQueue(); break;
            case 13: session.StartTransmit(); break;
            case 14: session.StopTransmit(); break;
            case 15: session.AbortTransmit(); break;
            case 16: {
                // Noise or silence in a block the size a card or a paced source hands over.
                block.resize(in.ConsumeIntegralInRange<size_t>(0, 4096));
                const int16_t scale = in.ConsumeIntegral<int16_t>();
                for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int16_t>(scale * ((i * 7919) % 3 - 1));
                session.Receive(block.data(), block.size());
                break;
            }
            case 17: {
                block.resize(in.ConsumeIntegralInRange<size_t>(0, 4096));
                if (session.Transmit(block.data(), block.size()) > block.size()) std::abort();
                break;
            }
            case 18: (void)session.TakeAbort(); break;
            case 19: session.TransmissionPlayed(); break;
            case 20: session.CutOff(in.ConsumeIntegral<int32_t>()); break;
            default: (void)session.AwaitingPlayout(); break;
        }
        if (keyLine.keyed && !session.OnAir()) std::abort();
    }
    session.End();
    if (keyLine.keyed) std::abort();
    return 0;
}
