#!/usr/bin/env python3
"""Writes examples/demo-level.json: one level, a house of six floors seen in section.

Each floor is a row of rooms of dark wall between slabs of terracotta brick; archways and
doors join the rooms of a floor, shafts in the slabs join the floors, and ledges (platform
marks) climb to the shafts. The baby starts at the bottom left; the way out is a door at the
top right. The house stands inside the cursor's reach (rows 7..82, columns 8..81); the
margin around it stays plain terracotta brick, as the editor resets it.

    python3 examples/make_demo_level.py
    leveltool import examples/demo-level.json -o examples/Levels.dat
"""
import json
import os
import random

SIZE = 90
tiles = [["S"] * SIZE for _ in range(SIZE)]
cells = {}  # (row, column) -> the cell's fields besides the tile
rng = random.Random(1996)  # the same house every time


def put(row, column, code):
    tiles[row][column] = code


def fill(top, left, bottom, right, code):
    for row in range(top, bottom + 1):
        for column in range(left, right + 1):
            tiles[row][column] = code


def cell(row, column):
    return cells.setdefault((row, column), {
        "enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1, "bonusKind": 0,
        "platformMark": False, "babyMark": False})


def enemy(row, column, kind, speed, direction):
    cell(row, column).update(enemyKind=kind, enemySpeed=speed, enemyDirection=direction)


def bonus(row, column, kind):
    cell(row, column)["bonusKind"] = kind


def ledge(row, left, right):
    for column in range(left, right + 1):
        cell(row, column)["platformMark"] = True


# ---- the shell ----

LEFT, RIGHT = 10, 79  # inside the outer walls: columns 8..9 and 80..81 stay brick
FLOORS = [(9, 18), (21, 30), (33, 42), (45, 54), (57, 67), (70, 80)]  # interior rows
# Per floor: the inner walls (two columns each), and whether each is an archway or a door.
WALLS = [
    [(30, 31, "door"), (56, 57, "arch")],
    [(22, 23, "arch"), (44, 45, "door"), (62, 63, "arch")],
    [(34, 35, "arch"), (58, 59, "door")],
    [(26, 27, "door"), (48, 49, "arch"), (66, 67, "arch")],
    [(30, 31, "arch"), (54, 55, "door")],
    [(24, 25, "arch"), (50, 51, "arch")],
]
# Holes in the slab below floor k, three columns wide, to floor k + 1.
SHAFTS = {0: [64], 1: [12, 50], 2: [40], 3: [16, 72], 4: [44]}


def rooms_of(floor):
    top, bottom = FLOORS[floor]
    bounds = [LEFT - 1] + [c for w in WALLS[floor] for c in w[:2]] + [RIGHT + 1]
    return [(top, bounds[i] + 1, bottom, bounds[i + 1] - 1) for i in range(0, len(bounds), 2)]


for floor, (top, bottom) in enumerate(FLOORS):
    fill(top, LEFT, bottom, RIGHT, "0")
    for left, right, kind in WALLS[floor]:
        fill(top, left, bottom, right, "S")
        if kind == "arch":
            fill(bottom - 2, left, bottom, right, "0")
            put(bottom - 4, left, "G")  # the blue both-ways sign over the archway
        else:
            put(bottom, left, "E")
            put(bottom, right, "E")

for floor, columns in SHAFTS.items():
    slab_top = FLOORS[floor][1] + 1
    for left in columns:
        fill(slab_top, left, slab_top + 1, left + 2, "0")

for row in range(7, 83):
    for column in range(8, 82):
        if tiles[row][column] == "S" and rng.random() < 0.06:
            tiles[row][column] = "s"

# Green lamps hang from the slabs over the wider rooms.
for floor in range(1, len(FLOORS)):
    for top, left, bottom, right in rooms_of(floor):
        for column in range(left + 4, right - 2, 11):
            if tiles[top - 1][column] in "Ss":
                put(top - 1, column, "F")


# ---- furniture ----

def light_beam(top, bottom, column, foot):
    fill(top, column, bottom - 1, column, "6")
    put(bottom, column, foot)


def steel_column(top, bottom, column):
    put(top, column, "w")
    fill(top + 1, column, bottom - 1, column, "e")
    put(bottom, column, "q")


def steam_pipe(top, bottom, column):
    fill(top, column, bottom - 3, column, "t")
    put(bottom - 2, column, "y")
    put(bottom - 1, column, "M")
    put(bottom, column, "r")


def drip_pipe(top, bottom, column):
    fill(top, column, bottom - 2, column, "r")
    put(bottom - 1, column, "u")
    put(bottom, column, "m")


def along(bottom, left, codes):
    for i, code in enumerate(codes):
        if code != " ":
            put(bottom, left + i, code)


def storage(top, left, bottom, right):
    along(bottom, left + 1, "1242423")
    along(bottom, right - 6, "V 5 IT")
    put(top + 3, left + 9, "K")
    put(top + 2, right - 3, "L")


