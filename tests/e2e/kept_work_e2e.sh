#!/usr/bin/env bash
# End-to-end test of work that would not be written or was replaced, with real keys and mouse in
# a real X server:
#   - a file of twelve levels loaded, a tile on level 13, "Сохранить": the editor asks whether to
#     save 13 levels; Return ("Да") writes 13 levels, the tile with them;
#   - more work on level 13, then Ctrl+Shift+O: the list of kept copies (the file the Save
#     replaced); ↓ ↑ Return brings it back, after the work it replaces has been set aside;
#     "Сохранить" asks again, and Escape ("Нет") writes the twelve levels as they were;
#   - Ctrl+Z takes the copy back out: the work on level 13 is there again and saves without a
#     question;
#   - another program offers a region of 5 MB on the clipboard: the editor does not fetch it
#     until Ctrl+V asks for it.
#
# Usage: kept_work_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"
# Called again inside the X session with other arguments: the file is found once, outside.
if [ -z "${TWELVE_LEVELS:-}" ]; then
    TWELVE_LEVELS="$(realpath "${2:-$script_dir/../..}")/examples/Example-Levels.dat"
    export TWELVE_LEVELS
fi

SAVE_X=$((412 + 56))
OPEN_X=$((532 + 56))
BUTTON_Y=$((50 + 12))
# A level block: three counters, then 90 x 90 records of 25 bytes, column after column.
LEVEL_BYTES=$((12 + 8100 * 25))

# The offset of the tile of cell (column, row) of a level (from 1) in a level file.
tile_offset() {
    echo $((8 + ($1 - 1) * LEVEL_BYTES + 12 + ($2 * 90 + $3) * 25))
}

level_count() {
    od -An -tu4 -j 4 -N 4 Levels.dat | tr -d ' '
}

# Clicks Save, answers the question it asks with a key, and waits until "Levels.dat" is new.
save_answering() {
    local key=$1 before
    before=$(stat -c %i Levels.dat)
    click_at "$SAVE_X" "$BUTTON_Y"
    wait_until "the question about the levels past the save count" 10 box_shown
    xdotool key "$key"
    wait_until "Save after the answer $key" 10 file_renewed "$before"
}

file_renewed() {
    [ -f Levels.dat ] && [ "$(stat -c %i Levels.dat)" != "$1" ]
}

set_aside_copies() {
    find . -maxdepth 1 -name 'Levels.recovery.20*.dat' | wc -l
}

one_copy_set_aside() {
    [ "$(set_aside_copies)" -eq 1 ]
}

# The tile of a cell of a level (from 1) in a set-aside copy, which is compressed: python3 reads
# it.
copy_tile() {
    python3 - "$@" <<'PYTHON'
import sys, zlib
path, level, column, row = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
level_file = zlib.decompress(open(path, "rb").read()[32:-20])
print(chr(level_file[8 + (level - 1) * (12 + 8100 * 25) + 12 + (column * 90 + row) * 25]))
PYTHON
}

xclip_fetches() {
    grep -c 'Waiting for selection request number' xclip.log
}

xclip_fetched_again() {
    [ "$(xclip_fetches)" -ge 2 ]
}

# The cursor has left column 30 of row 30, to the right.
cursor_moved_right() {
    local at
    at=$(cursor_cell)
    [ "${at#*,}" = 30 ] && [ "${at%,*}" -gt 30 ]
}

run_inside_x_session() {
    local editor=$1 before
    cp "$TWELVE_LEVELS" Levels.dat
    start_editor "$editor"
    wait_for_window
    click_at "$OPEN_X" "$BUTTON_Y"
    [ "$(level_count)" -eq 12 ] || fail "the example file does not hold twelve levels"

    # Level 13 (ten on, then two), a "0" under the cursor (45, 45), and Save: asked, Return.
    xdotool key ctrl+Next Next Next
    xdotool keydown 1 sleep 0.3 keyup 1
    save_answering Return
    [ "$(level_count)" -eq 13 ] || fail "\"Да\" saved $(level_count) levels, not 13"
    [ "$(bytes_at Levels.dat "$(tile_offset 13 45 45)" 1)" = 30 ] ||
        fail "the \"0\" on level 13 was not saved"
    cmp -s -n $((12 * LEVEL_BYTES)) <(tail -c +9 Levels.dat) <(tail -c +9 "$TWELVE_LEVELS") ||
        fail "the twelve levels before it changed"

    # More work on level 13 ("6"), then the file the Save replaced brought back by the list.
    xdotool keydown 2 sleep 0.3 keyup 2
    xdotool key ctrl+shift+o
    wait_until "the list of kept copies" 10 box_shown
    xdotool key Down Up Return
    wait_until "the work set aside before the copy came back" 10 one_copy_set_aside
    wait_until "the list is gone" 5 no_box_shown
    [ "$(copy_tile Levels.recovery.20*.dat 13 45 45)" = 6 ] ||
        fail "the set-aside work does not hold the \"6\" on level 13"
    # Level 13 differs from the file again, past the count of twelve: asked; Escape is "Нет".
    save_answering Escape
    cmp -s Levels.dat "$TWELVE_LEVELS" ||
        fail "the file brought back and saved with twelve levels is not the file it was"

    # Ctrl+Z takes the copy back out: 13 levels with the "6", saved without a question.
    xdotool key ctrl+z
    before=$(stat -c %i Levels.dat)
    click_at "$SAVE_X" "$BUTTON_Y"
    wait_until "Save after Ctrl+Z" 10 file_renewed "$before"
    [ "$(level_count)" -eq 13 ] || fail "after Ctrl+Z, Save wrote $(level_count) levels"
    [ "$(bytes_at Levels.dat "$(tile_offset 13 45 45)" 1)" = 36 ] ||
        fail "after Ctrl+Z, the \"6\" on level 13 is not saved"

    # Another program's region on the clipboard: not fetched until pasted.
    head -c 5000000 /dev/zero |
        xclip -verbose -i -selection clipboard -t application/x-level-editor-region >xclip.log 2>&1 &
    local xclip_pid=$!
    wait_until "xclip offering the region" 10 grep -q 'request number 1' xclip.log
    # What the editor is told of the clipboard reaches it before these keys, which it shows.
    jump_to_cell 30 30
    xdotool keydown Right sleep 0.1 keyup Right
    wait_until "the cursor moved after the clipboard changed" 10 cursor_moved_right
    [ "$(xclip_fetches)" -eq 1 ] || fail "the editor fetched another program's region unasked"
    xdotool key ctrl+v
    wait_until "Ctrl+V fetching the region" 20 xclip_fetched_again
    kill "$xclip_pid" 2>/dev/null || true

    xdotool keydown Escape sleep 0.15 keyup Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with $EDITOR_STATUS"
}

run_e2e_test "$@"
