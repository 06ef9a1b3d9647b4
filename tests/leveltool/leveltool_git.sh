#!/usr/bin/env bash
# git with a level file, set up as the README's "Levels under git" says: git diff and git log -p
# show what changed, and leveltool merge, as git's merge driver, merges two branches that painted
# different cells and stops, with the conflict listed and ours kept, where both painted one cell.
#   leveltool_git.sh LEVELTOOL SOURCE_DIR
set -uo pipefail
tool="$1"
source_dir="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/cli.bash"
source "$here/support/level-file.bash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# leveltool on the PATH, as the README's lines expect; git's own settings kept out of the way.
mkdir "$work/bin" "$work/home" "$work/repo"
ln -s "$(realpath "$tool")" "$work/bin/leveltool"
export PATH="$work/bin:$PATH" HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
cd "$work/repo" || exit 1
git init -q -b main .
git config user.name "Level Designer"
git config user.email "designer@example.com"

# The lines of the README's section, run as they stand.
section=$(awk '/^## / {inside = ($0 == "## Levels under git")} inside' "$source_dir/README.md")
attributes=$(grep -E '^\*\.dat ' <<<"$section")
settings=$(grep -E '^git config ' <<<"$section")
[ -n "$attributes" ] || fail "the README gives no .gitattributes line for *.dat"
[ "$(wc -l <<<"$settings")" -ge 3 ] || fail "the README gives too few git config lines: $settings"
printf '%s\n' "$attributes" >.gitattributes
while read -r line; do
    eval "$line" || fail "README line failed: $line"
done <<<"$settings"

cp "$source_dir/examples/Example-Levels.dat" Levels.dat
for place in "1 30 45" "2 10 10" "3 5 5"; do
    # shellcheck disable=SC2086  # the place is meant to be split
    [ "$(tile_of Levels.dat $place)" = "S" ] || fail "level, column, row $place of the example is not S"
done
git add .gitattributes Levels.dat
git commit -q -m "twelve levels"

# git diff: leveltool's listing of the change
paint Levels.dat 1 30 45 G
git diff >../diff.txt 2>&1 || fail "git diff failed: $(cat ../diff.txt)"
expect_in ../diff.txt 'Levels.dat: level 1, column 30, row 45: tile 0x53 "S" → 0x47 "G"' "git diff"
grep -q "Binary files" ../diff.txt && fail "git diff calls the level file binary: $(cat ../diff.txt)"
git commit -q -a -m "a wall on level 1"

# git log -p: the listing of each version, line by line
git log -p -1 >../log.txt 2>&1 || fail "git log -p failed: $(cat ../log.txt)"
expect_in ../log.txt '+level 1, column 30, row 45: tile 0x47 "G"' "git log -p"
grep -q "Binary files" ../log.txt && fail "git log -p calls the level file binary: $(cat ../log.txt)"
git log -p --ext-diff -1 >../log-listing.txt 2>&1
expect_in ../log-listing.txt 'Levels.dat: level 1, column 30, row 45: tile 0x53 "S" → 0x47 "G"' \
    "git log -p --ext-diff"

# two branches paint different cells: git merges them with the driver, and both are kept
git checkout -q -b theirs HEAD~1
paint Levels.dat 2 10 10 0
git commit -q -a -m "a wall on level 2"
git checkout -q main
git merge -m "both walls" theirs >../merge.txt 2>&1 || fail "the clean merge stopped: $(cat ../merge.txt)"
expect_in ../merge.txt "Levels.dat: merged: 1 cell from ours, 1 from theirs, 0 alike on both sides" \
    "the driver says what it took"
[ "$(tile_of Levels.dat 1 30 45)$(tile_of Levels.dat 2 10 10)" = "G0" ] ||
    fail "the merge did not keep both walls"
[ "$(git log --format=%s -1)" = "both walls" ] || fail "no merge commit: $(git log --oneline -3)"
git diff --quiet HEAD || fail "the merge left changes uncommitted"
"$tool" check Levels.dat >../check.txt || fail "check of the merged file: $(cat ../check.txt)"

# both paint one cell differently: the merge stops, the conflict listed and ours kept
git checkout -q -b door
paint Levels.dat 3 5 5 E
git commit -q -a -m "a door on level 3"
git checkout -q main
paint Levels.dat 3 5 5 a
paint Levels.dat 3 6 5 a
git commit -q -a -m "a sign on level 3"
git merge -m "door and sign" door >../conflict.txt 2>&1 && fail "the conflicting merge went through"
expect_in ../conflict.txt 'Levels.dat: level 3, column 5, row 5: ours tile 0x61 "a"; theirs tile 0x45 "E"' \
    "the driver lists the conflict"
expect_in ../conflict.txt "CONFLICT (content): Merge conflict in Levels.dat" "git reports the conflict"
[ "$(tile_of Levels.dat 3 5 5)$(tile_of Levels.dat 3 6 5)" = "aa" ] || fail "ours was not kept"
[ "$(git status --porcelain Levels.dat)" = "UU Levels.dat" ] ||
    fail "git does not hold the file as conflicted: $(git status --porcelain)"
