#!/usr/bin/env python3
"""Writes examples/example-levels.json: twelve levels of different kinds, for the pictures.

 1. a house with a gabled roof, four floors of rooms under an attic
 2. caves worn out of the rock, with lanterns, bats and ghosts
 3. a tower with a spire and two turrets, climbed floor by floor
 4. a mine: a yard with headframes, shafts, and drifts propped with steel
 5. a factory under a sawtooth roof: pipes, steel columns, catwalks and machines
 6. a gallery of two arcaded halls hung with pictures
 7. a maze of brick walls
 8. a rooftop run over a night-time skyline
 9. a pyramid in the dark, with its passages and chambers
10. a theatre: red curtains, a stage, boxes and a chandelier
11. a castle with a keep, two towers and battlements
12. round cisterns joined by tunnels and shafts, pipes dripping from the vaults

Each level keeps its content inside the cursor's reach (rows 7..82, columns 8..81) and leaves
the margin plain brick "S", as the editor resets it. Every level has ledges (platform marks),
bonuses, walking and flying enemies, a way out (the door "E") and one start (the baby mark);
its counters agree with its cells. Fixed seeds make the same file every time.

    python3 examples/make_example_levels.py
    leveltool import examples/example-levels.json -o examples/Example-Levels.dat
"""
import json
import math
import os
import random

SIZE = 90
REACH_TOP, REACH_BOTTOM, REACH_LEFT, REACH_RIGHT = 7, 82, 8, 81
PLACEMENT_LIMIT = 200  # platform marks, and bonuses, per level

# Tiles drawn on the orange brick: the baby cannot pass them. Every other pictured tile is
# drawn on the dark wall of a room, and is open space.
SOLID = set("SsFNGio")
WALKERS = [1, 2, 3, 6]   # beetle, ant, iron, teapot
FLYERS = [4, 5]          # bat, ghost
FLOOR_THINGS = "12345CIOTVYZ"  # furniture that stands on a floor, on dark wall


class Level:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.tiles = [["S"] * SIZE for _ in range(SIZE)]
        self.cells = {}  # (row, column) -> the cell's fields besides the tile
        self.next_bonus = 1 + seed % 4

    # ---- tiles ----

    def put(self, row, column, code):
        self.tiles[row][column] = code

    def fill(self, top, left, bottom, right, code="0"):
        for row in range(top, bottom + 1):
            for column in range(left, right + 1):
                self.tiles[row][column] = code

    def along(self, row, left, codes):
        for i, code in enumerate(codes):
            if code != " ":
                self.tiles[row][left + i] = code

    def is_open(self, row, column):
        return self.tiles[row][column] not in SOLID

    def is_floor(self, row, column):
        """An open cell with brick under it: somewhere to stand."""
        return self.is_open(row, column) and not self.is_open(row + 1, column)

    def is_bare(self, row, column):
        """Dark wall with nothing drawn on it and nothing in the cell."""
        return self.tiles[row][column] == "0" and (row, column) not in self.cells

    # ---- the cells' other fields ----

    def cell(self, row, column):
        return self.cells.setdefault((row, column), {
            "enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1, "bonusKind": 0,
            "platformMark": False, "babyMark": False})

    def marked(self, row, column):
        return self.cells.get((row, column), {}).get("platformMark", False)

    def ledge(self, row, left, right):
        for column in range(left, right + 1):
            self.cell(row, column)["platformMark"] = True

    def try_ledge(self, row, left, right):
        """A ledge where the cells are bare dark wall with room above; else nothing."""
        if all(self.is_bare(r, c) for r in (row - 1, row) for c in range(left, right + 1)):
            self.ledge(row, left, right)
            return True
        return False

    def bonus(self, row, column, kind=None):
        if kind is None:
            kind = self.next_bonus
            self.next_bonus = self.next_bonus % 4 + 1
        self.cell(row, column)["bonusKind"] = kind

    def enemy(self, row, column, kind, speed, direction):
        self.cell(row, column).update(enemyKind=kind, enemySpeed=speed, enemyDirection=direction)

    def baby(self, row, column):
        self.cell(row, column)["babyMark"] = True

    # ---- the JSON form ----

    def document(self, name):
        cells = self.cells
        for row in range(SIZE):
            for column in range(SIZE):
                inside = (REACH_TOP <= row <= REACH_BOTTOM and
                          REACH_LEFT <= column <= REACH_RIGHT)
                assert inside or (self.tiles[row][column] == "S" and (row, column) not in cells), \
                    f"{name}: row {row}, column {column} is outside the cursor's reach"
        for (row, column), fields in cells.items():
            assert self.is_open(row, column), f"{name}: row {row}, column {column} is brick"
        counts = {
            "platformCount": sum(1 for c in cells.values() if c["platformMark"]),
            "bonusCount": sum(1 for c in cells.values() if c["bonusKind"] != 0),
            "enemyCount": sum(1 for c in cells.values() if c["enemyKind"] != 0),
        }
        babies = sum(1 for c in cells.values() if c["babyMark"])
        assert babies == 1, f"{name}: {babies} starts"
        assert counts["platformCount"] <= PLACEMENT_LIMIT, f"{name}: too many platform marks"
        assert counts["bonusCount"] <= PLACEMENT_LIMIT, f"{name}: too many bonuses"
        return {
            **counts,
            "tiles": ["".join(row) for row in self.tiles],
            "cells": [{"row": row, "column": column, **cells[(row, column)]}
                      for (row, column) in sorted(cells)],
        }


