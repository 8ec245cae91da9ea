#include "rtty_module/mmtty_link.h"

#include "common/mmtty_protocol.h"
#include "common/number_text.h"
#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

NotificationRule RuleForNotification(uint32_t code) {
    switch (code) {
        case mmtty::kNoteAnnounce: return {NotificationAction::Announce};
        case mmtty::kNoteChar: return {NotificationAction::StoreChar};
        case mmtty::kNoteReqHandle: return {NotificationAction::WriteReport, kTxmReqHandle};
        case mmtty::kNotePttEvent: return {NotificationAction::WriteReport, kTxmPttEvent};
        case mmtty::kNoteWidth: return {NotificationAction::WriteReport, kTxmWidth};
        case mmtty::kNoteBaud: return {NotificationAction::WriteReport, kTxmBaud};
        case mmtty::kNoteMark: return {NotificationAction::WriteReport, kTxmMark};
        case mmtty::kNoteSpace: return {NotificationAction::WriteReport, kTxmSpace};
        case mmtty::kNoteSwitch: return {NotificationAction::WriteReport, kTxmSwitch};
        case mmtty::kNoteView: return {NotificationAction::WriteReport, kTxmView};
        case mmtty::kNoteLevel: return {NotificationAction::WriteReport, kTxmLevel};
        case mmtty::kNoteReso: return {NotificationAction::WriteReport, kTxmReso};
        case mmtty::kNoteThread: return {NotificationAction::WriteReport, kTxmThread};
        default: return {};  // 0x8002 and every unknown code
    }
}

MmttyLink::MmttyLink(ExchangeFile& exchange, ReceivedRing& ring, MmttyChannel& channel)
    : exchange_(exchange), ring_(ring), channel_(channel) {}

void MmttyLink::Greet() {
    Post(mmtty::kGreeting, static_cast<int32_t>(dummy1_));
    Post(mmtty::kStart, 0);
}

void MmttyLink::OnNotification(uint32_t code, int32_t lParam) {
    NotificationRule rule = RuleForNotification(code);
    switch (rule.action) {
        case NotificationAction::Announce:
            // The handle arrives as a 32-bit number; zero-extend it as the platform does.
            Announce(static_cast<uint32_t>(lParam));
            break;
        case NotificationAction::StoreChar:
            ring_.StoreReceivedChar(lParam);
            break;
        case NotificationAction::WriteReport:
            exchange_.WriteIni(ini::kRttyData, rule.key, PlainDecimal(lParam));
            break;
        case NotificationAction::Ignore:
            break;
    }
}

void MmttyLink::Announce(WindowHandle window) {
    // Only a live window counts as an announcement. Taking any number would let a stray
    // 0xFFFF (the platform's "every top-level window") turn each later post into a broadcast,
    // the exit command to every program of the session included.
    if (!channel_.IsWindow(window)) return;
    mmttyWindow_ = window;
    Post(mmtty::kGreeting, static_cast<int32_t>(dummy1_));
    exchange_.WriteIni(ini::kRttyData, ini::kSoundcard, "1");
}

void MmttyLink::Relay(uint32_t wParam, int32_t lParam) {
    Post(wParam, lParam);
}

void MmttyLink::SendExit() {
    WindowHandle target = mmttyWindow_ != 0 ? mmttyWindow_ : channel_.StartedProgramWindow();
    if (target != 0) channel_.Post(target, mmtty::kExit, 0);
}

void MmttyLink::Post(uint32_t wParam, int32_t lParam) {
    // Before mmtty is known a post reaches no window; it is lost, as a post to a closed window is.
    if (mmttyWindow_ != 0) channel_.Post(mmttyWindow_, wParam, lParam);
}

}  // namespace tolmira::mirevan
