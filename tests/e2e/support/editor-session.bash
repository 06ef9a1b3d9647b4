# Drives the real editor inside an X session (run under xvfb-run) with xdotool and reads the
# screen with ImageMagick. Sourced by the end-to-end test and the screenshot tool.

# A screen of 1024 x 768 unless the caller has chosen another size (the screenshot of the board).
SCREEN_WIDTH=${SCREEN_WIDTH:-1024}
SCREEN_HEIGHT=${SCREEN_HEIGHT:-768}
# -noreset: by default the X server resets when its last client leaves, and an editor started
# again at once (after Escape) cannot connect while it does, on a loaded machine.
SCREEN_SPEC="-screen 0 ${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24 -noreset"
# The editor picture is centred on the screen; the overview map sits in it at (520, 5),
# 3 pixels a cell.
PICTURE_LEFT=$((SCREEN_WIDTH / 2 - 400))
PICTURE_TOP=$((SCREEN_HEIGHT / 2 - 300))
MAP_LEFT=$((PICTURE_LEFT + 520))
MAP_TOP=$((PICTURE_TOP + 5))
# The status line lies under the picture.
STATUS_TOP=$((PICTURE_TOP + 600))
WINDOW_TITLE='Редактор v1.0'
PURPLE_HEX="#800080"

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "needs '$tool', which is not installed"
    done
}

# Runs the test: called as "SCRIPT EDITOR_BINARY [SOURCE_DIR]", it starts the script again
# inside a fresh virtual X server, in an empty working folder, where it runs the script's
# run_inside_x_session with the editor's path.
run_e2e_test() {
    if [ "${1:-}" = "--inside-x-session" ]; then
        run_inside_x_session "$2"
        exit 0
    fi
    [ $# -ge 1 ] || fail "usage: $0 EDITOR_BINARY [SOURCE_DIR]"
    require_tools xvfb-run xdotool import convert od
    local editor script
    editor=$(realpath "$1")
    script=$(realpath "$0")
    [ -x "$editor" ] || fail "no editor program at $1"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    # The editor's settings (the zoom it was last shown at) in a folder of the test's own: a
    # test never starts from what another left, nor changes the user's.
    export XDG_CONFIG_HOME="$work/config"
    timeout 240 xvfb-run -a -s "$SCREEN_SPEC" bash "$script" --inside-x-session "$editor" ||
        fail "failed (see above)"
    echo "$(basename "$0"): passed"
}

# Starts the editor in the background in the current folder; its output goes to editor.log.
# It plays its sounds through SDL's silent driver, unless "--system-sound" follows: then it
# finds its sound device as it does for a user (on a machine without one, the silent driver).
start_editor() {
    if [ "${2:-}" = "--system-sound" ]; then
        "$1" >editor.log 2>&1 &
    else
        SDL_AUDIODRIVER=dummy "$1" >editor.log 2>&1 &
    fi
    EDITOR_PID=$!
}

editor_running() {
    kill -0 "$EDITOR_PID" 2>/dev/null
}

# Runs a command every 0.1 s until it succeeds; fails with what was awaited when it has not
# within the given seconds. Tests wait for what they check rather than for a fixed time.
wait_until() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: not so within $seconds s"
        sleep 0.1
    done
}

window_shown() {
    editor_running || fail "the editor ended before its window appeared: $(cat editor.log)"
    xdotool search --name "$WINDOW_TITLE" >/dev/null 2>&1
}

# A window of the editor is shown and has the keyboard: a key pressed now reaches it (a box
# takes the keyboard a moment after it appears, later still on a busy machine).
window_has_keyboard() {
    editor_running || fail "the editor ended: $(cat editor.log)"
    local focused shown
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    shown=$(xdotool search --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null) || return 1
    grep -qx "$focused" <<<"$shown"
}

# A box of the editor (a message or a question) has the keyboard: a window of the editor's title
# smaller than the screen, which the main window covers.
box_shown() {
    local focused geometry
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    geometry=$(xdotool getwindowgeometry "$focused" 2>/dev/null) || return 1
    [[ $geometry != *"Geometry: ${SCREEN_WIDTH}x${SCREEN_HEIGHT}"* ]] &&
        [ "$(xdotool getwindowname "$focused" 2>/dev/null)" = "$WINDOW_TITLE" ]
}

# No box has the keyboard (without a window manager it may go to the window under the pointer,
# which the editor's main window covers).
no_box_shown() {
    ! box_shown
}

