#!/usr/bin/env python3
"""Level files for the end-to-end test of regions, in leveltool's JSON form.

make OUT.json COUNT
    COUNT levels. Level N shows its number on the overview map: row 0 is brick but for one cell
    of dark wall "0" at column N - 1, so a screenshot of the map's top row says which level is
    shown. Every level also holds a few scattered tiles, enemies, bonuses, platforms and baby
    marks within the cursor's reach (never the codes "0" or "6", so that writing one is always a
    change), with counters that agree with them. Level 3 holds a 12 x 8 room at columns 30..41, rows 20..27 with two
    enemies, a bonus and a platform; level 57 holds an enemy and a platform in the same place,
    which a paste of the room has to replace.

expect BEFORE.json AFTER.json CHANGE...
    Exits 0 when AFTER is BEFORE with exactly the changes named, every field of every cell and
    every counter of every level compared; otherwise prints each difference and exits 1.
    Changes:
      nothing
      fill LEVEL COLUMN ROW WIDTH HEIGHT CODE   the tile code in every cell of the rectangle
                                                (each of which must have held another code)
      paste FROM TO COLUMN ROW WIDTH HEIGHT     the rectangle of level FROM, all it holds, into
                                                level TO at the same place; level TO's counters
                                                move by what the cells brought and took away
Levels are numbered from 1, as the editor shows them.
"""
import json
import random
import sys

GRID = 90
RESET = {"enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1, "bonusKind": 0,
         "platformMark": False, "babyMark": False}
FIELDS = list(RESET)
SCATTERED_CODES = "adGEL7s"
ROOM = (30, 20, 12, 8)  # column, row, width, height


def blank_level():
    return {"tiles": [["S"] * GRID for _ in range(GRID)], "cells": {}}


def put(level, column, row, tile=None, **fields):
    if tile is not None:
        level["tiles"][row][column] = tile
    if fields:
        cell = dict(RESET)
        cell.update(fields)
        level["cells"][(row, column)] = cell


def scatter(level, rng):
    for _ in range(40):
        put(level, rng.randrange(8, 82), rng.randrange(7, 83), rng.choice(SCATTERED_CODES))
    for kind in ("enemy", "bonus", "platform", "baby"):
        for _ in range(3):
            column, row = rng.randrange(8, 82), rng.randrange(7, 83)
            if kind == "enemy":
                put(level, column, row, enemyKind=rng.randint(1, 3),
                    enemyDirection=rng.choice(["left", "right"]), enemySpeed=rng.randint(1, 4))
            elif kind == "bonus":
                put(level, column, row, bonusKind=rng.randint(1, 4))
            elif kind == "platform":
                put(level, column, row, platformMark=True)
            else:
                put(level, column, row, babyMark=True)


def build_room(level):
    column0, row0, width, height = ROOM
    for row in range(row0, row0 + height):
        for column in range(column0, column0 + width):
            edge = row in (row0, row0 + height - 1) or column in (column0, column0 + width - 1)
            put(level, column, row, "0" if edge else "a")
            level["cells"].pop((row, column), None)
    put(level, column0 + 5, row0 + height - 2, "E")  # a doorway
    put(level, column0 + 2, row0 + 6, "G", enemyKind=2, enemyDirection="right", enemySpeed=3)
    put(level, column0 + 8, row0 + 6, enemyKind=1, enemyDirection="left", enemySpeed=4)
    put(level, column0 + 6, row0 + 3, "d", bonusKind=3)
    put(level, column0 + 4, row0 + 4, "L", platformMark=True)


def make(path, count):
    levels = []
    for number in range(1, count + 1):
        level = blank_level()
        scatter(level, random.Random(number))
        if number == 3:
            build_room(level)
        if number == 57:
            put(level, ROOM[0] + 3, ROOM[1] + 2, enemyKind=3, enemyDirection="right", enemySpeed=2)
            put(level, ROOM[0] + 11, ROOM[1] + 7, "7", platformMark=True)
        level["tiles"][0] = ["S"] * GRID
        level["tiles"][0][(number - 1) % GRID] = "0"
        levels.append(to_json(level))
    with open(path, "w", encoding="utf-8") as out:
        json.dump({"magic": 222, "levelCount": count, "levels": levels}, out)


