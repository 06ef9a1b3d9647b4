#!/usr/bin/env bash
# leveltool's commands on the pack as a designer runs them: the level operations, replace, diff,
# merge, list and git-diff; their lines, exit codes, and the files written or left alone.
#   leveltool_pack.sh LEVELTOOL SOURCE_DIR
set -uo pipefail
tool="$1"
source_dir="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/cli.bash"
source "$here/support/level-file.bash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The picture's labels need Qt's offscreen platform, which warns on standard error where this is
# not set (as for root in a container); the refusals are checked to be one line.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Twelve levels, each different, with counters that agree with the cells.
cp "$source_dir/examples/Example-Levels.dat" pack.dat
reset_block >reset.block

# same_level RESULT SLOT LEVEL: the block at SLOT of RESULT is level LEVEL of pack.dat (0: reset).
same_level() {
    if [ "$3" -eq 0 ]; then
        cmp -s <(block_of "$1" "$2") reset.block
    else
        cmp -s <(block_of "$1" "$2") <(block_of pack.dat "$3")
    fi
}

# --help names the pack's commands
expect_exit 0 "--help" "$tool" --help
for usage in "copy-level FILE FROM TO" "move-level FILE FROM TO" "swap-levels FILE A B" \
    "insert-level FILE AT" "delete-level FILE AT" "replace FILE --from X --to Y" \
    "diff A B [--picture OUT.png]" "merge BASE OURS THEIRS" "list FILE" "git-diff PATH"; do
    expect_in out "$usage" "--help lists $usage"
done

# level operations: the command, its first line, and which level of pack.dat each level of the
# result is (0: a reset level)
while IFS='@' read -r command said levels; do
    rm -f result.dat
    # shellcheck disable=SC2086  # the operands are meant to be split
    expect_exit 0 "$command" "$tool" ${command/FILE/pack.dat} -o result.dat
    expect_in out "result.dat: $said" "$command says what moved"
    read -ra expected <<<"$levels"
    [ "$(int_at result.dat 4)" -eq "${#expected[@]}" ] ||
        fail "$command: level count $(int_at result.dat 4), expected ${#expected[@]}"
    for slot in "${!expected[@]}"; do
        same_level result.dat $((slot + 1)) "${expected[$slot]}" ||
            fail "$command: level $((slot + 1)) is not level ${expected[$slot]} of the file"
    done
    cmp -s pack.dat "$source_dir/examples/Example-Levels.dat" || fail "$command -o changed FILE"
done <<'ROWS'
copy-level FILE 12 3@level 12 copied to 3@1 2 12 4 5 6 7 8 9 10 11 12
copy-level FILE 2 15@level 2 copied to 15@1 2 3 4 5 6 7 8 9 10 11 12 0 0 2
move-level FILE 12 3@level 12 moved to 3@1 2 12 3 4 5 6 7 8 9 10 11
move-level FILE 3 12@levels 4 to 12 moved to 3 to 11@1 2 4 5 6 7 8 9 10 11 12 3
swap-levels FILE 1 12@level 12 moved to 1@12 2 3 4 5 6 7 8 9 10 11 1
insert-level FILE 5@levels 5 to 12 moved to 6 to 13@1 2 3 4 0 5 6 7 8 9 10 11 12
insert-level FILE 13@level 13 is a reset level now@1 2 3 4 5 6 7 8 9 10 11 12 0
delete-level FILE 5@levels 6 to 12 moved to 5 to 11@1 2 3 4 6 7 8 9 10 11 12 0
ROWS
expect_exit 0 "insert-level" "$tool" insert-level pack.dat 5 -o result.dat
expect_in out "result.dat: level 5 is a reset level now" "insert-level names the new level"
expect_in out "result.dat: level count 12 → 13" "insert-level names the level count"
expect_exit 0 "delete-level" "$tool" delete-level pack.dat 5 -o result.dat
expect_in out "result.dat: level 5 as it was is gone" "delete-level names the level gone"

# in place: the file itself changes, written whole
cp pack.dat inplace.dat
expect_exit 0 "move-level in place" "$tool" move-level inplace.dat 12 1
expect_in out "inplace.dat: level 12 moved to 1" "move-level in place"
same_level inplace.dat 1 12 || fail "move-level in place did not move level 12 to 1"
ls -A | grep -q '\.dat\.' && fail "a temporary file was left behind: $(ls -A)"

