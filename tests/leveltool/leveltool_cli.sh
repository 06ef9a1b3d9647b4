#!/usr/bin/env bash
# Runs leveltool as a user would: exit codes, messages, files written or left alone.
#   leveltool_cli.sh LEVELTOOL SOURCE_DIR
set -uo pipefail
tool="$1"
source_dir="$2"
source "$(cd "$(dirname "$0")" && pwd)/support/cli.bash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

row() {  # row CHAR: 90 copies of a character
    printf "$1%.0s" $(seq 1 90)
}

# A level with a few things on it, as JSON: rows of "S" with one row of dark wall and a doorway
# "E" standing on it, an enemy, a bonus, a platform and the start, and counters that agree with
# them: a level check calls sound and playable.
level_json() {
    local rows="" r
    for r in $(seq 0 89); do
        if [ "$r" -eq 40 ]; then
            rows+="\"SSSSSSSSSS$(printf '0%.0s' $(seq 1 70))SSSSSSSSSS\""
        elif [ "$r" -eq 39 ]; then
            rows+="\"$(printf 'S%.0s' $(seq 1 45))E$(printf 'S%.0s' $(seq 1 44))\""
        else
            rows+="\"$(row S)\""
        fi
        [ "$r" -lt 89 ] && rows+=","
    done
    cat <<JSON
{"platformCount": 1, "bonusCount": 1, "enemyCount": 1, "tiles": [$rows],
 "cells": [{"row": 39, "column": 20, "enemyKind": 3, "enemyDirection": "right",
            "enemySpeed": 2, "bonusKind": 0, "platformMark": false, "babyMark": false},
           {"row": 39, "column": 21, "enemyKind": 0, "enemyDirection": "left",
            "enemySpeed": 1, "bonusKind": 4, "platformMark": true, "babyMark": true}]}
JSON
}

printf '{"magic": 222, "levelCount": 2, "levels": [%s, %s]}' "$(level_json)" "$(level_json)" >two.json

# --help and --version
expect_exit 0 "--help" "$tool" --help
expect_in out "render FILE --level N" "--help lists the commands"
expect_in out "--scale" "--help explains --scale"
expect_exit 0 "--version" "$tool" --version
expect_in out "leveltool 1.0" "--version"

# import, then the three exit codes of check
expect_exit 0 "import" "$tool" import two.json -o Levels.dat
[ "$(stat -c %s Levels.dat)" -eq $((8 + 2 * 202512)) ] || fail "import: wrong size"
[ "$(int_at Levels.dat 0)" -eq 222 ] || fail "import: magic"
[ "$(int_at Levels.dat 4)" -eq 2 ] || fail "import: level count"
expect_exit 0 "check of a clean file" "$tool" check Levels.dat
expect_in out "nothing is odd" "check of a clean file"

cp Levels.dat odd.dat
put_int odd.dat 0 7
put_int odd.dat 8 9  # platformCount of level 1
expect_exit 1 "check of an odd file" "$tool" check odd.dat
expect_in out "odd.dat: magic number 7, not 222" "check names the magic"
expect_in out "odd.dat: level 1: platformCount is 9" "check names the counter"
[ "$(wc -l <out)" -eq 2 ] || fail "check: one line per oddity: $(cat out)"

head -c 300000 Levels.dat >short.dat
expect_exit 2 "check of a truncated file" "$tool" check short.dat
one_line_error "check of a truncated file"
expect_in err "short.dat" "the refusal names the file"
expect_in err "300000 bytes, where a file of 2 levels has 405032" "the refusal says why"
[ -s out ] && fail "check of a refused file printed on stdout: $(cat out)"

# files the editor refuses: how the file is made, then the one line check gives (exit 2)
while IFS='@' read -r make expected; do
    eval "$make"
    expect_exit 2 "check of a refused file made by: $make" "$tool" check refused.dat
    one_line_error "check of a refused file made by: $make"
    expect_in err "leveltool: refused.dat: $expected" "check of a refused file made by: $make"
done <<'ROWS'
printf '\0' >refused.dat@1 byte, too short for the 8-byte header; the editor refuses it
printf '\336\0\0' >refused.dat@3 bytes, too short for the 8-byte header; the editor refuses it
printf '\336\0\0\0\1\0\0\0' >refused.dat@8 bytes, where a file of 1 level has 202520; the editor refuses it
printf '\336\0\0\0\350\3\0\0' >refused.dat@level count 1000 is above 100; the editor refuses it
{ printf '{\n  '; tail -c +5 short.dat; } >refused.dat@300000 bytes, where a file of 2 levels has 405032; the editor refuses it
ROWS
cp short.dat 'short%2.dat'
expect_exit 2 "check of a file with a percent sign in its name" "$tool" check 'short%2.dat'
expect_in err "leveltool: short%2.dat: 300000 bytes, where a file of 2 levels has 405032;" \
    "check of a file with a percent sign in its name"

expect_exit 2 "check of a missing file" "$tool" check missing.dat
one_line_error "check of a missing file"
expect_in err "missing.dat" "the error names the missing file"

# only regular files are read: a device or a FIFO given by name is refused at once, never read
# or waited for (a pipe comes in on standard input)
mkfifo levels.fifo
while IFS='@' read -r file expected; do
    expect_exit 2 "check of $file" timeout -s KILL 5 "$tool" check "$file"
    one_line_error "check of $file"
    expect_in err "leveltool: $file: not a regular file but $expected; only regular files are read" \
        "check of $file"
done <<'ROWS'
/dev/zero@a character device
levels.fifo@a FIFO
ROWS
rm levels.fifo

# export -> import gives back the same bytes; export goes to standard output by default
expect_exit 0 "export" "$tool" export Levels.dat -o levels.json
expect_exit 0 "import of the export" "$tool" import levels.json -o again.dat
cmp -s Levels.dat again.dat || fail "export then import changed the bytes"
expect_exit 0 "export to standard output" "$tool" export Levels.dat
cmp -s out levels.json || fail "export to standard output differs from export -o"
"$tool" import - -o piped.dat <levels.json || fail "import from standard input"
cmp -s Levels.dat piped.dat || fail "import from standard input gave other bytes"
expect_exit 0 "export of an odd file" "$tool" export odd.dat -o odd.json
expect_exit 1 "import of an odd export" "$tool" import odd.json -o odd-again.dat
cmp -s odd.dat odd-again.dat || fail "the odd file did not come back the same"
"$tool" check odd-again.dat >odd-check
cmp -s err odd-check || fail "import of an odd export does not say what check says: $(cat err)"

# info
expect_exit 0 "info" "$tool" info odd.dat
expect_in out "magic: 7" "info magic"
expect_in out "levelCount: 2" "info count"
expect_in out "size: 405032 bytes" "info size"
expect_in out "level 1: platformCount 9 (cells 1), bonusCount 1 (cells 1), enemyCount 1 (cells 1)" \
    "info counters"

