#!/usr/bin/env bash
# Takes the README's pictures of Faralon's panel (spectrum and waterfall) under Wine on a private
# virtual display, with the stand-in engine running its live band, and writes them as PNG to docs/
# (or to the folder given).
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
