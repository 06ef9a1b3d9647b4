#!/usr/bin/env bash
# Takes the README's screenshot of the editor with a level in it: starts the editor on a
# virtual 1024 x 768 screen (as the end-to-end test does) in an empty folder, either loads a
# given level file with the Load button or builds a small room with real mouse presses and
# keys, and saves the whole screen as docs/editor.png; with CELL_PIXELS (30, 15 or 6) it first
# zooms the picture out to that many pixels a cell with Ctrl+minus and saves
# docs/editor-CELL_PIXELSpx.png. With "board" in place of CELL_PIXELS it shows the board of all
# levels (F2) on a 1280 x 1080 screen, with level 2 copied onto level 13 there, and saves
# docs/editor-board.png.
#
# Usage: tools/screenshot/take-screenshot.sh [EDITOR_BINARY [LEVELS_DAT [CELL_PIXELS|board]]]
#        (default editor: build/editor of this checkout; LEVELS_DAT may be "" to build the room)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/tests/e2e/support/editor-session.bash"

# Selects a rectangle with Shift and a drag on the overview map, from cell (column, row) to
# cell (column, row); the cursor ends on the last one.
select_on_map() {
    xdotool keydown shift
    xdotool mousemove $((MAP_LEFT + 3 * $1 + 1)) $((MAP_TOP + 3 * $2 + 1))
    sleep 0.05
    xdotool mousedown 1
    sleep 0.1
    xdotool mousemove $((MAP_LEFT + 3 * $3 + 1)) $((MAP_TOP + 3 * $4 + 1))
    sleep 0.15
    xdotool mouseup 1
    xdotool keyup shift
    sleep 0.1
}

# Sets the tile of each cell of a rectangle with a tile key over a selection: columns from..to,
# rows from..to.
fill_cells() {
    local key=$1 first_column=$2 last_column=$3 first_row=$4 last_row=$5
    select_on_map "$first_column" "$first_row" "$last_column" "$last_row"
    hold_key "$key" 0.25
}

# A signature of the picture of the cell under the cursor (inside the cursor frame).
centre_cell_signature() {
    import -window root cell.png
    convert cell.png -crop 52x52+$((PICTURE_LEFT + 304))+$((PICTURE_TOP + 294)) +repage \
        -format '%#' info:
}

# A toggle key (P, Q, W, G) on one cell: a tap shorter than its sound, which acts once, and a
# look that it did.
toggle_on_cell() {
    local key=$1 before
    jump_to_cell "$2" "$3"
    sleep 0.3
    before=$(centre_cell_signature)
    # One xdotool call, so that the tap is as long as asked: shorter than the click sound.
    xdotool keydown "$key" sleep 0.04 keyup "$key"
    sleep 0.3
    [ "$(centre_cell_signature)" != "$before" ] || fail "key $key did not change the cell ($2, $3)"
}

# A room of dark wall in the brick around the cursor's start (column 45, row 45): a crimson
# light band, two signs and a doorway, platform marks on the brick floor, a baby, bonuses and
# enemies, with the cursor ending on a cell that holds an enemy and a bonus, so that both
# property panels show; the wall is on the clipboard and the floor's platforms are selected.
build_room() {
    fill_cells 1 41 49 42 47      # "0": dark wall
    fill_cells 2 47 47 42 47      # "6": the crimson light band
    fill_cells e 42 42 46 47      # "E": a doorway
    fill_cells 6 44 44 43 43      # "a": a sign pointing left
    fill_cells 7 49 49 43 43      # "d": a sign pointing right
    select_on_map 41 48 46 48     # platform marks on the floor, in one go
    xdotool keydown p sleep 0.04 keyup p
    sleep 0.3
    xdotool key ctrl+c            # the floor row on the clipboard
    toggle_on_cell g 48 47
    toggle_on_cell q 44 47
    toggle_on_cell w 48 45
    toggle_on_cell q 45 45
    toggle_on_cell w 45 45
    # The enemy under the cursor moves right: "вправо" in the enemy box, here at
    # (6 + 24 + 8, 6 + 116 + 42) on the screen.
    click_at $((6 + 24 + 8 + 8)) $((6 + 116 + 42 + 8))
    # A selection in sight, ending on the cell with the enemy and the bonus.
    select_on_map 41 46 45 45
}

# Ctrl+minus until the picture shows the given pixels a cell (each press one step: 60, 30, 15, 6).
zoom_out_to() {
    local side=60
    while [ "$side" -gt "$1" ]; do
        xdotool keydown ctrl keydown minus sleep 0.1 keyup minus keyup ctrl
        case $side in 60) side=30 ;; 30) side=15 ;; *) side=6 ;; esac
        sleep 0.3
    done
}

run_inside_x_session() {
    local editor=$1 levels=$2 output=$3 cell_pixels=$4
    start_editor "$editor"
    wait_for_window
    if [ -n "$levels" ]; then
        cp "$levels" Levels.dat
        click_at $((532 + 56)) $((50 + 12))  # Load
        sleep 0.5
    else
        build_room
    fi
    if [ "$cell_pixels" = board ]; then
        keyboard key F2
        sleep 1
        keyboard key 2 ctrl+c 1 3 ctrl+v
        sleep 0.5
    else
        zoom_out_to "$cell_pixels"
    fi
    take_screenshot "$output"
    if [ "$cell_pixels" = board ]; then
        hold_key Escape  # the board first
        sleep 0.5
    fi
    hold_key Escape
    wait_for_exit 15
}

if [ "${1:-}" = "--inside-x-session" ]; then
    run_inside_x_session "$2" "$3" "$4" "$5"
    exit 0
fi

require_tools xvfb-run xdotool import
editor=$(realpath "${1:-$repo/build/editor}")
[ -x "$editor" ] || fail "no editor program at $editor (build it first: scripts/run or cmake)"
levels=""
if [ -n "${2:-}" ]; then
    levels=$(realpath "$2")
    [ -f "$levels" ] || fail "no level file at $2"
fi
cell_pixels=${3:-60}
case $cell_pixels in
    60) output="$repo/docs/editor.png" ;;
    30 | 15 | 6) output="$repo/docs/editor-${cell_pixels}px.png" ;;
    board)
        output="$repo/docs/editor-board.png"
        # All ten rows of the board at a pixel a cell.
        export SCREEN_WIDTH=1280 SCREEN_HEIGHT=1080
        SCREEN_SPEC="-screen 0 ${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24 -noreset"
        ;;
    *) fail "no zoom of $cell_pixels pixels a cell (60, 30, 15 or 6), nor board" ;;
esac
mkdir -p "$repo/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Settings of its own: the picture opens at 60 pixels a cell, whatever the user's say.
export XDG_CONFIG_HOME="$work/config"
timeout 600 xvfb-run -a -s "$SCREEN_SPEC" bash "$repo/tools/screenshot/take-screenshot.sh" \
    --inside-x-session "$editor" "$levels" "$work/editor.png" "$cell_pixels" ||
    fail "failed (see above)"
mv "$work/editor.png" "$output"
echo "saved $output"