# the editor's recovery copy: a level file of all 100 levels (here the two levels of
# Levels.dat 50 times), then "LVLRECOV", version 1, the save count and the BLAKE2b-160
# checksum of all before it
{
    printf '\336\0\0\0\144\0\0\0'
    for _ in $(seq 1 50); do tail -c +9 Levels.dat; done
    printf 'LVLRECOV\1\0\0\0\7\0\0\0'
} >copy.dat
printf "$(b2sum -l 160 copy.dat | cut -c1-40 | sed 's/../\\x&/g')" >>copy.dat
copy_trailer=$((8 + 100 * 202512))
expect_exit 0 "check of a recovery copy" "$tool" check copy.dat
expect_in out "copy.dat: the editor's recovery copy, save count 7" "check names the copy"
expect_in out "copy.dat: the editor loads it and nothing is odd" "check of a recovery copy"
[ "$(wc -l <out)" -eq 2 ] || fail "check of a recovery copy: $(cat out)"
expect_exit 0 "info of a recovery copy" "$tool" info copy.dat
expect_in out "levelCount: 100" "info of a recovery copy"
expect_in out "kind: the editor's recovery copy, save count 7" "info names the copy"
expect_exit 0 "export of a recovery copy" "$tool" export copy.dat -o copy.json
expect_exit 0 "import of its export" "$tool" import copy.json -o copy-levels.dat
cmp -s copy-levels.dat <(head -c "$copy_trailer" copy.dat) ||
    fail "export of a copy then import is not the copy's level file"

# a spoiled copy: how it is spoiled, then the one line check gives (exit 1)
while IFS='@' read -r spoil expected; do
    cp copy.dat spoiled.dat
    eval "$spoil"
    expect_exit 1 "check of a copy after: $spoil" "$tool" check spoiled.dat
    expect_in out "spoiled.dat: $expected" "check of a copy after: $spoil"
    [ "$(wc -l <out)" -eq 1 ] || fail "check of a copy after $spoil: $(cat out)"
done <<'ROWS'
put_int spoiled.dat $((copy_trailer + 12)) 9@the recovery copy's trailer after the last level is damaged: its checksum does not match
put_int spoiled.dat $((copy_trailer + 8)) 2@the recovery copy's trailer after the last level is damaged: unknown version 2
printf x >>spoiled.dat@the recovery copy's trailer after the last level is damaged: 20251245 bytes, where a copy has 20251244
truncate -s -1 spoiled.dat@the recovery copy's trailer after the last level is damaged: 20251243 bytes, where a copy has 20251244
printf X | dd of=spoiled.dat bs=1 seek=$((copy_trailer + 7)) conv=notrunc status=none@36 bytes after the last level, which the editor ignores
ROWS

# the copy in the compressed form: "LVLRECOV", version 2, save count, level shown, cursor
# column and row, the size of the level file, that level file (the first form's, above) as a
# zlib stream, and the BLAKE2b-160 checksum of all before it; made by python3 as a copy of
# another program would be. With a zoom, the form the editor writes now: version 4, the stream
# followed by the baseline (44 bytes, here none: all zero) and the zoom (int32, pixels a cell).
make_copy() {  # make_copy OUT SAVE_COUNT LEVEL COLUMN ROW [STREAM_CUT [ZOOM]]
    python3 - "$copy_trailer" "$@" <<'PYTHON'
import hashlib, struct, sys, zlib
size, out, save, level, column, row = int(sys.argv[1]), sys.argv[2], *map(int, sys.argv[3:7])
cut = int(sys.argv[7]) if len(sys.argv) > 7 else 0
zoom = int(sys.argv[8]) if len(sys.argv) > 8 else None
level_file = open("copy.dat", "rb").read()[:size]
stream = zlib.compress(level_file, 1)
version = 2 if zoom is None else 4
body = b"LVLRECOV" + struct.pack("<6i", version, save, level, column, row, size) + stream[: len(stream) - cut]
if zoom is not None:
    body += bytes(44) + struct.pack("<i", zoom)
open(out, "wb").write(body + hashlib.blake2b(body, digest_size=20).digest())
PYTHON
}
make_copy new-copy.dat 7 2 30 20
expect_exit 0 "check of a compressed recovery copy" "$tool" check new-copy.dat
expect_in out "new-copy.dat: the editor's recovery copy, save count 7, level 3 shown, cursor at column 30, row 20" \
    "check names the compressed copy"
expect_in out "new-copy.dat: the editor loads it and nothing is odd" "check of a compressed copy"
expect_exit 0 "info of a compressed recovery copy" "$tool" info new-copy.dat
expect_in out "levelCount: 100" "info of a compressed copy"
expect_in out "size: $(stat -c %s new-copy.dat) bytes" "info gives the copy's own size"
expect_exit 0 "export of a compressed recovery copy" "$tool" export new-copy.dat -o new-copy.json
cmp -s new-copy.json copy.json || fail "the two forms of the same copy export differently"
make_copy zoomed-copy.dat 7 2 30 20 0 15
expect_exit 0 "check of a copy with the picture's zoom" "$tool" check zoomed-copy.dat
expect_in out "zoomed-copy.dat: the editor's recovery copy, save count 7, level 3 shown, cursor at column 30, row 20, picture at 1:4" \
    "check names the copy's zoom"
make_copy unzoomed-copy.dat 7 2 30 20 0 20
expect_exit 2 "check of a copy with a zoom the editor has not" "$tool" check unzoomed-copy.dat
expect_in err "the editor's recovery copy is damaged: a zoom of 20 pixels a cell, where a copy has 60, 30, 15 or 6" \
    "a zoom the editor has not is refused"
make_copy odd-copy.dat -7 0 45 45
expect_exit 1 "check of a copy whose save count Save cannot take" "$tool" check odd-copy.dat
expect_in out "odd-copy.dat: the recovery copy's save count -7 is outside 1..100; the editor takes 1" \
    "check names the save count odd"
make_copy cut-copy.dat 7 0 45 45 100
expect_exit 2 "check of a damaged compressed copy" "$tool" check cut-copy.dat
one_line_error "check of a damaged compressed copy"
expect_in err "cut-copy.dat: the editor's recovery copy is damaged: not valid zlib data" \
    "a damaged compressed copy is refused"

# text where a level file belongs: every command that reads a level file says it is text, and
# for the JSON form names the command that makes a level file of it (exit 2)
printf 'hello world\n' >notes.txt
printf 'hi' >hi.txt
{ printf ' \n\t'; cat levels.json; } >spaced.json
cp levels.json 'my levels.json'
while IFS='@' read -r command expected; do
    eval "expect_exit 2 \"\$command\" \"\$tool\" $command"
    one_line_error "$command"
    expect_in err "leveltool: $expected" "$command"
    [ -e out.json ] || [ -e x.png ] && fail "$command wrote a file"
done <<'ROWS'
info levels.json@levels.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import levels.json -o Levels.dat
check levels.json@levels.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import levels.json -o Levels.dat
export levels.json -o out.json@levels.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import levels.json -o Levels.dat
render levels.json --level 1 -o x.png@levels.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import levels.json -o Levels.dat
check spaced.json@spaced.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import spaced.json -o Levels.dat
check 'my levels.json'@my levels.json: this is text, not a level file; to make a level file of this JSON text, use: leveltool import 'my levels.json' -o Levels.dat
check - <levels.json@standard input: this is text, not a level file; to make a level file of this JSON text, use: leveltool import - -o Levels.dat
check notes.txt@notes.txt: this is text, not a level file; the editor refuses it
check hi.txt@hi.txt: this is text, not a level file; the editor refuses it
ROWS

# a file the editor loads is a level file, whatever its first bytes look like: the check of it
# (exit 1), not a word about text
printf 'abcd\303\251\303\251' >loads.txt  # "abcdéé": magic "abcd", level count below 0
{ printf '{\n  '; tail -c +5 Levels.dat; } >brace.dat
while IFS='@' read -r file expected; do
    expect_exit 1 "check of $file" "$tool" check "$file"
    expect_in out "$file: $expected" "check of $file"
    grep -q "is text" out err && fail "check of $file calls it text: $(cat out err)"
done <<'ROWS'
loads.txt@magic number 1684234849, not 222
brace.dat@magic number 538970747, not 222
ROWS

