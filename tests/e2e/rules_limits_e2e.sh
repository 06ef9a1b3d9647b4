#!/usr/bin/env bash
# End-to-end test of the editor started in a folder whose rules file is as large as the limits
# let a rules file be, in a real X server:
#   - "S above E" written again and again to 1 MiB: the editor shows its first frame within 2 s
#     of the time it takes in that folder without a rules file (its start alone takes a second or
#     more on a busy machine), and its line of problems is the one it shows for the rule written
#     once (the repeats are one rule, and every cell that breaks it is counted);
#   - 201 different rules: the first frame as soon too, and the line of problems says
#     something else than with the one rule or with no rules file (that the file was refused,
#     which the session tests read word for word); Escape closes the editor at once.
#
# Usage: rules_limits_e2e.sh EDITOR_BINARY SOURCE_DIR LEVELTOOL_BINARY
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"
if [ -z "${RULES_SOURCE:-}" ]; then
    RULES_SOURCE="$(realpath "${2:-$script_dir/../..}")"
    export RULES_SOURCE
fi

# The status line under the picture: four lines of 17 pixels, the problems on the last.
PROBLEMS_LINE="800x17+$PICTURE_LEFT+$((PICTURE_TOP + 600 + 3 * 17))"

# The editor's window is up and its first frame drawn.
first_frame_shown() {
    window_shown && map_drawn
}

# Seconds since a time of $EPOCHREALTIME.
seconds_since() {
    awk -v now="$EPOCHREALTIME" -v then="$1" 'BEGIN { printf "%.2f", now - then }'
}

# How long the editor took to show its first frame without a rules file.
FIRST_FRAME_ALONE=""

# Starts the editor in the current folder and waits, from the moment it is started, for its
# first frame: without a rules file for as long as wait_for_window does, with one for 2 s more
# than it took without. Then keeps its line of problems in a picture.
start_and_keep_problems_line() {
    local editor=$1 kept=$2 rules="no rules file" started limit=30
    [ -f levels.rules ] && rules="$(wc -c <levels.rules) bytes of rules"
    [ -n "$FIRST_FRAME_ALONE" ] && limit=$(awk -v alone="$FIRST_FRAME_ALONE" 'BEGIN { print alone + 2 }')
    started=$EPOCHREALTIME
    start_editor "$editor"
    until first_frame_shown; do
        awk -v waited="$(seconds_since "$started")" -v limit="$limit" 'BEGIN { exit !(waited > limit) }' &&
            fail "the first frame with $rules: not shown within $limit s"
        sleep 0.1
    done
    echo "first frame with $rules after $(seconds_since "$started") s" >&2
    [ -n "$FIRST_FRAME_ALONE" ] || FIRST_FRAME_ALONE=$(seconds_since "$started")
    # The line of problems is drawn with the frame; a second look makes sure it has settled.
    wait_until "the line of problems drawn" 10 problems_line_steady
    cp problems-now.png "$kept"
    keyboard key Escape
    wait_for_exit 15
}

problems_line_steady() {
    import -window root -depth 8 screen.png 2>/dev/null || return 1
    convert screen.png -crop "$PROBLEMS_LINE" +repage problems-now.png
    [ "$(convert problems-now.png -format '%[fx:maxima]' info:)" != 0 ] || return 1
    if [ -f problems-before.png ] &&
        [ "$(compare -metric AE problems-now.png problems-before.png null: 2>&1 || true)" = 0 ]; then
        rm -f problems-before.png
        return 0
    fi
    cp problems-now.png problems-before.png
    return 1
}

same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

run_inside_x_session() {
    local editor=$1
    cp "$RULES_SOURCE/examples/Example-Levels.dat" Levels.dat

    rm -f levels.rules
    start_and_keep_problems_line "$editor" no-rules.png

    printf 'S above E\n' >levels.rules
    start_and_keep_problems_line "$editor" one-rule.png
    same_picture one-rule.png no-rules.png && fail "the rule S above E changed nothing on the line"

    python3 -c 'import sys; sys.stdout.write("S above E\n" * (1048576 // 10))' >levels.rules
    start_and_keep_problems_line "$editor" repeated.png
    same_picture repeated.png one-rule.png ||
        fail "the rule repeated to 1 MiB is said otherwise than the rule written once"

    for count in $(seq 0 200); do printf 'count S at most %d\n' "$count"; done >levels.rules
    start_and_keep_problems_line "$editor" too-many.png
    same_picture too-many.png one-rule.png && fail "201 rules were taken as the one rule"
    same_picture too-many.png no-rules.png && fail "201 rules were taken as no rules file"
    return 0
}

run_e2e_test "$@"
