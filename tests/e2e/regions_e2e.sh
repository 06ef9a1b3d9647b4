#!/usr/bin/env bash
# End-to-end test of regions with real keys and a real mouse in a real X server, each result
# read back exactly: Save, then `leveltool export`, compared field by field and counter by
# counter with what the change should have made of the file the editor loaded.
#
# The file: 60 levels made with `leveltool import`; each level shows its number on the overview
# map (one purple cell in the map's top row), so that the test sees which level is shown.
#   1. Level 1: Shift held, Right held until the cursor stops at the last column, Down held until
#      it stops at the last row: 20 x 10 cells selected; a tap of 1 writes "0" into exactly those
#      200 cells. At most 6 key presses.
#   2. Shift+drag on the overview map selects cells the cursor cannot reach (columns 2..6, rows
#      3..5); a tap of 2 writes "6" into exactly those 15.
#   3. The 12 x 8 room of level 3 (two enemies, a bonus, a platform) selected with Shift+drag on
#      the map, Ctrl+C, Page Down to level 57 (held, Ctrl+Page Down for tens), Ctrl+Shift+V:
#      level 57's cells there are level 3's, counters moved by what came and went. At most 10
#      key presses from level 1.
#   4. Level 57 whole: Ctrl+A, Ctrl+C, Page Up, Ctrl+Shift+V: level 56 is level 57.
# After each change one Ctrl+Z, and a Save gives back the file as loaded.
#
# A held key is released once the screen shows it has gone far enough: the cursor's dot on the
# map, or the level number on the map. The cursor rectangles end where the cursor stops at the
# edge of its range, so holding an arrow a little longer changes nothing; the X server repeats
# Page Up/Down slowly enough (-ardelay/-arinterval below) for a screenshot to see each level.
#
# Usage: regions_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

SCREEN_SPEC="$SCREEN_SPEC -ardelay 400 -arinterval 300"
LEVEL_COUNT=60
LEVELS_TOOL="python3 $script_dir/support/region_levels.py"

# Key presses of the case under way: a key held down counts once, however long it is held.
PRESSES=0

key_down() {
    local key
    for key in "$@"; do
        xdotool keydown "$key"
        PRESSES=$((PRESSES + 1))
    done
}

key_up() {
    xdotool keyup "$@"
}

# A polled key (a tile key): down long enough for several ticks to see it, as a person taps it.
tap() {
    xdotool keydown "$1" sleep 0.1 keyup "$1"
    PRESSES=$((PRESSES + 1))
}

# A chord, taken as a keystroke: one press and release.
chord() {
    xdotool key "$1"
    PRESSES=$((PRESSES + 1))
}

expect_presses_at_most() {
    [ "$PRESSES" -le "$2" ] || fail "$1 took $PRESSES key presses, expected at most $2"
    echo "$1: $PRESSES key presses"
    PRESSES=0
}

mouse_away() {
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
}

# The level shown once two readings 0.3 s apart agree (a level key's last repeat has landed).
settled_level() {
    local before after attempt
    before=$(shown_level)
    for attempt in $(seq 30); do
        sleep 0.3
        after=$(shown_level)
        [ "$after" = "$before" ] && echo "$after" && return 0
        before=$after
    done
    fail "the level shown did not settle"
}

map_cell_is_purple() {
    [ "$(map_row_colours "$2" | sed -n "$(($1 + 1))p")" = "$PURPLE_HEX" ]
}

cursor_is_at() {
    [ "$(cursor_cell)" = "$1" ]
}

# Holds the keys (Page Up or Down, maybe with Ctrl) until the map shows the level wanted or one
# past it, in the direction of travel.
hold_until_level() {
    local target=$1 direction=$2 level
    shift 2
    local deadline=$((SECONDS + 20))
    key_down "$@"
    while :; do
        level=$(shown_level)
        if [ "$direction" -gt 0 ] && [ "$level" -ge "$target" ]; then
            break
        fi
        if [ "$direction" -lt 0 ] && [ "$level" -gt 0 ] && [ "$level" -le "$target" ]; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            key_up "$@"
            fail "holding $* did not bring level $target within 20 s (level $level shown)"
        fi
    done
    key_up "$@"
    echo "held $*: level $level shown at the release (wanted $target)"
}

# Goes to a level with Page Up and Page Down: Ctrl held for tens, the keys held while they
# repeat, and corrected when a repeat came before the release.
go_to_level() {
    local target=$1 level distance key direction attempt
    for attempt in $(seq 6); do
        level=$(settled_level)
        [ "$level" -ne "$target" ] || return 0
        if [ "$level" -eq 0 ] && [ "$attempt" -gt 1 ]; then
            # A repeat of Ctrl+Page Down that landed after the map was read went past the last
            # level that shows its number (a loaded machine reads the screen slowly): back ten.
            chord ctrl+Prior
            continue
        fi
        [ "$level" -gt 0 ] || fail "no level shown on the map"
        distance=$((target - level))
        key=Next
        direction=1
        if [ "$distance" -lt 0 ]; then
            key=Prior
            direction=-1
            distance=$((-distance))
        fi
        if [ "$distance" -ge 10 ]; then
            hold_until_level $((level + direction * distance / 10 * 10)) "$direction" ctrl "$key"
        elif [ "$distance" -eq 1 ]; then
            chord "$key"
        else
            hold_until_level "$target" "$direction" "$key"
        fi
    done
    fail "Page Up and Page Down did not bring level $target"
}

