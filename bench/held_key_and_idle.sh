#!/usr/bin/env bash
# Measures built editors by hand (not part of ctest), each in turn in one virtual X server so
# that two builds are compared on the same machine at the same time:
#   - the pace of a held arrow: the cells Right held for HOLD seconds moves the cursor;
#   - the share of one core the editor uses while it sits idle for IDLE seconds.
#
#   bench/held_key_and_idle.sh EDITOR [OTHER_EDITOR] [ROUNDS (3)] [HOLD (2.0)] [IDLE (10)]
#
# Each start is in a fresh empty folder with the sounds beside it; the sounds play through SDL's
# silent driver, which takes as long as a real device. Prints every figure and the medians.
set -euo pipefail

SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside-x-session" ]; then
    [ $# -ge 1 ] || { echo "usage: $0 EDITOR [OTHER_EDITOR] [ROUNDS] [HOLD] [IDLE]" >&2; exit 2; }
    editors=("$(realpath "$1")")
    if [ $# -ge 2 ] && [ -x "$2" ]; then
        editors+=("$(realpath "$2")")
        shift
    fi
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" --inside-x-session \
        "${2:-3}" "${3:-2.0}" "${4:-10}" "${editors[@]}"
fi
shift
rounds=$1 hold=$2 idle=$3
shift 3
editors=("$@")

source "$SOURCE_DIR/tests/e2e/support/editor-session.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of its own: the picture at 60 pixels a cell, whatever the user's say.
export XDG_CONFIG_HOME="$work/config"

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# One round of one editor: prints "cells_moved idle_percent".
measure_once() {
    local folder column before after hz
    folder=$(mktemp -d "$work/run.XXXX")
    cp -r "$SOURCE_DIR/assets/Sound" "$folder/"
    cd "$folder"
    start_editor "$1"
    wait_for_window
    sleep 1
    keyboard keydown Right sleep "$hold" keyup Right
    sleep 0.5
    column=$(cursor_cell)
    column=${column%,*}
    hz=$(getconf CLK_TCK)
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    sleep 1
    before=$(cpu_ticks "$EDITOR_PID")
    sleep "$idle"
    after=$(cpu_ticks "$EDITOR_PID")
    kill -TERM "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
    cd "$work"
    echo "$((column - 45)) $(echo "100 * ($after - $before) / $hz / $idle" | bc -l)"
}

declare -A moved idle_share
for ((round = 0; round < rounds; ++round)); do
    for editor in "${editors[@]}"; do
        read -r cells share < <(measure_once "$editor")
        moved[$editor]+="$cells "
        idle_share[$editor]+="$share "
        printf '%s round %d: Right held %s s moved %d cells; idle %.2f%% of a core\n' \
            "$editor" "$((round + 1))" "$hold" "$cells" "$share"
    done
done
for editor in "${editors[@]}"; do
    printf '%s median of %d: Right held %s s moved %s cells; idle %.2f%% of a core\n' \
        "$editor" "$rounds" "$hold" "$(tr ' ' '\n' <<<"${moved[$editor]}" | grep . | median)" \
        "$(tr ' ' '\n' <<<"${idle_share[$editor]}" | grep . | median)"
done
