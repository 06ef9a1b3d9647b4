#!/usr/bin/env bash
# Tiled itself as the client of export-tmx and import-tmx, on a virtual screen of its own:
#   - Tiled re-saves every exported map, once as it is and once after its tile layer was
#     re-encoded as base64-zlib, and import-tmx reads both back to the bytes the editor would
#     save of the original file (odd values included);
#   - tmxrasterizer draws the demo level's map with the same pixels as leveltool render;
#   - every map the world names opens in Tiled, and tmxrasterizer draws the whole world;
#   - edits made as a person makes them in Tiled, re-saved by Tiled: a platform dropped off the
#     grid comes into the cell of its picture's centre; hidden objects and layers, layer offsets
#     and a sprites tileset aligned by its centre are refused, and the level file stays;
#   - base64 tile data broken into lines is read, by Tiled and by import-tmx;
#   - for maps and tilesets in Tiled's JSON format, import-tmx names the tiled command that makes
#     a TMX map, and the map that command makes imports.
#   leveltool_tiled.sh LEVELTOOL SOURCE_DIR
set -uo pipefail
tool="$1"
source_dir="$2"

# Tiled and tmxrasterizer need an X server: the script runs itself again inside one.
if [ "${LEVELTOOL_TILED_INSIDE_X:-}" != 1 ]; then
    for program in xvfb-run tiled tmxrasterizer compare python3; do
        command -v "$program" >/dev/null || { echo "FAIL: $program is missing" >&2; exit 1; }
    done
    LEVELTOOL_TILED_INSIDE_X=1 exec timeout 600 xvfb-run -a bash "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR="$work/runtime"  # Tiled complains without one
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run() {  # run DESCRIPTION COMMAND...: the command must exit 0
    local what="$1"
    shift
    "$@" >out 2>err || fail "$what: exit $?; $(head -c 600 err)"
}

# A file of three levels: the demo level; a level of odd values (tile bytes 0x00 and 0xFF,
# negative and out-of-range kinds and speeds, flags stored as 7, counters that disagree with
# the cells); and a reset level. Magic 111, and bytes after the last level.
python3 - "$source_dir/examples/Levels.dat" odd.dat <<'EOF'
import struct, sys
demo = open(sys.argv[1], "rb").read()
block = 12 + 8100 * 25
reset = struct.pack("<bi5i", 0x53, 0, 0, 1, 0, 1, 1)
def level(counters, cell_at):
    out = bytearray(struct.pack("<3i", *counters))
    for column in range(90):
        for row in range(90):
            out += cell_at(row, column)
    return bytes(out)
def odd(row, column):
    i = row * 90 + column
    if i % 7:
        return reset[:0] + bytes([i % 256]) + reset[1:]
    return struct.pack("<bi5i", (i * 37) % 256 - 128, i % 13 - 6, 7 if i % 2 else 0,
                       [9, -1, 0, 3][i % 4], [-2, 5, 0, 4][i % 4], 7 if i % 3 else 0, i % 2 * 7)
levels = demo[8:8 + block] + level((-5, 999, 3), odd) + level((0, 0, 0), lambda r, c: reset)
open(sys.argv[2], "wb").write(struct.pack("<2i", 111, 3) + levels + b"tail")
EOF
[ -s odd.dat ] || { echo "FAIL: no test file" >&2; exit 1; }

# What the editor saves of it (flags folded to 0 or 1, nothing after the last level, the header
# kept): the JSON form's round trip, exact for every file the editor writes.
run "export of the test file" "$tool" export odd.dat -o odd.json
"$tool" import odd.json -o expected.dat >/dev/null 2>&1
run "export-tmx" "$tool" export-tmx odd.dat -o maps
maps=(maps/level-001.tmx maps/level-002.tmx maps/level-003.tmx)

# import-tmx of a world whose maps Tiled wrote: exit 1 (the odd level), the expected bytes.
import_world() {  # import_world DESCRIPTION WORLD
    "$tool" import-tmx "$2" -o "$1.dat" >out 2>err
    local code=$?
    [ "$code" -eq 1 ] || fail "$1: import-tmx exit $code, expected 1; $(head -c 600 err)"
    cmp -s "$1.dat" expected.dat || fail "$1: import-tmx gives other bytes than the editor saves"
}

import_world "exported" maps/levels.world

# Tiled re-saves every map as it is.
mkdir resaved
cp maps/levels.world resaved/
for map in "${maps[@]}"; do
    run "tiled re-saves $map" tiled --export-map tmx "$map" "resaved/$(basename "$map")"
done
import_world "re-saved by Tiled" resaved/levels.world

# Tiled re-saves the maps after their tile layers were re-encoded as base64-zlib: it keeps the
# layer format a map has.
cp -r maps zlib-source
for map in zlib-source/level-*.tmx; do
    python3 - "$map" <<'EOF' || fail "re-encoding $map"