# import refuses bad text, names the place, and writes nothing
sed 's/"enemySpeed": 2/"enemySpeed": 2.5/' two.json >bad.json
expect_exit 2 "import of a non-integer" "$tool" import bad.json -o new.dat
one_line_error "import of a non-integer"
expect_in err "bad.json: levels[0].cells[0].enemySpeed: expected an integer, found 2.5" \
    "import names the place"
[ -e new.dat ] && fail "a refused import left a file"
cp Levels.dat keep.dat
expect_exit 2 "import over an existing file" "$tool" import bad.json -o keep.dat
cmp -s Levels.dat keep.dat || fail "a refused import changed the existing file"
expect_exit 2 "import without -o" "$tool" import two.json
one_line_error "import without -o"
expect_exit 2 "import into a missing folder" "$tool" import two.json -o no/such/dir/x.dat
one_line_error "import into a missing folder"
expect_in err "no/such/dir/x.dat" "the write error names the file"
ls -A | grep -q '\.dat\.' && fail "a temporary file was left behind: $(ls -A)"

# more refused texts: how two.json is changed, then the one line import gives (exit 2)
while IFS='@' read -r change expected; do
    printf '%s' "$change" >change.sed
    sed -f change.sed two.json >refused.json
    expect_exit 2 "import after: $change" "$tool" import refused.json -o refused-import.dat
    one_line_error "import after: $change"
    expect_in err "leveltool: refused.json: $expected" "import after: $change"
    [ -e refused-import.dat ] && fail "import after $change wrote a file"
done <<'ROWS'
s/"enemyKind": 3,/"enemyKind": 3/@not valid JSON at line 2, column 54: unterminated object
s/"levelCount": 2/"levelCount": 1/@levels: expected 1 level (levelCount is 1), found 2
s/"levelCount": 2/"levelCount": 3/@levels: expected 3 levels (levelCount is 3), found 2
ROWS

# import of text that makes a level file check calls odd: the file is written, and import says
# on standard error what check says of it (exit 1); how two.json is changed, then a line of it
while IFS='@' read -r change expected; do
    printf '%s' "$change" >change.sed
    sed -f change.sed two.json >odd-text.json
    rm -f odd-import.dat
    expect_exit 1 "import after: $change" "$tool" import odd-text.json -o odd-import.dat
    [ -s out ] && fail "import after $change printed on stdout: $(cat out)"
    expect_in err "odd-import.dat: $expected" "import after: $change"
    [ -e odd-import.dat ] || fail "import after $change wrote no file"
    "$tool" check odd-import.dat >odd-check
    cmp -s err odd-check || fail "import after $change does not say what check says: $(cat err)"
done <<'ROWS'
s/0000000000/DDDDDDDDDD/g@level 1, 70 cells (column 10, row 40; column 11, row 40; column 12, row 40; and 67 more): tile code 0x44 "D" has no picture
s/"enemySpeed": 2/"enemySpeed": 9/@level 2, column 20, row 39: enemySpeed 9 is outside 1..4
s/"magic": 222/"magic": 111/@magic number 111: loading this file closes the editor
s/"bonusCount": 1/"bonusCount": 0/@level 1: bonusCount is 0, but the cells hold 1 bonus
ROWS
"$tool" import odd-text.json -o - 2>err >piped-odd.dat
[ $? -eq 1 ] || fail "import of odd text to standard output: exit code"
expect_in err "standard output: level 1: bonusCount is 0, but the cells hold 1 bonus" \
    "import to standard output names it"
cmp -s piped-odd.dat odd-import.dat || fail "import of odd text to standard output: other bytes"

# a whole row of tiles without a picture is one line per level
sed 's/0000000000/DDDDDDDDDD/g' two.json >row.json
"$tool" import row.json -o row.dat 2>/dev/null
expect_exit 1 "check of a row of tiles without a picture" "$tool" check row.dat
[ "$(wc -l <out)" -eq 2 ] || fail "check of a row of tiles without a picture: $(cat out)"
expect_in out 'row.dat: level 2, 70 cells (column 10, row 40; column 11, row 40; column 12, row 40; and 67 more): tile code 0x44 "D" has no picture' \
    "check of a row of tiles without a picture"

# render: the whole level, smaller, and the minimap
expect_exit 0 "render" "$tool" render Levels.dat --level 1 --scale 0.1 -o level.png
[ "$(png_size level.png)" = "540x540" ] || fail "render --scale 0.1: $(png_size level.png)"
expect_exit 0 "render --minimap" "$tool" render Levels.dat --level 2 --minimap -o map.png
[ "$(png_size map.png)" = "270x270" ] || fail "render --minimap: $(png_size map.png)"
expect_exit 2 "render of a level the file lacks" "$tool" render Levels.dat --level 3 -o x.png
one_line_error "render of a level the file lacks"
expect_exit 2 "render --level 0" "$tool" render Levels.dat --level 0 -o x.png
expect_exit 2 "render --level 101" "$tool" render Levels.dat --level 101 -o x.png
expect_exit 2 "render --scale 0" "$tool" render Levels.dat --level 1 --scale 0 -o x.png
expect_exit 2 "render --scale 2" "$tool" render Levels.dat --level 1 --scale 2 -o x.png
expect_exit 2 "render without -o" "$tool" render Levels.dat --level 1
[ -e x.png ] && fail "a refused render left a file"

# render writes PNG: an output name that does not end in .png is refused before anything is read
while read -r output; do
    expect_exit 2 "render -o $output" "$tool" render missing.dat --level 1 -o "$output"
    one_line_error "render -o $output"
    expect_in err "leveltool: -o $output: render writes PNG only; give a name that ends in .png (or - for standard output)" \
        "render -o $output"
    [ -e "$output" ] && fail "render -o $output wrote a file"
done <<'ROWS'
picture.jpg
picture
picture.png.txt
picture.pn
ROWS
expect_exit 0 "render -o in capitals" "$tool" render Levels.dat --level 1 --minimap -o MAP.PNG
[ "$(png_size MAP.PNG)" = "270x270" ] || fail "render -o MAP.PNG: $(png_size MAP.PNG)"
expect_exit 0 "render to standard output" "$tool" render Levels.dat --level 1 --minimap -o -
cmp -s out MAP.PNG || fail "render to standard output differs from render -o"

# render --all: one picture per level, each the same as rendering that level alone
printf '{"magic": 222, "levelCount": 3, "levels": [%s, %s, %s]}' \
    "$(level_json)" "$(level_json | sed 's/"enemyKind": 3/"enemyKind": 5/')" "$(level_json)" >three.json
"$tool" import three.json -o three.dat 2>/dev/null
expect_exit 0 "render --all" "$tool" render three.dat --all --jobs 2 -o pictures
[ -s err ] && fail "render --all wrote on stderr when it is not a terminal: $(cat err)"
for level in 1 2 3; do
    "$tool" render three.dat --level "$level" -o alone.png
    cmp -s "pictures/level-00$level.png" alone.png || fail "render --all: level $level differs from render --level $level"
done
[ "$(ls pictures)" = "$(printf 'level-001.png\nlevel-002.png\nlevel-003.png')" ] ||
    fail "render --all wrote: $(ls pictures)"
cmp -s pictures/level-001.png pictures/level-002.png && fail "render --all: levels 1 and 2 should differ"
expect_exit 0 "render --all --minimap --scale" "$tool" render three.dat --all --minimap -o maps
[ "$(png_size maps/level-003.png)" = "270x270" ] || fail "render --all --minimap: $(png_size maps/level-003.png)"