def counters_of(cells):
    return {"platformCount": sum(c["platformMark"] for c in cells.values()),
            "bonusCount": sum(c["bonusKind"] != 0 for c in cells.values()),
            "enemyCount": sum(c["enemyKind"] != 0 for c in cells.values())}


def to_json(level):
    cells = [dict(row=row, column=column, **cell) for (row, column), cell in
             sorted(level["cells"].items())]
    return dict(counters_of(level["cells"]), tiles=["".join(row) for row in level["tiles"]],
                cells=cells)


def from_json(level):
    """A level as tiles, cells by (row, column) without the reset ones, and counters."""
    cells = {}
    for cell in level["cells"]:
        fields = {name: cell[name] for name in FIELDS}
        if fields != RESET:
            cells[(cell["row"], cell["column"])] = fields
    return {"tiles": [list(row) for row in level["tiles"]], "cells": cells,
            "counters": {name: level[name] for name in ("platformCount", "bonusCount",
                                                        "enemyCount")}}


def read(path):
    with open(path, encoding="utf-8") as source:
        document = json.load(source)
    return document["levelCount"], [from_json(level) for level in document["levels"]]


def cells_in(rect):
    column0, row0, width, height = rect
    return [(row, column) for row in range(row0, row0 + height)
            for column in range(column0, column0 + width)]


def fill(levels, number, rect, code, problems):
    level = levels[number - 1]
    for row, column in cells_in(rect):
        if level["tiles"][row][column] == code:
            problems.append(f"level {number}, ({column}, {row}) held {code!r} already")
        level["tiles"][row][column] = code


def paste(levels, source_number, target_number, rect):
    source, target = levels[source_number - 1], levels[target_number - 1]
    for name in target["counters"]:
        before = counters_of({k: v for k, v in target["cells"].items() if k in cells_in(rect)})
        brought = counters_of({k: v for k, v in source["cells"].items() if k in cells_in(rect)})
        target["counters"][name] += brought[name] - before[name]
    for row, column in cells_in(rect):
        target["tiles"][row][column] = source["tiles"][row][column]
        target["cells"].pop((row, column), None)
        if (row, column) in source["cells"]:
            target["cells"][(row, column)] = dict(source["cells"][(row, column)])


def differences(expected, actual):
    problems = []
    for number, (want, got) in enumerate(zip(expected, actual), start=1):
        for row in range(GRID):
            for column in range(GRID):
                if want["tiles"][row][column] != got["tiles"][row][column]:
                    problems.append(f"level {number}, ({column}, {row}): tile "
                                    f"{got['tiles'][row][column]!r}, expected "
                                    f"{want['tiles'][row][column]!r}")
        for place in sorted(set(want["cells"]) | set(got["cells"])):
            if want["cells"].get(place, RESET) != got["cells"].get(place, RESET):
                problems.append(f"level {number}, ({place[1]}, {place[0]}): "
                                f"{got['cells'].get(place, RESET)}, expected "
                                f"{want['cells'].get(place, RESET)}")
        if want["counters"] != got["counters"]:
            problems.append(f"level {number}: counters {got['counters']}, expected "
                            f"{want['counters']}")
    return problems


def expect(before_path, after_path, change):
    count_before, expected = read(before_path)
    count_after, actual = read(after_path)
    problems = []
    if count_before != count_after:
        problems.append(f"{count_after} levels, expected {count_before}")
    kind = change[0]
    numbers = [int(word) for word in change[1:6 if kind == "fill" else 7]]
    if kind == "fill":
        fill(expected, numbers[0], tuple(numbers[1:5]), change[6], problems)
    elif kind == "paste":
        paste(expected, numbers[0], numbers[1], tuple(numbers[2:6]))
    elif kind != "nothing":
        sys.exit(f"unknown change {kind}")
    problems += differences(expected, actual)
    for problem in problems[:20]:
        print(problem)
    if len(problems) > 20:
        print(f"... and {len(problems) - 20} more")
    return 1 if problems else 0


def main(arguments):
    if arguments[:1] == ["make"]:
        make(arguments[1], int(arguments[2]))
        return 0
    if arguments[:1] == ["expect"]:
        return expect(arguments[1], arguments[2], arguments[3:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
