# Places in a level file, for the scripts that change or compare its bytes: levels from 1,
# columns and rows from 0.
level_block_bytes=202512

# Offset of the record of a cell: cell_at LEVEL COLUMN ROW.
cell_at() {
    echo $((8 + ($1 - 1) * level_block_bytes + 12 + ($2 * 90 + $3) * 25))
}

# Offset of a level's counter: counter_at LEVEL 0|1|2 (platforms, bonuses, enemies).
counter_at() {
    echo $((8 + ($1 - 1) * level_block_bytes + $2 * 4))
}

# paint FILE LEVEL COLUMN ROW CHAR: the cell's tile code.
paint() {
    printf '%s' "$5" | dd of="$1" bs=1 seek="$(cell_at "$2" "$3" "$4")" conv=notrunc status=none
}

# tile_of FILE LEVEL COLUMN ROW: the cell's tile code as a character.
tile_of() {
    dd if="$1" bs=1 skip="$(cell_at "$2" "$3" "$4")" count=1 status=none
}

# block_of FILE LEVEL: the bytes of a level's block, on standard output.
block_of() {
    tail -c +$((8 + ($2 - 1) * level_block_bytes + 1)) "$1" | head -c "$level_block_bytes"
}

# reset_block: the block of a reset level (counters 0, every cell reset), on standard output.
reset_block() {
    head -c 12 /dev/zero
    printf 'S\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0%.0s' $(seq 1 8100)
}
