#!/usr/bin/env bash
# Runs a command with a private PulseAudio sound server of its own, as a user's desktop has one:
# a null sink "band" (8000 Hz mono) is the default output, and its monitor the default input, so
# whatever a program plays is what a program records. Wine's programs started by the command reach
# the server through PULSE_SERVER. Beside it runs the tests' native band desk (scripts/band-desk.sh),
# whose folder is in TOLMIRA_BAND_DESK. Both are stopped by their process ids afterwards.
set -u
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
mkdir -p "$runtime/pulse"
cat >"$runtime/pa.conf" <<'CONF'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=band rate=8000 channels=1
set-default-sink band
set-default-source band.monitor
CONF

XDG_RUNTIME_DIR="$runtime" HOME="$runtime" pulseaudio -n -F "$runtime/pa.conf" --exit-idle-time=-1 \
    --daemonize=no --use-pid-file=no --disable-shm=yes </dev/null >"$runtime/server.log" 2>&1 &
server=$!

socket="$runtime/pulse/native"
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "with-sound-server: pulseaudio did not start:" >&2
        cat "$runtime/server.log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -S "$socket" ]; then
    echo "with-sound-server: pulseaudio did not open $socket" >&2
    kill "$server" 2>/dev/null
    exit 1
fi

export PULSE_SERVER="unix:$socket"
export TOLMIRA_BAND_DESK="$runtime/desk"
mkdir -p "$TOLMIRA_BAND_DESK"
"$(dirname "$0")/band-desk.sh" "$TOLMIRA_BAND_DESK" $$ &
desk=$!
"$@"
status=$?
kill "$desk" "$server" 2>/dev/null
wait "$desk" "$server" 2>/dev/null
exit $status
