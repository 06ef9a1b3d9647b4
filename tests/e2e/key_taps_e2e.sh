#!/usr/bin/env bash
# End-to-end test of short key taps, as a person makes them, with real key events in a real X
# server: each tap acts exactly once, even when its release arrives while the tap's own sound
# is still playing, and a held key still repeats at the pace of its sound.
#
# From the start cell (45, 45), on level 1:
#   W (0.04 s) places an enemy; Right (0.08 s) moves one cell; G and P (0.04 s) set a baby and
#   a platform mark on the next cells; four O taps, each followed by Right, write the first four
#   codes of the O palette, "L", "C", "Z", "X", into four cells in a row.
# Save, and the file holds exactly that; then Right held for 1.2 s moves the cursor once per
# step sound (120 ms), not once per tick.
#
# Usage: key_taps_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

# A tap: the key down for the given seconds, then a pause that outlasts any sound it started,
# so that the next tap starts while the editor is idle again. One xdotool call does the press,
# the wait and the release: starting a second xdotool for the release can take tens of
# milliseconds, which would make the tap longer than asked.
tap() {
    xdotool keydown "$1" sleep "$2" keyup "$1"
    sleep 0.35
}

record_of() {
    bytes_at Levels.dat "$(record_offset "$1" "$2")" 25
}

# The 25 bytes of a record: the tile, then enemy kind, direction, speed, bonus kind, platform
# mark and baby mark as little-endian 32-bit numbers (the marks 0 when set).
record() {
    local tile=$1 enemy=$2 platform=$3 baby=$4
    echo "$tile 0$enemy 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 0$platform 00 00 00 0$baby 00 00 00"
}

expect_record() {
    local what=$1 column=$2 row=$3 expected=$4 actual
    actual=$(record_of "$column" "$row")
    [ "$actual" = "$expected" ] || fail "$what, cell ($column, $row): expected '$expected', found '$actual'"
}

run_inside_x_session() {
    start_editor "$1"
    wait_for_window

    tap w 0.04
    tap Right 0.08
    tap g 0.04
    tap Right 0.08
    tap p 0.04
    tap Right 0.08
    local code
    for code in L C Z X; do
        tap o 0.05
        tap Right 0.08
    done
    local cell
    cell=$(cursor_cell)
    [ "$cell" = "52,45" ] || fail "after 7 taps of Right the cursor is at $cell, expected 52,45"

    save_and_wait
    expect_bytes "the counters (platform, bonus, enemy)" 8 "01 00 00 00 00 00 00 00 01 00 00 00"
    expect_record "one W tap, one enemy" 45 45 "$(record 53 1 1 1)"
    expect_record "one G tap, one baby mark" 46 45 "$(record 53 0 1 0)"
    expect_record "one P tap, one platform mark" 47 45 "$(record 53 0 0 1)"
    local column=48 tile
    for tile in 4c 43 5a 58; do  # "L", "C", "Z", "X"
        expect_record "the O taps in order" "$column" 45 "$(record "$tile" 0 1 1)"
        column=$((column + 1))
    done
    expect_record "the cell after the last tap" 52 45 "$(record 53 0 1 1)"

    hold_key Right 1.2
    cell=$(cursor_cell)
    local moved=$((${cell%,*} - 52))
    # 1.2 s of 120 ms sounds, each followed by up to one 25 ms tick: 8 to 10 steps, fewer on a
    # busy machine; one step per tick would be 48.
    [ "$moved" -ge 4 ] && [ "$moved" -le 11 ] ||
        fail "Right held for 1.2 s moved the cursor $moved cells, expected 4 to 11"

    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
}

run_e2e_test "$@"