# on a terminal, a progress line; the pictures are written all the same
script -qec "'$tool' render three.dat --all -o shown" /dev/null >terminal </dev/null
tr '\r' '\n' <terminal >progress
expect_in progress "3/3 levels" "render --all on a terminal shows its progress"
[ -e shown/level-003.png ] || fail "render --all on a terminal wrote no picture"

# a picture that cannot be written is named, the others are kept (exit 2)
mkdir -p blocked/level-002.png
expect_exit 2 "render --all with a level's picture blocked" "$tool" render three.dat --all -o blocked
one_line_error "render --all with a level's picture blocked"
expect_in err "level-002.png" "the failed picture is named"
[ -s blocked/level-001.png ] && [ -s blocked/level-003.png ] ||
    fail "render --all did not keep the pictures it could write: $(ls blocked)"
touch plainfile
expect_exit 2 "render --all into a file" "$tool" render three.dat --all -o plainfile
one_line_error "render --all into a file"
expect_in err "plainfile" "render --all into a file names it"
expect_exit 2 "render --all to standard output" "$tool" render three.dat --all -o -
one_line_error "render --all to standard output"
for refused in "--level 1 --all" "--all --sheet" "--level 1 --jobs 2" "--all --jobs 0" "--sheet --scale 0.5"; do
    # shellcheck disable=SC2086  # the options are meant to be split
    expect_exit 2 "render $refused" "$tool" render three.dat $refused -o refused.png
done
[ -e refused.png ] && fail "a refused render wrote a picture"

# a file of no level: nothing to draw, and it says so
cp three.dat none.dat
put_int none.dat 4 0
expect_exit 0 "render --all of a file of no level" "$tool" render none.dat --all -o nothing
expect_in out "none.dat: the file holds no level; nothing written" "render --all of no level"
[ -e nothing ] && fail "render --all of no level made a folder"

# the sheet: 10 columns at most, each level 270 x 270 with its number under it, on a dark ground
expect_exit 0 "render --sheet" "$tool" render three.dat --sheet -o sheet.png
[ "$(png_size sheet.png)" = "834x304" ] || fail "render --sheet: $(png_size sheet.png)"
alike() {  # alike PICTURE PICTURE: no pixel differs
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}
ground() {  # ground PICTURE WxH+X+Y: the part is all the sheet's ground
    [ "$(compare -metric AE "$1[$2]" -size "${2%%+*}" "xc:rgb(32,32,32)" null: 2>&1)" = "0" ]
}
# Twelve designed levels, in two rows: one job or several draw the same sheet, and the pictures
# follow their levels (with levels 2 and 11 swapped, each one's place shows the other's picture),
# each filling its place exactly (the pixels round level 2's picture are ground, its edges not).
examples="$source_dir/examples/Example-Levels.dat"
expect_exit 0 "render --sheet --jobs 1" "$tool" render "$examples" --sheet --jobs 1 -o one-job.png
[ "$(png_size one-job.png)" = "2766x602" ] || fail "render --sheet of 12 levels: $(png_size one-job.png)"
expect_exit 0 "render --sheet --jobs 3" "$tool" render "$examples" --sheet --jobs 3 -o jobs.png
alike one-job.png jobs.png || fail "render --sheet draws otherwise on 3 jobs than on 1"
"$tool" swap-levels "$examples" 2 11 -o swapped.dat >/dev/null
expect_exit 0 "render --sheet of swapped levels" "$tool" render swapped.dat --sheet -o swapped.png
alike "swapped.png[270x270+282+6]" "one-job.png[270x270+6+304]" ||
    fail "render --sheet: level 2's place does not show level 2's picture"
alike "swapped.png[270x270+6+304]" "one-job.png[270x270+282+6]" ||
    fail "render --sheet: level 11's place does not show level 11's picture"
alike "one-job.png[270x270+282+6]" "one-job.png[270x270+6+304]" &&
    fail "render --sheet: levels 2 and 11 look alike, so a swap shows nothing"
for part in 272x1+281+5 1x270+281+6 1x270+552+6; do
    ground one-job.png "$part" || fail "render --sheet: $part is not the ground round level 2"
done
for part in 270x1+282+6 1x270+282+6 1x270+551+6 270x1+282+275; do
    ground one-job.png "$part" && fail "render --sheet: $part of level 2's picture is ground"
done

# the legend of tiles and sprites
expect_exit 0 "legend" "$tool" legend -o legend.png
[ -s legend.png ] || fail "legend wrote nothing"
expect_exit 2 "legend without -o" "$tool" legend

# thumbnail: the first level at a file manager's size (a file of no level shows level 1 reset);
# what is refused writes nothing
expect_exit 0 "thumbnail" "$tool" thumbnail -s 128 three.dat thumb.png
[ "$(png_size thumb.png)" = "128x128" ] || fail "thumbnail -s 128: $(png_size thumb.png)"
expect_exit 0 "thumbnail of a file of no level" "$tool" thumbnail --size 64 none.dat none.png
[ "$(png_size none.png)" = "64x64" ] || fail "thumbnail of no level: $(png_size none.png)"
expect_exit 0 "thumbnail larger than the level" "$tool" thumbnail -s 9000 three.dat big.png
[ "$(png_size big.png)" = "5400x5400" ] || fail "thumbnail -s 9000: $(png_size big.png)"
cp three.dat level-file.png
while IFS='|' read -r what arguments message; do
    # shellcheck disable=SC2086 # the arguments are words
    expect_exit 2 "thumbnail $what" "$tool" $arguments
    one_line_error "thumbnail $what"
    expect_in err "$message" "thumbnail $what"
done <<'ROWS'
without -s|thumbnail three.dat t.png|thumbnail needs -s SIZE, the level file and the picture OUT.png
without a picture|thumbnail -s 128 three.dat|thumbnail needs -s SIZE
of size 0|thumbnail -s 0 three.dat t.png|leveltool: -s 0: expected a number of pixels of at least 1
of a size that is no number|thumbnail -s big three.dat t.png|-s big: expected a number
to a picture not PNG|thumbnail -s 128 three.dat t.jpg|t.jpg: thumbnail writes PNG only
of a file the editor refuses|thumbnail -s 128 short.dat t.png|short.dat
with -o|thumbnail -s 128 -o t.png three.dat u.png|thumbnail does not take --output
over its input|thumbnail -s 128 level-file.png level-file.png|level-file.png: the same file as the input
of render with -s|render three.dat --level 1 -s 5 -o t.png|render does not take --size
ROWS
[ -e t.png ] || [ -e t.jpg ] || [ -e u.png ] && fail "a refused thumbnail left a file"
cmp -s three.dat level-file.png || fail "thumbnail wrote over its input"

# thumbnail reads only the header and the first level: a file padded far beyond its levels (a
# sparse one of 300 MiB here) draws as the file does, and one too short for the levels its header
# promises is refused as the editor refuses it, however little of it was read
"$tool" thumbnail -s 96 three.dat unpadded.png 2>/dev/null
cp three.dat padded.dat && truncate -s 300M padded.dat
head -c 202520 three.dat >first-level-only.dat  # the header says 3 levels
head -c 202519 padded.dat >one-byte-short.dat
printf '\336\000\000\000\001\000\000\000' >header-of-one.dat
while IFS='|' read -r file expected; do
    rm -f thumb-of.png
    if [ "$expected" = "drawn" ]; then
        expect_exit 0 "thumbnail of $file" "$tool" thumbnail -s 96 "$file" thumb-of.png
        [ "$(png_size thumb-of.png)" = "96x96" ] || fail "thumbnail of $file: $(png_size thumb-of.png)"
    elif [ "$expected" = "as three.dat" ]; then
        expect_exit 0 "thumbnail of $file" "$tool" thumbnail -s 96 "$file" thumb-of.png
        cmp -s thumb-of.png unpadded.png || fail "thumbnail of $file is not that of three.dat"
    else
        expect_exit 2 "thumbnail of $file" "$tool" thumbnail -s 96 "$file" thumb-of.png
        one_line_error "thumbnail of $file"
        expect_in err "$expected" "thumbnail of $file"
        [ -e thumb-of.png ] && fail "thumbnail of $file wrote a picture"
    fi
