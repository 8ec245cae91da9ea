#!/usr/bin/env bash
# Runs a command with a private virtual display and a warm Wine server, then tears both down,
# on success, on failure and on an interrupt alike.
# Wine's desktop binds to the display of the first Wine call, so the display comes first.
#
# WINEPREFIX chooses the prefix (default build/wineprefix, the test run's). The server torn down
# is that prefix's alone: a caller that must not disturb another run gives a prefix of its own
# (make demo and make screenshots do), and it is made ready here on first use.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}"

xvfb_pid=""
fifo=""
command_pid=""

# The command and everything it started first, then this prefix's Wine server with every
# program it still runs, then the display.
cleanup() {
    trap - EXIT INT TERM HUP
    if [ -n "$command_pid" ]; then
        kill -TERM -- "-$command_pid" 2>/dev/null
        wait "$command_pid" 2>/dev/null
    fi
    wineserver -k </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [ -n "$fifo" ] && rm -f "$fifo"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

"$root/scripts/wine-prefix.sh" "$WINEPREFIX" || exit 1

# TOLMIRA_USE_DISPLAY=1 shows the windows on the user's own display when there is one.
if [ "${TOLMIRA_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 num <"$fifo" || { echo "with-display: Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    fifo=""
    export DISPLAY=":$num"
fi

# The first Wine calls start the server and Wine's background services, which inherit that
# call's output: keep it away from whoever reads ours, or that reader never sees its end.
wineserver -p </dev/null >/dev/null 2>&1
"$root/scripts/wine-run" wineboot </dev/null >/dev/null 2>&1

# In the background so that a signal reaches the traps at once, not only after the command
# has ended, and in a process group of its own so that the traps end all it started; its
# standard input stays the caller's.
setsid "$@" <&0 &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
exit $status
