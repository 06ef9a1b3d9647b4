#!/usr/bin/env bash
# End-to-end test: starts the real editor on a virtual 1024 x 768 screen in an empty folder,
# edits three cells with real mouse presses on the overview map and real keys, saves with the
# Save button, checks "Levels.dat" byte by byte and the screen pixel by pixel, and ends the
# editor with Escape. It looks for its sound device as for a user, and must print nothing
# about it.
#
# Usage: editor_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

expect_pixel() {
    local what=$1 x=$2 y=$3 expected=$4 actual
    actual=$(pixel_rgb shot.png "$x" "$y")
    [ "$actual" = "$expected" ] || fail "$what at ($x, $y): expected rgb($expected), found rgb($actual)"
}

run_inside_x_session() {
    local editor=$1
    start_editor "$editor" --system-sound
    wait_for_window

    jump_to_cell 20 30
    hold_key 3  # writes "G"
    jump_to_cell 60 70
    hold_key e  # writes "E"
    jump_to_cell 70 20
    hold_key 1  # writes "0"; the cursor stays on this cell

    save_and_wait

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
    # Looking for a sound device prints nothing, whatever the machine has.
    ! grep -q "ALSA lib" editor.log || fail "the editor printed ALSA's errors: $(cat editor.log)"
}

run_e2e_test "$@"