def gallery(top, left, bottom, right):
    for column in range(left + 2, right - 1, 4):
        put(top + 2, column, "L")
    pictures = "KURK"
    for i, column in enumerate(range(left + 4, right - 2, 8)):
        put(top + 5, column, pictures[i % len(pictures)])
    along(bottom, left + 1, "YZ C")
    along(bottom, right - 4, "O B")


def lit_hall(top, left, bottom, right):
    width = right - left + 1
    for i, column in enumerate(range(left + 3, right - 1, max(5, width // 3))):
        light_beam(top, bottom, column, "789A"[i % 4])
    put(top + 4, left + 1, "a")
    put(top + 4, right - 1, "d")
    along(bottom, left + 5, "C")
    put(top + 5, (left + right) // 2, "X")


def boiler_room(top, left, bottom, right):
    steel_column(top, bottom, left + 2)
    steam_pipe(top, bottom, left + 3)
    drip_pipe(top, bottom, right - 3)
    steel_column(top, bottom, right - 1)
    put(top + 4, (left + right) // 2, "U")
    along(bottom, (left + right) // 2 - 1, "I5")


def office(top, left, bottom, right):
    fill(bottom - 1, left + 2, bottom, left + 5, "S")  # a brick alcove for the two desks
    put(bottom, left + 3, "i")
    put(bottom, left + 4, "o")
    put(bottom - 1, left + 3, "F")
    put(top + 3, left + 8, "R")
    along(bottom, right - 5, "T  Y")
    put(top + 2, right - 2, "L")


THEMES = [
    [lit_hall, storage, gallery],              # the attic, with the way out
    [storage, boiler_room, lit_hall, office],
    [gallery, boiler_room, storage],
    [office, lit_hall, storage, boiler_room],
    [boiler_room, gallery, lit_hall],
    [storage, lit_hall, gallery],              # the cellar, where the baby starts
]
for floor, themes in enumerate(THEMES):
    for room, furnish in zip(rooms_of(floor), themes):
        furnish(*room)

put(FLOORS[0][1], 77, "E")  # the way out
put(FLOORS[0][1], 78, "B")


# ---- ledges up to each shaft, bonuses on them, enemies ----

def clear_of_walls(row, left, right):
    return all(tiles[row][c] not in "SsEio" for c in range(left, right + 1))


for floor, columns in SHAFTS.items():
    below_top, below_bottom = FLOORS[floor + 1]
    for shaft in columns:
        # Under the hole, then stepping down and away from it, three rows at a time.
        steps = [(below_top, shaft), (below_top + 3, shaft + 4), (below_top + 6, shaft)]
        if below_bottom - below_top >= 10:
            steps.append((below_top + 9, shaft - 4))
        for row, left in steps:
            left = max(LEFT + 1, min(RIGHT - 3, left))
            if clear_of_walls(row, left, left + 2):
                ledge(row, left, left + 2)

# Ledges to walk along in the rooms, with a bonus on each.
bonus_kind = 1
for floor, (top, bottom) in enumerate(FLOORS):
    for room_top, left, room_bottom, right in rooms_of(floor):
        for column in range(left + 3, right - 4, 9):
            row = top + 4 + (column // 9) % 3
            if row < bottom - 1 and clear_of_walls(row, column, column + 2):
                if not any(cells.get((r, c), {}).get("platformMark")
                           for r in range(row - 2, row + 3) for c in range(column - 1, column + 4)):
                    ledge(row, column, column + 2)
                    bonus(row - 1, column + 1, bonus_kind)
                    bonus_kind = bonus_kind % 4 + 1

# Walkers on the floors and flyers in the air, one of each kind in turn.
walker_kinds = [1, 2, 3, 6]
flyer_kinds = [4, 5]
n = 0
for floor, (top, bottom) in enumerate(FLOORS):
    for room_top, left, room_bottom, right in rooms_of(floor):
        speed = 1 + n % 4
        direction = "right" if n % 2 else "left"
        enemy(bottom, left + (right - left) * 2 // 3, walker_kinds[n % 4], speed, direction)
        if (right - left) >= 18:
            flyer_row = top + 2 + n % 3
            flyer_column = left + (right - left) // 3
            if tiles[flyer_row][flyer_column] == "0" and (flyer_row, flyer_column) not in cells:
                enemy(flyer_row, flyer_column, flyer_kinds[n % 2], 1 + (n + 2) % 4,
                      "left" if n % 2 else "right")
        n += 1

cell(FLOORS[-1][1], 12)["babyMark"] = True  # the start


# ---- the JSON form ----

level = {
    "platformCount": sum(1 for c in cells.values() if c["platformMark"]),
    "bonusCount": sum(1 for c in cells.values() if c["bonusKind"] != 0),
    "enemyCount": sum(1 for c in cells.values() if c["enemyKind"] != 0),
    "tiles": ["".join(row) for row in tiles],
    "cells": [{"row": row, "column": column, **cells[(row, column)]}
              for (row, column) in sorted(cells)],
}
document = {"magic": 222, "levelCount": 1, "levels": [level]}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "demo-level.json"), "w", encoding="utf-8") as out:
    json.dump(document, out, indent=1, ensure_ascii=False)
    out.write("\n")
