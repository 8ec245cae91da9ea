// The host tool's parsing: command names and numbers from its command line, and the ring as it
// finds it in an exchange file anyone may have written. It never reports a code the file does not
// hold in a slot, and never more than the ring's slots at one look.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "common/received_ring.h"
#include "tests/support/memory_profile_store.h"
#include "tools/host/host_commands.h"
#include "tools/host/ring_follower.h"

using namespace tolmira;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    (void)host::CommandNumber(in.ConsumeRandomLengthString(40));

    testing::MemoryProfileStore store;
    ExchangeFile exchange(store, "C:\\tolmira");
    host::RingFollower follower(exchange);
    follower.SkipExisting();
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeBool() ? ini::kPos : std::to_string(in.ConsumeIntegralInRange(-1, 52));
        store.Put(exchange.ExchangePath(), ini::kPskData, key, in.ConsumeRandomLengthString(30));
        if (in.ConsumeBool()) {
            if (follower.Poll().size() > ReceivedRing::kSlots) std::abort();
        }
    }
    return 0;
}
