#!/usr/bin/env bash
# Packs the release archives from the Windows build (make build first; make dist does):
#   build/dist/tolmira-modules-<version>.zip     the two modules, the language files, the guides
#   build/dist/tolmira-test-tools-<version>.zip  the stand-in engines and the host tool
#   build/dist/tolmira-open-engines-<version>.zip the open PSK31 engine library and the open RTTY
#                                                 program with their guides, apart from the modules:
#                                                 the user decides which engine sits beside each
# Each archive carries the licence (LICENSE.txt) and the list of changes (CHANGELOG.md).
# <version> is the one in VERSION. The programs are stripped of their debug information; text
# files get Windows line ends. Each archive is listed afterwards and checked against what it
# must hold, so a missing file fails here and not on a user's machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win="$root/build/win"
dist="$root/build/dist"
version=$(tr -d '[:space:]' <"$root/VERSION")
strip_tool=i686-w64-mingw32-strip

for needed in "$win/psk_module/Faralon.exe" "$win/rtty_module/Mirevan.exe" "$win/standins/PSKCore.dll" \
              "$win/engines/pskcore/PSKCore.dll" "$win/engines/mmtty/mmtty.exe" \
              "$win/standins/mmtty/mmtty.exe" "$win/tools/tolmira-host.exe" \
              "$root/Language/english.lan" \
              "$root/LICENSE" "$root/CHANGELOG.md"; do
    if [ ! -f "$needed" ]; then
        echo "dist: $needed is missing; run make build first" >&2
        exit 1
    fi
done

# The list of changes starts with this release.
first_entry=$(sed -n 's/^## *\([^ ]*\).*/\1/p' "$root/CHANGELOG.md" | head -n 1)
if [ "$first_entry" != "$version" ]; then
    echo "dist: CHANGELOG.md starts with ${first_entry:-no entry}, not with the release $version" >&2
    exit 1
fi

rm -rf "$dist"
mkdir -p "$dist"
# Every file carries the time of the last commit, so the same sources give the same archive.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH=$stamp  # the time stamp that strip writes into the programs' headers

# pack NAME BINARIES... -- TEXTS... : each item is SOURCE=PATH-IN-ARCHIVE.
pack() {
    local name=$1 stage="$dist/$1" item src dest
    shift
    mkdir -p "$stage"
    local texts=0
    for item in "$@"; do
        if [ "$item" = -- ]; then texts=1; continue; fi
        src=${item%%=*}
        dest="$stage/${item#*=}"
        mkdir -p "$(dirname "$dest")"
        if [ "$texts" = 1 ]; then
            sed 's/\r*$/\r/' "$src" >"$dest"
        else
            "$strip_tool" --strip-all -o "$dest" "$src"
        fi
    done
    find "$stage" -exec touch -h -d "@$stamp" {} +
    (cd "$dist" && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$name.zip")
    rm -rf "$stage"
}

# The programs carry their icon, manifest and version information.
check_resources() {
    local program
    for program in "$@"; do
        if ! i686-w64-mingw32-objdump -h "$program" | grep -q '\.rsrc'; then
            echo "dist: $program has no resources" >&2
            exit 1
        fi
    done
}

# check ZIP ENTRIES...: the archive holds exactly these files (directories aside).
check() {
    local zipfile=$1 listed expected
    shift
    listed=$(zip -sf "$zipfile" | sed -n 's/^  //p' | grep -v '/$' | LC_ALL=C sort)
    expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
    if [ "$listed" != "$expected" ]; then
        echo "dist: $zipfile does not hold what it should:" >&2
        diff <(echo "$expected") <(echo "$listed") >&2 || true
        exit 1
    fi
    echo "dist: $(basename "$zipfile") ($(stat -c %s "$zipfile") bytes)"
    printf '  %s\n' "$@"
}

check_resources "$win/psk_module/Faralon.exe" "$win/rtty_module/Mirevan.exe" "$win/tools/tolmira-host.exe" \
    "$win/engines/mmtty/mmtty.exe"

# What every archive carries beside its programs.
release_texts=("$root/LICENSE=LICENSE.txt" "$root/CHANGELOG.md=CHANGELOG.md")

modules="tolmira-modules-$version"
languages=()
for lan in "$root"/Language/*.lan; do languages+=("$lan=Language/$(basename "$lan")"); done
pack "$modules" \
    "$win/psk_module/Faralon.exe=Faralon.exe" \
    "$win/rtty_module/Mirevan.exe=Mirevan.exe" \
    -- \
    "${languages[@]}" \
    "$root/docs/user-guide.md=docs/user-guide.md" \
    "$root/docs/host-integration.md=docs/host-integration.md" \
    "${release_texts[@]}"
expected=("$modules/Faralon.exe" "$modules/Mirevan.exe" "$modules/docs/user-guide.md" "$modules/docs/host-integration.md"
          "$modules/LICENSE.txt" "$modules/CHANGELOG.md")
for item in "${languages[@]}"; do expected+=("$modules/${item#*=}"); done
check "$dist/$modules.zip" "${expected[@]}"

tools="tolmira-test-tools-$version"
pack "$tools" \
    "$win/standins/PSKCore.dll=PSKCore.dll" \
    "$win/standins/mmtty/mmtty.exe=mmtty.exe" \
    "$win/tools/tolmira-host.exe=tolmira-host.exe" \
    -- \
    "$root/docs/test-tools.md=README.md" \
    "${release_texts[@]}"
check "$dist/$tools.zip" "$tools/PSKCore.dll" "$tools/mmtty.exe" "$tools/tolmira-host.exe" "$tools/README.md" \
    "$tools/LICENSE.txt" "$tools/CHANGELOG.md"

engine="tolmira-open-engines-$version"
pack "$engine" \
    "$win/engines/pskcore/PSKCore.dll=PSKCore.dll" \
    "$win/engines/mmtty/mmtty.exe=mmtty.exe" \
    -- \
    "$root/docs/pskcore-open.md=PSKCore-README.md" \
    "$root/docs/mmtty-open.md=mmtty-README.md" \
    "${release_texts[@]}"
check "$dist/$engine.zip" "$engine/PSKCore.dll" "$engine/mmtty.exe" "$engine/PSKCore-README.md" \
    "$engine/mmtty-README.md" "$engine/LICENSE.txt" "$engine/CHANGELOG.md"