# Shift held while the mouse drags over the overview map from one cell to another.
shift_drag_on_map() {
    local from_column=$1 from_row=$2 to_column=$3 to_row=$4
    xdotool mousemove $((MAP_LEFT + 3 * from_column + 1)) $((MAP_TOP + 3 * from_row + 1))
    key_down shift
    xdotool mousedown 1
    xdotool mousemove $((MAP_LEFT + 3 * (from_column + to_column) / 2 + 1)) \
        $((MAP_TOP + 3 * (from_row + to_row) / 2 + 1))
    xdotool mousemove $((MAP_LEFT + 3 * to_column + 1)) $((MAP_TOP + 3 * to_row + 1))
    xdotool mouseup 1
    key_up shift
    mouse_away
}

# Saves, exports what was saved, and compares it with the file loaded at the start changed as
# described (see region_levels.py).
expect_saved() {
    local what=$1
    shift
    save_and_wait
    "$LEVELTOOL" export Levels.dat -o saved.json >/dev/null || fail "$what: leveltool export failed"
    $LEVELS_TOOL expect start.json saved.json "$@" >differences.txt ||
        fail "$what: the saved levels differ from what was expected: $(cat differences.txt)"
    echo "$what: as expected"
}

undo_and_expect_start() {
    chord ctrl+z
    expect_saved "$1 undone with one Ctrl+Z" nothing
}

run_inside_x_session() {
    $LEVELS_TOOL make levels.json "$LEVEL_COUNT"
    # Exit 1: written, with a warning about the cells of the top row, beyond the cursor's reach.
    local status=0
    "$LEVELTOOL" import levels.json -o Levels.dat >/dev/null 2>import.txt || status=$?
    [ "$status" -le 1 ] || fail "leveltool import failed: $(cat import.txt)"
    "$LEVELTOOL" export Levels.dat -o start.json >/dev/null || fail "leveltool export failed"
    start_editor "$1"
    wait_for_window
    # The editor starts with reset levels; "Загрузить" reads the file, which the map then shows.
    click_at $((532 + 56)) $((50 + 12))
    mouse_away
    wait_until "the loaded file's level 1 on the map" 10 level_is 1

    # 1. Shift+arrows, the cursor stopping at the edge of its range: columns 62..81, rows 73..82.
    jump_to_cell 62 73
    mouse_away
    wait_until "the cursor at the press on the map" 5 cursor_is_at 62,73
    PRESSES=0
    key_down shift Right
    wait_until "Shift+Right took the cursor to the last column" 15 cursor_is_at 81,73
    key_up Right
    key_down Down
    wait_until "Shift+Down took the cursor to the last row" 15 cursor_is_at 81,82
    key_up Down shift
    tap 1
    wait_until "the selected cells painted dark wall" 5 map_cell_is_purple 70 78
    expect_presses_at_most "a 20 x 10 selection and fill" 6
    expect_saved "20 x 10 filled" fill 1 62 73 20 10 0
    undo_and_expect_start "the fill"

    # 2. Shift+drag on the map, over cells the cursor never reaches.
    local before
    before=$(status_line_sum)
    shift_drag_on_map 2 3 6 5
    wait_until "the status line says the new selection" 5 status_line_not "$before"
    tap 2
    wait_until "the dragged selection painted" 5 map_cell_is_purple 4 4
    expect_saved "Shift+drag then 2" fill 1 2 3 5 3 6
    undo_and_expect_start "the fill of the dragged selection"

    # 3. The room of level 3 to level 57.
    PRESSES=0
    go_to_level 3
    shift_drag_on_map 30 20 41 27
    chord ctrl+c
    go_to_level 57
    chord ctrl+shift+v
    expect_presses_at_most "the room from level 3 to level 57" 10
    expect_saved "the room pasted on level 57" paste 3 57 30 20 12 8
    undo_and_expect_start "the paste of the room"

    # 4. A whole level.
    chord ctrl+a
    chord ctrl+c
    chord Prior
    wait_until "Page Up shows level 56" 5 level_is 56
    chord ctrl+shift+v
    expect_saved "level 57 pasted whole over level 56" paste 57 56 0 0 90 90
    undo_and_expect_start "the paste of the whole level"

    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
}

if [ "${1:-}" != "--inside-x-session" ]; then
    [ $# -ge 3 ] || fail "usage: $0 EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY"
    require_tools python3 md5sum awk
    LEVELTOOL=$(realpath "$3")
    [ -x "$LEVELTOOL" ] || fail "no leveltool program at $3"
    export LEVELTOOL
fi
run_e2e_test "$@"
