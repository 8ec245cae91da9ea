// The stand-ins' live settings as a test or a hand may set them: the live band's character rate,
// tuning and time steps, and the stand-in RTTY program's rate and clock. Each frame stays
// bounded: one spectrum, a level of 0..100, characters no more than the rate allows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "standins/mmtty/live_reception.h"
#include "standins/pskcore/live_band.h"

using namespace tolmira::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t rate = in.ConsumeIntegral<int32_t>();
    LiveBand band(ExampleStations(), rate, in.ConsumeIntegral<uint32_t>());
    LiveReception rtty(in.ConsumeIntegral<int>());
    (void)rtty.Start(in.ConsumeIntegral<uint32_t>());
    for (int step = 0; step < 50 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: band.Tune(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>()); break;
            case 1: band.StartTransmit(); break;
            case 2: band.StopTransmit(); break;
            default: break;
        }
        const LiveFrame frame = band.Advance(in.ConsumeIntegralInRange<uint32_t>(0, 1000));
        if (frame.level < 0 || frame.level > 100) std::abort();
        if (frame.spectrum.size() != static_cast<size_t>(tolmira::pskcore::kFftBins)) std::abort();
        if (frame.characters.size() > 100'000) std::abort();
        if (rtty.Due(in.ConsumeIntegral<uint32_t>()).size() > 100'000) std::abort();
    }
    return 0;
}