# the cell in conflict, beside the file for the editor; git diff --ours and --theirs call the
# diff with the path alone, and are told the conflicts that still hold ours
expect_in ../conflict.txt "Levels.dat: the cells in conflict are listed in Levels.conflicts, for the editor (F8)" \
    "the driver names the conflicts file"
grep -q '"theirs"' Levels.conflicts || fail "no conflicts file beside Levels.dat: $(ls)"
for side in --ours --theirs; do
    git diff "$side" >../unmerged.txt 2>&1 || fail "git diff $side failed: $(cat ../unmerged.txt)"
    expect_in ../unmerged.txt 'Levels.dat: level 3, column 5, row 5: ours tile 0x61 "a"; theirs tile 0x45 "E"' \
        "git diff $side during the conflict"
    grep -q "git-diff takes" ../unmerged.txt && fail "git diff $side: $(cat ../unmerged.txt)"
done

# A version the editor refuses (a file cut short) between two good ones: git log -p, git show and
# git diff run to the end, the refusal a line of the listing, and every version's change shown.
git merge --abort
git checkout -q -b history main
head -c 1000 Levels.dat >cut.dat && mv cut.dat Levels.dat
git commit -q -a -m "cut short"
git checkout -q main -- Levels.dat
paint Levels.dat 4 7 7 G
git commit -q -a -m "a wall on level 4"
git log -p -3 >../history.txt 2>&1 || fail "git log -p stopped: $(tail -n 5 ../history.txt)"
grep -q "external diff died\|textconv" ../history.txt && fail "git log -p failed on a version: $(grep -m 3 'died\|textconv' ../history.txt)"
expect_in ../history.txt "+refused: 1000 bytes, where a file of 12 levels has" "git log -p shows the refusal"
expect_in ../history.txt '+level 4, column 7, row 7: tile 0x47 "G"' "git log -p runs to the last version"
for commit in HEAD HEAD~1; do
    git show --ext-diff "$commit" >../show.txt 2>&1 || fail "git show --ext-diff $commit failed: $(cat ../show.txt)"
    expect_in ../show.txt "Levels.dat: the " "git show --ext-diff $commit names the refused version"
done
git diff --ext-diff HEAD~2 HEAD~1 >../cut-diff.txt 2>&1 || fail "git diff of the cut version failed"
expect_in ../cut-diff.txt "Levels.dat: the new version is refused: 1000 bytes" "git diff of the cut version"

# Both branches add the same new file: git gives the merge driver an empty base, a file of no
# level, and its messages name the file, not git's temporary files.
git checkout -q -b added-here main
cp Levels.dat Second.dat
paint Second.dat 5 1 1 G
git add Second.dat
git commit -q -m "a second file, here"
git checkout -q -b added-there main
cp Levels.dat Second.dat
paint Second.dat 5 2 2 G
git add Second.dat
git commit -q -m "a second file, there"
git merge -m "both second files" added-here >../add-add.txt 2>&1 ||
    fail "the merge of two added files stopped: $(cat ../add-add.txt)"
expect_in ../add-add.txt "Second.dat: merged: " "the driver merged the added file"
grep -q "merge_file\|/tmp/\|\.git/" ../add-add.txt && fail "the driver named a temporary file: $(cat ../add-add.txt)"
[ "$(tile_of Second.dat 5 1 1)$(tile_of Second.dat 5 2 2)" = "GG" ] || fail "the merge lost a side's wall"
printf 'not a level file\n' >../empty-side.dat
: >../base.dat
"$tool" merge ../base.dat ../empty-side.dat Levels.dat -o ../never.dat --name Third.dat >../named.txt 2>&1
expect_in ../named.txt "leveltool: Third.dat (ours): this is text, not a level file" \
    "merge names --name in its messages"

# The README's .gitignore lines keep the editor's own files out: the backups of Saves, the copy
# of unsaved work and the copies set aside, and the conflicts of a merge (the aborted one's is
# still here).
ignored=$(awk '/^```gitignore/ {inside = 1; next} /^```/ {inside = 0} inside' <<<"$section")
[ -n "$ignored" ] || fail "the README gives no .gitignore lines"
printf '%s\n' "$ignored" >.gitignore
mkdir -p Levels.backup
for file in Levels.backup/Levels.2026-12-17_10-32-05.dat Levels.recovery.dat \
    Levels.recovery.2026-12-17_10-06-40.dat Levels.recovery.2026-12-17_10-06-40_2.dat; do
    cp Levels.dat "$file"
done
git add .gitignore
[ -z "$(git status --porcelain --untracked-files=all | grep -v '^A  .gitignore$')" ] ||
    fail "the README's .gitignore leaves these to git: $(git status --porcelain --untracked-files=all)"

report_failures "leveltool under git"