# The first ticks have drawn: the overview map has its colours (a cell at its corner, which
# the cursor never reaches, is silver or purple).
map_drawn() {
    import -window root -depth 8 map-drawn.png 2>/dev/null &&
        [ "$(pixel_rgb map-drawn.png $((MAP_LEFT + 1)) $((MAP_TOP + 1)))" != "0,0,0" ]
}

# Waits up to 30 s for the editor's window, found by its title, and for its first frame.
wait_for_window() {
    wait_until "the editor's window titled '$WINDOW_TITLE'" 30 window_shown
    wait_until "the editor's first frame" 10 map_drawn
}

# Runs xdotool ahead of other programs where that is allowed (as root): a key held for 0.06 s
# must not last 0.17 s because the machine is busy, as a real keyboard's would not.
keyboard() {
    if [ -z "${KEYBOARD_NICE+set}" ]; then
        KEYBOARD_NICE=""
        nice -n -10 true 2>/dev/null && KEYBOARD_NICE="nice -n -10"
    fi
    $KEYBOARD_NICE xdotool "$@"
}

# Holds a key down for the given seconds (0.15 by default), in one xdotool call so that a busy
# machine cannot stretch the hold, then lets the editor catch up.
hold_key() {
    local key=$1 seconds=${2:-0.15}
    keyboard keydown "$key" sleep "$seconds" keyup "$key"
    sleep 0.1
}

# Presses the mouse on the overview map over a level cell: the cursor jumps there.
jump_to_cell() {
    local column=$1 row=$2
    xdotool mousemove $((MAP_LEFT + 3 * column + 1)) $((MAP_TOP + 3 * row + 1))
    sleep 0.05
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.05
}

click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.05
    xdotool click 1
}

# Moves the mouse out of the way, waits for a few ticks and saves the whole screen.
take_screenshot() {
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
    sleep 0.5
    import -window root "$1"
}

# Clicks Save (112 x 25 at (412, 50)) and waits until it has written "Levels.dat" anew.
save_and_wait() {
    local before attempt
    before=$(stat -c %Y.%i Levels.dat 2>/dev/null || echo none)
    click_at $((412 + 56)) $((50 + 12))
    for attempt in $(seq 50); do
        if [ -f Levels.dat ] && [ "$(stat -c %Y.%i Levels.dat)" != "$before" ]; then
            return 0
        fi
        sleep 0.2
    done
    fail "Save wrote no Levels.dat"
}

# Offset of the record of cell (column, row) in a file holding level 1 only:
# 8 + 12 + (column * 90 + row) * 25.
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

# "column,row" of the cursor, read from the white dot on the overview map on the screen.
cursor_cell() {
    take_screenshot cursor.png
    convert cursor.png -crop 270x270+$MAP_LEFT+$MAP_TOP +repage txt:cursor.txt
    local at
    at=$(grep -i -m1 '#FFFFFF' cursor.txt | cut -d: -f1)
    [ -n "$at" ] || fail "no cursor dot on the overview map"
    echo "$((${at%,*} / 3)),$((${at#*,} / 3))"
}

# "r,g,b" of one pixel of a picture.
pixel_rgb() {
    local file=$1 x=$2 y=$3
    convert "$file" -format \
        "%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)]" info:
}

# Waits up to the given seconds for the editor to end and sets EDITOR_STATUS to its exit code.
wait_for_exit() {
    local attempt
    for attempt in $(seq $(($1 * 10))); do
        if ! editor_running; then
            EDITOR_STATUS=0
            wait "$EDITOR_PID" || EDITOR_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$EDITOR_PID" 2>/dev/null || true
    fail "the editor did not end within $1 s"
}

# "#RRGGBB" of every cell of a row of the overview map, one a line, column 0 first.
map_row_colours() {
    import -window root -crop "270x1+$MAP_LEFT+$((MAP_TOP + 3 * $1 + 1))" -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 && $1 ~ /^[0-9]+,/ { split($1, at, ","); if (at[1] % 3 == 1) print toupper($3) }'
}

# The level the overview map shows (its one purple cell in the top row), or 0 when none does.
shown_level() {
    local column
    column=$(map_row_colours 0 | grep -n -m1 -x "$PURPLE_HEX" | cut -d: -f1) || true
    echo "${column:-0}"
}

level_is() {
    [ "$(shown_level)" -eq "$1" ]
}

# A checksum of the status line's pixels, to wait until it says something else.
status_line_sum() {
    import -window root -crop "800x$((SCREEN_HEIGHT - STATUS_TOP))+$PICTURE_LEFT+$STATUS_TOP" \
        -depth 8 rgb:- 2>/dev/null | md5sum
}

status_line_not() {
    [ "$(status_line_sum)" != "$1" ]
}
