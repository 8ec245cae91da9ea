/*
 * Maps each way of ending Mirevan to its end steps and to the process's exit code.
 */
#include "rtty_module/end_plan.h"

#include "common/exchange_file.h"

namespace tolmira::mirevan {

EndPlan PlanFor(EndBegun begun) {
    switch (begun) {
        case EndBegun::ByEnde:
        case EndBegun::BySoundcardWatchdog:
            return {2, true, true};
        case EndBegun::ByStartFailure:
            return {0, false, false};
        // The host, a close from outside, the session's end and a posted quit get the defaults:
        // one exit command, "SOUNDCARD" = "0", the loop left.
        default:
            return {};
    }
}

int ExitCodeFor(EndBegun begun, bool writeFailed) {
    // A failed start gives its own code whether or not a write failed.
    if (begun == EndBegun::ByStartFailure) return kExitStartFailed;
    return writeFailed ? kExitExchangeFileUnwritable : 0;
}

}  // namespace tolmira::mirevan