# a full file: level 100 holds something, so nothing can be inserted until it goes
expect_exit 0 "copy-level to level 100" "$tool" copy-level pack.dat 12 100 -o full.dat
expect_in out "full.dat: levels 13 to 99 are reset levels now" "copy-level to 100"
cp full.dat full-before.dat
expect_exit 2 "insert-level into a full file" "$tool" insert-level full.dat 1
one_line_error "insert-level into a full file"
expect_in err "leveltool: full.dat: the file holds 100 levels, and level 100 would fall off the end, but it holds something; delete or move a level first" \
    "insert-level into a full file"
cmp -s full.dat full-before.dat || fail "a refused insert-level changed the file"
expect_exit 0 "delete-level 100" "$tool" delete-level full.dat 100
expect_exit 0 "insert-level once level 100 is reset" "$tool" insert-level full.dat 1
expect_in out "full.dat: level 100 as it was is gone (it was a reset level)" \
    "insert-level drops a reset level 100"

# refusals: exit 2, one line naming the file and what is wrong, nothing written
printf 'hello\n' >notes.txt
while IFS='@' read -r command expected; do
    cp pack.dat refused.dat
    rm -f never.dat
    # shellcheck disable=SC2086
    expect_exit 2 "$command" "$tool" ${command/FILE/refused.dat}
    one_line_error "$command"
    expect_in err "leveltool: $expected" "$command"
    cmp -s refused.dat pack.dat || fail "$command changed the file"
    [ -e never.dat ] && fail "$command wrote never.dat"
done <<'ROWS'
copy-level FILE 13 1 -o never.dat@refused.dat: there is no level 13; the file holds levels 1 to 12
copy-level FILE 2 2@refused.dat: level 2 twice: the same level, so nothing would change
copy-level FILE 1 101@copy-level: TO 101: expected a level from 1 to 100
move-level FILE 0 3@move-level: FROM 0: expected a level from 1 to 100
swap-levels FILE 1 x -o never.dat@swap-levels: B x: expected a level from 1 to 100
swap-levels FILE 1 13@refused.dat: there is no level 13; the file holds levels 1 to 12
insert-level FILE 14@refused.dat: a level goes in at 1 to 13 (the file holds levels 1 to 12), not at 14
delete-level FILE 13@refused.dat: there is no level 13; the file holds levels 1 to 12
copy-level FILE 1@copy-level takes FILE FROM TO; see leveltool --help
delete-level FILE 1 2@delete-level takes FILE AT; see leveltool --help
move-level FILE 1 2 --from S@move-level does not take --from
copy-level notes.txt 1 2@notes.txt: this is text, not a level file; the editor refuses it
delete-level missing.dat 1@missing.dat: cannot open
ROWS

# replace: the count per level and the total, written in place or to -o
cp pack.dat replaced.dat
expect_exit 0 "replace in a level range" "$tool" replace replaced.dat --from S --to s --levels 2-3
expect_in out "replaced.dat: level 2: " "replace counts level 2"
expect_in out "replaced.dat: level 3: " "replace counts level 3"
expect_in out 'replaced.dat: tile 0x53 "S" → 0x73 "s": ' "replace gives the total"
[ "$(grep -c ': level ' out)" -eq 2 ] || fail "replace counted other levels: $(cat out)"
cells=$(sed -n 's/.*→ 0x73 "s": \([0-9]*\) cells in 2 levels$/\1/p' out)
expect_exit 1 "diff after replace" "$tool" diff pack.dat replaced.dat
[ "$(wc -l <out)" -eq 2 ] || fail "diff after replace: $(cat out)"
listed=$(sed -n 's/^level [23], \([0-9]*\) cells .*tile 0x53 "S" → 0x73 "s"$/\1/p' out | awk '{n += $1} END {print n}')
[ "$listed" = "$cells" ] || fail "replace counted $cells cells, diff lists $listed"

cp pack.dat dry.dat
touch -d "2020-01-01 10:00:00.123456789" dry.dat
identity_before=$(stat -c '%i %y' dry.dat)
expect_exit 0 "replace --dry-run" "$tool" replace dry.dat --from S --to s --levels 2-3 --dry-run
expect_in out "(dry run: nothing written)" "replace --dry-run says so"
expect_in out "in 2 levels" "replace --dry-run counts"
cmp -s dry.dat pack.dat || fail "replace --dry-run changed the file"
# not even written again with the same bytes: an editor that loaded it would then ask at Save
[ "$(stat -c '%i %y' dry.dat)" = "$identity_before" ] ||
    fail "replace --dry-run wrote the file again: $identity_before, now $(stat -c '%i %y' dry.dat)"

