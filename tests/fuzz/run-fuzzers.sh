#!/usr/bin/env bash
# Runs each fuzzer for its time budget over a copy of its seed corpus (corpus/NAME/) with its
# dictionary (corpus/NAME.dict), if any; fails on any finding.
#   run-fuzzers.sh BUILT_FUZZERS_DIR
set -euo pipefail
built="$(cd "$1" && pwd)"  # the fuzzers run from their own working folder
here="$(cd "$(dirname "$0")" && pwd)"
declare -A seconds=([level_file_fuzzer]=60 [level_json_fuzzer]=30 [recovery_file_fuzzer]=20
                  [region_formats_fuzzer]=15 [tmx_map_fuzzer]=30 [pack_fuzzer]=20
                  [design_rules_fuzzer]=10 [conflicts_file_fuzzer]=10)

for program in "$built"/*_fuzzer; do
    [ -x "$program" ] || continue
    name="$(basename "$program")"
    work="$(mktemp -d)"
    if [ -d "$here/corpus/$name" ]; then
        cp -r "$here/corpus/$name/." "$work/"
    fi
    # A dictionary of the format's words, where there is one, beside the corpus.
    dictionary=()
    if [ -f "$here/corpus/$name.dict" ]; then
        dictionary=(-dict="$here/corpus/$name.dict")
    fi
    echo "fuzzing $name for ${seconds[$name]:-30} s"
    if ! (cd "$work" && "$program" -max_total_time="${seconds[$name]:-30}" -rss_limit_mb=4096 \
            -print_final_stats=1 "${dictionary[@]}" "$work" >"$work.log" 2>&1); then
        tail -n 60 "$work.log"
        echo "$name found a fault" >&2
        exit 1
    fi
    tail -n 6 "$work.log"
    rm -rf "$work" "$work.log"
done
