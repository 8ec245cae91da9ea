#!/usr/bin/env bash
# Installs what the build and the Wine test bench need, only where it is missing, and
# prepares the project's own Wine prefix. Safe to run again and again.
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
         xvfb xauth x11-utils imagemagick zip pulseaudio pulseaudio-utils; do
    if pkg_missing "$p"; then need_pkgs+=("$p"); fi
done

if [ ${#need_pkgs[@]} -gt 0 ]; then
    echo "setup: installing ${need_pkgs[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" >/dev/null
fi

# Without the 32-bit loader every 32-bit program "succeeds" silently; refuse to go on.
if [ ! -x /usr/lib/wine/wine ]; then
    echo "setup: 32-bit Wine (/usr/lib/wine/wine) is missing; install wine32:i386" >&2
    exit 1
fi

# The prefix must be made after 32-bit Wine is present, or it cannot run 32-bit programs.
if [ -d "$prefix" ] && [ ! -f "$prefix/.tolmira-ready" ]; then
    rm -rf "$prefix"
fi
if [ ! -f "$prefix/.tolmira-ready" ]; then
    echo "setup: creating the Wine prefix $prefix"
    mkdir -p "$prefix"
    export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i </dev/null >/dev/null 2>&1
    # No window manager under Xvfb: unmanaged windows hide and close at once instead of after 2 s.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    # A crash prints a backtrace and exits instead of hanging on winedbg's dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1 || true
    if [ ! -f "$prefix/system.reg" ]; then
        echo "setup: the Wine prefix was not created" >&2
        exit 1
    fi
    touch "$prefix/.tolmira-ready"
fi
