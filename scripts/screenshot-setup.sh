#!/usr/bin/env bash
# Takes docs/setup-dialog.png: Faralon with the stand-in engine in a scratch folder, its settings
# dialog opened by the host's command, captured by the dialog's X window id. Needs `make build`.
# Runs itself on a private virtual display unless it already has one from with-display.sh.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${TOLMIRA_SCREENSHOT_DISPLAY:-}" ]; then
    TOLMIRA_SCREENSHOT_DISPLAY=1 WINEPREFIX="$root/build/wineprefix-pictures" \
        exec "$root/scripts/with-display.sh" "$0" "$@"
fi
out="${1:-$root/docs/setup-dialog.png}"
host() { "$root/scripts/wine-run" "$root/build/win/tools/tolmira-host.exe" "$@" | tr -d '\r'; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$root/build/win/psk_module/Faralon.exe" "$root/build/win/standins/PSKCore.dll" "$dir/"
cp -r "$root/Language" "$dir/"
windir="Z:${dir//\//\\}"

pid=$(host start "$windir\\Faralon.exe")
host set "$windir" PSK31-SOUNDCARD LEFT 20
host set "$windir" PSK31-SOUNDCARD TOP 20
# Once Faralon has started its engine: the dialog then shows the engine's version.
for _ in $(seq 100); do
    [ "$(host get "$windir" PSK31-SOUNDCARD READY)" = 1 ] && break
    sleep 0.1
done
host post "$pid" setup
# The dialog's X window, found by its title; never give import a name (it would wait for a click).
id=""
for _ in $(seq 50); do
    id=$(xwininfo -root -tree | awk '/"PSK31 - Tolmira Setup"/ {print $1; exit}')
    [ -n "$id" ] && break
    sleep 0.1
done
[ -n "$id" ] || { echo "screenshot-setup: no settings dialog on the display" >&2; exit 1; }
sleep 0.5
import -window "$id" "$out"
host post "$pid" window 3
host wait "$pid" 10 >/dev/null || true
echo "$out"
