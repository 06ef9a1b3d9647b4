#!/usr/bin/env bash
# End-to-end test of the walk through problems and merge conflicts, with real keys in a real X
# server:
#   - a copy of the example levels with three design faults (no start mark on level 1, a second
#     one on level 2, level 3's only doorway painted over), loaded: F8 three times shows levels
#     1, 2 and 3 in turn, the cursor on the second start mark of level 2, and the status line's
#     line of problems says each; Shift+F8 goes back to level 2;
#   - a real git merge of two branches that paint one cell differently (an arrow "G" and a sign
#     "a" on the demo level's dark wall) stops on the conflict;
#     the editor started in the work tree loads the file, F8 puts the cursor on the cell, Ctrl+2
#     takes theirs, "Сохранить" writes it and removes the conflicts file, and git add and git
#     commit give the merge with their cell.
#
# Usage: problems_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"
source "$script_dir/../leveltool/support/level-file.bash"
# Called again inside the X session with other arguments: the paths are found once, outside.
if [ -z "${PROBLEMS_SOURCE:-}" ]; then
    PROBLEMS_SOURCE="$(realpath "${2:-$script_dir/../..}")"
    PROBLEMS_LEVELTOOL="$(realpath "${3:-leveltool}")"
    export PROBLEMS_SOURCE PROBLEMS_LEVELTOOL
fi

SAVE_X=$((412 + 56))
OPEN_X=$((532 + 56))
BUTTON_Y=$((50 + 12))
# The status line under the picture: four lines of 17 pixels, the problems on the last.
PROBLEMS_LINE="800x17+$PICTURE_LEFT+$((PICTURE_TOP + 600 + 3 * 17))"

leveltool() {
    "$PROBLEMS_LEVELTOOL" "$@"
}

# Holds a key (or a chord, ctrl+2) as a person does, in one xdotool call.
press() {
    keyboard keydown "$1" sleep 0.1 keyup "$1"
}

# The overview map on the screen is the map of a level of a file (the cursor's dot aside).
map_shows_level() {
    local file=$1 level=$2 differing
    [ -f "map-$level.png" ] || leveltool render "$file" --level "$level" --minimap -o "map-$level.png"
    import -window root -depth 8 screen.png 2>/dev/null || return 1
    convert screen.png -crop "270x270+$MAP_LEFT+$MAP_TOP" +repage shown-map.png
    differing=$(compare -metric AE shown-map.png "map-$level.png" null: 2>&1) || true
    [ "${differing%% *}" -lt 20 ]
}

# The line of problems on the screen differs from the one saved in a picture, and holds text.
problems_line_changed_from() {
    import -window root -depth 8 screen.png 2>/dev/null || return 1
    convert screen.png -crop "$PROBLEMS_LINE" +repage problems-now.png
    [ "$(compare -metric AE problems-now.png "$1" null: 2>&1 || true)" != 0 ] &&
        [ "$(convert problems-now.png -format '%[fx:maxima]' info:)" != 0 ]
}

keep_problems_line() {
    import -window root -depth 8 screen.png
    convert screen.png -crop "$PROBLEMS_LINE" +repage "$1"
}

cursor_at() {
    [ "$(cursor_cell)" = "$1" ]
}

file_renewed() {
    [ -f Levels.dat ] && [ "$(stat -c %i Levels.dat)" != "$1" ]
}

walk_the_three_faults() {
    local editor=$1 step level
    leveltool export "$PROBLEMS_SOURCE/examples/Example-Levels.dat" -o example.json
    python3 "$PROBLEMS_SOURCE/tests/leveltool/support/three_faults.py" example.json faults.json
    leveltool import faults.json -o Levels.dat
    start_editor "$editor"
    wait_for_window
    click_at "$OPEN_X" "$BUTTON_Y"
    wait_until "level 1 of the file loaded" 10 map_shows_level Levels.dat 1
    keep_problems_line before.png
    for step in 1 2 3; do
        press F8
        wait_until "F8 number $step showing level $step" 10 map_shows_level Levels.dat "$step"
        wait_until "the problems line after F8 number $step" 10 problems_line_changed_from before.png
        keep_problems_line before.png
        if [ "$step" -eq 2 ]; then
            wait_until "the cursor on the second start mark" 10 cursor_at 60,80
        fi
    done
    press shift+F8
    wait_until "Shift+F8 back on level 2" 10 map_shows_level Levels.dat 2
    wait_until "the cursor back on the second start mark" 10 cursor_at 60,80
    press Escape
    wait_for_exit 15
}

take_theirs_after_a_git_merge() {
    local editor=$1 before
    mkdir repo bin
    ln -s "$PROBLEMS_LEVELTOOL" bin/leveltool
    (
        export PATH="$PWD/bin:$PATH" HOME="$PWD" GIT_CONFIG_NOSYSTEM=1
        cd repo
        git init -q -b main .
        git config user.name "Level Designer"
        git config user.email "designer@example.com"
        # The README's lines of "Levels under git", as they stand.
        local section
        section=$(awk '/^## / {inside = ($0 == "## Levels under git")} inside' \
            "$PROBLEMS_SOURCE/README.md")
        grep -E '^\*\.dat ' <<<"$section" >.gitattributes
        while read -r line; do eval "$line"; done < <(grep -E '^git config ' <<<"$section")
        cp "$PROBLEMS_SOURCE/examples/Levels.dat" Levels.dat
        git add .gitattributes Levels.dat
        git commit -q -m "the demo level"
        git checkout -q -b sign
        paint Levels.dat 1 40 40 a
        git commit -q -a -m "a sign"
        git checkout -q main
        paint Levels.dat 1 40 40 G
        git commit -q -a -m "an arrow"
        ! git merge -m "arrow or sign" sign >merge.txt 2>&1 || { cat merge.txt; exit 1; }
        grep -q "CONFLICT (content): Merge conflict in Levels.dat" merge.txt
    ) || fail "the merge did not stop on the cell both branches painted"
    [ -f repo/Levels.conflicts ] || fail "the merge left no Levels.conflicts: $(ls repo)"

    cd repo
    start_editor "$editor"
    wait_for_window
    # The editor loaded the file the conflicts are in.
    wait_until "Levels.dat loaded at the start" 10 map_shows_level Levels.dat 1
    press F8
    wait_until "F8 on the cell in conflict" 10 cursor_at 40,40
    press ctrl+2
    before=$(stat -c %i Levels.dat)
    click_at "$SAVE_X" "$BUTTON_Y"
    wait_until "Save after Ctrl+2" 10 file_renewed "$before"
    wait_until "the conflicts file removed by the Save" 10 test ! -e Levels.conflicts
    [ "$(tile_of Levels.dat 1 40 40)" = a ] || fail "Ctrl+2 did not take their sign"
    press Escape
    wait_for_exit 15
    PATH="$PWD/../bin:$PATH" HOME="$PWD/.." GIT_CONFIG_NOSYSTEM=1 \
        bash -c 'git add Levels.dat && git commit -q --no-edit' || fail "git commit of the merge"
    [ "$(git rev-list --parents -n 1 HEAD | wc -w)" -eq 3 ] || fail "the commit is no merge"
    git show HEAD:Levels.dat >committed.dat
    [ "$(tile_of committed.dat 1 40 40)" = a ] || fail "the merge committed without their cell"
    cd ..
}

run_inside_x_session() {
    walk_the_three_faults "$1"
    take_theirs_after_a_git_merge "$1"
}

run_e2e_test "$@"
