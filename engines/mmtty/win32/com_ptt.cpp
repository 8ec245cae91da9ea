#include "engines/mmtty/win32/com_ptt.h"

#include <windows.h>

namespace tolmira::mmtty {

namespace {

// The one keying line, for the crash filter: it runs outside any window's state.
PortKeyLine* g_keyingLine = nullptr;

LONG WINAPI DropLinesOnCrash(EXCEPTION_POINTERS*) {
    // Without the line's lock: the thread that crashed may hold it.
    if (g_keyingLine) g_keyingLine->ReleaseAtExit();
    return EXCEPTION_CONTINUE_SEARCH;
}

const char* LinesName(PttLines lines) {
    switch (lines) {
        case PttLines::Rts: return "RTS";
        case PttLines::Dtr: return "DTR";
        default: return "RTS+DTR";
    }
}

PortLines LinesOf(PttLines lines) {
    return {lines != PttLines::Dtr, lines != PttLines::Rts};
}

}  // namespace

ComPtt::~ComPtt() {
    if (g_keyingLine == &line) g_keyingLine = nullptr;
}

bool OpenPtt(ComPtt& ptt, int port, PttLines lines) {
    if (port <= 0) {
        ptt.line.Configure(port, PortLines{});
        ptt.description = "no port";
        return true;
    }
    const std::string name = "COM" + std::to_string(port);
    ptt.line.Configure(port, LinesOf(lines));
    if (!ptt.line.PortOpen()) {
        ptt.description = name + " cannot be opened";
        return false;
    }
    g_keyingLine = &ptt.line;
    SetUnhandledExceptionFilter(DropLinesOnCrash);
    ptt.description = name + " " + LinesName(lines);
    return true;
}

}  // namespace tolmira::mmtty
