#!/usr/bin/env bash
# Tiled itself as the client of export-tmx and import-tmx, on a virtual screen of its own:
#   - Tiled re-saves every exported map, once as it is and once after its tile layer was
#     re-encoded as base64-zlib, and import-tmx reads both back to the bytes the editor would
#     save of the original file (odd values included);
#   - tmxrasterizer draws the demo level's map with the same pixels as leveltool render;
#   - every map the world names opens in Tiled, and tmxrasterizer draws the whole world.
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

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "leveltool_tiled: all passed"
