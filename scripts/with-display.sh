#!/usr/bin/env bash
# Runs a command with a private virtual display and a warm Wine server, then tears both down.
# Wine's desktop binds to the display of the first Wine call, so the display comes first.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}"

# TOLMIRA_USE_DISPLAY=1 shows the windows on the user's own display when there is one.
if [ "${TOLMIRA_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 num <"$fifo" || { echo "with-display: Xvfb did not start" >&2; kill "$xvfb_pid" 2>/dev/null; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$num"
fi

# The first Wine calls start the server and Wine's background services, which inherit that
# call's output: keep it away from whoever reads ours, or that reader never sees its end.
wineserver -p </dev/null >/dev/null 2>&1
"$root/scripts/wine-run" wineboot </dev/null >/dev/null 2>&1

"$@"
status=$?

wineserver -k </dev/null >/dev/null 2>&1
wineserver -w </dev/null >/dev/null 2>&1
[ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
exit $status
