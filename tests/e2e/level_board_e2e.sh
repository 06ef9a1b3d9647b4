#!/usr/bin/env bash
# End-to-end test of the board of all levels and of Ctrl+G, with real keys in a real X server:
#   1. A file of 60 levels, each showing its number on the overview map, is loaded. F2 shows the
#      board; typing 57 and Return opens level 57.
#   2. On the board again: 3, Ctrl+C, 7, Ctrl+V copies level 3 onto level 7; Escape closes the
#      board and leaves the editor open. Saved, the file is the loaded one with level 3 copied
#      onto 7 as `leveltool copy-level` copies it (`leveltool diff` finds no difference).
#   3. Ctrl+Z undoes the copy: saved again, the file is the loaded one byte for byte.
#   4. Ctrl+G, "20 31" and Return put the cursor on column 20, row 31 (the cursor's dot on the
#      overview map, and the status line says something new).
# Each wait is for what the screen or the files show.
#
# Usage: level_board_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

LEVELS_TOOL="python3 $script_dir/support/region_levels.py"
BOARD_TITLE='ВСЕ УРОВНИ'
PLACE_TITLE='Перейти'

# The window with the keyboard has this title (before the program's name that Qt adds).
focused_window_is() {
    editor_running || fail "the editor ended: $(cat editor.log)"
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ "$(xdotool getwindowname "$focused" 2>/dev/null)" == "$1"* ]]
}

board_gone() {
    ! xdotool search --onlyvisible --name "$BOARD_TITLE" >/dev/null 2>&1
}

# F2 on the editor's window, and the board takes the keyboard.
open_board() {
    keyboard key F2
    wait_until "the board of levels has the keyboard" 10 focused_window_is "$BOARD_TITLE"
}

cursor_is_at() {
    [ "$(cursor_cell)" = "$1" ]
}

run_inside_x_session() {
    $LEVELS_TOOL make levels.json 60
    local status=0
    "$LEVELTOOL" import levels.json -o Levels.dat >/dev/null 2>import.txt || status=$?
    [ "$status" -le 1 ] || fail "leveltool import failed: $(cat import.txt)"
    cp Levels.dat loaded.dat
    start_editor "$1"
    wait_for_window
    click_at $((532 + 56)) $((50 + 12))  # "Загрузить"
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    wait_until "level 1 of the loaded file shown" 10 level_is 1

    # 1. F2, 57, Return.
    open_board
    keyboard key 5 7 Return
    wait_until "level 57 shown" 10 level_is 57
    wait_until "the board gone" 5 board_gone
    echo "F2, 5, 7, Return: level 57 is shown"

    # 2. Level 3 copied onto level 7 on the board, then saved.
    open_board
    keyboard key 3 ctrl+c 7 ctrl+v
    keyboard key Escape
    wait_until "the board gone" 5 board_gone
    editor_running || fail "Escape on the board closed the editor"
    save_and_wait
    "$LEVELTOOL" copy-level loaded.dat 3 7 -o expected.dat >/dev/null
    "$LEVELTOOL" diff expected.dat Levels.dat >diff.txt ||
        fail "the saved file is not the loaded one with level 3 copied onto 7: $(cat diff.txt)"
    if cmp -s loaded.dat Levels.dat; then
        fail "the copy changed nothing in the saved file"
    fi
    echo "on the board 3, Ctrl+C, 7, Ctrl+V, Escape: level 7 saved as a copy of level 3"

    # 3. Undone in the editor.
    keyboard key ctrl+z
    save_and_wait
    cmp loaded.dat Levels.dat || fail "after Ctrl+Z the saved file differs from the loaded one"
    echo "Ctrl+Z: the saved file is the loaded one again, byte for byte"

    # 4. Ctrl+G to a cell.
    local before
    before=$(status_line_sum)
    keyboard key ctrl+g
    wait_until "the question where to go has the keyboard" 10 focused_window_is "$PLACE_TITLE"
    keyboard type "20 31"
    keyboard key Return
    wait_until "the cursor on column 20, row 31" 10 cursor_is_at 20,31
    wait_until "the status line says where the cursor is" 5 status_line_not "$before"
    echo "Ctrl+G, 20 31, Return: the cursor is on column 20, row 31"

    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
}

if [ "${1:-}" != "--inside-x-session" ]; then
    [ $# -ge 3 ] || fail "usage: $0 EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY"
    require_tools python3 md5sum cmp
    LEVELTOOL=$(realpath "$3")
    [ -x "$LEVELTOOL" ] || fail "no leveltool program at $3"
    SOURCE_DIR=$(realpath "$2")
    export LEVELTOOL SOURCE_DIR
fi
run_e2e_test "$@"