done <<'ROWS'
padded.dat|as three.dat
copy.dat|drawn
first-level-only.dat|first-level-only.dat: 202520 bytes, where a file of 3 levels has 607544; the editor refuses it
one-byte-short.dat|one-byte-short.dat: 202519 bytes, where a file of 3 levels has 607544; the editor refuses it
header-of-one.dat|header-of-one.dat: 8 bytes, where a file of 1 level has 202520; the editor refuses it
ROWS

# the example level files are what their JSON texts make, and the editor loads it without oddities
while read -r text levels; do
    expect_exit 0 "import of $text" "$tool" import "$source_dir/examples/$text" -o example.dat
    cmp -s example.dat "$source_dir/examples/$levels" ||
        fail "examples/$levels is not what leveltool import makes of examples/$text"
    expect_exit 0 "check of $levels" "$tool" check "$source_dir/examples/$levels"
done <<'ROWS'
demo-level.json Levels.dat
example-levels.json Example-Levels.dat
ROWS

# export-tmx and import-tmx
expect_exit 0 "export-tmx" "$tool" export-tmx Levels.dat -o maps
for name in level-001.tmx level-002.tmx levels.world tiles.tsx tiles.png sprites.tsx sprites.png; do
    [ -s "maps/$name" ] || fail "export-tmx wrote no maps/$name"
done
[ "$(png_size maps/tiles.png)" = "960x960" ] || fail "tiles.png: $(png_size maps/tiles.png)"
[ "$(png_size maps/sprites.png)" = "720x60" ] || fail "sprites.png: $(png_size maps/sprites.png)"
expect_exit 0 "import-tmx of the world" "$tool" import-tmx maps/levels.world -o fromtmx.dat
cmp -s fromtmx.dat Levels.dat || fail "import-tmx of export-tmx's world differs from the file"
expect_exit 2 "export-tmx without -o" "$tool" export-tmx Levels.dat
one_line_error "export-tmx without -o"
expect_exit 2 "export-tmx of a file the editor refuses" "$tool" export-tmx short.dat -o refused
expect_in err "short.dat" "export-tmx names the refused file"
[ ! -e refused ] || fail "export-tmx of a refused file made its folder"

# a tile changed in the map text (row 10, column 10 to "0") comes back into that one byte
awk -F, -v OFS=, '/<data encoding="csv">/ {start = NR} start && NR == start + 11 {$11 = 49} {print}' \
    maps/level-002.tmx >maps/edited.tmx
cp Levels.dat into.dat
expect_exit 0 "import-tmx --into" "$tool" import-tmx maps/edited.tmx --into into.dat --level 2
changed=$(cmp -l Levels.dat into.dat | awk '{print $1 - 1, $2, $3}')
[ "$changed" = "$((8 + 202512 + 12 + (10 * 90 + 10) * 25)) 123 60" ] ||
    fail "import-tmx --into changed other bytes than the tile of column 10, row 10: $changed"

# refusals: exit 2, one line with the file and the place, nothing written
sed 's/name="babies"/name="notes"/' maps/level-001.tmx >maps/level-001-spoilt.tmx
cp into.dat into-before.dat
expect_exit 2 "import-tmx --into of a spoilt map" \
    "$tool" import-tmx maps/level-001-spoilt.tmx --into into.dat --level 1
one_line_error "import-tmx of a spoilt map"
expect_in err 'maps/level-001-spoilt.tmx: line ' "the refusal names the map and its line"
expect_in err 'unknown object layer "notes"' "the refusal says what is wrong"
cmp -s into.dat into-before.dat || fail "a refused import-tmx --into changed the file"
cp -r maps spoilt
sed 's/gid="264"/gid="2147483912"/' maps/level-002.tmx >spoilt/level-002.tmx
expect_exit 2 "import-tmx of a world with a flipped enemy" \
    "$tool" import-tmx spoilt/levels.world -o never.dat
expect_in err "spoilt/level-002.tmx: line " "the refusal names the map of the world"
expect_in err "layer enemies, object " "the refusal names the layer and the object"
expect_in err "flipped or rotated" "the refusal says what is wrong"
[ ! -e never.dat ] || fail "a refused import-tmx wrote its output"
sed 's/<data encoding="csv">/<data encoding="base64" compression="zstd">/' maps/level-001.tmx \
    >spoilt/level-001.tmx
expect_exit 2 "import-tmx of zstd data" "$tool" import-tmx spoilt/levels.world -o never.dat
expect_in err "zstd compression is not read" "import-tmx says zstd is not read"
sed 's/"level-002.tmx"/"level-003.tmx"/' maps/levels.world >spoilt/levels.world
expect_exit 2 "import-tmx of a world without level 2" \
    "$tool" import-tmx spoilt/levels.world -o never.dat
expect_in err 'spoilt/levels.world: maps[1].fileName: "level-003.tmx" is no level' \
    "the refusal names the world's entry"
[ ! -e never.dat ] || fail "a refused import-tmx wrote its output"
expect_exit 2 "import-tmx --level without --into" \
    "$tool" import-tmx maps/edited.tmx -o never.dat --level 2
expect_exit 2 "import-tmx of a map with -o" "$tool" import-tmx maps/edited.tmx -o never.dat
expect_in err "it goes into a level file with import-tmx maps/edited.tmx --into FILE --level N" \
    "import-tmx of a map with -o names the --into form"
expect_exit 0 "import-tmx to standard output" "$tool" import-tmx maps/levels.world -o -
cmp -s out Levels.dat || fail "import-tmx -o - differs from the file"
expect_exit 2 "import-tmx --into without --level" "$tool" import-tmx maps/edited.tmx --into into.dat
[ ! -e never.dat ] || fail "import-tmx with wrong options wrote its output"

# more than 200 platforms: read, with check's warning and exit 1
platforms=""
for i in $(seq 0 200); do
    platforms+="<object id=\"$((1000 + i))\" gid=\"257\" x=\"$((i % 90 * 60))\" y=\"$((i / 90 * 60 + 3000))\"/>"
done
sed "s|<objectgroup id=\"2\" name=\"platforms\">|&$platforms|" maps/level-001.tmx >maps/many.tmx
cp Levels.dat many.dat
expect_exit 1 "import-tmx of 202 platforms" "$tool" import-tmx maps/many.tmx --into many.dat --level 1
expect_in err "many.dat: level 1: 202 platform marks, more than the 200 the editor places" \
    "import-tmx warns of more than 200 platforms"

# import-tmx --into a file of fewer levels grows it as the editor's Save would: its levels byte
# for byte, reset levels between, the count raised; and it says so (exit 0)
cp Levels.dat short-into.dat
printf 'tail' >>short-into.dat
expect_exit 0 "import-tmx --into level 5 of a file of 2 levels" \
    "$tool" import-tmx maps/level-002.tmx --into short-into.dat --level 5
expect_in err "short-into.dat held 2 levels; it now holds 5 levels, as the editor's Save would write it: levels 3 to 4 are reset levels; the 4 bytes after its last level, which the editor ignores, are dropped" \
    "import-tmx --into says the file grew"
