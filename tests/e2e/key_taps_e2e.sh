#!/usr/bin/env bash
# End-to-end test of key taps and holds, as a person makes them, with real key events in a real
# X server: every keystroke acts exactly once, even when its release arrives while the tap's own
# sound is still playing, when it begins and ends while the editor is busy, or when the key is
# up again before the editor looks; a toggle acts once per press however long it is held; a held
# arrow repeats after the keyboard's repeat delay at the pace of its sound.
#
# From the start cell (45, 45), on level 1:
#   W (0.04 s) places an enemy; Right (0.08 s) moves one cell; G and P (0.04 s) set a baby and
#   a platform mark on the next cells; four O taps, each followed by Right, write the first four
#   codes of the O palette, "L", "C", "Z", "X", into four cells in a row. Save: the file holds
#   exactly that.
# On the row below, from (52, 46): P held 0.1 s, an ordinary keystroke, then Right, ten times:
#   ten platforms; ten Right taps of 0.06 s at a 0.08 s period, faster than the step sound, move
#   ten cells; P tapped while the editor is stopped for 0.3 s places its platform. Save: the file
#   holds exactly that. Left held for 2 s moves once, then after the repeat delay once per step
#   sound (120 ms), not once per tick.
# Escape held for 1.5 s answers the question about the copy of unsaved work at the next start and
#   leaves the editor running; Escape pressed and released at once ("xdotool key") closes it.
#
# Usage: key_taps_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

# A tap: the key down for the given seconds, then a pause that outlasts any sound it started,
# so that the next tap starts while the editor is idle again. One xdotool call does the press,
# the wait and the release: starting a second xdotool for the release can take tens of
# milliseconds, which would make the tap longer than asked.
tap() {
    keyboard keydown "$1" sleep "$2" keyup "$1"
    sleep 0.35
}

record_of() {
    bytes_at Levels.dat "$(record_offset "$1" "$2")" 25
}

# The 25 bytes of a record: the tile, then enemy kind, direction, speed, bonus kind, platform
# mark and baby mark as little-endian 32-bit numbers (the marks 0 when set).
record() {
    local tile=$1 enemy=$2 platform=$3 baby=$4
    echo "$tile 0$enemy 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 0$platform 00 00 00 0$baby 00 00 00"
}

expect_record() {
    local what=$1 column=$2 row=$3 expected=$4 actual
    actual=$(record_of "$column" "$row")
    [ "$actual" = "$expected" ] || fail "$what, cell ($column, $row): expected '$expected', found '$actual'"
}

# Waits up to 10 s for the cursor to reach a cell; says where it is when it does not.
wait_for_cursor() {
    local what=$1 expected="$2,$3" deadline=$((SECONDS + 10)) cell
    cell=$(cursor_cell)
    while [ "$cell" != "$expected" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: the cursor is at $cell, expected $expected"
        sleep 0.1
        cell=$(cursor_cell)
    done
}

# The platform mark of a cell of the saved file: 1 when set.
platform_of() {
    [ "$(bytes_at Levels.dat $(($(record_offset "$1" "$2") + 17)) 1)" = "00" ] && echo 1 || echo 0
}

expect_platforms() {
    local what=$1 row=$2 first=$3 last=$4 expected=$5 column
    for ((column = first; column <= last; ++column)); do
        [ "$(platform_of "$column" "$row")" = "$expected" ] ||
            fail "$what: cell ($column, $row) has platform mark $(platform_of "$column" "$row"), expected $expected"
    done
}

# P held 0.1 s, then Right, ten times: one platform on each of ten cells.
place_ten_platforms() {
    local trial
    for trial in $(seq 10); do
        tap p 0.1
        tap Right 0.06
    done
}

# Ten Right taps of 0.06 s at a 0.08 s period in one xdotool call: they come faster than the
# step sound plays, so most reach the editor while it is busy.
tap_right_ten_times_fast() {
    local keys=() tap
    for tap in $(seq 10); do
        keys+=(keydown Right sleep 0.06 keyup Right sleep 0.02)
    done
    keyboard "${keys[@]}"
}

# P tapped for 0.06 s while the editor is stopped for 0.3 s in all.
tap_p_while_stopped() {
    kill -STOP "$EDITOR_PID"
    keyboard sleep 0.05 keydown p sleep 0.06 keyup p sleep 0.19
    kill -CONT "$EDITOR_PID"
}

# Leaves unsaved work in a copy and kills the editor, so that the next start asks about it.
leave_a_copy_and_kill() {
    tap w 0.04
    wait_until "the copy of the unsaved enemy" 10 test -f Levels.recovery.dat
    kill -KILL "$EDITOR_PID"
    wait "$EDITOR_PID" 2>/dev/null || true
}

run_inside_x_session() {
    start_editor "$1"
    wait_for_window

    tap w 0.04
    tap Right 0.08
    tap g 0.04
    tap Right 0.08
    tap p 0.04
    tap Right 0.08
    local code
    for code in L C Z X; do
        tap o 0.05
        tap Right 0.08
    done
    local cell
    cell=$(cursor_cell)
    [ "$cell" = "52,45" ] || fail "after 7 taps of Right the cursor is at $cell, expected 52,45"

    save_and_wait
    expect_bytes "the counters (platform, bonus, enemy)" 8 "01 00 00 00 00 00 00 00 01 00 00 00"
    expect_record "one W tap, one enemy" 45 45 "$(record 53 1 1 1)"
    expect_record "one G tap, one baby mark" 46 45 "$(record 53 0 1 0)"
    expect_record "one P tap, one platform mark" 47 45 "$(record 53 0 0 1)"
    local column=48 tile
    for tile in 4c 43 5a 58; do  # "L", "C", "Z", "X"
        expect_record "the O taps in order" "$column" 45 "$(record "$tile" 0 1 1)"
        column=$((column + 1))
    done
    expect_record "the cell after the last tap" 52 45 "$(record 53 0 1 1)"

    tap Down 0.06
    place_ten_platforms
    wait_for_cursor "ten platforms and ten Right taps" 62 46
    tap_right_ten_times_fast
    wait_for_cursor "ten fast Right taps" 72 46
    tap_p_while_stopped
    save_and_wait
    expect_bytes "the platform counter" 8 "0c 00 00 00"
    expect_platforms "P held 0.1 s, ten times" 46 52 61 1
    expect_platforms "the cells passed by the fast taps" 46 62 71 0
    expect_platforms "P tapped while the editor was stopped" 46 72 72 1

    hold_key Left 2
    cell=$(cursor_cell)
    local moved=$((72 - ${cell%,*}))
    # One step for the press, then nothing for the keyboard's repeat delay of 660 ms, then 1.34 s
    # of 120 ms sounds, each followed by up to one 25 ms tick: 10 to 12 steps, fewer on a busy
    # machine; one step per tick would be 1 + 54.
    [ "$moved" -ge 4 ] && [ "$moved" -le 13 ] ||
        fail "Left held for 2 s moved the cursor $moved cells, expected 4 to 13"

    leave_a_copy_and_kill
    start_editor "$1"
    wait_until "the question about the copy at start" 30 box_shown
    keyboard keydown Escape sleep 1.5 keyup Escape
    wait_until "the question answered" 5 no_box_shown
    wait_until "the editor's first frame after the question" 10 map_drawn
    # The editor runs on: a tap still moves the cursor.
    tap Right 0.06
    wait_for_cursor "a Right tap after the question" 46 45
    editor_running || fail "Escape held through the question closed the editor"

    xdotool key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with exit code $EDITOR_STATUS"
}

run_e2e_test "$@"
