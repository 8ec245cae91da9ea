#include "com_ptt.h"

namespace tolmira::mmtty {

namespace {

// The one open port, for the crash filter: it runs outside any window's state.
HANDLE g_openPort = INVALID_HANDLE_VALUE;

void DropLines(HANDLE port) {
    SetPortLines(port, {true, true}, false);
}

LONG WINAPI DropLinesOnCrash(EXCEPTION_POINTERS*) {
    DropLines(g_openPort);
    return EXCEPTION_CONTINUE_SEARCH;
}

const char* LinesName(PttLines lines) {
    switch (lines) {
        case PttLines::Rts: return "RTS";
        case PttLines::Dtr: return "DTR";
        default: return "RTS+DTR";
    }
}

}  // namespace

ComPtt::~ComPtt() {
    Close();
}

bool ComPtt::Open(int port, PttLines lines) {
    Close();
    lines_ = lines;
    if (port <= 0) {
        description_ = "no port";
        return true;
    }
    const std::string name = "COM" + std::to_string(port);
    port_ = OpenKeyingPort(port);
    if (port_ == INVALID_HANDLE_VALUE) {
        description_ = name + " cannot be opened";
        return false;
    }
    g_openPort = port_;
    SetUnhandledExceptionFilter(DropLinesOnCrash);
    description_ = name + " " + LinesName(lines);
    return true;
}

void ComPtt::Key() {
    keyed_ = true;
    SetPortLines(port_, {lines_ != PttLines::Dtr, lines_ != PttLines::Rts}, true);
}

void ComPtt::Release() {
    keyed_ = false;
    DropLines(port_);
}

void ComPtt::Close() {
    if (port_ == INVALID_HANDLE_VALUE) return;
    Release();
    CloseHandle(port_);
    g_openPort = port_ = INVALID_HANDLE_VALUE;
}

}  // namespace tolmira::mmtty