[ "$(wc -l <err)" -eq 1 ] || fail "import-tmx --into growing a file: $(cat err)"
[ "$(int_at short-into.dat 0)" -eq 222 ] && [ "$(int_at short-into.dat 4)" -eq 5 ] ||
    fail "import-tmx --into growing a file: header $(int_at short-into.dat 0) $(int_at short-into.dat 4)"
[ "$(stat -c %s short-into.dat)" -eq $((8 + 5 * 202512)) ] || fail "import-tmx --into: grown size"
cmp -s <(tail -c +9 Levels.dat) <(tail -c +9 short-into.dat | head -c $((2 * 202512))) ||
    fail "import-tmx --into growing a file changed its levels"
cmp -s <(tail -c 202512 Levels.dat) <(tail -c 202512 short-into.dat) ||
    fail "import-tmx --into growing a file: level 5 is not the map's level"
python3 - short-into.dat <<'PYTHON' || fail "import-tmx --into growing a file: levels 3 and 4 are not reset levels"
import sys
data = open(sys.argv[1], "rb").read()
reset = bytes(12) + bytes.fromhex("53000000000000000001000000000000000100000001000000") * 8100
sys.exit(0 if data[8 + 2 * 202512:8 + 4 * 202512] == reset * 2 else 1)
PYTHON
expect_exit 0 "import-tmx --into the next level" \
    "$tool" import-tmx maps/level-001.tmx --into short-into.dat --level 6
expect_in err "short-into.dat held 5 levels; it now holds 6 levels, as the editor's Save would write it" \
    "import-tmx --into the next level"
grep -q "reset" err && fail "import-tmx --into the next level names reset levels: $(cat err)"

# a world saved by Tiled's world tool, without its properties: imported as the editor saves, and
# one line says so
python3 - maps/levels.world maps/bare.world <<'PYTHON'
import json, sys
world = json.load(open(sys.argv[1]))
del world["properties"]
json.dump(world, open(sys.argv[2], "w"), indent=4)
PYTHON
expect_exit 0 "import-tmx of a world without properties" "$tool" import-tmx maps/bare.world -o bare.dat
expect_in err "maps/bare.world: no properties \"magic\" and \"levelCount\" (Tiled's world tool drops them when it saves a world); taken as the editor saves: magic 222 and 2 levels, one per map" \
    "import-tmx says the header was taken as the editor's"
[ "$(wc -l <err)" -eq 1 ] || fail "import-tmx of a world without properties: $(cat err)"
cmp -s bare.dat Levels.dat || fail "import-tmx of a world without properties: other bytes"

# export-tmx into the folder of an earlier export of more levels names the maps it left
expect_exit 0 "export-tmx of 3 levels" "$tool" export-tmx three.dat -o reused
printf '<map/>' >reused/level-012.tmx
expect_exit 0 "export-tmx of 2 levels over it" "$tool" export-tmx Levels.dat -o reused
expect_in err "reused: 2 maps of an earlier export left as they were (level-003.tmx to level-012.tmx); levels.world names the 2 levels of this file only" \
    "export-tmx names the maps left"
[ "$(wc -l <err)" -eq 1 ] || fail "export-tmx over an earlier export: $(cat err)"
cmp -s reused/level-002.tmx maps/level-002.tmx || fail "export-tmx over an earlier export: level 2"
expect_exit 0 "export-tmx of 2 levels over an export of 2" "$tool" export-tmx Levels.dat -o maps
[ -s err ] && fail "export-tmx over an export of as many levels said: $(cat err)"

# Tiled's JSON formats are refused with the tiled command that makes a TMX map
printf '{ "compressionlevel":-1,\n "height":90, "type":"map" }\n' >maps/level-002.tmj
sed 's/"level-002.tmx"/"level-002.tmj"/' maps/levels.world >maps/json.world
printf '{ "name":"tiles", "type":"tileset" }\n' >maps/tiles.tsj
sed 's/source="tiles.tsx"/source="tiles.tsj"/' maps/level-001.tmx >maps/uses-tsj.tmx
while IFS='@' read -r command expected; do
    eval "expect_exit 2 \"\$command\" \"\$tool\" $command"
    one_line_error "$command"
    expect_in err "leveltool: $expected" "$command"
done <<'ROWS'
import-tmx maps/level-002.tmj --into into.dat --level 2@maps/level-002.tmj: a map in Tiled's JSON format, which import-tmx does not read; make a TMX map of it with: tiled --export-map --embed-tilesets maps/level-002.tmj maps/level-002.tmx
import-tmx maps/json.world -o never.dat@maps/json.world: level-002.tmj is a map in Tiled's JSON format, which import-tmx does not read; make a TMX map of it with: tiled --export-map --embed-tilesets maps/level-002.tmj maps/level-002.tmx, and name level-002.tmx in the world
import-tmx maps/level-002.tmj -o never.dat@maps/level-002.tmj is one level's map in Tiled's JSON format; make a TMX map of it with: tiled --export-map --embed-tilesets maps/level-002.tmj maps/level-002.tmx, which goes into a level file with import-tmx maps/level-002.tmx --into FILE --level N
import-tmx maps/uses-tsj.tmx --into into.dat --level 1@maps/uses-tsj.tmx: line 3: tileset tiles.tsj is in Tiled's JSON format, which import-tmx does not read; put the tilesets into the map with: tiled --export-map --embed-tilesets maps/uses-tsj.tmx maps/uses-tsj.tmx
ROWS
[ ! -e never.dat ] || fail "a refused import-tmx of Tiled's JSON wrote its output"
cmp -s into.dat into-before.dat || fail "a refused import-tmx of Tiled's JSON changed the file"

# Qt's warning about a missing runtime folder stays off the terminal
for command in "legend -o quiet.png" "render three.dat --sheet -o quiet.png"; do
    # shellcheck disable=SC2086  # the command is meant to be split
    env -u XDG_RUNTIME_DIR "$tool" $command >out 2>err || fail "$command without XDG_RUNTIME_DIR failed"
    [ -s err ] && fail "$command without XDG_RUNTIME_DIR said: $(cat err)"
done

