#!/usr/bin/env bash
# End-to-end test: starts the real editor on a virtual 1024 x 768 screen in an empty folder,
# edits three cells with real mouse presses on the overview map and real keys, saves with the
# Save button, checks "Levels.dat" byte by byte and the screen pixel by pixel, and ends the
# editor with Escape.
#
# Usage: editor_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

# Record of one cell in a file holding level 0 only: offset 8 + 12 + (column * 90 + row) * 25.
record_offset() {
    echo $((20 + ($1 * 90 + $2) * 25))
}

# The 25 bytes of a cell with the given tile code and everything else as after a reset.
reset_record_with_tile() {
    echo "$1 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"
}

bytes_at() {
    od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

expect_bytes() {
    local what=$1 offset=$2 expected=$3 actual
    actual=$(bytes_at Levels.dat "$offset" $(($(wc -w <<<"$expected"))))
    [ "$actual" = "$expected" ] || fail "$what at byte $offset: expected '$expected', found '$actual'"
}

expect_pixel() {
    local what=$1 x=$2 y=$3 expected=$4 actual
    actual=$(pixel_rgb shot.png "$x" "$y")
    [ "$actual" = "$expected" ] || fail "$what at ($x, $y): expected rgb($expected), found rgb($actual)"
}

run_inside_x_session() {
    local editor=$1
    start_editor "$editor"
    wait_for_window

    jump_to_cell 20 30
    hold_key 3  # writes "G"
    jump_to_cell 60 70
    hold_key e  # writes "E"
    jump_to_cell 70 20
    hold_key 1  # writes "0"; the cursor stays on this cell

    # Save: 112 x 25 at (412, 50); it writes the one level to save.
    click_at $((412 + 56)) $((50 + 12))
    local attempt
    for attempt in $(seq 50); do
        [ -f Levels.dat ] && break
        sleep 0.2
    done
    [ -f Levels.dat ] || fail "Save wrote no Levels.dat"

    local size
    size=$(stat -c %s Levels.dat)
    [ "$size" -eq 202520 ] || fail "Levels.dat has $size bytes, expected 202520 (one level)"
    expect_bytes "the header" 0 "de 00 00 00 01 00 00 00"
    expect_bytes "the counters" 8 "00 00 00 00 00 00 00 00 00 00 00 00"
    expect_bytes "cell (20, 30)" "$(record_offset 20 30)" "$(reset_record_with_tile 47)"
    expect_bytes "cell (60, 70)" "$(record_offset 60 70)" "$(reset_record_with_tile 45)"
    expect_bytes "cell (70, 20)" "$(record_offset 70 20)" "$(reset_record_with_tile 30)"
    expect_bytes "untouched cell (45, 45)" "$(record_offset 45 45)" "$(reset_record_with_tile 53)"

    take_screenshot shot.png
    expect_pixel "the black background" 5 740 "0,0,0"
    expect_pixel "the cursor dot on the map" $((MAP_LEFT + 3 * 70 + 1)) $((MAP_TOP + 3 * 20 + 1)) \
        "255,255,255"
    expect_pixel "the edited cell (20, 30) on the map" $((MAP_LEFT + 61)) $((MAP_TOP + 91)) \
        "128,0,128"
    expect_pixel "a brick cell on the map" $((MAP_LEFT + 31)) $((MAP_TOP + 31)) "192,192,192"
    expect_pixel "the cursor frame" $((PICTURE_LEFT + 300)) $((PICTURE_TOP + 320)) "255,0,0"
    local yellow
    yellow=$(convert shot.png -crop 169x27+204+10 +repage txt:- | grep -ci '#FFFF00' || true)
    [ "$yellow" -gt 0 ] || fail "the level caption shows no yellow text"

    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
}

if [ "${1:-}" = "--inside-x-session" ]; then
    run_inside_x_session "$2"
    exit 0
fi

[ $# -ge 1 ] || fail "usage: $0 EDITOR_BINARY [SOURCE_DIR]"
require_tools xvfb-run xdotool import convert od
editor=$(realpath "$1")
[ -x "$editor" ] || fail "no editor program at $1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
timeout 240 xvfb-run -a -s "$SCREEN_SPEC" bash "$script_dir/$(basename "$0")" \
    --inside-x-session "$editor" || fail "failed (see above)"
echo "editor end-to-end test passed"
