#!/usr/bin/env bash
# The longer fuzz run: every fuzz target for FUZZ_SECONDS (default 300) each, one after the other,
# keeping what each learns in build/fuzz/corpus/<target> for the next run. A find is written to
# build/fuzz/finds/ and ends the run with a failure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-300}
bin="$root/build/fuzz/tests/fuzz"
finds="$root/build/fuzz/finds"
mkdir -p "$finds"

status=0
for target in "$bin"/*_fuzz; do
    name=$(basename "$target")
    corpus="$root/build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "fuzz: $name for $seconds s"
    if ! nice -n 10 "$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
            -artifact_prefix="$finds/$name-" -print_final_stats=1 >"$finds/$name.log" 2>&1; then
        echo "fuzz: $name found a fault, see $finds/$name.log"
        status=1
    fi
    grep -E '^stat::number_of_executed_units' "$finds/$name.log" || true
done
exit $status
