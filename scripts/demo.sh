#!/usr/bin/env bash
# make demo: both modules at work under Wine, driven by the host tool as the host terminal drives
# them: Faralon on the open PSK31 engine's simulated band (real PSK31 audio, decoded by the engine),
# Mirevan with the stand-in mmtty.
#
# Stages build/demo/ (the two programs, the open PSKCore.dll set to its simulated band, the stand-in
# mmtty, TOLMIRA.INI and the language files), then on the user's display when there is one
# (otherwise on a private virtual display):
#   Faralon: place the panel, show the spectrum, switch to the waterfall, tune by a click on
#            another station's trace, open the settings dialog, end it by host command;
#   Mirevan: start it with the stand-in mmtty, live as well, and end it by host command;
# printing each module's received text as it arrives, saving screenshots to build/demo/screenshots/
# and ending with a summary. The two modules write the same ring of received characters in
# TOLMIRA.INI, so they run one after the other: whatever the ring shows belongs to one of them.
# Exit 0 when every step worked; otherwise a message saying which did not.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
demo="$root/build/demo"
win="$root/build/win"

if [ "${1:-}" != --session ]; then
    for built in Faralon.exe:psk_module Mirevan.exe:rtty_module PSKCore.dll:engines/pskcore mmtty.exe:standins/mmtty \
                 tolmira-host.exe:tools; do
        [ -f "$win/${built#*:}/${built%%:*}" ] || { echo "demo: $win/${built#*:}/${built%%:*} is missing; run make build" >&2; exit 1; }
    done
    rm -rf "$demo"
    mkdir -p "$demo/screenshots"
    cp "$win/psk_module/Faralon.exe" "$win/rtty_module/Mirevan.exe" "$win/engines/pskcore/PSKCore.dll" \
       "$win/standins/mmtty/mmtty.exe" "$demo/"
    cp -r "$root/Language" "$demo/"
    cat >"$demo/TOLMIRA.INI" <<'EOF'
[GENERAL]
CALL=DL1ABC
LANGUAGE=english.lan
[PSK31-SOUNDCARD]
LEFT=40
TOP=40
WIDTH=600
HEIGHT=340
EOF
    # The open engine on its simulated band, and the stand-in mmtty acting out a live RTTY program.
    printf '[Audio]\r\nSOURCE=band\r\n' >"$demo/PSKCore.ini"
    printf '[STANDIN]\r\nLIVE=1\r\nCHARSPERSECOND=10\r\n' >"$demo/mmtty-standin.ini"
    if [ -n "${DISPLAY:-}" ]; then
        echo "demo: showing the windows on your display $DISPLAY"
        export TOLMIRA_USE_DISPLAY=1
    else
        echo "demo: no display; running on a private virtual display"
    fi
    started=$(date +%s)
    # A Wine prefix of its own: the demo's server ends with it, and a test run beside it goes on.
    WINEPREFIX="$root/build/wineprefix-demo" "$root/scripts/with-display.sh" "$0" --session
    status=$?
    echo "demo: took $(( $(date +%s) - started )) s"
    exit $status
fi

# ---- inside the display session ----
H() { "$root/scripts/wine-run" "$win/tools/tolmira-host.exe" "$@" </dev/null; }
dir="Z:$(echo "$demo" | tr / '\\')"
panel="PSK31 for Tolmira V1.1"
setup="PSK31 - Tolmira Setup"
failures=()
fail() { echo "demo: $*" >&2; failures+=("$*"); }

# Runs the command every 0.2 s until it succeeds or the seconds are up.
wait_until() {  # seconds command...
    local until=$(( $(date +%s) + $1 ))
    shift
    until "$@"; do
        [ "$(date +%s)" -ge "$until" ] && return 1
        sleep 0.2
    done
}

key_is() {  # section key value
    [ "$(H get "$dir" "$1" "$2" | tr -d '\r')" = "$3" ]
}

# Polls `H get` until the key holds the value or the seconds are up.
wait_for_key() {  # section key value seconds
    wait_until "$4" key_is "$1" "$2" "$3"
}

# Whether the process shows a window with that title.
has_window() {  # pid title
    H windows "$1" | tr -d '\r' | grep -F "\"$2\"" | grep -q ' visible'
}

mmtty_gone() {
    ! H postclass TMmttyWd 0 >/dev/null 2>&1
}

# Starts a module, prints its process id. Its output goes to a file: a program started inside a
# command substitution would inherit the pipe, and the substitution would wait for it to end.
start_module() {  # exe
    H start "$dir\\$1" >"$demo/$1.pid" || return 1
    tr -d '\r\n' <"$demo/$1.pid"
}

# The received text of the ring, printed as it arrives and kept for the summary.
follow_ring() {  # seconds name
    H follow "$dir" "$1" | tee "$demo/received-$2.txt" &
    follower=$!
}

screenshot() {  # pid title name
    if H capture "$1" "$2" "$dir\\screenshots\\$3.bmp" &&
        convert "$demo/screenshots/$3.bmp" "$demo/screenshots/$3.png"; then
        rm -f "$demo/screenshots/$3.bmp"
        shots+=("screenshots/$3.png")
    else
        fail "no screenshot $3"
    fi
}