import base64, re, struct, sys, zlib
text = open(sys.argv[1]).read()
def encode(match):
    gids = [int(g) for g in match.group(1).split(",")]
    data = base64.b64encode(zlib.compress(struct.pack("<%dI" % len(gids), *gids))).decode()
    return '<data encoding="base64" compression="zlib">\n   %s\n  </data>' % data
open(sys.argv[1], "w").write(re.sub(r'<data encoding="csv">([^<]*)</data>', encode, text))
EOF
done
mkdir zlib-resaved
cp maps/levels.world zlib-resaved/
for map in zlib-source/level-*.tmx; do
    out="zlib-resaved/$(basename "$map")"
    run "tiled re-saves $map" tiled --export-map tmx "$map" "$out"
    grep -q 'encoding="base64" compression="zlib"' "$out" || fail "$out is not base64-zlib"
done
import_world "re-encoded as base64-zlib and re-saved by Tiled" zlib-resaved/levels.world

# The world opens: Tiled reads every map it names.
for name in $(python3 -c 'import json,sys; print(" ".join(m["fileName"] for m in json.load(open(sys.argv[1]))["maps"]))' maps/levels.world); do
    run "tiled reads $name of the world" tiled --export-map json "maps/$name" "world-$name.json"
done
run "tmxrasterizer draws the world" tmxrasterizer --size 540 maps/levels.world world.png
[ -s world.png ] || fail "tmxrasterizer drew no world picture"

# tmxrasterizer draws the demo level's map with the pixels of leveltool render.
run "tmxrasterizer" tmxrasterizer maps/level-001.tmx tiled.png
run "render" "$tool" render odd.dat --level 1 -o render.png
differing=$(compare -metric AE tiled.png render.png diff.png 2>&1)
[ "$differing" = 0 ] || fail "tmxrasterizer and leveltool render differ in $differing pixels"

# What a person does in Tiled, re-saved by Tiled itself, then imported into level 3 (a reset
# level) of the expected file. edit_map NAME PYTHON: maps/NAME.tmx is level 3's map after the
# Python statements changed its text `t`, re-saved by Tiled as resaved/NAME.tmx.
edit_map() {
    python3 - maps/level-003.tmx "maps/$1.tmx" "$2" <<'PYTHON' || fail "editing $1"
import sys
t = open(sys.argv[1]).read()
exec(sys.argv[3])
open(sys.argv[2], "w").write(t)
PYTHON
    run "tiled re-saves $1" tiled --export-map tmx "maps/$1.tmx" "resaved/$1.tmx"
}
# cell_of FILE ROW COLUMN: what JSON export says of level 3's cell
cell_of() {
    "$tool" export "$1" | python3 -c '
import json, sys
level = json.load(sys.stdin)["levels"][2]
row, column = int(sys.argv[1]), int(sys.argv[2])
cells = [c for c in level["cells"] if c["row"] == row and c["column"] == column]
print("platform" if cells and cells[0]["platformMark"] else "nothing")' "$2" "$3"
}

# A platform dropped off the grid with Tiled's Insert Tile tool, which centres the picture on
# the pointer: the pointer at (610, 1250), in row 20, column 10, puts the tile object's
# bottom-left corner at (580, 1280), in row 21, column 9. It comes back where its picture is.
edit_map dropped 't = t.replace("<objectgroup id=\"2\" name=\"platforms\"/>", "<objectgroup id=\"2\" name=\"platforms\"><object id=\"1\" gid=\"257\" x=\"580\" y=\"1280\" width=\"60\" height=\"60\"/></objectgroup>")'
grep -q 'x="580" y="1280"' resaved/dropped.tmx || fail "Tiled moved the dropped object: $(grep '<object ' resaved/dropped.tmx)"
cp expected.dat dropped.dat
"$tool" import-tmx resaved/dropped.tmx --into dropped.dat --level 3 >out 2>err
[ $? -le 1 ] || fail "import-tmx of a dropped platform: $(head -c 600 err)"  # 1: level 2 is odd
[ "$(cell_of dropped.dat 20 10)" = platform ] || fail "the dropped platform is not in row 20, column 10"
[ "$(cell_of dropped.dat 21 9)" = nothing ] || fail "the dropped platform came into row 21, column 9"

# What Tiled shows otherwise than export wrote it is refused, with the place and what to do;
# the level file stays as it was.
edit_map hidden-object 't = t.replace("<objectgroup id=\"2\" name=\"platforms\"/>", "<objectgroup id=\"2\" name=\"platforms\"><object id=\"1\" gid=\"257\" x=\"600\" y=\"1260\" width=\"60\" height=\"60\" visible=\"0\"/></objectgroup>")'
edit_map hidden-layer 't = t.replace("name=\"bonuses\"", "name=\"bonuses\" visible=\"0\"")'
edit_map layer-offset 't = t.replace("name=\"enemies\"", "name=\"enemies\" offsetx=\"30\" offsety=\"0\"")'
mkdir -p aligned
cp maps/tiles.tsx maps/tiles.png maps/sprites.png aligned/
sed 's/name="sprites"/& objectalignment="center"/' maps/sprites.tsx >aligned/sprites.tsx
cp maps/level-003.tmx aligned/
run "tiled embeds a tileset aligned by its centre" \
    tiled --export-map --embed-tilesets aligned/level-003.tmx resaved/aligned.tmx
