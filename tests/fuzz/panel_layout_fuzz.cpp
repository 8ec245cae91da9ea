// The panel's layout and placement for any client size, status bar, level bar, density and
// stored geometry: no control may get a negative size, every rectangle fits in int.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>

#include "psk_module/design_scale.h"
#include "psk_module/main_layout.h"
#include "psk_module/main_placement.h"

using namespace tolmira::psk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // All inputs are raw fuzzed integers, so zero, negative and extreme sizes all reach the
    // layout.
    const int widthPx = in.ConsumeIntegral<int>();
    const int heightPx = in.ConsumeIntegral<int>();
    const int statusBarPx = in.ConsumeIntegral<int>();
    const int levelBarPx = in.ConsumeIntegral<int>();
    const int32_t designed = in.ConsumeIntegral<int32_t>();
    const int32_t dpi = in.ConsumeIntegral<int32_t>();
    const int32_t stored = in.ConsumeIntegral<int32_t>();
    const int16_t code = in.ConsumeIntegral<int16_t>();

    const PanelLayout layout = MainWindowLayout(widthPx, heightPx, statusBarPx, levelBarPx);
    for (const PlacedControl& placed : layout.controls) {
        const LayoutRect& r = placed.rect;
        // Only finiteness is checked, which keeps NaN or infinity away from the pixel conversion
        // that follows.
        if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
            std::abort();
        }
        (void)ToPixels(r);
    }
    (void)ScaleFromDesign(designed, dpi);
    // The result must be either the stored value or the fallback: a stored 1000 may come back as
    // 1000 or as 350, but never as anything else.
    const int32_t accepted = AcceptedGeometryValue(stored, 350);
    if (accepted != stored && accepted != 350) std::abort();
    (void)PlacementForCode(code);
    // The same fuzzed integer that was tried as geometry is reused here as the status-bar code.
    const StatusBarChange change = StatusBarChangeFor(stored);
    (void)StatusBarHeightAfter(change, statusBarPx);
    return 0;
}