# ---- things most levels use ----

def crack(level, chance=0.05):
    """Cracked bricks here and there in the plain brick."""
    for row in range(REACH_TOP, REACH_BOTTOM + 1):
        for column in range(REACH_LEFT, REACH_RIGHT + 1):
            if level.tiles[row][column] == "S" and level.rng.random() < chance:
                level.tiles[row][column] = "s"


def light_beam(level, top, bottom, column, foot="7"):
    level.fill(top, column, bottom - 1, column, "6")
    level.put(bottom, column, foot)


def steel_column(level, top, bottom, column):
    level.put(top, column, "w")
    level.fill(top + 1, column, bottom - 1, column, "e")
    level.put(bottom, column, "q")


def steam_pipe(level, top, bottom, column):
    level.fill(top, column, bottom - 3, column, "t")
    level.put(bottom - 2, column, "y")
    level.put(bottom - 1, column, "M")
    level.put(bottom, column, "r")


def drip_pipe(level, top, bottom, column):
    level.fill(top, column, bottom - 2, column, "r")
    level.put(bottom - 1, column, "u")
    level.put(bottom, column, "m")


def floor_cells(level, top=REACH_TOP, left=REACH_LEFT, bottom=REACH_BOTTOM, right=REACH_RIGHT):
    return [(row, column) for row in range(top, bottom + 1)
            for column in range(left, right + 1)
            if level.is_floor(row, column) and level.is_bare(row, column)]


def furnish(level, count, things=FLOOR_THINGS, **area):
    """Furniture on bare floor, never two side by side."""
    spots = floor_cells(level, **area)
    level.rng.shuffle(spots)
    for row, column in spots[:count]:
        if level.tiles[row][column - 1] == "0" and level.tiles[row][column + 1] == "0":
            level.put(row, column, level.rng.choice(things))


def hang_lamps(level, code, step, top=REACH_TOP, left=REACH_LEFT, bottom=REACH_BOTTOM,
               right=REACH_RIGHT):
    """Green lamps ("F", "N") set into ceilings, every step columns at most."""
    last = {}
    for row in range(top, bottom + 1):
        for column in range(left, right + 1):
            if (level.tiles[row][column] == "S" and level.tiles[row + 1][column] == "0"
                    and column - last.get(row, -99) >= step
                    and level.tiles[row][column - 1] in "Ss"
                    and level.tiles[row][column + 1] in "Ss"):
                level.put(row, column, code)
                last[row] = column


def walkway(level, row, column, reach=3):
    """Whether the floor runs on at least reach cells to either side."""
    return all(level.is_floor(row, c) for c in range(column - reach, column + reach + 1))


def add_walkers(level, count, **area):
    spots = [(r, c) for r, c in floor_cells(level, **area) if walkway(level, r, c)]
    level.rng.shuffle(spots)
    placed = []
    for row, column in spots:
        if len(placed) == count:
            break
        if any(abs(row - r) < 3 and abs(column - c) < 8 for r, c in placed):
            continue
        n = len(placed)
        level.enemy(row, column, WALKERS[(n + row) % 4], 1 + (row + column) % 4,
                    "right" if (row + n) % 2 else "left")
        placed.append((row, column))
    return placed


def add_flyers(level, count, **area):
    top = area.get("top", REACH_TOP)
    bottom = area.get("bottom", REACH_BOTTOM)
    left = area.get("left", REACH_LEFT)
    right = area.get("right", REACH_RIGHT)
    spots = [(r, c) for r in range(top + 1, bottom) for c in range(left + 2, right - 1)
             if all(level.is_bare(rr, cc) for rr in range(r - 1, r + 3)
                    for cc in range(c - 2, c + 3))]
    level.rng.shuffle(spots)
    placed = []
    for row, column in spots:
        if len(placed) == count:
            break
        if any(abs(row - r) < 5 and abs(column - c) < 10 for r, c in placed):
            continue
        n = len(placed)
        level.enemy(row, column, FLYERS[(n + column) % 2], 1 + (n * 3 + row) % 4,
                    "left" if (column + n) % 2 else "right")
        placed.append((row, column))
    return placed


def supports(level, row, column):
    """Something the baby can jump from: a floor or a ledge."""
    return level.marked(row, column) or level.is_floor(row, column)


