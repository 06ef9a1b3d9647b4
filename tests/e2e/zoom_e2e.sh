#!/usr/bin/env bash
# End-to-end test of the picture's zoom with real keys and a real mouse in a real X server:
#   1. A level file of one level with a blue arrow "G" at column 85, row 85, far from the cursor
#      and out of its reach, and cells of dark wall strewn around the cursor, is loaded. At 15
#      pixels a cell a click 5 cells right of and below the cursor takes that cell and the picture
#      stays where it was: around the cell clicked every pixel is as before, but for the cursor
#      frame, gone from the old cursor's cell to the one clicked. Ctrl+0 shows 60 pixels again.
#   2. Ctrl+minus three times shows the whole level at 6 pixels a cell: the arrow's cell shows
#      the arrow made small (the mean of its atlas block) where the zoom puts it, at
#      (60 + 6 * 85, 50 + 6 * 85) of the picture.
#   3. A Shift+drag in the picture at 6 pixels a cell from cell (2, 3) to cell (6, 5), cells the
#      cursor cannot reach, selects them; a tap of 1 writes "0" into exactly those 15 cells.
#   4. Ctrl+0 shows 60 pixels a cell again; the saved file, read back with `leveltool export`,
#      is the loaded one with those 15 cells changed and nothing else.
#   5. The zoom is remembered between starts: Ctrl+minus, Escape, and the editor starts again at
#      30 pixels a cell (its settings in a configuration folder of the test's own).
# Each wait is for what the screen shows (the cursor frame, a cell's colour, the status line, the
# picture grabbed twice the same).
#
# Usage: zoom_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

LEVELS_TOOL="python3 $script_dir/support/region_levels.py"

# The screen pixel of the middle of level cell (column, row) at 6 pixels a cell.
whole_level_x() {
    echo $((PICTURE_LEFT + 60 + 6 * $1 + 3))
}
whole_level_y() {
    echo $((PICTURE_TOP + 50 + 6 * $1 + 3))
}

screen_pixel() {
    import -window root -depth 8 screen.png 2>/dev/null && pixel_rgb screen.png "$1" "$2"
}

# Whether "r,g,b" is within 1 of the expected "r,g,b" in every channel.
near_colour() {
    local actual=$1 expected=$2 a e
    local -a as es
    IFS=, read -ra as <<<"$actual"
    IFS=, read -ra es <<<"$expected"
    for i in 0 1 2; do
        a=${as[$i]}
        e=${es[$i]}
        [ $((a - e)) -le 1 ] && [ $((e - a)) -le 1 ] || return 1
    done
}

pixel_near() {
    near_colour "$(screen_pixel "$1" "$2")" "$3"
}

pixel_not() {
    [ "$(screen_pixel "$1" "$2")" != "$3" ]
}

# The cursor frame (3 pixels of red in the atlas) shows the zoom: its right edge is pure red at
# x 329 of the picture at 30 pixels a cell and at x 359 at 60, where the other is a tile.
RED="255,0,0"
frame_at() {
    local side=$1 edge other
    edge=$((PICTURE_LEFT + 300 + side - 1))
    other=$((PICTURE_LEFT + (side == 60 ? 329 : 359)))
    import -window root -depth 8 frame.png 2>/dev/null &&
        [ "$(pixel_rgb frame.png "$edge" $((PICTURE_TOP + 305)))" = "$RED" ] &&
        [ "$(pixel_rgb frame.png "$other" $((PICTURE_TOP + 305)))" != "$RED" ]
}

# The editor picture on the screen, as raw RGB bytes in a file.
grab_picture() {
    import -window root -crop "800x600+$PICTURE_LEFT+$PICTURE_TOP" -depth 8 "rgb:$1" 2>/dev/null
}

# The picture has stopped changing: grabbed twice in a row the same (the first call of a wait
# keeps its grab for the next); the last grab stays in the file.
picture_settled() {
    grab_picture "$1.next" || return 1
    if [ -f "$1" ] && cmp -s "$1" "$1.next"; then
        rm -f "$1.next"
        return 0
    fi
    mv "$1.next" "$1"
    return 1
}