# Hostile input. Each row: how the input is made, the arguments of import-tmx, and a part of the
# one line it must refuse it with: exit 2, no control characters, nothing written or changed,
# within 5 seconds and 200 MB (an address space of 2 GB stops a runaway early).
[ -x /usr/bin/time ] || fail "/usr/bin/time (Debian package time) is missing"
mkdir hostile
cp maps/level-001.tmx maps/level-002.tmx maps/levels.world maps/tiles.tsx maps/sprites.tsx hostile/
cp Levels.dat hostile.dat
with_source() {  # with_source SOURCE MAP: level 1's map with its tiles tileset at SOURCE
    sed "s|source=\"tiles.tsx\"|source=\"${1//&/\\&}\"|" hostile/level-001.tmx >"hostile/$2"
}
nested_map() {  # 60,000 elements nested in a property
    python3 - <<'PYTHON'
text = open("hostile/level-001.tmx").read()
nested = '<properties><property name="x">' + "<a>" * 60000 + "</a>" * 60000 + "</property></properties>"
open("hostile/nested.tmx", "w").write(text.replace("<tileset ", nested + "<tileset ", 1))
PYTHON
}
fifo_map() {
    mkfifo hostile/fifo.tsx
    with_source fifo.tsx fifo.tmx
}
device_link_world() {  # a world whose level 1 is a symbolic link to /dev/zero
    mkdir -p hostile/linked
    cp hostile/levels.world hostile/level-002.tmx hostile/tiles.tsx hostile/sprites.tsx hostile/linked/
    ln -s /dev/zero hostile/linked/level-001.tmx
}
escape_world() {  # a map's fileName with a terminal title sequence, BEL and a C1 CSI
    sed 's|"level-001.tmx"|"\\u001b]0;owned\\u0007\\u009b31m/level-001.tmx"|' hostile/levels.world \
        >hostile/escape.world
}
many_tilesets_map() {
    # 62 references to an external tileset that nothing uses (with tiles and sprites, the most a
    # map may have), and a tile of every cell and a thing of every kind on it to look up: only
    # the last, the baby of the bottom-right cell, is no sprite
    sed 's/name="tiles"/name="other"/; s/tilecount="256"/tilecount="3"/' hostile/tiles.tsx \
        >hostile/other.tsx
    python3 - <<'PYTHON'
import re
text = open("hostile/level-001.tmx").read()
others = "".join('<tileset firstgid="%d" source="other.tsx"/>\n' % (1000 + 3 * i) for i in range(62))
text = text.replace('<tileset firstgid="1"', others + '<tileset firstgid="1"', 1)
def every_cell(gid, last_gid=None):
    objects = ['<object id="%d" gid="%d" x="%d" y="%d"/>' % (1 + i, gid, i % 90 * 60, i // 90 * 60 + 60)
               for i in range(8100)]
    if last_gid:
        objects[-1] = objects[-1].replace('gid="%d"' % gid, 'gid="%d"' % last_gid)
    return "\n".join(objects)
for name, gid, last in (("platforms", 257, None), ("bonuses", 258, None), ("enemies", 262, None),
                        ("babies", 268, 99999999)):
    text = re.sub(r'<objectgroup id="(\d)" name="%s">.*?</objectgroup>' % name,
                  lambda m: '<objectgroup id="%s" name="%s">%s</objectgroup>' % (m.group(1), name, every_cell(gid, last)),
                  text, flags=re.S)
open("hostile/many-tilesets.tmx", "w").write(text)
PYTHON
}
linked_tilesets_map() {
    # 2,000 references to one tileset, each under a path of its own through two links to the
    # map's folder (a/b/a/.../tiles.tsx): refused at the 65th
    ln -s . hostile/a
    ln -s . hostile/b
    python3 - <<'PYTHON'
text = open("hostile/level-001.tmx").read()
paths = ["/".join("ab"[(i >> bit) & 1] for bit in range(11)) + "/tiles.tsx" for i in range(2000)]
others = "".join('<tileset firstgid="%d" source="%s"/>\n' % (1000 + 300 * i, path) for i, path in enumerate(paths))
open("hostile/linked-tilesets.tmx", "w").write(text.replace('<tileset firstgid="1"', others + '<tileset firstgid="1"', 1))
PYTHON
}
csv_map() {  # csv_map MAP TILES: level 1's map with CSV tile data of that many tiles
    python3 - "$1" "$2" <<'PYTHON'
import sys
text = open("hostile/level-001.tmx").read()
start = text.index('<data encoding="csv">') + len('<data encoding="csv">')
end = text.index("</data>")
open("hostile/" + sys.argv[1], "w").write(text[:start] + "84," * (int(sys.argv[2]) - 1) + "84" + text[end:])
PYTHON
}
while IFS='@' read -r make arguments expected; do
    eval "$make"
    touch out err usage listing-after
    ls -A . hostile >listing-before
    eval "arguments=($arguments)"
    (
        ulimit -v 2000000
        /usr/bin/time -f '%e %M' -o usage timeout -s KILL 5 "$tool" import-tmx "${arguments[@]}" >out 2>err
    )
    code=$?
    what="import-tmx ${arguments[*]} (made by $make)"
    [ "$code" -eq 2 ] || fail "$what: exit $code, expected 2; $(head -c 300 err | cat -v)"
    one_line_error "$what"
    LC_ALL=C grep -qP '[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]' err &&
        fail "$what: control characters in the message: $(cat -v err)"
    expect_in err "$expected" "$what"
    read -r seconds kilobytes < <(tail -n 1 usage)
    [ "${kilobytes:-0}" -le 204800 ] || fail "$what: took $kilobytes KB"
    [ -z "${LEVELTOOL_SHOW_USAGE:-}" ] || echo "$seconds s, $kilobytes KB: $what"
    cmp -s hostile.dat Levels.dat || fail "$what: changed the level file"
    ls -A . hostile >listing-after
    cmp -s listing-before listing-after || fail "$what: wrote $(diff listing-before listing-after)"
done <<'ROWS'
nested_map@hostile/nested.tmx --into hostile.dat --level 1@hostile/nested.tmx: line 3: elements nested more than 32 deep in the element of line 3; Tiled writes no such map
with_source /dev/zero zero.tmx@hostile/zero.tmx --into hostile.dat --level 1@hostile/zero.tmx: line 3: tileset: /dev/zero: not a regular file but a character device; only regular files are read
fifo_map@hostile/fifo.tmx --into hostile.dat --level 1@hostile/fifo.tmx: line 3: tileset: hostile/fifo.tsx: not a regular file but a FIFO; only regular files are read
device_link_world@hostile/linked/levels.world -o never.dat@hostile/linked/level-001.tmx: not a regular file but a character device; only regular files are read
with_source . folder.tmx@hostile/folder.tmx --into hostile.dat --level 1@hostile/folder.tmx: line 3: tileset: hostile: not a regular file but a folder
escape_world@hostile/escape.world -o never.dat@hostile/\u001b]0;owned\u0007\u009b31m/level-001.tmx: cannot open: No such file or directory
with_source '&#x9b;31m&#10;x.tsx' escape.tmx@hostile/escape.tmx --into hostile.dat --level 1@hostile/escape.tmx: line 3: tileset: hostile/\u009b31m\u000ax.tsx: cannot open: No such file or directory
with_source $'\e[2J.tsx' raw-escape.tmx@hostile/raw-escape.tmx --into hostile.dat --level 1@hostile/raw-escape.tmx: line 3: not valid XML
cp hostile/level-001.tmx $'hostile/\e[31m.tmx'@$'hostile/\e[31m.tmx' -o never.dat@hostile/\u001b[31m.tmx is one level's map; it goes into a level file with import-tmx 'hostile/\u001b[31m.tmx' --into FILE --level N
many_tilesets_map@hostile/many-tilesets.tmx --into hostile.dat --level 1@layer babies, object 8100: tile 99999999 is no sprite of this layer
linked_tilesets_map@hostile/linked-tilesets.tmx --into hostile.dat --level 1@hostile/linked-tilesets.tmx: line 67: more than 64 tilesets; a level uses two
csv_map big-csv.tmx 7000000@hostile/big-csv.tmx --into hostile.dat --level 1@bytes, more than the 8388608 read from such a file
csv_map long-csv.tmx 2500000@hostile/long-csv.tmx --into hostile.dat --level 1@hostile/long-csv.tmx: line 6: layer "tiles": expected 8100 tiles, found 2500000
ROWS
[ ! -e never.dat ] || fail "a refused import-tmx wrote its output"

# Every file written: -o names a regular file, nothing, or a link to a regular file (written
# through, the link kept); anything else is refused with the path and the reason, and nothing is
# written. Each row: how the place is made, then the refusal (empty: written to target.json).
# The device nodes are the test's own (as root); a system's /dev/null must never be tried.
mkdir targets
mknod targets/null c 1 3 2>/dev/null || echo "leveltool_cli.sh: not root; the device rows are skipped"
while IFS='@' read -r make expected; do
    rm -rf targets/out.json targets/target.json targets/fifo
    eval "$make"
    ls -lA targets >targets-before
    expect_exit "$([ -n "$expected" ] && echo 2 || echo 0)" "export -o after: $make" \
        "$tool" export Levels.dat -o targets/out.json
    if [ -n "$expected" ]; then
        one_line_error "export -o after: $make"
        expect_in err "leveltool: targets/out.json: not written: $expected" "export -o after: $make"
        ls -lA targets >targets-after
        cmp -s targets-before targets-after || fail "export -o after $make changed: $(diff targets-before targets-after)"
    else
        cmp -s levels.json targets/target.json || fail "export -o after $make: not written to the link's file"
        [ -L targets/out.json ] || fail "export -o after $make: the link is gone"
    fi
done <<'ROWS'
printf old >targets/target.json; ln -s target.json targets/out.json@
ln -s ../targets/./target.json targets/out.json; printf old >targets/target.json@
mkfifo targets/out.json@not a regular file but a FIFO; only regular files are written
mkfifo targets/fifo; ln -s fifo targets/out.json@a symbolic link to
ln -s missing.json targets/out.json@a symbolic link to
mkdir targets/out.json@not a regular file but a folder
ROWS
if [ -c targets/null ]; then
    for make in "mknod targets/out.json c 1 3" "ln -s null targets/out.json"; do
        rm -rf targets/out.json
        eval "$make"
        expect_exit 2 "export -o after: $make" "$tool" export Levels.dat -o targets/out.json
        expect_in err "character device; only regular files are written" "export -o after: $make"
        [ -c targets/null ] && { [ -c targets/out.json ] || [ -L targets/out.json ]; } ||
            fail "export -o after $make replaced the device"
    done
fi
expect_exit 0 "export -o -, standard output" "$tool" export Levels.dat -o -
cmp -s out levels.json || fail "export -o - did not write standard output"

# files that export-tmx and render --all name themselves in their folder are never written
# through a link planted there; the file it leads to is kept
mkdir -p planted/maps planted/pictures victim
printf 'keep me' >victim/keep.txt
ln -s ../../victim/keep.txt planted/maps/tiles.png
ln -s ../../victim/keep.txt planted/pictures/level-002.png
expect_exit 2 "export-tmx into a folder with a planted link" \
    "$tool" export-tmx Levels.dat -o planted/maps
expect_in err "planted/maps/tiles.png: not written: a symbolic link" "export-tmx refuses the link"
expect_exit 2 "render --all into a folder with a planted link" \
    "$tool" render three.dat --all -o planted/pictures
expect_in err "level 2: planted/pictures/level-002.png: not written: a symbolic link" \
    "render --all refuses the link"
[ "$(cat victim/keep.txt)" = "keep me" ] || fail "a planted link was written through"
[ -L planted/maps/tiles.png ] && [ -L planted/pictures/level-002.png ] ||
    fail "a planted link was replaced"

# an output that is one of the inputs, under any name, is refused before anything is written
cp -r maps inputs
ln inputs/levels.world inputs/hard-link.world
cp levels.json inputs/levels.json
cp Levels.dat inputs/Levels.dat
ls -lA inputs >inputs-before
while IFS='@' read -r arguments expected; do
    eval "arguments=($arguments)"
    expect_exit 2 "${arguments[*]}" "$tool" "${arguments[@]}"
    one_line_error "${arguments[*]}"
    expect_in err "$expected, which it would replace; nothing written" "${arguments[*]}"
done <<'ROWS'
import-tmx inputs/levels.world -o inputs/levels.world@inputs/levels.world: the same file as the input inputs/levels.world
import-tmx inputs/levels.world -o inputs/hard-link.world@inputs/hard-link.world: the same file as the input inputs/levels.world
import-tmx inputs/levels.world -o inputs/level-002.tmx@inputs/level-002.tmx: the same file as the input inputs/level-002.tmx
import-tmx inputs/levels.world -o inputs/tiles.tsx@inputs/tiles.tsx: the same file as the input inputs/tiles.tsx
import inputs/levels.json -o inputs/levels.json@inputs/levels.json: the same file as the input inputs/levels.json
export inputs/Levels.dat -o inputs/./Levels.dat@inputs/./Levels.dat: the same file as the input inputs/Levels.dat
ROWS
ls -lA inputs >inputs-after
cmp -s inputs-before inputs-after || fail "a refused output changed: $(diff inputs-before inputs-after)"
for name in levels.world level-002.tmx tiles.tsx; do
    cmp -s "maps/$name" "inputs/$name" || fail "inputs/$name was written"
done

# the folder of a file written is synced after the rename, so that a power cut cannot bring the
# old name back (seen with strace, where the machine lets it trace)
if strace -o /dev/null true 2>/dev/null; then
    strace -f -e trace=openat,fsync -o trace.txt "$tool" export Levels.dat -o synced.json >/dev/null
    folder_fd=$(grep -E "openat\(AT_FDCWD, \"$(pwd)\", O_RDONLY\|O_CLOEXEC\|O_DIRECTORY" trace.txt |
        tail -n 1 | sed -E 's/.*= ([0-9]+)$/\1/')
    [ -n "$folder_fd" ] && grep -qE "fsync\($folder_fd\) += 0" trace.txt ||
        fail "export did not sync the folder after its rename: $(grep -E 'openat|fsync' trace.txt | tail -n 5)"
else
    echo "leveltool_cli.sh: strace cannot trace here; the folder sync is not seen"
fi

# an endless stream on standard input is refused at the limit, in bounded steps: it never takes
# much more memory than the limit (512 MiB) itself
(
    ulimit -v 800000
    /usr/bin/time -f '%M' -o usage "$tool" check - </dev/zero >out 2>err
)
expect_in err "standard input: more than the 536870912 bytes read" "check - </dev/zero"
read -r kilobytes < <(tail -n 1 usage)
[ "${kilobytes:-0}" -le 600000 ] || fail "check - </dev/zero took $kilobytes KB"

# JSON text that Qt's parser would take without a word: a key twice (the last would win), an
# extra comma, bytes that are not UTF-8; and text that is not JSON at all
while IFS='@' read -r change expected; do
    printf '%s' "$change" >change.sed
    sed -f change.sed two.json >refused.json
    expect_exit 2 "import after: $change" "$tool" import refused.json -o refused-import.dat
    one_line_error "import after: $change"
    expect_in err "leveltool: refused.json: $expected" "import after: $change"
    [ -e refused-import.dat ] && fail "import after $change wrote a file"
done <<'ROWS'
s/"magic": 222,/"magic": 222, "magic": 111,/@not valid JSON at line 1, column 16: the key "magic" a second time in one object
s/"enemySpeed": 2,/"enemySpeed": 2, "enemy\\u0053peed": 3,/@not valid JSON at line 3, column 30: the key "enemySpeed" a second time in one object
s/"magic": 222,/"magic": 222,,/@not valid JSON at line 1, column 16: unterminated object
s/"levelCount": 2/"levelCount": 2,/@not valid JSON at line 1
s/"tiles": \["SSSSS/"tiles": ["\xff\xfeSSS/@not UTF-8 text: line 1 holds bytes that are not UTF-8
ROWS

# usage errors
expect_exit 2 "no command" "$tool"
one_line_error "no command"
expect_exit 2 "unknown command" "$tool" frobnicate Levels.dat
expect_exit 2 "an option the command does not take" "$tool" info Levels.dat --level 1
expect_exit 2 "an unknown option" "$tool" info Levels.dat --frob
one_line_error "an unknown option"
expect_exit 2 "two files" "$tool" check Levels.dat odd.dat

report_failures "leveltool command line"