def add_ledges(level, count, width=3, bonus_chance=0.6, rise=(3, 4), **area):
    """Ledges in open air, each a jump above a floor or another ledge, some with a bonus."""
    top = max(area.get("top", REACH_TOP), REACH_TOP + 3)
    bottom = min(area.get("bottom", REACH_BOTTOM), REACH_BOTTOM - 2)
    left = max(area.get("left", REACH_LEFT), REACH_LEFT + 1)
    right = min(area.get("right", REACH_RIGHT), REACH_RIGHT - 1)
    placed = 0
    for _ in range(count * 400):
        if placed == count:
            break
        row = level.rng.randint(top, bottom)
        column = level.rng.randint(left, right - width + 1)
        span = range(column, column + width)
        if not all(level.is_bare(r, c) for r in range(row - 2, row + 2) for c in span):
            continue
        if any(level.marked(r, c) for r in range(row - 2, row + 3)
               for c in range(column - 3, column + width + 3)):
            continue
        if not any(supports(level, row + d, c) for d in rise
                   for c in range(column - 1, column + width + 1)):
            continue
        level.ledge(row, column, column + width - 1)
        if level.rng.random() < bonus_chance:
            level.bonus(row - 1, column + level.rng.randrange(width))
        placed += 1


def floor_bonuses(level, count, **area):
    spots = floor_cells(level, **area)
    level.rng.shuffle(spots)
    for row, column in spots[:count]:
        level.bonus(row, column)


def start_and_exit(level, start, way_out):
    assert level.is_floor(*start) and level.is_floor(*way_out), (start, way_out)
    level.baby(*start)
    level.put(way_out[0], way_out[1], "E")


# ---- 1. the house ----

def house(level):
    """Four floors of rooms under an attic in a gabled roof."""
    # The attic: a triangle under the roof, and a chimney beside the ridge.
    for row in range(11, 30):
        half = (row - 10) * 1.8
        level.fill(row, max(12, round(44.5 - half)), row, min(77, round(44.5 + half)))
    floors = [(32, 43), (46, 57), (60, 70), (73, 80)]
    for top, bottom in floors:
        level.fill(top, 16, bottom, 73)
    walls = [[(32, "door"), (54, "arch")],
             [(26, "arch"), (44, "door"), (60, "arch")],
             [(36, "door"), (52, "arch")],
             [(28, "arch"), (48, "arch"), (62, "door")]]
    shafts = [(30, 50), (44, 20), (58, 66), (71, 38)]  # slab top row, left column
    for (top, bottom), inner in zip(floors, walls):
        for column, kind in inner:
            level.fill(top, column, bottom, column + 1, "S")
            if kind == "arch":
                level.fill(bottom - 2, column, bottom, column + 1)
                level.put(bottom - 4, column, "G")
            else:
                level.put(bottom, column, "Y")
    for slab, column in shafts:
        level.fill(slab, column, slab + 1, column + 2)
    # Roof timbers and the rooms' lights.
    for column in (32, 44, 45, 57):
        light_beam(level, 12 + int(abs(column - 44.5) / 1.8), 29, column, "789A"[column % 4])
    for top, bottom in floors:
        for column in range(20, 72, 12):
            if level.tiles[top + 1][column] == "0":
                level.put(top + 1, column, "L")
    hang_lamps(level, "F", 9, top=31, bottom=72)
    # Rooms: a boiler room, a gallery, an office with desks in the brick, a lit hall.
    steel_column(level, 32, 43, 18)
    steam_pipe(level, 32, 43, 19)
    drip_pipe(level, 46, 57, 70)
    steel_column(level, 46, 57, 71)
    for column in range(40, 52, 4):
        level.put(50, column, "KURK"[column % 4])
    level.fill(69, 17, 70, 21, "S")
    level.along(69, 18, "io")
    level.put(68, 18, "F")
    for column in range(31, 46, 5):
        light_beam(level, 73, 80, column, "89A"[column % 3])
    furnish(level, 40, top=12, bottom=80)
    # Ledges up to every hole in a slab.
    for slab, column in shafts:
        below = slab + 2
        level.try_ledge(below + 1, column, column + 2)
        for step in (column + 4, column - 4):
            if all(level.is_bare(r, c) for r in (below + 3, below + 4)
                   for c in range(step, step + 3)):
                level.try_ledge(below + 4, step, step + 2)
                break
    add_ledges(level, 22, top=12, bottom=80)
    floor_bonuses(level, 8)
    add_walkers(level, 10)
    add_flyers(level, 6)
    start_and_exit(level, (80, 18), (29, 45))
    crack(level)


# ---- 2. the caves ----

