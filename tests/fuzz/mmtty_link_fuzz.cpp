// Mirevan under any notification from the RTTY program and any message from the host: codes,
// values and window numbers of every range. Received characters go to the ring only when admitted.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "rtty_module/host_relay.h"
#include "rtty_module/mmtty_link.h"
#include "rtty_module/start_option.h"
#include "tests/support/memory_profile_store.h"

using namespace tolmira;
using namespace tolmira::mirevan;

namespace {

// Fake channel: it counts posts instead of sending them, treats any nonzero handle as a window,
// and reports whatever handle the test stored in started.
class Channel final : public MmttyChannel {
public:
    void Post(WindowHandle, uint32_t, int32_t) override { ++posts; }
    bool IsWindow(WindowHandle window) override { return window != 0; }
    WindowHandle StartedProgramWindow() override { return started; }
    int posts = 0;
    WindowHandle started = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    testing::MemoryProfileStore store;
    ExchangeFile exchange(store, "C:\\tolmira");
    ReceivedRing ring(exchange, CharFilter::Mirevan);
    Channel channel;
    // Set before the link is built, so every call through the channel sees the fuzzed window from
    // the start; zero counts as no window for IsWindow.
    channel.started = in.ConsumeIntegral<WindowHandle>();
    MmttyLink link(exchange, ring, channel);
    (void)MmttyCommandLine(StartOptionFrom(in.ConsumeRandomLengthString(300)), in.ConsumeIntegral<WindowHandle>());
    link.SetDummy1(in.ConsumeIntegral<WindowHandle>());
    link.LookedUp(in.ConsumeIntegral<WindowHandle>());
    link.Greet();
    while (in.remaining_bytes() > 0) {
        // Half the codes stay within 0..0x8010, so low codes come up far more often than a draw
        // over the whole 32-bit range would allow.
        const uint32_t code = in.ConsumeBool() ? in.ConsumeIntegral<uint32_t>() : in.ConsumeIntegralInRange<uint32_t>(0, 0x8010);
        const int32_t value = in.ConsumeIntegral<int32_t>();
        // Taken before each step, so any store the step makes shows as a changed ring position.
        const int before = ring.RingPos();
        if (in.ConsumeBool()) {
            link.OnNotification(code, value);
            // Only one direction is checked: a StoreChar rule may still leave the ring unchanged,
            // because the filter can refuse the character.
            if (ring.RingPos() != before && RuleForNotification(code).action != NotificationAction::StoreChar) std::abort();
        } else {
            // A negative value becomes a very large unsigned number here; the message is relayed
            // only when the effect asks for it.
            const HostMessageEffect effect = HostMessageEffectOf(code, static_cast<uintptr_t>(value));
            if (effect.relay) link.Relay(code, value);
        }
    }
    // Sent last, so the exit path runs on whatever state the loop left behind.
    link.SendExit();
    return 0;
}
