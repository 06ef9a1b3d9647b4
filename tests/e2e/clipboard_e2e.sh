#!/usr/bin/env bash
# End-to-end test of the system clipboard between two editors and between an editor and a text
# tool, with real keys in a real X server: three cells, one of them with an enemy, painted in
# one editor, selected with Ctrl+M and copied with Ctrl+C; xclip (standing in for a text editor)
# reads the region's text form; a second editor, working in another folder, pastes it where it
# was copied from with Ctrl+Shift+V; a region given as text by xclip pastes with Ctrl+V, and
# text of another kind pastes nothing. The saved files are compared record for record.
#
# Usage: clipboard_e2e.sh EDITOR_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

REGION_TYPE=application/x-level-editor-region

# A shown main window of an editor other than the one given, found by its class (its title and
# process id are also on Qt's hidden leader window, which is never shown).
other_window() {
    local window
    for window in $(xdotool search --onlyvisible --classname editor 2>/dev/null); do
        if [ "$window" != "${1:-}" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

focused_is() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Gives the keyboard to a window and waits until it has it.
focus_window() {
    xdotool windowraise "$1" windowfocus "$1"
    wait_until "the keyboard at window $1" 10 focused_is "$1"
}

clipboard_offers_region() {
    xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$REGION_TYPE"
}

# The record of cell (column, row) of level 1 in a file.
record() {
    bytes_at "$1" "$(record_offset "$2" "$3")" 25
}

tile_at() {
    bytes_at "$1" "$(record_offset "$2" "$3")" 1
}

run_inside_x_session() {
    local editor=$1 first first_window second_window text
    mkdir first second

    # The first editor: "0" in cells (30, 40) to (32, 40), an enemy on the middle one.
    cd first
    start_editor "$editor"
    first=$EDITOR_PID
    wait_for_window
    first_window=$(other_window)
    focus_window "$first_window"
    local column
    for column in 30 31 32; do
        jump_to_cell "$column" 40
        hold_key 1 0.25
    done
    # A tap shorter than the click sound, as a person taps: one enemy.
    jump_to_cell 31 40
    xdotool keydown w sleep 0.04 keyup w
    sleep 0.35
    xdotool key ctrl+m ctrl+c
    wait_until "the region on the clipboard" 10 clipboard_offers_region
    text=$(xclip -o -selection clipboard -t text/plain)
    grep -q '"width": 3' <<<"$text" || fail "the text form has no width 3: $text"
    grep -q '"originColumn": 30' <<<"$text" || fail "the text form has no origin column 30: $text"
    grep -q '"enemyKind": 1' <<<"$text" || fail "the text form has no enemy: $text"
    save_and_wait
    cd ..

    # The second editor, in a folder of its own, pastes where the region was copied from.
    cd second
    start_editor "$editor"
    wait_until "the second editor's window" 30 other_window "$first_window" >/dev/null
    second_window=$(other_window "$first_window")
    wait_until "the second editor's first frame" 10 map_drawn
    focus_window "$second_window"
    xdotool key ctrl+shift+v
    sleep 0.3
    save_and_wait
    for column in 30 31 32; do
        [ "$(record Levels.dat "$column" 40)" = "$(record ../first/Levels.dat "$column" 40)" ] ||
            fail "cell ($column, 40) pasted differs from the copy"
    done
    [ "$(tile_at Levels.dat 31 40)" = 30 ] || fail "no \"0\" pasted at (31, 40)"
    [ "$(record Levels.dat 31 40)" != "$(reset_record_with_tile 30)" ] ||
        fail "the enemy of (31, 40) was not pasted"

    # A region as text from another program, pasted at the cursor; then text of another kind.
    printf '%s' '{"width": 2, "height": 1, "originColumn": 5, "originRow": 5,
                  "tiles": ["EE"], "cells": []}' | xclip -i -selection clipboard 2>/dev/null
    jump_to_cell 60 60
    xdotool key ctrl+v
    sleep 0.3
    save_and_wait
    [ "$(tile_at Levels.dat 60 60) $(tile_at Levels.dat 61 60)" = "45 45" ] ||
        fail "the region given as text did not paste at (60, 60)"
    printf '%s' 'a shopping list' | xclip -i -selection clipboard 2>/dev/null
    jump_to_cell 70 70
    xdotool key ctrl+v
    sleep 0.3
    save_and_wait
    [ "$(tile_at Levels.dat 70 70)" = 53 ] || fail "text of another kind changed (70, 70)"

    hold_key Escape
    wait_for_exit 15
    cd ../first
    EDITOR_PID=$first
    focus_window "$first_window"
    hold_key Escape
    wait_for_exit 15
}

require_tools xclip
run_e2e_test "$@"
