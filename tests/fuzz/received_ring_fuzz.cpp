// The ring and its filters under any stream of codes and restarts, read by a host that looks
// after every few characters: the host gets every admitted character, in order, and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "common/received_ring.h"
#include "tests/support/memory_profile_store.h"
#include "tools/host/ring_follower.h"

using namespace tolmira;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    testing::MemoryProfileStore store;
    ExchangeFile exchange(store, "C:\\tolmira");
    const CharFilter filter = in.ConsumeBool() ? CharFilter::Faralon : CharFilter::Mirevan;
    ReceivedRing ring(exchange, filter);
    host::RingFollower host(exchange);
    host.SkipExisting();

    std::vector<int32_t> admitted, read;
    int sinceLook = 0;
    while (in.remaining_bytes() > 0) {
        const int32_t code = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>() : in.ConsumeIntegralInRange<int32_t>(-1, 260);
        ring.StoreReceivedChar(code);
        if (AdmitsChar(filter, code)) {
            admitted.push_back(code);
            ++sinceLook;
        }
        if (ring.RingPos() < 1 && !admitted.empty()) std::abort();
        // A host that looks at least every 49 characters loses none.
        if (sinceLook == ReceivedRing::kSlots - 1 || in.ConsumeIntegralInRange(0, 7) == 0) {
            for (int32_t c : host.Poll()) read.push_back(c);
            sinceLook = 0;
        }
    }
    for (int32_t c : host.Poll()) read.push_back(c);
    if (read != admitted) std::abort();
    return 0;
}
