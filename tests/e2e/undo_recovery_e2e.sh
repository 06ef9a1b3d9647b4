#!/usr/bin/env bash
# End-to-end test of undo, redo and the recovery copy, with real keys, in a real X server:
# a painted cell undone and redone with Ctrl+Z and Ctrl+Shift+Z; a stroke of a held key undone
# in one step; the unsaved work back after Escape, after SIGTERM and after SIGKILL once the
# background copy has caught up with the last edit, each time by answering the start-up question
# with Return; and no copy left once everything is saved. Each step waits for what it checks.
#
# Usage: undo_recovery_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

SILVER="192,192,192"  # brick on the overview map
PURPLE="128,0,128"    # any other tile

# Reads the screen once the mouse is away from the picture, so that nothing covers the map.
read_map() {
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    import -window root -depth 8 map.png
}

map_cell_is() {
    local column=$1 row=$2 expected=$3
    read_map
    [ "$(pixel_rgb map.png $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1)))" = "$expected" ]
}

# The overview map shows the cell in the colour expected, within 5 s.
expect_map() {
    local what=$1 column=$2 row=$3 expected=$4
    wait_until "$what: cell ($column, $row) in rgb($expected)" 5 map_cell_is "$column" "$row" "$expected"
}

# How many cells of a row, from one column to another, are not brick on the map.
painted_cells() {
    local row=$1 from=$2 to=$3 column count=0
    read_map
    for column in $(seq "$from" "$to"); do
        [ "$(pixel_rgb map.png $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1)))" = "$SILVER" ] ||
            count=$((count + 1))
    done
    echo "$count"
}

no_cell_painted() {
    [ "$(painted_cells "$@")" -eq 0 ]
}

at_least_three_painted() {
    [ "$(painted_cells "$@")" -ge 3 ]
}

cursor_is_at() {
    [ "$(cursor_cell)" = "$1" ]
}

# The copy on disk was written after the marker file was.
copy_newer_than() {
    [ -f Levels.recovery.dat ] && [ Levels.recovery.dat -nt "$1" ]
}

undo() {
    xdotool key ctrl+z
}

redo() {
    xdotool key ctrl+shift+z
}

# Starts the editor and answers its question about the copy with Return, once it is asked
# (the question comes before the window).
restart_and_restore() {
    start_editor "$1"
    wait_until "the question about the copy, with the keyboard" 30 window_has_keyboard
    xdotool key Return
    wait_until "the editor's first frame after the answer" 10 map_drawn
    # The copy brings the cursor back where it was; its dot would cover that cell on the map.
    jump_to_cell 70 70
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
    wait_until "undo puts the cursor on the cell it undid (20,30)" 5 cursor_is_at "20,30"
    jump_to_cell 70 70
    expect_map "undone" 20 30 "$SILVER"
    redo
    jump_to_cell 70 70
    expect_map "redone" 20 30 "$PURPLE"

    # A stroke of 3 held while Right moves the cursor, past the keyboard's repeat delay of
    # 660 ms: several cells, one step.
    jump_to_cell 20 40
    xdotool keydown 3 keydown Right sleep 1.5 keyup Right keyup 3
    jump_to_cell 70 70
    wait_until "the held stroke painted 3 cells or more" 5 at_least_three_painted 40 20 35
    undo
    jump_to_cell 70 70
    wait_until "one undo takes the whole stroke back" 5 no_cell_painted 40 20 35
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
    expect_map "painted before SIGTERM" 50 50 "$PURPLE"
    kill -TERM "$EDITOR_PID"
    ended_with_zero "SIGTERM"
    restart_and_restore "$editor"
    expect_map "restored after SIGTERM" 50 50 "$PURPLE"
    expect_map "restored after SIGTERM, the earlier work" 20 30 "$PURPLE"

    # SIGKILL gives no chance to write: what is left is the copy the editor keeps in the
    # background, which follows the work within 10 s.
    touch before-edit
    jump_to_cell 60 60
    hold_key 3
    jump_to_cell 70 70
    wait_until "the copy follows the edit" 15 copy_newer_than before-edit
    kill -KILL "$EDITOR_PID"
    wait "$EDITOR_PID" 2>/dev/null || true
    restart_and_restore "$editor"
    expect_map "restored after SIGKILL" 60 60 "$PURPLE"

    # Save writes the one level that holds all the work: no copy remains.
    save_and_wait
    wait_until "no copy once everything is saved" 5 test ! -f Levels.recovery.dat
    hold_key Escape
    ended_with_zero "Escape after saving"
    [ ! -f Levels.recovery.dat ] || fail "Escape without unsaved work left a copy"
    [ -f Levels.dat ] || fail "Save wrote no Levels.dat"
}

run_e2e_test "$@"
