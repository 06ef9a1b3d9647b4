#!/usr/bin/env bash
# End-to-end test of the ways work could still be lost, with real keys and mouse in a real X
# server:
#   - in a folder on a tiny file system, where the copy of unsaved work cannot be written: the
#     status line says so; Escape asks whether to close without the copy; a 0.15 s Escape
#     answers that box ("Нет") and the editor keeps running, and so does the default answer;
#     SIGTERM cannot ask: the editor ends and says on standard error what it could not keep;
#   - "Нет" to the start question at two starts, each answered with a 0.15 s Escape: the editor
#     keeps running, and both copies are set aside;
#   - "Да", then "Загрузить", then Escape: the restored work is in a copy set aside;
#   - Save in a run that never loaded "Levels.dat": asked, and the default answer keeps the file;
#   - "▲" of the save count, then ↓ to move the cursor: the count stays;
#   - the display goes away: the copy holds the last edit, and no lock is left;
#   - on a full disk, after copies failed, "Загрузить" over the work asks first ("Нет" keeps it
#     and moves nothing); with room again it sets aside the work in memory, edits since the
#     failures included;
#   - Save, an edit, Escape, then "Да" at the next start: Save replaces the file without asking;
#   - a second editor in a folder whose lock another process of this computer holds: SIGTERM
#     sets its work aside as a copy of its own;
#   - "Нет" at the start with ten copies set aside under names ahead of the clock: the new
#     copy set aside is kept.
#
# Usage: nothing_lost_e2e.sh EDITOR_BINARY SOURCE_DIR
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/support/editor-session.bash"

SAVE_X=$((412 + 56))
OPEN_X=$((532 + 56))
BUTTON_Y=$((50 + 12))
# The up arrow of the save count's spin edit (39 x 26 at (108, 7) of the panel at (412, 4)).
SAVE_COUNT_UP_X=$((412 + 108 + 39 - 5))
SAVE_COUNT_UP_Y=$((4 + 7 + 6))

# The status line under the picture shows trouble with the copy in white on red.
status_line_warns() {
    import -window root -depth 8 status.png 2>/dev/null &&
        convert status.png -crop 800x40+$PICTURE_LEFT+$((PICTURE_TOP + 600)) +repage txt:status.txt &&
        grep -qi '#AA0000' status.txt
}

still_running_after() {
    sleep "$2"
    editor_running || fail "$1: the editor ended ($(cat editor.log))"
}

set_aside_copies() {
    find . -maxdepth 1 -name 'Levels.recovery.20*.dat' | wc -l
}

# Some copy is set aside in the folder.
set_aside_in() {
    compgen -G "$1/Levels.recovery.20*.dat" >/dev/null
}

one_copy_set_aside() {
    [ "$(set_aside_copies)" -eq 1 ]
}

stop_editor() {
    kill -KILL "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
}

# The tile of level 1 at a column and row (20, 30 when not given) in a copy; it is compressed:
# python3 reads it.
copy_tile() {
    python3 - "$1" "${2:-20}" "${3:-30}" <<'PYTHON'
import sys, zlib
data = open(sys.argv[1], "rb").read()
level_file = zlib.decompress(data[32:-20])
offset = 8 + 12 + (int(sys.argv[2]) * 90 + int(sys.argv[3])) * 25
print(chr(level_file[offset]))
PYTHON
}