# A block of a grabbed picture as PNG, with cells of it painted black: "LEFT TOP SIDE" of the
# block in the picture, then "X Y" of each blackened cell of side CELL in the block.
picture_block() {
    local grab=$1 out=$2 left=$3 top=$4 side=$5 cell=$6
    shift 6
    local -a black=()
    while [ $# -ge 2 ]; do
        black+=(-draw "rectangle $1,$2 $(($1 + cell - 1)),$(($2 + cell - 1))")
        shift 2
    done
    convert -size 800x600 -depth 8 "rgb:$grab" -crop "${side}x${side}+$left+$top" +repage \
        -fill black "${black[@]}" "$out"
}

# The number of pixels that differ between two pictures of the same size.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# A chord held as a person presses it: Ctrl down, the key down and up, Ctrl up, in one call.
ctrl_chord() {
    keyboard keydown ctrl keydown "$1" sleep 0.1 keyup "$1" keyup ctrl
}

# The mean colour of the 10 x 10 block of the atlas that pixel (3, 3) of a 6-pixel cell stands
# for, in the atlas cell (column, row).
atlas_block_mean() {
    local x=$(($1 * 60 + 30)) y=$(($2 * 60 + 30))
    convert "$SOURCE_DIR/assets/atlas.bmp" -crop "10x10+$x+$y" +repage -format \
        "%[fx:round(255*mean.r)],%[fx:round(255*mean.g)],%[fx:round(255*mean.b)]" info:
}

run_inside_x_session() {
    $LEVELS_TOOL make levels.json 1
    python3 - <<'EOF'
import json
import random
with open("levels.json", encoding="utf-8") as source:
    document = json.load(source)
tiles = document["levels"][0]["tiles"]
row = list(tiles[85])
row[85] = "G"
tiles[85] = "".join(row)
# Dark wall strewn at random around the cursor's start, so that a picture moved by whole cells
# shows it.
rng = random.Random(15)
for r in range(30, 61):
    row = list(tiles[r])
    for c in range(30, 61):
        if rng.random() < 0.4:
            row[c] = "0"
    tiles[r] = "".join(row)
with open("levels.json", "w", encoding="utf-8") as out:
    json.dump(document, out)
EOF
    local status=0
    "$LEVELTOOL" import levels.json -o Levels.dat >/dev/null 2>import.txt || status=$?
    [ "$status" -le 1 ] || fail "leveltool import failed: $(cat import.txt)"
    "$LEVELTOOL" export Levels.dat -o start.json >/dev/null || fail "leveltool export failed"
    start_editor "$1"
    wait_for_window
    wait_until "the picture at 60 pixels a cell" 10 frame_at 60
    click_at $((532 + 56)) $((50 + 12))  # "Загрузить"
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    wait_until "the loaded file's arrow on the map" 10 \
        pixel_near $((MAP_LEFT + 3 * 85 + 1)) $((MAP_TOP + 3 * 85 + 1)) 128,0,128

    # 1. At 15 pixels a cell a click 5 cells from the cursor leaves the picture where it was.
    # The cursor (45, 45) has its cell at (300, 290) of the picture; the cell clicked, (50, 50),
    # 75 pixels right of it and below. Five cells around it, the two cursor cells left out, the
    # picture must be the same pixel for pixel.
    local shown_zoom shown_place
    ctrl_chord minus
    wait_until "Ctrl+minus showing 30 pixels a cell" 10 frame_at 30
    shown_zoom=$(status_line_sum)
    ctrl_chord minus
    wait_until "the status line says the new zoom" 10 status_line_not "$shown_zoom"
    rm -f still-before.rgb still-after.rgb
    wait_until "the picture at 15 pixels a cell drawn" 10 picture_settled still-before.rgb
    shown_place=$(status_line_sum)
    click_at $((PICTURE_LEFT + 375 + 7)) $((PICTURE_TOP + 365 + 7))
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    wait_until "the status line says the cell clicked" 10 status_line_not "$shown_place"
    wait_until "the picture after the click drawn" 10 picture_settled still-after.rgb
    picture_block still-before.rgb before.png 300 290 165 15 0 0 75 75
    picture_block still-after.rgb after.png 300 290 165 15 0 0 75 75
    local moved
    moved=$(differing_pixels before.png after.png)
    [ "$moved" = "0" ] ||
        fail "the picture moved under a click at 15 pixels a cell: $moved pixels around the cell clicked differ"
    picture_block still-before.rgb before.png 375 365 15 15
    picture_block still-after.rgb after.png 375 365 15 15
    [ "$(differing_pixels before.png after.png)" != "0" ] ||
        fail "no cursor frame on the cell clicked at 15 pixels a cell"
    echo "a click at 15 pixels a cell left the picture where it was"
    ctrl_chord 0
    wait_until "Ctrl+0 showing 60 pixels a cell" 10 frame_at 60

    # 2. Out to the whole level.
    local arrow_x arrow_y arrow
    arrow_x=$(whole_level_x 85)
    arrow_y=$(whole_level_y 85)
    arrow=$(atlas_block_mean 7 1)  # "G" is atlas cell (7, 1)
    ctrl_chord minus
    wait_until "Ctrl+minus showing 30 pixels a cell" 10 frame_at 30
    ctrl_chord minus
    ctrl_chord minus
    wait_until "the arrow at (85, 85) in the whole level, $arrow" 10 \
        pixel_near "$arrow_x" "$arrow_y" "$arrow"

    # 3. A Shift+drag in the picture over cells the cursor never reaches, then a tile key.
    local before wall
    before=$(status_line_sum)
    xdotool mousemove "$(whole_level_x 2)" "$(whole_level_y 3)"
    keyboard keydown shift
    xdotool mousedown 1
    xdotool mousemove "$(whole_level_x 4)" "$(whole_level_y 4)"
    xdotool mousemove "$(whole_level_x 6)" "$(whole_level_y 5)"
    xdotool mouseup 1
    keyboard keyup shift
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    wait_until "the status line says the new selection" 5 status_line_not "$before"
    wall=$(atlas_block_mean 8 0)  # "0" is atlas cell (8, 0)
    keyboard keydown 1 sleep 0.1 keyup 1
    wait_until "the dragged cells painted dark wall" 5 \
        pixel_near "$(whole_level_x 4)" "$(whole_level_y 4)" "$wall"

    # 4. Back to 60 pixels a cell, and the saved file.
    ctrl_chord 0
    wait_until "Ctrl+0 showing 60 pixels a cell" 10 frame_at 60
    save_and_wait
    "$LEVELTOOL" export Levels.dat -o saved.json >/dev/null || fail "leveltool export failed"
    $LEVELS_TOOL expect start.json saved.json fill 1 2 3 5 3 0 >differences.txt ||
        fail "the saved level differs from what was expected: $(cat differences.txt)"
    echo "the Shift+drag at 6 pixels a cell filled exactly the 15 cells under the pointer"

    # 5. Remembered between starts.
    ctrl_chord minus
    wait_until "Ctrl+minus showing 30 pixels a cell" 10 frame_at 30
    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
    grep -qx "cellPixels=30" "$XDG_CONFIG_HOME/LevelEditor/editor.conf" ||
        fail "the settings do not say 30 pixels a cell: $(cat "$XDG_CONFIG_HOME/LevelEditor/editor.conf")"
    start_editor "$1"
    wait_for_window
    wait_until "the picture at 30 pixels a cell after a new start" 10 frame_at 30
    hold_key Escape
    wait_for_exit 15
}

if [ "${1:-}" != "--inside-x-session" ]; then
    [ $# -ge 3 ] || fail "usage: $0 EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY"
    require_tools python3 md5sum
    LEVELTOOL=$(realpath "$3")
    [ -x "$LEVELTOOL" ] || fail "no leveltool program at $3"
    SOURCE_DIR=$(realpath "$2")
    export LEVELTOOL SOURCE_DIR
fi
run_e2e_test "$@"