while IFS='@' read -r map expected; do
    cp expected.dat refused.dat
    "$tool" import-tmx "resaved/$map.tmx" --into refused.dat --level 3 >out 2>err
    code=$?
    [ "$code" -eq 2 ] || fail "import-tmx of $map: exit $code, expected 2"
    grep -qF -- "$expected" err || fail "import-tmx of $map: '$expected' not in: $(cat err)"
    cmp -s refused.dat expected.dat || fail "import-tmx of $map changed the level file"
done <<'ROWS'
hidden-object@layer platforms, object 1: hidden, so Tiled does not show it; show it (the eye in the Objects view) or delete it
hidden-layer@layer bonuses is hidden, so Tiled does not show what it holds; show it (the eye in the Layers view) or delete it
layer-offset@layer enemies is drawn 30, 0 pixels off its place, so its cells show elsewhere than they are; set its Offset back to 0, 0
aligned@tileset "sprites" aligns its objects by "center"; its sprites stand on their bottom-left corner: set the tileset's Object Alignment back to Unspecified
ROWS

# Base64 tile data broken into lines: Tiled reads it, and so does import-tmx.
python3 - maps/level-002.tmx maps/wrapped.tmx <<'PYTHON' || fail "wrapping level 2's tile data"
import base64, re, struct, sys
text = open(sys.argv[1]).read()
def encode(match):
    gids = [int(g) for g in match.group(1).split(",")]
    data = base64.b64encode(struct.pack("<%dI" % len(gids), *gids)).decode()
    lines = "\n   ".join(data[i:i + 76] for i in range(0, len(data), 76))
    return '<data encoding="base64">\n   %s\n  </data>' % lines
open(sys.argv[2], "w").write(re.sub(r'<data encoding="csv">([^<]*)</data>', encode, text))
PYTHON
run "tiled reads base64 in lines" tiled --export-map tmx maps/wrapped.tmx resaved/wrapped.tmx
for map in maps/wrapped.tmx resaved/wrapped.tmx; do
    cp expected.dat wrapped.dat
    "$tool" import-tmx "$map" --into wrapped.dat --level 2 >out 2>err
    code=$?  # 1: level 2 is odd
    [ "$code" -eq 1 ] || fail "import-tmx of $map: exit $code, expected 1; $(head -c 600 err)"
    cmp -s wrapped.dat expected.dat || fail "import-tmx of $map: other bytes"
done

# Tiled's JSON formats: import-tmx gives the tiled command that makes a TMX map, and the map it
# makes imports.
run "tiled writes level 2 as JSON" tiled --export-map json maps/level-002.tmx maps/level-002.tmj
run "tiled writes the tiles tileset as JSON" tiled --export-tileset json maps/tiles.tsx maps/tiles.tsj
sed 's/source="tiles.tsx"/source="tiles.tsj"/' maps/level-001.tmx >maps/uses-tsj.tmx
sed 's/"level-002.tmx"/"level-002.tmj"/' maps/levels.world >maps/json.world
rm maps/level-002.tmx
for given in "maps/level-002.tmj --into json.dat --level 2" "maps/uses-tsj.tmx --into json.dat --level 1" \
    "maps/json.world -o never.dat"; do
    cp expected.dat json.dat
    # shellcheck disable=SC2086  # the arguments are meant to be split
    "$tool" import-tmx $given >out 2>err
    [ $? -eq 2 ] || fail "import-tmx $given: not refused; $(head -c 600 err)"
    command=$(sed -n 's/.* with: \(tiled --export-map [^,]*\).*/\1/p' err)
    [ -n "$command" ] || fail "import-tmx $given names no tiled command: $(cat err)"
    run "$command" bash -c "$command"
done
sed -i 's/"level-002.tmj"/"level-002.tmx"/' maps/json.world
"$tool" import-tmx maps/uses-tsj.tmx --into json.dat --level 1 >out 2>err
code=$?  # 1: level 2 is odd
[ "$code" -eq 1 ] || fail "import-tmx of the map with the JSON tileset embedded by tiled: exit $code; $(head -c 600 err)"
"$tool" import-tmx maps/json.world -o json-world.dat >out 2>err
[ $? -eq 1 ] || fail "import-tmx of the world after tiled made its TMX map: $(head -c 600 err)"
cmp -s json-world.dat expected.dat || fail "the TMX map that tiled made of the JSON one gives other bytes"
cmp -s json.dat expected.dat || fail "the map with the JSON tileset embedded by tiled gives other bytes"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "leveltool_tiled: all passed"