def caves(level):
    """Caves worn into the rock: cellular smoothing of random noise, one connected hollow."""
    rng = level.rng
    top, left, bottom, right = 9, 10, 80, 79
    rows, columns = bottom - top + 1, right - left + 1
    rock = [[rng.random() < 0.44 for _ in range(columns)] for _ in range(rows)]
    for _ in range(5):
        new = [[False] * columns for _ in range(rows)]
        for r in range(rows):
            for c in range(columns):
                walls = sum(1 for dr in (-1, 0, 1) for dc in (-1, 0, 1)
                            if not (0 <= r + dr < rows and 0 <= c + dc < columns)
                            or rock[r + dr][c + dc])
                new[r][c] = walls >= 5
        rock = new
    # Keep the largest hollow; fill the others.
    seen = [[False] * columns for _ in range(rows)]
    best = []
    for r in range(rows):
        for c in range(columns):
            if rock[r][c] or seen[r][c]:
                continue
            stack, part = [(r, c)], []
            seen[r][c] = True
            while stack:
                y, x = stack.pop()
                part.append((y, x))
                for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                    if 0 <= ny < rows and 0 <= nx < columns and not rock[ny][nx] \
                            and not seen[ny][nx]:
                        seen[ny][nx] = True
                        stack.append((ny, nx))
            if len(part) > len(best):
                best = part
    for y, x in best:
        level.put(top + y, left + x, "0")
    # Lanterns and rubble on the floors, red lamps hanging from the roofs, blobs in the dark.
    furnish(level, 45, things="33MMM1BX")
    spots = [(r, c) for r in range(top, bottom) for c in range(left, right)
             if level.is_bare(r, c) and not level.is_open(r - 1, c) and level.is_bare(r + 1, c)]
    rng.shuffle(spots)
    for r, c in spots[:18]:
        level.put(r, c, "L")
    hang_lamps(level, "N", 14)
    add_ledges(level, 34)
    floor_bonuses(level, 12)
    add_walkers(level, 8)
    add_flyers(level, 12)
    floors = sorted(floor_cells(level), key=lambda p: (p[1] - p[0]))
    start_and_exit(level, floors[0], floors[-1])
    crack(level, 0.12)


# ---- 3. the tower ----

def tower(level):
    """A tower with a spire, two turrets on its shoulders and a floor every eight rows."""
    left, right = 32, 57
    level.fill(28, left, 80, right)
    for row in range(10, 28):  # the spire
        half = (row - 9) * 0.72
        level.fill(row, round(44.5 - half), row, round(44.5 + half))
    level.fill(28, left, 29, right, "S")  # the floor under the spire, with a hole
    level.fill(28, 43, 29, 46)
    for turret_left in (16, 63):  # the turrets, joined to the tower by bridges
        level.fill(40, turret_left, 80, turret_left + 10)
        for row in range(31, 40):
            half = (row - 30) * 0.6
            level.fill(row, round(turret_left + 5 - half), row, round(turret_left + 5 + half))
    for row in (52, 68):
        level.fill(row, 27, row + 3, 31)
        level.fill(row, 58, row + 3, 62)
    # Floors with a stairwell at alternate ends.
    for i, row in enumerate(range(36, 80, 8)):
        level.fill(row, left, row + 1, right, "S")
        hole = left + 2 if i % 2 else right - 6
        level.fill(row, hole, row + 1, hole + 4)
        level.try_ledge(row + 3, hole, hole + 4)
        level.try_ledge(row + 6, hole + (6 if i % 2 else -6), hole + (8 if i % 2 else -4))
    for i, row in enumerate(range(50, 80, 10)):
        for turret_left in (16, 63):
            level.fill(row, turret_left, row, turret_left + 10, "S")
            hole = turret_left + (1 if i % 2 else 7)
            level.fill(row, hole, row, hole + 2)
            level.try_ledge(row + 3, hole, hole + 2)
    level.try_ledge(31, 42, 47)
    for column in (34, 55):
        light_beam(level, 30, 80, column, "8")
    for column in (21, 68):
        light_beam(level, 33, 49, column, "9")
    hang_lamps(level, "F", 7, top=35)
    furnish(level, 30)
    for row in range(30, 78, 8):
        level.put(row, 40, "K" if row % 16 else "U")
        level.put(row, 49, "R")
    add_ledges(level, 20, top=10)
    floor_bonuses(level, 8)
    add_walkers(level, 9)
    add_flyers(level, 6)
    level.try_ledge(22, 43, 46)
    level.bonus(21, 44, 4)
    start_and_exit(level, (80, 18), (27, 38))
    crack(level)


# ---- 4. the mine ----

