#include "common/sound_watch.h"

namespace tolmira {

InputRecovery::Step InputRecovery::Turn(uint32_t nowMs, bool recorded) {
    if (recorded) {
        quiet_.Heard(nowMs);
        if (!failed_) return Step::None;
        failed_ = false;
        return Step::ReportBack;
    }
    if (!failed_) {
        if (!quiet_.Overdue(nowMs)) return Step::None;
        failed_ = true;
        retry_.Heard(nowMs);
        return Step::ReportFault;
    }
    if (!retry_.Overdue(nowMs)) return Step::None;
    retry_.Heard(nowMs);
    return Step::Reopen;
}

}  // namespace tolmira