# The number in the text of a control of the panel (" 1500", " 250Hz").
control_number() {  # pid id
    H controls "$1" "$panel" | tr -d '\r' | awk -F'"' -v id="$2" '$1 + 0 == id { gsub(/[^0-9-]/, "", $2); print $2 }'
}

# The pixel column of Scope where a frequency lies, from the edge labels of the last frame.
scope_column() {  # pid hz
    local start end width
    start=$(control_number "$1" 118)
    end=$(control_number "$1" 117)
    width=$(H controls "$1" "$panel" | tr -d '\r' | awk '$1 == 110 { split($NF, s, "x"); print s[1] }')
    [ -n "$start" ] && [ -n "$end" ] && [ "$end" -gt "$start" ] && [ -n "$width" ] || return 1
    echo $(( ($2 - start) * width / (end - start) ))
}

shots=()

# ---- Faralon ----
echo
echo "== Faralon, the PSK31 module, with the open engine on its simulated band =="
echo "-- received by Faralon (tuned to 1500 Hz at the start):"
follow_ring 26 faralon
fpid=$(start_module Faralon.exe) || fail "Faralon did not start"
if [ -n "${fpid:-}" ]; then
    wait_for_key PSK31-SOUNDCARD READY 1 10 || fail "Faralon's engine did not start (READY is not 1)"
    H post "$fpid" window 1 || fail "window command 1 was not taken"
    sleep 3
    screenshot "$fpid" "$panel" faralon-trace
    H click "$fpid" "$panel" 105 >/dev/null || fail "no Waterfall check box"
    sleep 5
    # Tune to the station at 1870 Hz by a click on its trace.
    if column=$(scope_column "$fpid" 1870); then
        H click "$fpid" "$panel" 110 "$column" 20 || fail "the click on the display was not taken"
        echo
        echo "-- (clicked the trace at 1870 Hz, pixel column $column) --"
    else
        fail "cannot read the display's edges"
    fi
    sleep 11
    rx=$(control_number "$fpid" 116)
    [ -n "$rx" ] && [ "$rx" -gt 1820 ] && [ "$rx" -lt 1920 ] || fail "the click did not tune to 1870 Hz (receiving at ${rx:-?} Hz)"
    screenshot "$fpid" "$panel" faralon-waterfall
    H post "$fpid" setup || fail "host command 2051 was not taken"
    wait_until 10 has_window "$fpid" "$setup" || fail "no settings dialog"
    screenshot "$fpid" "$setup" faralon-setup
    wait "$follower"
    echo
    H post "$fpid" window 3 || fail "window command 3 was not taken"
    H wait "$fpid" 10 || fail "Faralon did not end"
    faralon_ready=$(H get "$dir" PSK31-SOUNDCARD READY | tr -d '\r')
fi
kill "$follower" 2>/dev/null
faralon_chars=$(tr -d '\n' <"$demo/received-faralon.txt" | wc -c)
[ "$faralon_chars" -gt 0 ] || fail "Faralon received no text"

# ---- Mirevan ----
echo
echo "== Mirevan, the RTTY module, with the stand-in mmtty receiving live =="
# Mirevan's ring starts again at slot 1: forget Faralon's place so the follower starts there too.
H set "$dir" PSK31-DATA POS 0
echo "-- received by Mirevan:"
follow_ring 12 mirevan
mpid=$(start_module Mirevan.exe) || fail "Mirevan did not start"
if [ -n "${mpid:-}" ]; then
    wait_for_key RTTY-DATA SOUNDCARD 1 10 || fail "mmtty did not announce itself (SOUNDCARD is not 1)"
    wait "$follower"
    echo
    H post "$mpid" 2030 2 || fail "the end message was not taken"
    H wait "$mpid" 10 || fail "Mirevan did not end"
    mirevan_soundcard=$(H get "$dir" RTTY-DATA SOUNDCARD | tr -d '\r')
    for key in TXM_BAUD TXM_MARK TXM_SPACE TXM_LEVEL; do
        mirevan_reports+="$key=$(H get "$dir" RTTY-DATA "$key" | tr -d '\r') "
    done
fi
kill "$follower" 2>/dev/null
mirevan_chars=$(tr -d '\n' <"$demo/received-mirevan.txt" | wc -c)
[ "$mirevan_chars" -gt 0 ] || fail "Mirevan received no text"

# Nothing may be left running: mmtty's window would still answer.
wait_until 5 mmtty_gone || fail "mmtty is still running"
for pid in ${fpid:-} ${mpid:-}; do
    H wait "$pid" 0 || fail "process $pid is still running"
done

echo
echo "== Summary =="
echo "Faralon: $faralon_chars characters received, READY=${faralon_ready:-?} at the end"
echo "Mirevan: $mirevan_chars characters received, SOUNDCARD=${mirevan_soundcard:-?} at the end"
echo "         mmtty's last reports: ${mirevan_reports:-none}"
for shot in "${shots[@]}"; do echo "screenshot: build/demo/$shot"; done
[ "${faralon_ready:-}" = 0 ] || fail "READY is not 0 after Faralon ended"
[ "${mirevan_soundcard:-}" = 0 ] || fail "SOUNDCARD is not 0 after Mirevan ended"
if [ ${#failures[@]} -gt 0 ]; then
    echo "demo: FAILED: ${#failures[@]} step(s) did not work:" >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "demo: all steps worked"