# kinds: enemies of kind 4 become kind 5 (no counter changes), or go (the counters follow)
expect_exit 0 "replace an enemy kind" "$tool" replace pack.dat --from enemy:4 --to enemy:5 -o kinds.dat
expect_in out "enemy kind 4 → 5: " "replace of a kind gives the total"
expect_exit 0 "check after replacing a kind" "$tool" check kinds.dat
expect_exit 0 "replace removing enemies" "$tool" replace pack.dat --from enemy:4 --to enemy:0 -o gone.dat
expect_in out "gone.dat: level 1: enemyCount 16 → " "replace takes the counter down"
expect_exit 0 "check after removing enemies" "$tool" check gone.dat
expect_exit 1 "diff after removing enemies" "$tool" diff pack.dat gone.dat
expect_in out "enemy kind 4 removed" "diff names the removed enemies"

# a counter that did not agree with the cells: changed as the editor changes it, and said
cp pack.dat disagreeing.dat
put_int disagreeing.dat "$(counter_at 1 2)" 99
expect_exit 1 "replace with a counter that disagrees" \
    "$tool" replace disagreeing.dat --from enemy:4 --to enemy:0 --levels 1
expect_in out "disagreeing.dat: level 1: enemyCount 99 → " "replace names the counter"
expect_in out "it did not agree with the cells before" "replace says the counter disagreed"

# a tile without a picture: written as asked, and said (exit 1)
expect_exit 1 "replace with a tile without a picture" \
    "$tool" replace pack.dat --from s --to D --levels 1 -o nopicture.dat
expect_in out 'nopicture.dat: tile code 0x44 "D" has no picture' "replace names the tile"

# replace refusals
while IFS='@' read -r options expected; do
    cp pack.dat refused.dat
    # shellcheck disable=SC2086
    expect_exit 2 "replace $options" "$tool" replace refused.dat $options
    one_line_error "replace $options"
    expect_in err "leveltool: $expected" "replace $options"
    cmp -s refused.dat pack.dat || fail "replace $options changed the file"
done <<'ROWS'
--from SS --to s@--from SS: expected a tile code (one character such as S, or its hex code such as 0x53), enemy:K or bonus:K
--from S --to enemy:2@--from and --to name different things
--from enemy:2 --to enemy:9@--to enemy:9: the editor has enemy kinds 1 to 6 (0 removes)
--from bonus:0 --to bonus:1@--from bonus:0 is no bonus
--from S --to S@--from and --to are the same; nothing would change
--from S --to s --levels 5-20@refused.dat: --levels 5-20: the file holds levels 1 to 12
--from S --to s --levels 3-2@--levels 3-2: expected A-B
--from S@replace needs --from X and --to Y
--from S --to s --dry-run -o never.dat@replace --dry-run writes nothing; it takes no -o
ROWS

# diff: exit 0 when the levels are the same, 1 when they differ, 2 on trouble
expect_exit 0 "diff of a file with itself" "$tool" diff pack.dat pack.dat
expect_in out "pack.dat and pack.dat hold the same levels" "diff of a file with itself"
cp pack.dat painted.dat
for column in 30 31 32 33; do paint painted.dat 1 "$column" 45 G; done
expect_exit 1 "diff of painted cells" "$tool" diff pack.dat painted.dat
expect_in out 'level 1, 4 cells (column 30, row 45; column 31, row 45; column 32, row 45; and 1 more): tile 0x53 "S" → 0x47 "G"' \
    "diff groups the cells as check does"
head -c 300000 pack.dat >short.dat
expect_exit 2 "diff with a truncated file" "$tool" diff pack.dat short.dat
one_line_error "diff with a truncated file"
expect_in err "short.dat: 300000 bytes" "diff names the refused file"

