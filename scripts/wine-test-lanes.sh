#!/usr/bin/env bash
# Runs ctest over the Windows tests in LANES lanes side by side. A lane is a Wine prefix, a virtual
# display and a sound server of its own (with-display.sh and with-sound-server.sh), so two tests in
# two lanes share no window station, no band and no Wine server: a module looking for its peer's
# window in the whole session, or a test reading the panel's pixels or the band's audio, sees only
# its own lane. Every Windows test asks ctest for one lane ("wine" resource) and scripts/wine-run
# enters the lane ctest gave it. Most of these tests wait on the programs' own timers, so two lanes
# on two cores take about half the time of one.
#
# usage: wine-test-lanes.sh LANES CTEST-ARGUMENTS...
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
lanes=${1:?usage: wine-test-lanes.sh LANES CTEST-ARGUMENTS...}
shift
[[ "$lanes" =~ ^[1-9][0-9]*$ ]] || { echo "wine-test-lanes: LANES must be a count, not '$lanes'" >&2; exit 2; }

work=$(mktemp -d)
holders=()
stop_lanes() {
    trap - EXIT INT TERM HUP
    touch "$work/stop"
    for pid in "${holders[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap stop_lanes EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The first lane's prefix is the test run's own; the others start as copies of it (a copy is ready
# in a second, where making a prefix takes half a minute of both cores). A copy has its own folder,
# so Wine gives it a server of its own.
prefix_of() { if [ "$1" = 1 ]; then echo "$root/build/wineprefix"; else echo "$root/build/wineprefix-$1"; fi; }
"$root/scripts/wine-prefix.sh" "$(prefix_of 1)" || exit 1
for lane in $(seq 2 "$lanes"); do
    copy=$(prefix_of "$lane")
    if [ ! -f "$copy/.tolmira-ready" ]; then
        rm -rf "$copy"
        cp -a "$(prefix_of 1)" "$copy" || exit 1
    fi
done

# Each lane holds its display, Wine server and sound server until the tests are done, and writes
# the environment a test needs to reach them.
lanes_file="$work/lanes.json"
entries=""
for lane in $(seq 1 "$lanes"); do
    WINEPREFIX=$(prefix_of "$lane") "$root/scripts/with-display.sh" "$root/scripts/with-sound-server.sh" \
        bash -c 'export -p | grep -E " (WINEPREFIX|DISPLAY|PULSE_SERVER|TOLMIRA_BAND_DESK)=" >"$1.tmp" &&
                 mv "$1.tmp" "$1"; while [ ! -e "$2" ]; do sleep 0.2; done' lane "$work/$lane.env" "$work/stop" \
        </dev/null &
    holders+=($!)
    entries+="${entries:+,}{\"id\":\"$lane\",\"slots\":1}"
done
printf '{"version":{"major":1,"minor":0},"local":[{"wine":[%s]}]}\n' "$entries" >"$lanes_file"

for lane in $(seq 1 "$lanes"); do
    for _ in $(seq 1 300); do
        [ -f "$work/$lane.env" ] && break
        kill -0 "${holders[$((lane - 1))]}" 2>/dev/null || break
        sleep 0.1
    done
    [ -f "$work/$lane.env" ] || { echo "wine-test-lanes: lane $lane did not start" >&2; exit 1; }
done

TOLMIRA_WINE_LANES="$work" ctest -j "$lanes" --resource-spec-file "$lanes_file" "$@"
