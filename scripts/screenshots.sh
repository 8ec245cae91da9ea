#!/usr/bin/env bash
# Takes the README's pictures under Wine on a private virtual display and writes them as PNG to
# docs/ (or to the folder given): Faralon's panel in spectrum and waterfall mode, with the stand-in
# engine running its live band, the settings dialog (scripts/screenshot-setup.sh) and the open RTTY
# program's window receiving its simulated band.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs}")
work="$root/build/pictures"
rm -rf "$work"
mkdir -p "$work" "$out"
# A Wine prefix of its own, so that a test run beside it goes on undisturbed.
TOLMIRA_PICTURES_DIR="$work" WINEPREFIX="$root/build/wineprefix-pictures" "$root/scripts/with-display.sh" \
    "$root/scripts/wine-run" "$root/build/win/tests/system/faralon_pictures.exe"
for mode in trace waterfall; do
    convert "$work/faralon-$mode.bmp" "$out/faralon-$mode.png"
    echo "screenshots: $out/faralon-$mode.png"
done
"$root/scripts/screenshot-setup.sh" "$out/setup-dialog.png" | sed 's/^/screenshots: /'
TOLMIRA_PICTURES_DIR="$work" WINEPREFIX="$root/build/wineprefix-pictures" "$root/scripts/with-display.sh" \
    "$root/scripts/wine-run" "$root/build/win/tests/system/mmtty_open_pictures.exe"
convert "$work/mmtty-open.bmp" "$out/mmtty-open.png"
echo "screenshots: $out/mmtty-open.png"
