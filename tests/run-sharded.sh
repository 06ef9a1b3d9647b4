#!/usr/bin/env bash
# Runs a GoogleTest program as one shard per core at once, each shard a process of its own with
# its own log, and fails when any shard fails. The tests keep their files in temporary folders of
# their own, so shards never share a path.
#   run-sharded.sh TEST_PROGRAM [ARGS...]
set -euo pipefail
program=$1
shift
shards="$(nproc 2>/dev/null || echo 1)"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

for ((index = 0; index < shards; index++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index "$program" "$@" >"$logs/$index.log" 2>&1 &
done
failed=0
for ((index = 0; index < shards; index++)); do
    # Shards end in any order; each log is printed whole once all have ended, shard by shard.
    wait -n || failed=1
done
for ((index = 0; index < shards; index++)); do
    echo "== $(basename "$program"), shard $((index + 1)) of $shards:"
    cat "$logs/$index.log"
done
if [ "$failed" -ne 0 ]; then
    echo "a shard of $(basename "$program") failed (see above)" >&2
    exit 1
fi
