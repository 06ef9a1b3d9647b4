#!/usr/bin/env bash
# leveltool check's design checks as a designer meets them: the example files pass; a copy of
# the example with three faults (no start mark on level 1, a second one on level 2, level 3's
# only doorway painted over) names all three; the rules file beside the file, or named with
# --rules, adds checks and is refused with its line; --no-design leaves the file's own checks.
#   leveltool_design.sh LEVELTOOL SOURCE_DIR
set -uo pipefail
tool="$1"
source_dir="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/cli.bash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# the example files: nothing odd, no design problem
for example in Levels.dat Example-Levels.dat; do
    cp "$source_dir/examples/$example" "$example"
    expect_exit 0 "check of the example $example" "$tool" check "$example"
    [ "$(cat out)" = "$example: the editor loads it and nothing is odd" ] ||
        fail "check of the example $example: $(cat out)"
done

# the three faults, which the file's own checks do not see
"$tool" export Example-Levels.dat -o example.json || fail "export of the example"
python3 "$here/support/three_faults.py" example.json faults.json || fail "three_faults.py"
mkdir faults
"$tool" import faults.json -o faults/Levels.dat || fail "import of the three faults"
expect_exit 1 "check of the three faults" "$tool" check faults/Levels.dat
[ "$(cat out)" = "$(printf '%s\n' \
    'faults/Levels.dat: level 1: design: no start mark (G) on the level (start)' \
    'faults/Levels.dat: level 2, column 60, row 80: design: a second start mark (G); the first: column 11, row 77 (start)' \
    'faults/Levels.dat: level 3: design: no doorway "E" on the level (doorway)')" ] ||
    fail "check of the three faults: $(cat out)"
expect_exit 0 "check --no-design of the three faults" "$tool" check faults/Levels.dat --no-design
expect_in out "nothing is odd" "check --no-design of the three faults"

# the rules file beside the level file: a built-in check off, a rule of the designer's
printf '# the doorways of these levels\noff start\ncount E at most 0   # no way out yet\n' \
    >faults/levels.rules
expect_exit 1 "check with levels.rules beside" "$tool" check faults/Levels.dat
[ "$(grep -c ': design: ' out)" -eq 12 ] || fail "check with levels.rules beside: $(cat out)"
expect_in out 'faults/Levels.dat: level 2: design: 1 cell of "E", at most 0 allowed (count E at most 0)' \
    "check with levels.rules beside"
expect_in out 'faults/Levels.dat: level 3: design: no doorway "E" on the level (doorway)' \
    "check with levels.rules beside keeps the other checks"
grep -q "(start)" out && fail "off start left the start checked: $(cat out)"
# beside a level file of another name, the rules file named after it, as the editor reads it;
# levels.rules is Levels.dat's
cp faults/Levels.dat faults/castle.bin
expect_exit 1 "check of castle.bin without castle.rules" "$tool" check faults/castle.bin
[ "$(grep -c ': design: ' out)" -eq 3 ] ||
    fail "check of castle.bin took levels.rules: $(cat out)"
cp faults/levels.rules faults/castle.rules
expect_exit 1 "check with castle.rules beside" "$tool" check faults/castle.bin
[ "$(grep -c ': design: ' out)" -eq 12 ] || fail "check with castle.rules beside: $(cat out)"
rm faults/castle.bin faults/castle.rules

# --rules names another rules file, in place of the one beside
printf 'E above S 0 s\nno enemy on 0x00\n' >other.rules
expect_exit 1 "check --rules" "$tool" check faults/Levels.dat --rules other.rules
[ "$(wc -l <out)" -eq 3 ] || fail "check --rules: $(cat out)"
expect_exit 2 "check --rules of a missing file" "$tool" check faults/Levels.dat --rules missing.rules
one_line_error "check --rules of a missing file"
expect_in err "missing.rules" "check --rules names the missing file"
expect_exit 2 "--rules for info" "$tool" info faults/Levels.dat --rules other.rules
one_line_error "--rules for info"

# a rules file with a line that is no rule: refused with its line number, nothing checked
printf 'count E at least 1\nno boss on S\n' >faults/levels.rules
expect_exit 2 "check with a bad rules file" "$tool" check faults/Levels.dat
one_line_error "check with a bad rules file"
expect_in err "leveltool: faults/levels.rules: line 2: boss is no mark (start, platform, bonus, enemy)" \
    "check names the bad line"
[ -s out ] && fail "check with a bad rules file checked: $(cat out)"
expect_exit 0 "check --no-design past a bad rules file" "$tool" check faults/Levels.dat --no-design

# a rule written over and over, to the most bytes a rules file may have, is one rule: the same
# lines as the rule written once, a level's cells past the first ones that break it counted
printf 'S above E\n' >faults/levels.rules
expect_exit 1 "check with one rule" "$tool" check faults/Levels.dat
mv out once.out
# level 1: the first 10 cells that break it on one line, and right after, how many more
cells_at=$(grep -n -m1 '^faults/Levels.dat: level 1, 10 cells (.*(S above E)$' once.out | cut -d: -f1)
past_at=$(grep -n -m1 -E '^faults/Levels.dat: level 1: design: \.\.\.and [0-9]+ more cells that break the rule \(S above E\)$' \
    once.out | cut -d: -f1)
[ -n "$cells_at" ] && [ "$past_at" = "$((cells_at + 1))" ] ||
    fail "check names 10 cells of a rule and then counts the rest: $(cat once.out)"
python3 -c 'import sys; sys.stdout.write("S above E\n" * (1048576 // 10))' >faults/levels.rules
expect_exit 1 "check with a rule repeated to 1 MiB" "$tool" check faults/Levels.dat
cmp -s out once.out || fail "check with a rule repeated to 1 MiB: $(diff once.out out | head -5)"

# more different rules than a rules file may hold: refused with the line past the most
for count in $(seq 0 200); do printf 'count S at most %d\n' "$count"; done >faults/levels.rules
expect_exit 2 "check with 201 different rules" "$tool" check faults/Levels.dat
one_line_error "check with 201 different rules"
expect_in err "faults/levels.rules: line 201: more than 200 different rules (a rules file holds at most 200)" \
    "check with 201 different rules says why"
[ -s out ] && fail "check with 201 different rules checked: $(cat out)"

# the editor's recovery copy: the levels its save count says Save writes are checked, not the
# reset levels after them
python3 - Example-Levels.dat copy.dat <<'PYTHON' || fail "making a recovery copy"
import hashlib, struct, sys, zlib
example = open(sys.argv[1], "rb").read()
block = 12 + 8100 * 25
record = b"S" + struct.pack("<6i", 0, 0, 1, 0, 1, 1)  # a reset cell as stored
levels = struct.pack("<2i", 222, 100) + example[8:8 + 2 * block] + (b"\0" * 12 + record * 8100) * 98
body = b"LVLRECOV" + struct.pack("<6i", 2, 2, 0, 45, 45, len(levels)) + zlib.compress(levels, 1)
open(sys.argv[2], "wb").write(body + hashlib.blake2b(body, digest_size=20).digest())
PYTHON
expect_exit 0 "check of a recovery copy of two designed levels" "$tool" check copy.dat
expect_in out "copy.dat: the editor loads it and nothing is odd" \
    "check of a recovery copy looks at the levels of its save count"

report_failures "leveltool design checks"
