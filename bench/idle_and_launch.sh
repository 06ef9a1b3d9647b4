#!/usr/bin/env bash
# Measures the built editor by hand (not part of ctest): the time from launch to a visible window,
# as the median of several starts, and the share of one core it uses while it sits idle.
#
#   bench/idle_and_launch.sh BUILD/app/editor [STARTS (5)] [IDLE_SECONDS (30)] [CELL_PIXELS (60)]
#                            [board]
#
# It starts its own virtual X server, and each editor in a fresh empty folder with the sounds
# beside it, so that no copy of unsaved work or level file from an earlier start is offered, and
# with settings of its own that open the picture at CELL_PIXELS a cell (60, 30, 15 or 6). With
# "board" the idle share is measured while the board of all levels (F2) is shown.
set -euo pipefail

SCREEN_SPEC="-screen 0 1024x768x24 -noreset"
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

now() {
    date +%s.%N
}

# Starts the editor in a fresh folder under $work; sets EDITOR_PID and STARTED_AT.
start_editor() {
    local folder
    folder=$(mktemp -d "$work/run.XXXX")
    cp -r "$SOURCE_DIR/assets/Sound" "$folder/"
    cd "$folder"
    STARTED_AT=$(now)
    SDL_AUDIODRIVER=dummy "$editor" >editor.log 2>&1 &
    EDITOR_PID=$!
    cd "$work"
}

stop_editor() {
    kill -TERM "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
}

# Polls every few milliseconds until a window of the editor's process is viewable; prints the
# seconds since $1. (By the process, not the title: xdotool's title search with --onlyvisible
# does not match this title here, while the process's windows carry _NET_WM_PID.)
wait_for_window() {
    local started=$1 deadline=$((SECONDS + 30))
    until xdotool search --onlyvisible --pid "$EDITOR_PID" >/dev/null 2>&1; do
        kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended before its window appeared"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window within 30 s"
        sleep 0.005
    done
    echo "$(now) - $started" | bc -l
}

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    # The command name in field 2 may hold spaces: count fields after its closing parenthesis.
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

measure() {
    local starts=$1 idle_seconds=$2 board=$3 times=() i
    for ((i = 0; i < starts; ++i)); do
        start_editor
        times+=("$(wait_for_window "$STARTED_AT")")
        stop_editor
        sleep 0.5
    done
    printf 'launch to visible window, each start (s):'
    printf ' %.3f' "${times[@]}"
    printf '\nlaunch to visible window, median of %d (s): %.3f\n' "$starts" \
        "$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"

    start_editor
    wait_for_window "$STARTED_AT" >/dev/null
    if [ "$board" = board ]; then
        sleep 1
        xdotool key F2
    fi
    # Let the first ticks and the start-up work finish before counting.
    sleep 2
    local hz before after
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$EDITOR_PID")
    sleep "$idle_seconds"
    after=$(cpu_ticks "$EDITOR_PID")
    stop_editor
    printf 'idle CPU%s over %d s: %.2f %% of a core (%d ticks of 1/%d s)\n' \
        "${board:+ with the board shown}" "$idle_seconds" \
        "$(echo "($after - $before) * 100 / ($hz * $idle_seconds)" | bc -l)" \
        $((after - before)) "$hz"
}

if [ "${1:-}" = "--inside-x-session" ]; then
    editor=$2
    work=$3
    measure "$4" "$5" "$6"
    exit 0
fi

[ $# -ge 1 ] || fail "usage: $0 EDITOR_BINARY [STARTS] [IDLE_SECONDS] [CELL_PIXELS]"
for tool in xvfb-run xdotool bc; do
    command -v "$tool" >/dev/null || fail "needs '$tool', which is not installed"
done
editor=$(realpath "$1")
[ -x "$editor" ] || fail "no editor program at $1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/LevelEditor"
printf '[picture]\ncellPixels=%d\n' "${4:-60}" >"$XDG_CONFIG_HOME/LevelEditor/editor.conf"
xvfb-run -a -s "$SCREEN_SPEC" bash "$(realpath "$0")" --inside-x-session "$editor" "$work" \
    "${2:-5}" "${3:-30}" "${5:-}"