# The editor runs in the tiny folder; the test's own files (screenshots, the log) stay outside it.
full_disk() {
    local editor=$1
    mkdir tiny
    if ! mount -t tmpfs -o size=64k tmpfs tiny 2>/dev/null; then
        echo "nothing_lost_e2e.sh: no tiny file system can be mounted here; its case is skipped"
        rmdir tiny
        return 0
    fi
    trap 'stop_editor; umount tiny 2>/dev/null || true' EXIT
    (cd tiny && SDL_AUDIODRIVER=dummy exec "$editor") >editor.log 2>&1 &
    EDITOR_PID=$!
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    wait_until "the status line says the copy cannot be written" 15 status_line_warns
    hold_key Escape  # asks whether to close without the copy
    wait_until "the question about closing without the copy" 5 box_shown
    hold_key Escape  # a 0.15 s Escape dismisses it: "Нет", and nothing else
    wait_until "the question is gone" 5 no_box_shown
    still_running_after "Escape that answered the question" 1
    hold_key Escape  # asks again
    wait_until "the question, asked again" 5 box_shown
    xdotool key Return  # "Нет", the default
    wait_until "the question is gone again" 5 no_box_shown
    still_running_after "the default answer to closing without a copy" 1
    # A signal cannot ask: the editor ends, saying what it could not keep.
    kill -TERM "$EDITOR_PID"
    wait_for_exit 15
    grep -q "the unsaved work is in no copy: .*No space left on device" editor.log ||
        fail "SIGTERM did not say what was not kept: $(cat editor.log)"
    umount tiny
    trap - EXIT
    rmdir tiny
}