def mine(level):
    """A yard of headframes over four shafts; drifts run off the shafts, propped with steel."""
    rng = level.rng
    level.fill(9, 10, 17, 79)  # the yard
    shafts = [(16, 62), (34, 80), (52, 74), (70, 56)]  # left column, bottom row
    drifts = [(26, 12, 48), (36, 28, 79), (46, 10, 58), (56, 40, 79), (64, 10, 56),
              (74, 30, 79), (78, 10, 40)]  # bottom row, left, right
    for left, bottom in shafts:
        level.fill(18, left, bottom, left + 4)
    for bottom, left, right in drifts:
        reach = [c for c, b in ((s + 2, b) for s, b in shafts) if b >= bottom]
        left = max(left, min(reach) - 14) if reach else left
        right = min(right, max(reach) + 14) if reach else right
        for column in range(left, right + 1):
            height = 4 + (1 if rng.random() < 0.35 else 0)
            level.fill(bottom - height + 1, column, bottom, column)
        for column in range(left + 3, right - 2, 7):
            if all(level.is_open(r, column) for r in range(bottom - 3, bottom + 1)) \
                    and not level.is_open(bottom - 4, column):
                steel_column(level, bottom - 3, bottom, column)
    # Headframes over the shafts: steel legs and a lamp.
    for left, bottom in shafts:
        steel_column(level, 10, 17, left - 1)
        steel_column(level, 10, 17, left + 5)
        level.put(10, left + 2, "L")
        # Ledges down the shaft, side to side.
        for row in range(20, bottom - 1, 3):
            side = left if (row // 3) % 2 else left + 3
            level.try_ledge(row, side, side + 1)
    light_beam(level, 9, 17, 44, "A")
    furnish(level, 40, things="33MMM5CI2")
    add_ledges(level, 10, top=9, bottom=17)
    floor_bonuses(level, 14)
    add_walkers(level, 11)
    add_flyers(level, 3)
    start_and_exit(level, (17, 12), (78, 23))
    crack(level, 0.09)


# ---- 5. the factory ----

def factory(level):
    """One hall under a sawtooth roof, with pipes, steel columns, catwalks and machines."""
    level.fill(20, 10, 80, 79)
    for tooth in range(10, 79, 10):  # each tooth: a slope up to the right, then a straight drop
        for column in range(tooth, min(tooth + 10, 80)):
            level.fill(20 - (column - tooth + 1) * 9 // 10, column, 19, column)
    # Catwalks of brick with gaps, at two heights.
    for row, gaps in ((40, (22, 50, 70)), (58, (14, 40, 62))):
        level.fill(row, 10, row, 79, "S")
        for gap in gaps:
            level.fill(row, gap, row, gap + 3)
            level.try_ledge(row + 3, gap, gap + 3)
    # Machines on the floor, with green lights and signs in them.
    for left, top in ((14, 70), (36, 73), (58, 69)):
        level.fill(top, left, 80, left + 8, "S")
        level.along(top + 2, left + 2, "N G N")
        for column in range(left + 1, left + 8):  # tanks of steel on the machine
            steel_column(level, top - 6, top - 1, column)
    # Pipes and steel from the roof to the floor, lights from the roof.
    for column in (12, 31, 49, 68, 77):
        steel_column(level, 20, 39, column)
        steel_column(level, 41, 57, column)
    for column in (24, 45, 73):
        steam_pipe(level, 12, 39, column)
    for column in (17, 56):
        drip_pipe(level, 20, 39, column)
    for column in (27, 53):
        steam_pipe(level, 41, 57, column)
        drip_pipe(level, 59, 70, column + 6)
    for column in (20, 40, 60):
        light_beam(level, 16 if column != 40 else 15, 39, column, "9")
    hang_lamps(level, "N", 6, top=40, bottom=58)
    furnish(level, 30, things="12345IT")
    add_ledges(level, 26)
    floor_bonuses(level, 10)
    add_walkers(level, 12)
    add_flyers(level, 5)
    start_and_exit(level, (80, 11), (39, 78))
    crack(level, 0.03)


# ---- 6. the gallery ----

def gallery(level):
    """Three halls of pictures, each vaulted in a row of arches on slender steel columns."""
    halls = [(10, 32, 12), (37, 58, 10), (63, 80, 14)]  # top, bottom, bay width
    for number, (top, bottom, bay) in enumerate(halls):
        level.fill(top, 10, bottom, 79)
        spring = top + bay // 2 + 1  # where the arches start to curve
        radius = bay / 2
        first = 10 + (70 % bay) // 2  # the bays centred in the hall
        for column in range(10, 80):
            dx = (column - first) % bay + 0.5 - radius
            rise = math.sqrt(max(0.0, radius * radius - dx * dx))
            crown = spring - round(rise)
            if crown > top:
                level.fill(top, column, crown - 1, column, "S")
        for pier in range(first, 80, bay):
            if 11 < pier < 79:
                ceiling = next(r for r in range(top, bottom) if level.is_open(r, pier))
                steel_column(level, ceiling, bottom, pier)
        for left in range(first - bay, 80, bay):
            middle = left + bay // 2
            if 11 < middle < 79:
                level.put(spring - round(radius) + 1, middle, "L")
                for column in (middle - 2, middle + 2):
                    if 11 < column < 79 and level.is_bare(spring + 4, column):
                        level.put(spring + 4, column, "KURUK"[(column + number) % 5])
        level.along(bottom, 12, "Y" if number % 2 else "Z")
    for row in (34, 60):  # a frieze along the floors between the halls
        for column in range(11, 79, 2):
            level.put(row, column, "G")
    # Stairs between the halls, through holes in the floors.
    for (_, upper_bottom, _), (lower_top, _, _), column in zip(halls, halls[1:], (66, 18)):
        level.fill(upper_bottom + 1, column, lower_top - 1, column + 3)
        level.try_ledge(lower_top + 2, column, column + 3)
    furnish(level, 24, things="CYOVT1")
    add_ledges(level, 26)
    floor_bonuses(level, 10)
    add_walkers(level, 10)
    add_flyers(level, 6)
    start_and_exit(level, (80, 11), (32, 78))
    crack(level, 0.04)


# ---- 7. the maze ----

def maze(level):
    """A maze of corridors four cells wide, walls two thick; a few walls knocked through."""
    rng = level.rng
    n = 12
    def room(i, j):  # the top left cell of corridor square (i, j)
        return 9 + 6 * i, 10 + 6 * j
    seen = {(0, 0)}
    stack = [(0, 0)]
    links = []
    while stack:
        i, j = stack[-1]
        choices = [(i + di, j + dj) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= i + di < n and 0 <= j + dj < n and (i + di, j + dj) not in seen]
        if not choices:
            stack.pop()
            continue
        nxt = rng.choice(choices)
        seen.add(nxt)
        links.append(((i, j), nxt))
        stack.append(nxt)
    for _ in range(14):
        i, j = rng.randrange(n - 1), rng.randrange(n - 1)
        links.append(((i, j), (i + 1, j) if rng.random() < 0.5 else (i, j + 1)))
    for i in range(n):
        for j in range(n):
            row, column = room(i, j)
            level.fill(row, column, row + 3, column + 3)
    for a, b in links:
        (r1, c1), (r2, c2) = room(*a), room(*b)
        level.fill(min(r1, r2), min(c1, c2), max(r1, r2) + 3, max(c1, c2) + 3)
    # In at the bottom left, out at the top right.
    floors = sorted(floor_cells(level), key=lambda p: p[1] - p[0])
    start_and_exit(level, floors[0], floors[-1])
    # Signs in the walls at the crossings, ledges in the shafts, bonuses in the dead ends.
    for i in range(n):
        for j in range(n):
            row, column = room(i, j)
            open_sides = sum(1 for a, b in links if (i, j) in (a, b))
            if open_sides >= 3 and level.tiles[row - 2][column + 1] == "S":
                level.put(row - 2, column + 1, "G")
            if open_sides == 1 and level.is_bare(row + 3, column + 1 + (i + j) % 2):
                level.bonus(row + 3, column + 1 + (i + j) % 2)
    for a, b in links:
        if a[1] == b[1]:  # a vertical link: a ledge in the shaft
            row = max(room(*a)[0], room(*b)[0]) - 2
            column = room(*a)[1] + (a[0] % 2) * 2
            if level.is_bare(row, column) and level.is_bare(row, column + 1):
                level.try_ledge(row, column, column + 1)
    furnish(level, 16, things="3CLM")
    hang_lamps(level, "F", 11)
    add_walkers(level, 10)
    add_flyers(level, 4)
    if sum(1 for c in level.cells.values() if c["enemyKind"]) < 14:
        spots = floor_cells(level)
        level.rng.shuffle(spots)
        for k, (row, column) in enumerate(spots[:6]):
            level.enemy(row, column, WALKERS[k % 4], 1 + k % 4, "left" if k % 2 else "right")
    crack(level, 0.06)


# ---- 8. the rooftops ----

def rooftops(level):
    """A night-time skyline to run across: blocks of lit windows with aerials, water tanks and
    chimneys on their roofs, planks over the alleys between them, and the street far below."""
    rng = level.rng
    level.fill(9, 10, 78, 79)
    roofs = []
    column = 10
    heights = [44, 30, 52, 38, 24, 46, 34, 56, 28, 40]
    while column <= 79:
        width = rng.randint(5, 8)
        right = min(column + width - 1, 79)
        if 79 - right < 6:
            right = 79
        roof = heights[len(roofs) % len(heights)] + rng.randint(-2, 2)
        level.fill(roof, column, 78, right, "S")
        roofs.append((roof, column, right))
        # Windows, each block lit its own way.
        lights = ["iiooF", "NNFG", "GGGN", "ioioN", "FFNN"][len(roofs) % 5]
        for row in range(roof + 2, 76, 3):
            for c in range(column + 1, right, 2):
                if rng.random() < 0.7:
                    level.put(row, c, rng.choice(lights))
        column = right + rng.randint(3, 5)
    # Aerials, tanks, chimneys on the roofs.
    for number, (roof, left, right) in enumerate(roofs):
        middle = (left + right) // 2
        kind = number % 3
        if kind == 0:
            light_beam(level, roof - 7, roof - 2, middle, "L")
            level.put(roof - 8, middle, "L")
        elif kind == 1:
            steel_column(level, roof - 4, roof - 1, left + 1)
            steel_column(level, roof - 4, roof - 1, left + 4)
            level.put(roof - 5, left + 2, "B")
            level.put(roof - 5, left + 3, "B")
        else:
            steam_pipe(level, roof - 5, roof - 1, right - 1)
    # Planks across the alleys at the lower roof's height; lamps down in the street.
    for (roof_a, _, right_a), (roof_b, left_b, _) in zip(roofs, roofs[1:]):
        row = max(roof_a, roof_b) - 1
        if level.try_ledge(row, right_a + 1, left_b - 1):
            level.bonus(row - 1, (right_a + left_b) // 2)
        level.put(78, (right_a + left_b) // 2, "3")
    for k in range(14):  # stars
        r, c = rng.randint(10, 22), rng.randint(11, 78)
        if level.is_bare(r, c):
            level.put(r, c, "L")
    add_ledges(level, 22, top=16, bottom=66)
    for roof, left, right in roofs:
        if level.is_bare(roof - 1, right - 2):
            level.bonus(roof - 1, right - 2)
    add_walkers(level, 8)
    add_flyers(level, 10, top=10, bottom=40)
    first, last = roofs[0], roofs[-1]
    start_and_exit(level, (first[0] - 1, first[1] + 1), (last[0] - 1, last[2] - 1))
    crack(level, 0.06)


# ---- 9. the pyramid ----

def pyramid(level):
    """A pyramid of brick under a night sky: a passage down from the entrance to a pit under
    the middle, a long gallery up to the king's chamber, and the queen's chamber between."""
    rng = level.rng
    level.fill(9, 10, 76, 79)
    for column in range(10, 80):  # dunes of sand
        level.fill(round(75 + 1.5 * math.sin(column / 5.0)), column, 76, column, "S")
    for row in range(16, 77):
        half = (row - 15) * 0.5
        level.fill(row, round(44.5 - half), row, round(44.5 + half), "S")

    def passage(row, column, to_row, to_column, height=3):
        """A sloping passage, its floor running from (row, column) to (to_row, to_column)."""
        for c in range(column, to_column + 1):
            r = round(row + (to_row - row) * (c - column) / max(1, to_column - column))
            level.fill(r - height + 1, c, r, c)

    passage(48, 28, 62, 50)           # the entrance passage, down to the pit
    level.fill(62, 42, 70, 56)        # the pit
    passage(56, 36, 42, 48, 4)        # the long gallery, up to the king's chamber
    level.fill(36, 45, 42, 53)        # the king's chamber
    level.fill(31, 47, 34, 51)        # the rooms over it, to spread the weight
    level.fill(27, 47, 29, 51)
    level.fill(50, 40, 56, 46)        # the queen's chamber
    passage(56, 36, 56, 40)
    for column in (47, 51):
        level.put(38, column, "K")
    level.put(38, 49, "U")
    level.put(37, 46, "L")
    level.put(37, 52, "L")
    light_beam(level, 36, 42, 45, "A")
    level.along(42, 47, "Y 4 2")
    level.along(70, 44, "C 3 M 3 C")
    level.put(52, 43, "R")
    for k in range(16):  # stars
        r, c = rng.randint(10, 30), rng.randint(11, 78)
        if level.is_bare(r, c) and abs(c - 44.5) > (r - 15) * 0.5 + 2:
            level.put(r, c, "L")
    for column in (16, 73):  # two obelisks of steel
        steel_column(level, 66, 74, column)
    add_ledges(level, 26)
    floor_bonuses(level, 12)
    add_walkers(level, 8)
    add_flyers(level, 10, top=9, bottom=40)
    spots = floor_cells(level, left=10, right=13)
    start_and_exit(level, spots[-1], (42, 50))
    crack(level, 0.05)


# ---- 10. the theatre ----

def theatre(level):
    """A stage between red curtains under a proscenium arch, an orchestra pit under it, and
    three tiers of boxes on each wall."""
    level.fill(10, 10, 80, 79)
    level.fill(10, 22, 17, 67, "S")  # over the arch
    level.fill(10, 22, 63, 25, "S")
    level.fill(10, 64, 63, 67, "S")
    for row in range(13, 18):  # the arch's curve
        inset = (18 - row) * 3
        level.fill(row, 26 + inset, row, 63 - inset)
    for column in range(26, 64):  # the pelmet
        level.fill(max(13, 18 - (min(column - 26, 63 - column) + 2) // 3), column, 21, column,
                   "6")
    for row in range(22, 60):  # the curtains, drawn back
        reach = 8 - (row - 22) // 6
        level.fill(row, 26, row, 26 + reach, "6")
        level.fill(row, 63 - reach, row, 63, "6")
    level.fill(60, 22, 63, 67, "S")  # the stage
    level.along(59, 36, "C C C C C C C C C")
    level.along(52, 37, "Y  K  U  R  Z")
    for column in (40, 44, 49):
        light_beam(level, 22, 59, column, "789"[column % 3])
    level.put(60, 44, "G")
    level.put(60, 45, "G")
    # The orchestra pit under the stage, and its stairs.
    level.along(80, 30, "4 1 5 2 3 4 1 5 2 3 4")
    for column in (28, 61):
        steel_column(level, 64, 80, column)
    # The boxes: three tiers on each wall, each with a lamp and a chair.
    for row in (30, 46, 62):
        for left, right in ((10, 21), (68, 79)):
            level.fill(row, left, row + 1, right, "S")
            level.put(row - 6, (left + right) // 2, "L")
            level.along(row - 1, left + 2, "1 5 3")
            hole = right - 3 if left < 40 else left + 1  # stairs between the tiers
            level.fill(row, hole, row + 1, hole + 2)
            level.try_ledge(row + 4, hole, hole + 2)
    level.fill(57, 22, 59, 25)  # doors from the lowest boxes onto the stage
    level.fill(57, 64, 59, 67)
    level.along(11, 12, "L L  L L")
    level.along(11, 70, "L L  L L")
    hang_lamps(level, "N", 6, top=60, bottom=64)
    add_ledges(level, 26)
    floor_bonuses(level, 10)
    add_walkers(level, 10)
    add_flyers(level, 8)
    start_and_exit(level, (80, 12), (59, 60))
    crack(level, 0.04)


# ---- 11. the castle ----

def castle(level):
    """A castle under a night sky: curtain walls with battlements and banners, two towers and a
    keep, each a stack of rooms, and a passage along the bottom that joins them."""
    rng = level.rng
    level.fill(9, 10, 78, 79)

    def battlements(row, left, right):
        level.fill(row, left, 78, right, "S")
        for column in range(left, right + 1, 4):
            level.fill(row - 2, column, row - 1, min(column + 1, right), "S")

    battlements(50, 10, 79)          # the curtain wall
    battlements(26, 10, 21)          # the towers
    battlements(26, 68, 79)
    battlements(18, 36, 53)          # the keep
    for left, right, top in ((13, 18, 29), (71, 76, 29), (39, 50, 21), (24, 33, 54),
                             (56, 65, 54)):
        level.fill(top, left, 76, right)
        for number, row in enumerate(range(top + 8, 72, 8)):
            level.fill(row, left, row, right, "S")
            hole = left + 1 if number % 2 else right - 3
            level.fill(row, hole, row, hole + 2)
            level.try_ledge(row + 3, hole, hole + 2)
        for row in range(top + 3, 70, 8):
            level.put(row, (left + right) // 2, "KUR"[row % 3])
            level.put(row - 2, left, "L")
            level.put(row - 2, right, "L")
    level.fill(72, 13, 76, 76)       # the passage along the bottom
    for column in (28, 29, 60, 61):  # banners on the curtain wall
        light_beam(level, 51, 58, column, "L")
    for column in (42, 47):          # and on the keep
        light_beam(level, 22, 27, column, "A")
    for column in (23, 34, 55, 66):
        steel_column(level, 72, 76, column)
    hang_lamps(level, "F", 5, top=25)
    for k in range(14):              # stars
        r, c = rng.randint(10, 30), rng.randint(11, 78)
        if level.is_bare(r, c) and level.is_bare(r + 1, c) and level.is_bare(r - 1, c):
            level.put(r, c, "L")
    furnish(level, 24)
    add_ledges(level, 28)
    floor_bonuses(level, 10)
    add_walkers(level, 10)
    add_flyers(level, 9, top=9, bottom=45)
    start_and_exit(level, (76, 14), (17, 38))
    crack(level, 0.05)


# ---- 12. the cisterns ----

def cisterns(level):
    """Round cisterns under a city, joined by tunnels and shafts; pipes drip from the vaults."""
    rng = level.rng
    centres = [(22, 24, 10), (20, 62, 11), (46, 44, 12), (68, 20, 10), (66, 66, 11)]
    for row, column, radius in centres:
        for r in range(row - radius, row + radius + 1):
            half = math.sqrt(max(0.0, radius * radius - (r - row) ** 2))
            level.fill(r, max(10, round(column - half)), r, min(79, round(column + half)))
        level.fill(row + radius - 2, column - radius + 2, row + radius, column + radius - 2, "S")
    for (r1, c1, _), (r2, c2, _) in ((centres[0], centres[1]), (centres[3], centres[4])):
        level.fill(max(r1, r2) + 2, c1, max(r1, r2) + 5, c2)  # tunnels
    for (r1, c1, _), (r2, c2, _) in ((centres[0], centres[3]), (centres[1], centres[4])):
        level.fill(r1, c1 - 2, r2, c1 + 1)  # shafts
        for row in range(r1 + 12, r2 - 8, 3):
            level.try_ledge(row, c1 - 2 + (row % 2) * 2, c1 - 1 + (row % 2) * 2)
    level.fill(46, 24, 50, 64)  # the tunnel through the middle cistern
    # Pipes from the vaults, lamps on the walls.
    for row, column, radius in centres:
        for offset in (-radius // 2, radius // 2):
            c = column + offset
            top = next(r for r in range(row - radius, row + radius) if level.is_open(r, c))
            if rng.random() < 0.5:
                drip_pipe(level, top, top + rng.randint(4, 7), c)
            else:
                steam_pipe(level, top, row + radius - 3, c)
        level.put(row, column - radius + 2, "L")
        level.put(row, column + radius - 2, "L")
        level.put(row - radius + 2, column, "L")
    hang_lamps(level, "N", 5)
    furnish(level, 24, things="3MMCI5")
    add_ledges(level, 30)
    floor_bonuses(level, 10)
    add_walkers(level, 9)
    add_flyers(level, 8)
    floors = sorted(floor_cells(level), key=lambda p: p[1] - p[0])
    start_and_exit(level, floors[0], floors[-1])
    crack(level, 0.08)


LEVELS = [(house, 1), (caves, 7), (tower, 3), (mine, 4), (factory, 5), (gallery, 6),
          (maze, 12), (rooftops, 8), (pyramid, 9), (theatre, 10), (castle, 11), (cisterns, 2)]


def main():
    levels = []
    for make, seed in LEVELS:
        level = Level(seed)
        make(level)
        levels.append(level.document(make.__name__))
    document = {"magic": 222, "levelCount": len(levels), "levels": levels}
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "example-levels.json"), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
