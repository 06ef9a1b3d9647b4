#!/usr/bin/env bash
# Runs each fuzzer for its time budget over a copy of its seed corpus (corpus/NAME/) with its
# dictionary (corpus/NAME.dict), if any; fails on any finding. A fuzzer is one process on one
# core, so as many run at once as there are cores: each still has its whole budget.
#   run-fuzzers.sh BUILT_FUZZERS_DIR
set -euo pipefail
built="$(cd "$1" && pwd)"  # the fuzzers run from their own working folder
here="$(cd "$(dirname "$0")" && pwd)"
declare -A seconds=([level_file_fuzzer]=60 [level_json_fuzzer]=30 [recovery_file_fuzzer]=20
                  [region_formats_fuzzer]=15 [tmx_map_fuzzer]=30 [pack_fuzzer]=20
                  [design_rules_fuzzer]=10 [conflicts_file_fuzzer]=10 [thumbnail_fuzzer]=20)
at_once="$(nproc 2>/dev/null || echo 1)"

# Fuzzes with one program for its budget; prints the end of its log (all of it that matters
# on a finding) and fails when it found a fault.
fuzz() {
    local program=$1 name work status=0
    name="$(basename "$program")"
    work="$(mktemp -d)"
    if [ -d "$here/corpus/$name" ]; then
        cp -r "$here/corpus/$name/." "$work/"
    fi
    # A dictionary of the format's words, where there is one, beside the corpus.
    local dictionary=()
    if [ -f "$here/corpus/$name.dict" ]; then
        dictionary=(-dict="$here/corpus/$name.dict")
    fi
    (cd "$work" && "$program" -max_total_time="${seconds[$name]:-30}" -rss_limit_mb=4096 \
        -print_final_stats=1 "${dictionary[@]}" "$work" >"$work.log" 2>&1) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "== $name found a fault:"
        tail -n 60 "$work.log"
    else
        echo "== $name, fuzzed for ${seconds[$name]:-30} s:"
        tail -n 6 "$work.log"
    fi
    rm -rf "$work" "$work.log"
    return "$status"
}

failed=0
running=0
for program in "$built"/*_fuzzer; do
    [ -x "$program" ] || continue
    if [ "$running" -ge "$at_once" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz "$program" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
    echo "a fuzzer found a fault (see above)" >&2
    exit 1
fi