# The display goes away (the X server ends): Qt ends the editor at once, and the copy of the
# work is written on the way out. A display of its own, so that this test's goes on.
lost_display() {
    local editor=$1 display=:$((RANDOM % 100 + 150))
    mkdir lost && cd lost
    Xvfb "$display" -screen 0 ${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24 -noreset >/dev/null 2>&1 &
    local server=$!
    local outer=$DISPLAY
    export DISPLAY=$display
    wait_until "a display of its own" 10 xdpyinfo_answers
    start_editor "$editor"
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    wait_until "the background copy of the first edit" 10 test -f Levels.recovery.dat
    # A second edit, which the background copy takes only 3 s later: the way out must.
    jump_to_cell 22 30
    hold_key e
    jump_to_cell 70 70
    wait_until "the second edit is on the map" 5 map_cell_purple 22 30
    kill -TERM "$server"
    wait_for_exit 15
    export DISPLAY=$outer
    [ "$(copy_tile Levels.recovery.dat 22 30)" = "E" ] ||
        fail "the copy does not hold the last edit, made just before the display went away"
    [ ! -f Levels.recovery.lock ] || fail "the lock was left behind"
    cd ..
}

# A full disk, after the first copy was written: the copy of the next edit fails, and a Load
# over the work asks before it replaces anything; with room again, the Load sets aside the work
# in memory, the edit since the failures included. The editor runs in the small folder; the
# test's own files (screenshots, the log) stay outside it.
load_on_full_disk() {
    local editor=$1
    mkdir small
    if ! mount -t tmpfs -o size=1m tmpfs small 2>/dev/null; then
        echo "nothing_lost_e2e.sh: no small file system can be mounted here (not root); the Load on a full disk is skipped"
        rmdir small
        return 0
    fi
    trap 'stop_editor; umount small 2>/dev/null || true' EXIT
    # A Levels.dat to load: one reset level.
    printf '\336\0\0\0\1\0\0\0' >small/Levels.dat
    head -c 202512 /dev/zero >>small/Levels.dat
    (cd small && SDL_AUDIODRIVER=dummy exec "$editor") >editor.log 2>&1 &
    EDITOR_PID=$!
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    wait_until "the copy of the first edit" 10 test -f small/Levels.recovery.dat
    head -c 2M /dev/zero >small/filler 2>/dev/null || true
    jump_to_cell 22 30
    hold_key e
    jump_to_cell 70 70
    wait_until "the copy of the second edit fails on the full disk" 15 status_line_warns
    click_at "$OPEN_X" "$BUTTON_Y"
    wait_until "the question before a Load that cannot set the work aside" 5 box_shown
    xdotool key Return  # "Нет", the default
    wait_until "the question is gone" 5 no_box_shown
    still_running_after "Нет to the Load" 0.5
    ! set_aside_in small || fail "a copy behind the work was set aside as the work"
    [ -f small/Levels.recovery.dat ] || fail "the copy kept so far went away"
    map_cell_purple 22 30 || fail "Нет did not keep the edit made since the copies failed"
    rm small/filler
    click_at "$OPEN_X" "$BUTTON_Y"
    wait_until "the work set aside by the Load" 10 set_aside_in small
    [ "$(copy_tile small/Levels.recovery.20*.dat 22 30)" = "E" ] ||
        fail "the copy set aside does not hold the edit made since the copies failed"
    [ "$(copy_tile small/Levels.recovery.20*.dat 20 30)" = "G" ] ||
        fail "the copy set aside does not hold the first edit"
    stop_editor
    umount small
    trap - EXIT
    rmdir small
}

# Restored over the Levels.dat it was saved to, the work is saved again without a question.
save_after_restore() {
    local editor=$1
    mkdir restored && cd restored
    start_editor "$editor"
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    save_and_wait
    jump_to_cell 22 30
    hold_key e
    hold_key Escape
    wait_for_exit 15
    [ -f Levels.recovery.dat ] || fail "no copy after Escape with unsaved work"
    start_editor "$editor"
    wait_until "the start question, with the keyboard" 30 window_has_keyboard
    xdotool key Return  # "Да"
    wait_until "the editor's window after the answer" 10 map_drawn
    save_and_wait  # fails if Save asks whether to replace the file
    no_box_shown || fail "Save after the restore asked a question"
    expect_bytes "the restored edit, saved" "$(record_offset 22 30)" "$(reset_record_with_tile 45)"
    wait_until "no copy once everything is saved" 5 test ! -f Levels.recovery.dat
    stop_editor
    cd ..
}

# A second editor keeps no copy; a signal, which cannot ask, sets its work aside. The first
# "editor" is a process of this computer holding the folder's lock, as QLockFile records one.
second_editor_signalled() {
    local editor=$1
    mkdir second && cd second
    sleep 600 &
    local holder=$!
    printf '%s
sleep
%s
%s
%s
' "$holder" "$(hostname)"         "$(cat /etc/machine-id 2>/dev/null || cat /var/lib/dbus/machine-id 2>/dev/null || true)"         "$(cat /proc/sys/kernel/random/boot_id)" >Levels.recovery.lock
    start_editor "$editor"
    wait_until "the message that another editor has the folder" 30 box_shown
    xdotool key Return
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    jump_to_cell 70 70
    wait_until "the edit is on the map" 5 map_cell_purple 20 30
    kill -TERM "$EDITOR_PID"
    wait_for_exit 15
    kill "$holder"
    one_copy_set_aside || fail "SIGTERM set no copy of the second editor's work aside: $(cat editor.log)"
    [ "$(copy_tile Levels.recovery.20*.dat)" = "G" ] ||
        fail "the copy set aside does not hold the second editor's edit"
    grep -q "the unsaved work is set aside in" editor.log || fail "standard error did not say where"
    [ ! -f Levels.recovery.dat ] || fail "the second editor wrote the folder's copy"
    cd ..
}

xdpyinfo_answers() {
    xdotool getmouselocation >/dev/null 2>&1
}

map_cell_purple() {
    import -window root -depth 8 map.png 2>/dev/null &&
        [ "$(pixel_rgb map.png $((MAP_LEFT + 3 * $1 + 1)) $((MAP_TOP + 3 * $2 + 1)))" = "128,0,128" ]
}

# Ten copies set aside under names an hour ahead (a clock set back since they were named): "Нет"
# at the start sets the copy aside all the same, and that copy is kept, not pruned for the
# oldest name. Each key hold is one xdotool call.
clock_behind() {
    local editor=$1 i ahead
    mkdir clock && cd clock
    start_editor "$editor"
    wait_for_window
    jump_to_cell 20 30
    xdotool keydown 3 sleep 0.15 keyup 3
    wait_until "the copy of the edit" 10 test -f Levels.recovery.dat
    xdotool keydown Escape sleep 0.15 keyup Escape
    wait_for_exit 15
    ahead=$(date -d '+1 hour' +%Y-%m-%d_%H-%M)
    for i in 0 1 2 3 4 5 6 7 8 9; do
        cp Levels.recovery.dat "Levels.recovery.${ahead}-0$i.dat"
    done
    start_editor "$editor"
    wait_until "the start question, with the keyboard" 30 window_has_keyboard
    xdotool keydown Escape sleep 0.15 keyup Escape  # "Нет"
    wait_until "the editor's window after the answer" 10 map_drawn
    wait_until "the copy set aside" 10 test ! -e Levels.recovery.dat
    stop_editor
    local kept
    kept=$(find . -maxdepth 1 -name 'Levels.recovery.20*.dat' ! -name "Levels.recovery.${ahead}-*")
    [ "$(wc -w <<<"$kept")" -eq 1 ] ||
        fail "with ten names ahead of the clock, the copy set aside by Нет is gone: $(ls)"
    [ "$(set_aside_copies)" -eq 10 ] || fail "$(set_aside_copies) copies set aside, not ten: $(ls)"
    # The very copy the editor wrote at Escape, which the names ahead are copies of.
    cmp -s "$kept" "$(find . -maxdepth 1 -name "Levels.recovery.${ahead}-*" | head -n 1)" ||
        fail "the copy set aside is not the one left at Escape"
    cd ..
}

run_inside_x_session() {
    local editor=$1
    full_disk "$editor"
    lost_display "$editor"
    load_on_full_disk "$editor"
    save_after_restore "$editor"
    second_editor_signalled "$editor"
    clock_behind "$editor"

    # Work left in a copy, by Escape with unsaved work.
    start_editor "$editor"
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    hold_key Escape
    wait_for_exit 15
    [ -f Levels.recovery.dat ] || fail "no copy after Escape with unsaved work"

    # "Нет" at two starts, each by a 0.15 s Escape.
    local start
    for start in 1 2; do
        start_editor "$editor"
        wait_until "the start question ($start), with the keyboard" 30 window_has_keyboard
        hold_key Escape
        wait_until "the editor's window after the answer ($start)" 10 map_drawn
        still_running_after "Escape that answered the start question ($start)" 1
        [ "$(set_aside_copies)" -eq "$start" ] ||
            fail "after $start answers Нет, $(set_aside_copies) copies are set aside"
        if [ "$start" -eq 1 ]; then
            jump_to_cell 20 30
            hold_key 3
            hold_key Escape
            wait_for_exit 15
        else
            stop_editor
        fi
    done

    # "Да", Load, Escape: the restored work survives the Load as a copy of its own.
    start_editor "$editor"
    wait_for_window
    jump_to_cell 20 30
    hold_key 3
    save_and_wait  # no Levels.dat yet: nothing to ask
    jump_to_cell 20 30
    hold_key e
    hold_key Escape
    wait_for_exit 15
    rm -f Levels.recovery.20*.dat
    start_editor "$editor"
    wait_until "the start question, with the keyboard" 30 window_has_keyboard
    xdotool key Return  # "Да"
    wait_until "the editor's window after the answer" 10 map_drawn
    click_at "$OPEN_X" "$BUTTON_Y"
    wait_until "the restored work set aside by the Load" 10 one_copy_set_aside
    hold_key Escape
    wait_for_exit 15
    [ "$(copy_tile Levels.recovery.20*.dat)" = "E" ] ||
        fail "the copy set aside by the Load does not hold the restored work"

    # A Save over a file this run never loaded asks; the default answer keeps the file.
    cp Levels.dat before.dat
    start_editor "$editor"
    wait_for_window
    jump_to_cell 40 40
    hold_key 1
    click_at "$SAVE_X" "$BUTTON_Y"
    wait_until "the question before replacing a file never loaded" 5 box_shown
    xdotool key Return  # "Нет", the default
    wait_until "the question is gone" 5 no_box_shown
    cmp -s Levels.dat before.dat || fail "Save replaced a file it never loaded without a yes"
    stop_editor

    # "▲" of the save count, then ↓ to move the cursor: the count stays 2.
    mkdir fresh
    cd fresh
    start_editor "$editor"
    wait_for_window
    click_at "$SAVE_COUNT_UP_X" "$SAVE_COUNT_UP_Y"
    hold_key Down
    save_and_wait
    local size
    size=$(stat -c %s Levels.dat)
    [ "$size" -eq $((8 + 2 * 202512)) ] || fail "the save count changed with ↓: a file of $size bytes"
    stop_editor
}

run_e2e_test "$@"
