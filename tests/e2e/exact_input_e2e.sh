#!/usr/bin/env bash
# End-to-end test of taps, clicks and strokes as a person makes them, with real key holds and a
# real mouse in a real X server (its keyboard repeats a held key after 660 ms):
#   1. Ten Right taps of 80, 120, 150 and 200 ms, each followed by a tap of 1, move exactly ten
#      cells: the "0" that 1 writes lands ten cells on, on its row, and nowhere else.
#   2. Ten clicks of 10 ms on the overview map, each on another cell, move the cursor there,
#      ten out of ten.
#   3. At 6 pixels a cell, with 3 held, a drag of 40 cells along a row in half a second paints
#      all 40 cells "G", and the saved file holds them.
#   4. 2 held while the editor is busy (stopped), and Save clicked right after: the saved file
#      holds the "6" that 2 writes.
# Each hold is one xdotool call, so that a loaded machine cannot stretch or reorder it.
#
# Usage: exact_input_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

# The tile byte of cell (column, row) of level 1 in the saved file, as two hex digits.
tile_of() {
    bytes_at Levels.dat "$(record_offset "$1" "$2")" 1
}

expect_tile() {
    local what=$1 column=$2 row=$3 expected=$4 actual
    actual=$(tile_of "$column" "$row")
    [ "$actual" = "$expected" ] ||
        fail "$what: cell ($column, $row) holds tile $actual, expected $expected"
}

cursor_is_at() {
    [ "$(cursor_cell)" = "$1" ]
}

# Ten Right taps of the given seconds, 0.2 s apart, then a tap of 1, in one xdotool call.
ten_right_taps_then_one() {
    local keys=() tap
    for tap in $(seq 10); do
        keys+=(keydown Right sleep "$1" keyup Right sleep 0.2)
    done
    keyboard "${keys[@]}" keydown 1 sleep 0.1 keyup 1
}

# A click of 10 ms on the map over a level cell, as a touchpad's tap.
short_click_on_map() {
    local column=$1 row=$2
    xdotool mousemove $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1)) \
        mousedown 1 sleep 0.01 mouseup 1
}

# The screen pixel of the middle of level cell (column, row) at 6 pixels a cell.
whole_level_x() {
    echo $((PICTURE_LEFT + 60 + 6 * $1 + 3))
}
whole_level_y() {
    echo $((PICTURE_TOP + 50 + 6 * $1 + 3))
}

# With 3 held, a drag from cell (first, row) to cell (last, row) in ten moves 0.05 s apart.
stroke_with_three() {
    local first=$1 last=$2 row=$3 y moves=() step
    y=$(whole_level_y "$row")
    for step in $(seq 10); do
        moves+=(sleep 0.05 mousemove "$(whole_level_x $((first + (last - first) * step / 10)))" "$y")
    done
    keyboard keydown 3 mousemove "$(whole_level_x "$first")" "$y" mousedown 1 "${moves[@]}" \
        mouseup 1 keyup 3
}

ctrl_chord() {
    keyboard keydown ctrl keydown "$1" sleep 0.1 keyup "$1" keyup ctrl
}

# The level stands alone in the picture at 6 pixels a cell: the overview map is hidden there,
# and the picture shows the brick of the top-left cell where the map's corner was.
whole_level_shown() {
    import -window root -depth 8 whole.png 2>/dev/null &&
        [ "$(pixel_rgb whole.png $((MAP_LEFT + 1)) $((MAP_TOP + 1)))" = "0,0,0" ]
}

run_inside_x_session() {
    start_editor "$1"
    wait_for_window

    # 1. Taps of a person's length act once each.
    local row=20 seconds
    for seconds in 0.08 0.12 0.15 0.20; do
        jump_to_cell 20 "$row"
        wait_until "the jump to (20, $row)" 10 cursor_is_at "20,$row"
        ten_right_taps_then_one "$seconds"
        wait_until "ten Right taps of $seconds s" 15 cursor_is_at "30,$row"
        row=$((row + 2))
    done
    save_and_wait
    row=20
    for seconds in 0.08 0.12 0.15 0.20; do
        expect_tile "ten Right taps of $seconds s, then 1" 30 "$row" 30
        expect_tile "no tap acted twice" 31 "$row" 53
        row=$((row + 2))
    done

    # 2. Ten clicks of 10 ms on the map.
    local click
    for click in $(seq 10); do
        short_click_on_map $((20 + 3 * click)) $((50 + click))
        wait_until "click $click of 10 ms on the map" 5 cursor_is_at "$((20 + 3 * click)),$((50 + click))"
    done

    # 3. A stroke of 40 cells at 6 pixels a cell.
    ctrl_chord minus
    ctrl_chord minus
    ctrl_chord minus
    wait_until "the whole level at 6 pixels a cell" 10 whole_level_shown
    stroke_with_three 20 59 70
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    save_and_wait
    local column
    for ((column = 20; column <= 59; ++column)); do
        expect_tile "the stroke with 3 held" "$column" 70 47
    done
    expect_tile "the cell before the stroke" 19 70 53
    expect_tile "the cell after the stroke" 60 70 53

    # 4. A key held while the editor is busy, and Save clicked right after.
    kill -STOP "$EDITOR_PID"
    keyboard keydown 2 sleep 0.3 keyup 2
    click_at $((412 + 56)) $((50 + 12))
    kill -CONT "$EDITOR_PID"
    wait_until "the Save after the busy key" 10 expect_six_saved 59 70

    xdotool key Escape
    wait_for_exit 15
}

# Whether the saved file holds the "6" of key 2 at cell (column, row).
expect_six_saved() {
    [ "$(tile_of "$1" "$2")" = "36" ]
}

run_e2e_test "$@"
