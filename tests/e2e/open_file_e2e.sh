#!/usr/bin/env bash
# End-to-end test of the editor opened with a level file, as a file manager or the desktop menu
# opens one, with real keys in a real X server:
#   - castle.bin (made with leveltool from JSON: a first level of dark walls around a doorway at
#     the cursor's cell, column 45, row 45) and a different "Levels.dat" (the demo level) lie in
#     one folder; "level-editor castle.bin" shows castle.bin's first level at once, with no
#     click on "Загрузить", under a title that names the file;
#   - key 1 paints a dark wall "0" on the cursor's cell and "Сохранить" writes castle.bin with
#     that cell, keeping the file it replaced in castle.backup/;
#   - "Levels.dat" is byte for byte as it was, and nothing named after it was made.
#
# Usage: open_file_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"
source "$script_dir/../leveltool/support/level-file.bash"
# Called again inside the X session with other arguments: the paths are found once, outside.
if [ -z "${OPEN_FILE_SOURCE:-}" ]; then
    OPEN_FILE_SOURCE="$(realpath "${2:-$script_dir/../..}")"
    OPEN_FILE_LEVELTOOL="$(realpath "${3:-leveltool}")"
    export OPEN_FILE_SOURCE OPEN_FILE_LEVELTOOL
fi

SAVE_X=$((412 + 56))
BUTTON_Y=$((50 + 12))

leveltool() {
    "$OPEN_FILE_LEVELTOOL" "$@"
}

# castle.json: one level, reset bricks "S" around a square of dark walls "0" (columns and rows
# 20 to 70) with a doorway "E" at the cursor's cell.
write_castle_json() {
    python3 - <<'PYTHON'
import json
rows = []
for row in range(90):
    line = ""
    for column in range(90):
        if (column, row) == (45, 45):
            line += "E"
        elif 20 <= column <= 70 and 20 <= row <= 70:
            line += "0"
        else:
            line += "S"
    rows.append(line)
level = {"platformCount": 0, "bonusCount": 0, "enemyCount": 0, "tiles": rows, "cells": []}
with open("castle.json", "w") as out:
    json.dump({"magic": 222, "levelCount": 1, "levels": [level]}, out)
PYTHON
}

# The overview map on the screen is the map of a level of a file (the cursor's dot aside).
map_shows_level() {
    local file=$1 level=$2 differing
    [ -f "map-$file-$level.png" ] ||
        leveltool render "$file" --level "$level" --minimap -o "map-$file-$level.png"
    import -window root -depth 8 screen.png 2>/dev/null || return 1
    convert screen.png -crop "270x270+$MAP_LEFT+$MAP_TOP" +repage shown-map.png
    differing=$(compare -metric AE shown-map.png "map-$file-$level.png" null: 2>&1) || true
    [ "${differing%% *}" -lt 20 ]
}

# The desktop's title of the editor's window names the file.
title_names_castle() {
    editor_running || fail "the editor ended: $(cat editor.log)"
    xdotool search --name '^castle\.bin — Редактор v1\.0$' >/dev/null 2>&1
}

file_renewed() {
    [ -f "$1" ] && [ "$(stat -c %i "$1")" != "$2" ]
}

run_inside_x_session() {
    local editor=$1 status=0 before backups
    write_castle_json
    leveltool import castle.json -o castle.bin >import.txt 2>&1 || status=$?
    [ "$status" -le 1 ] || fail "leveltool import failed: $(cat import.txt)"
    [ "$(tile_of castle.bin 1 45 45)" = E ] || fail "castle.bin has no doorway at 45,45"
    cp "$OPEN_FILE_SOURCE/examples/Levels.dat" Levels.dat
    cp castle.bin castle-before.bin
    cp Levels.dat levels-before.dat
    mkdir keep && mv castle-before.bin levels-before.dat keep/
    # The two files show different first levels: the map tells which one is loaded.
    ! leveltool diff castle.bin Levels.dat >/dev/null || fail "castle.bin and Levels.dat agree"

    SDL_AUDIODRIVER=dummy "$editor" castle.bin >editor.log 2>&1 &
    EDITOR_PID=$!
    wait_for_window
    wait_until "the title naming castle.bin" 10 title_names_castle
    wait_until "castle.bin's first level shown at the start" 10 map_shows_level castle.bin 1

    before=$(status_line_sum)
    keyboard keydown 1 sleep 0.1 keyup 1
    wait_until "the status line saying the level is unsaved" 10 status_line_not "$before"
    before=$(stat -c %i castle.bin)
    click_at "$SAVE_X" "$BUTTON_Y"
    wait_until "Save writing castle.bin" 10 file_renewed castle.bin "$before"

    [ "$(tile_of castle.bin 1 45 45)" = 0 ] ||
        fail "castle.bin holds '$(tile_of castle.bin 1 45 45)' at 45,45, not the dark wall typed"
    status=0
    leveltool diff keep/castle-before.bin castle.bin >diff.txt 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "leveltool diff of the saved castle.bin (exit $status): $(cat diff.txt)"
    # One line of change: that cell, from the doorway to the dark wall.
    [ "$(grep -c '^level ' diff.txt)" -eq 1 ] &&
        grep -q '^level 1, column 45, row 45: .*"E" → .*"0"' diff.txt ||
        fail "the saved castle.bin differs otherwise than at 45,45: $(cat diff.txt)"
    backups=(castle.backup/castle.*.bin)
    [ "${#backups[@]}" -eq 1 ] && [ -f "${backups[0]}" ] ||
        fail "no backup of castle.bin in castle.backup/: $(ls -R)"
    cmp "${backups[0]}" keep/castle-before.bin || fail "the backup is not the castle.bin replaced"
    cmp Levels.dat keep/levels-before.dat || fail "Levels.dat was changed"
    for name in Levels.backup Levels.recovery.dat Levels.recovery.lock Levels.conflicts; do
        [ ! -e "$name" ] || fail "$name was made beside castle.bin"
    done

    keyboard keydown Escape sleep 0.1 keyup Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with $EDITOR_STATUS: $(cat editor.log)"
    cmp Levels.dat keep/levels-before.dat || fail "Levels.dat was changed"
}

run_e2e_test "$@"
