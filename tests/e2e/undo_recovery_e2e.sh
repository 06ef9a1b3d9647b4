#!/usr/bin/env bash
# End-to-end test of undo, redo and the recovery copy, with real keys, in a real X server:
# a painted cell undone and redone with Ctrl+Z and Ctrl+Shift+Z; a stroke of a held key undone
# in one step; the unsaved work back after Escape, after SIGTERM and after SIGKILL 12 s after
# the last edit, each time by answering the start-up question with Return; and no copy left
# once everything is saved.
#
# Usage: undo_recovery_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

SILVER="192,192,192"  # brick on the overview map
PURPLE="128,0,128"    # any other tile

expect_map() {
    local what=$1 column=$2 row=$3 expected=$4 actual
    take_screenshot map.png
    actual=$(pixel_rgb map.png $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1)))
    [ "$actual" = "$expected" ] || fail "$what: cell ($column, $row) is rgb($actual), expected rgb($expected)"
}

# How many cells of a row, from one column to another, are not brick on the map.
painted_cells() {
    local row=$1 from=$2 to=$3 column count=0
    take_screenshot map.png
    for column in $(seq "$from" "$to"); do
        [ "$(pixel_rgb map.png $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1)))" = "$SILVER" ] ||
            count=$((count + 1))
    done
    echo "$count"
}

undo() {
    xdotool key ctrl+z
    sleep 0.2
}

redo() {
    xdotool key ctrl+shift+z
    sleep 0.2
}

# Starts the editor and answers its question about the copy with Return.
restart_and_restore() {
    start_editor "$1"
    wait_for_window  # the question comes before the window
    xdotool key Return
    sleep 1
}

ended_with_zero() {
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "$1: the editor ended with exit code $EDITOR_STATUS"
}

run_inside_x_session() {
    local editor=$1
    start_editor "$editor"
    wait_for_window

    # Paint, undo, redo. The cursor's dot covers its cell on the map, so the cursor is moved
    # away before the map is read.
    jump_to_cell 20 30
    hold_key 3  # "G"
    jump_to_cell 70 70
    expect_map "painted" 20 30 "$PURPLE"
    undo
    local cell
    cell=$(cursor_cell)
    [ "$cell" = "20,30" ] || fail "undo put the cursor at $cell, not on the cell it undid (20,30)"
    jump_to_cell 70 70
    expect_map "undone" 20 30 "$SILVER"
    redo
    jump_to_cell 70 70
    expect_map "redone" 20 30 "$PURPLE"

    # A stroke of 3 held while Right moves the cursor: several cells, one step.
    jump_to_cell 20 40
    xdotool keydown 3 keydown Right sleep 0.6 keyup Right keyup 3
    sleep 0.3
    jump_to_cell 70 70
    local painted
    painted=$(painted_cells 40 20 35)
    [ "$painted" -ge 3 ] || fail "the held stroke painted $painted cells, expected 3 or more"
    undo
    jump_to_cell 70 70
    painted=$(painted_cells 40 20 35)
    [ "$painted" -eq 0 ] || fail "one undo left $painted cells of the stroke painted"
    expect_map "the step before the stroke" 20 30 "$PURPLE"

    # Escape with unsaved work: the copy is written; the next start offers it.
    hold_key Escape
    ended_with_zero "Escape"
    [ -f Levels.recovery.dat ] || fail "no copy after Escape with unsaved work"
    restart_and_restore "$editor"
    expect_map "restored after Escape" 20 30 "$PURPLE"

    # SIGTERM: handled, the copy written, a normal exit.
    jump_to_cell 50 50
    hold_key 3
    jump_to_cell 70 70
    kill -TERM "$EDITOR_PID"
    ended_with_zero "SIGTERM"
    restart_and_restore "$editor"
    expect_map "restored after SIGTERM" 50 50 "$PURPLE"
    expect_map "restored after SIGTERM, the earlier work" 20 30 "$PURPLE"

    # SIGKILL gives no chance to write: the copy of the last 10 s is what is left.
    jump_to_cell 60 60
    hold_key 3
    jump_to_cell 70 70
    sleep 12
    kill -KILL "$EDITOR_PID"
    wait "$EDITOR_PID" 2>/dev/null || true
    restart_and_restore "$editor"
    expect_map "restored after SIGKILL" 60 60 "$PURPLE"

    # Save writes the one level that holds all the work: no copy remains.
    click_at $((412 + 56)) $((50 + 12))
    sleep 1
    [ ! -f Levels.recovery.dat ] || fail "a copy remains after everything was saved"
    hold_key Escape
    ended_with_zero "Escape after saving"
    [ ! -f Levels.recovery.dat ] || fail "Escape without unsaved work left a copy"
    [ -f Levels.dat ] || fail "Save wrote no Levels.dat"
}

run_e2e_test "$@"
