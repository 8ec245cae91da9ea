#!/usr/bin/env bash
# Installs what the build and the Wine test bench need, only where it is missing, and
# prepares the test run's Wine prefix. Safe to run again and again.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/build/wineprefix"

need_pkgs=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_missing() { ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

sudo_cmd=""
if [ "$(id -u)" != 0 ]; then sudo_cmd="sudo"; fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: enabling i386 packages"
    $sudo_cmd dpkg --add-architecture i386
    need_update=1
fi

for p in cmake make g++ g++-mingw-w64-i686-posix googletest wine wine64 wine32:i386 \
         xvfb xauth x11-utils imagemagick zip clang libclang-rt-14-dev pulseaudio pulseaudio-utils; do
    if pkg_missing "$p"; then need_pkgs+=("$p"); fi
done

if [ ${#need_pkgs[@]} -gt 0 ]; then
    echo "setup: installing ${need_pkgs[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" >/dev/null
fi

# The test run's own Wine prefix; the demo and the pictures make theirs when they first run.
"$root/scripts/wine-prefix.sh" "$prefix"
