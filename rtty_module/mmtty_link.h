// The link to the RTTY program mmtty: where Mirevan's posts go, and what each of mmtty's
// notifications does. Received characters go into the ring (Mirevan's filter), reports into
// "RTTY-DATA", and an announcement moves every later post to the window it names.
//
// The platform side (PostMessageA, IsWindow) comes in through MmttyChannel, so the whole
// exchange runs in native tests against an in-memory exchange file.
#pragma once

#include <cstdint>

#include "common/exchange_file.h"
#include "common/received_ring.h"
#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

enum class NotificationAction {
    Announce,     // lParam is mmtty's window: keep it, greet it, "SOUNDCARD" = "1"
    StoreChar,    // lParam is a received character: into the ring
    WriteReport,  // lParam is a value: into "RTTY-DATA" under the rule's key
    Ignore,
};

struct NotificationRule {
    NotificationAction action = NotificationAction::Ignore;
    const char* key = nullptr;  // only for WriteReport
};

NotificationRule RuleForNotification(uint32_t code);

class MmttyChannel {
public:
    virtual ~MmttyChannel() = default;
    // A post under the registered message "MMTTY"; never blocks, failures are not reported.
    virtual void Post(WindowHandle window, uint32_t wParam, int32_t lParam) = 0;
    virtual bool IsWindow(WindowHandle window) = 0;
    // A window of class "TMmttyWd" that belongs to the program Mirevan started, looked up now;
    // 0 when it has none.
    virtual WindowHandle StartedProgramWindow() = 0;
};

class MmttyLink {
public:
    MmttyLink(ExchangeFile& exchange, ReceivedRing& ring, MmttyChannel& channel);

    // Dummy1, the window mmtty addresses; known once the main window exists.
    void SetDummy1(WindowHandle dummy1) { dummy1_ = dummy1; }
    // The result of the start-up lookup by window class (0 when mmtty has no window yet).
    void LookedUp(WindowHandle found) { mmttyWindow_ = found; }
    // The two start-up posts: greeting with Dummy1's handle, then the start command.
    void Greet();
    void OnNotification(uint32_t code, int32_t lParam);
    // The host's 2027, passed on unchanged.
    void Relay(uint32_t wParam, int32_t lParam);
    // The exit command. Where mmtty never became known (its window came after the lookup and it
    // never announced itself), it goes to the window of the program Mirevan started, so that
    // Mirevan never ends leaving it running.
    void SendExit();

    WindowHandle MmttyWindow() const { return mmttyWindow_; }

private:
    void Announce(WindowHandle window);
    void Post(uint32_t wParam, int32_t lParam);

    ExchangeFile& exchange_;
    ReceivedRing& ring_;
    MmttyChannel& channel_;
    WindowHandle dummy1_ = 0;
    WindowHandle mmttyWindow_ = 0;
};

}  // namespace tolmira::mirevan
