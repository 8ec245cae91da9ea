#include "rtty_module/win32/mirevan_end.h"

#include <utility>

#include "common/win32/session_end.h"

namespace tolmira::mirevan {

void EndMirevan(MirevanApp& app, EndBegun begun) {
    if (app.ended) return;
    app.ended = begun;
    const EndPlan plan = PlanFor(begun);
    for (int sent = 0; sent < plan.exitCommands; ++sent) app.link.SendExit();
    if (plan.writesSoundcardOff) WriteSoundcardOff(app);
    // The host's window first: nothing it posts from here on starts anything.
    if (HWND command = std::exchange(app.commandWindow, nullptr)) DestroyWindow(command);
    if (HWND main = std::exchange(app.mainWindow, nullptr)) DestroyWindow(main);
    if (plan.leavesMessageLoop) PostQuitMessage(0);
}

bool AnswerSessionEnd(MirevanApp& app, UINT message, WPARAM wParam, LRESULT& answer) {
    return HandleSessionEnd(message, wParam, [&app] { EndMirevan(app, EndBegun::BySessionEnd); }, answer);
}

int FinishRun(MirevanApp& app) {
    app.channel.EndStartedProgram(kMmttyExitGraceMs);
    // A failure at the very end has had no chance to be told yet.
    if (app.exchange.WriteFailed()) ReportWriteFailure(app);
    return ExitCodeFor(*app.ended, app.exchange.WriteFailed());
}

}  // namespace tolmira::mirevan
