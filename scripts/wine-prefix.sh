#!/usr/bin/env bash
# Makes the Wine prefix given (a folder) ready for the project's programs, once: 32-bit, no window
# manager delays, crash backtraces instead of a debugger dialog. Does nothing to a prefix that is
# ready already. The test run, the demo and the pictures each keep a prefix of their own, so each
# has its own Wine server and ending one never ends the programs of another.
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh PREFIX-FOLDER}

# Without the 32-bit loader every 32-bit program "succeeds" silently; refuse to go on.
if [ ! -x /usr/lib/wine/wine ]; then
    echo "wine-prefix: 32-bit Wine (/usr/lib/wine/wine) is missing; install wine32:i386" >&2
    exit 1
fi

[ -f "$prefix/.tolmira-ready" ] && exit 0
# A half-made prefix (or one made before 32-bit Wine was present) cannot run 32-bit programs.
rm -rf "$prefix"
echo "wine-prefix: creating the Wine prefix $prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No display while the prefix is made: its short-lived server must not bind to anyone's.
unset DISPLAY
wineboot -i </dev/null >/dev/null 2>&1
# No window manager under Xvfb: unmanaged windows hide and close at once instead of after 2 s.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
# A crash prints a backtrace and exits instead of hanging on winedbg's dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wineserver -w </dev/null >/dev/null 2>&1 || true
if [ ! -f "$prefix/system.reg" ]; then
    echo "wine-prefix: the Wine prefix $prefix was not created" >&2
    exit 1
fi
touch "$prefix/.tolmira-ready"
