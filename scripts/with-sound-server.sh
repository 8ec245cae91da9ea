#!/usr/bin/env bash
# Runs a command with a private PulseAudio sound server of its own, as a user's desktop has one:
# a null sink "band" (8000 Hz mono) is the default output, and its monitor the default input, so
# whatever a program plays is what a program records. Wine's programs started by the command reach
# the server through PULSE_SERVER. The server is stopped by its process id afterwards.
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
# A late client makes the server play silence in its place: with two cores shared by several builds
# Wine's audio threads are late now and then, so its streams keep a generous lead, as desktop
# set-ups do.
export PULSE_LATENCY_MSEC=${PULSE_LATENCY_MSEC:-250}
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