# diff --picture: each changed level before and after at the sheet's scale, changed cells framed
paint painted.dat 3 10 10 0
expect_exit 1 "diff --picture" "$tool" diff pack.dat painted.dat --picture changes.png
[ "$(png_size changes.png)" = "558x602" ] || fail "diff --picture: $(png_size changes.png)"
# The frame runs just outside the painted cells: above row 45 (y = 6 + 3 * 45 - 1) over column
# 31, on both sides; the second level's row starts 298 pixels lower.
rgb_at() {  # rgb_at PICTURE X Y: "R,G,B" of a pixel
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
for x in $((6 + 3 * 31 + 1)) $((6 + 276 + 3 * 31 + 1)); do
    pixel=$(rgb_at changes.png "$x" $((6 + 3 * 45 - 1)))
    [ "$pixel" = "255,0,255" ] || fail "diff --picture: no frame above the painted cells at x $x: $pixel"
done
pixel=$(rgb_at changes.png $((6 + 3 * 10 - 1)) $((6 + 298 + 3 * 10 + 1)))
[ "$pixel" = "255,0,255" ] || fail "diff --picture: no frame left of level 3's painted cell: $pixel"
pixel=$(rgb_at changes.png $((6 + 3 * 31 + 1)) $((6 + 3 * 45 + 1)))
[ "$pixel" = "255,0,255" ] && fail "diff --picture: the frame covers a painted cell"
expect_exit 0 "diff --picture of equal files" "$tool" diff pack.dat pack.dat --picture none.png
expect_in out "no cell changed; no picture written" "diff --picture of equal files"
[ -e none.png ] && fail "diff --picture of equal files wrote a picture"
expect_exit 2 "diff --picture to a name without .png" "$tool" diff pack.dat painted.dat --picture x.jpg
one_line_error "diff --picture to a name without .png"
[ -e x.jpg ] && fail "a refused diff --picture wrote a file"

# merge: cell by cell into OURS, or into -o OUT
cp pack.dat ours.dat
cp pack.dat theirs.dat
paint ours.dat 1 30 45 G
paint theirs.dat 2 10 10 0
expect_exit 0 "merge" "$tool" merge pack.dat ours.dat theirs.dat -o merged.dat
expect_in out "merged.dat: merged: 1 cell from ours, 1 from theirs, 0 alike on both sides" "merge says what it took"
[ "$(tile_of merged.dat 1 30 45)$(tile_of merged.dat 2 10 10)" = "G0" ] || fail "merge lost a side"
expect_exit 0 "check of the merged file" "$tool" check merged.dat
cp ours.dat ours-before.dat
expect_exit 0 "merge into ours" "$tool" merge pack.dat ours.dat theirs.dat
cmp -s ours.dat merged.dat || fail "merge into ours differs from merge -o"

cp ours-before.dat ours.dat
paint theirs.dat 1 30 45 0
expect_exit 1 "merge with a conflict" "$tool" merge pack.dat ours.dat theirs.dat --name Levels.dat
expect_in out 'Levels.dat: level 1, column 30, row 45: ours tile 0x47 "G"; theirs tile 0x30 "0"' \
    "merge lists the conflict"
expect_in out "Levels.dat: merged: 0 cells from ours, 1 from theirs, 0 alike on both sides; 1 conflict, where ours is kept" \
    "merge counts the conflicts"
[ "$(tile_of ours.dat 1 30 45)$(tile_of ours.dat 2 10 10)" = "G0" ] ||
    fail "merge with a conflict did not keep ours there and take theirs elsewhere"
# the cells in conflict, beside the file --name names, for the editor
expect_in out "Levels.dat: the cells in conflict are listed in Levels.conflicts, for the editor (F8)" \
    "merge names its conflicts file"
python3 - Levels.conflicts <<'PYTHON' || fail "Levels.conflicts: not the conflict of the merge"
import json, sys
conflicts = json.load(open(sys.argv[1]))["conflicts"]
assert [(c["level"], c["column"], c["row"], c["base"]["tile"], c["ours"]["tile"], c["theirs"]["tile"])
        for c in conflicts] == [(1, 30, 45, "S", "G", "0")], conflicts
PYTHON
# git diff --ours and --theirs call the diff with the path alone: the conflicts still open
cp ours.dat Levels.dat
expect_exit 0 "git-diff with the path alone" "$tool" git-diff Levels.dat
[ "$(cat out)" = "$(printf '%s\n' 'Levels.dat: unmerged: 1 cell in conflict holds ours' \
    'Levels.dat: level 1, column 30, row 45: ours tile 0x47 "G"; theirs tile 0x30 "0"')" ] ||
    fail "git-diff with the path alone: $(cat out)"
paint Levels.dat 1 30 45 0
expect_exit 0 "git-diff with the path alone, the conflict decided" "$tool" git-diff Levels.dat
expect_in out "Levels.dat: unmerged: no cell holds ours where the merge left a conflict" \
    "git-diff with the path alone, the conflict decided"
expect_exit 0 "git-diff with the path alone, no conflicts file" "$tool" git-diff pack.dat
expect_in out "pack.dat: unmerged; no pack.conflicts beside it says which cells are in conflict" \
    "git-diff with the path alone, no conflicts file"
expect_exit 2 "git-diff with two operands" "$tool" git-diff Levels.dat pack.dat
one_line_error "git-diff with two operands"
# a clean merge of the file removes the conflicts an earlier merge left
cp ours-before.dat ours.dat
expect_exit 0 "merge without conflicts" "$tool" merge pack.dat ours.dat pack.dat --name Levels.dat
expect_in out "Levels.dat: Levels.conflicts of an earlier merge removed: no cell is in conflict" \
    "a clean merge removes the conflicts file"
[ -e Levels.conflicts ] && fail "a clean merge left the conflicts of an earlier one"

cp ours-before.dat ours.dat
expect_exit 2 "merge with a truncated file" "$tool" merge pack.dat ours.dat short.dat
one_line_error "merge with a truncated file"
expect_in err "short.dat" "merge names the refused file"
cmp -s ours.dat ours-before.dat || fail "a refused merge changed ours"
expect_exit 2 "merge of two files" "$tool" merge pack.dat ours.dat
one_line_error "merge of two files"

# list: the file as lines, for git's textconv
expect_exit 0 "list" "$tool" list pack.dat
[ "$(head -n 3 out)" = "$(printf 'magic 222\nlevelCount 12\nlevel 1: platformCount 84, bonusCount 23, enemyCount 16')" ] ||
    fail "list: $(head -n 3 out)"
expect_in out 'level 1, columns 20 to 22, row 40: tile 0x30 "0", platform mark' "list names runs"
# git stops a whole log at a textconv that fails: a file the editor refuses is listed as one line
# that says why, without the path (git's temporary file), and nothing on standard error
expect_exit 0 "list of text" "$tool" list notes.txt
[ "$(cat out)" = "refused: this is text, not a level file; the editor refuses it" ] ||
    fail "list of text: $(cat out)"
[ -s err ] && fail "list of text said on standard error: $(cat err)"

# git-diff: the diff as git calls an external diff, always exit 0, lines named by the path
expect_exit 0 "git-diff" "$tool" git-diff Levels.dat pack.dat 1111 100644 painted.dat 2222 100644
expect_in out 'Levels.dat: level 1, 4 cells (column 30, row 45;' "git-diff lists the changes"
expect_exit 0 "git-diff of an added file" "$tool" git-diff Levels.dat /dev/null . . pack.dat 2222 100644
expect_in out "Levels.dat: levelCount 0 → 12" "git-diff of an added file"
expect_exit 0 "git-diff of a renamed file" "$tool" git-diff Old.dat pack.dat 1 100644 painted.dat 2 100644 New.dat "similarity index 99%"
expect_in out "New.dat: level 1, 4 cells" "git-diff of a renamed file names the new path"
expect_exit 2 "git-diff with eight operands" "$tool" git-diff a b c d e f g h
# a refused version is a line of the diff, and the exit stays 0 (git stops at any other)
head -c 1000 pack.dat >cut.dat
expect_exit 0 "git-diff to a version cut short" "$tool" git-diff Levels.dat pack.dat 1 100644 cut.dat 2 100644
[ "$(cat out)" = "Levels.dat: the new version is refused: 1000 bytes, where a file of 12 levels has 2430152; the editor refuses it" ] ||
    fail "git-diff to a version cut short: $(cat out)"
expect_exit 0 "git-diff between two refused versions" "$tool" git-diff Levels.dat notes.txt 1 100644 cut.dat 2 100644
[ "$(wc -l <out)" -eq 2 ] || fail "git-diff between two refused versions: $(cat out)"

# merge: an empty base (git's, when both sides added the file) is a file of no level, and the
# messages name the file by --name, not by git's temporary files
: >empty.dat
expect_exit 0 "merge from an empty base" "$tool" merge empty.dat pack.dat pack.dat -o merged.dat --name Levels.dat
cmp -s merged.dat pack.dat || fail "merge of one file added on both sides changed it"
expect_exit 2 "merge of text" "$tool" merge empty.dat notes.txt pack.dat -o never.dat --name Levels.dat
one_line_error "merge of text"
expect_in err "leveltool: Levels.dat (ours): this is text, not a level file" "merge names --name"
[ -e never.dat ] && fail "a refused merge wrote its output"

report_failures "leveltool pack commands"
