#!/usr/bin/env python3
"""Makes the three design faults in the JSON form of the example levels (leveltool export):
level 1 loses its start mark, level 2 gets a second one at column 60, row 80, and level 3's only
doorway "E" is painted over with a brick "S".

    three_faults.py IN.json OUT.json
"""
import json
import sys

RESET_CELL = {"enemyKind": 0, "enemyDirection": "left", "enemySpeed": 1, "bonusKind": 0,
              "platformMark": False, "babyMark": False}


def cell(level, column, row):
    for listed in level["cells"]:
        if listed["column"] == column and listed["row"] == row:
            return listed
    listed = dict(RESET_CELL, column=column, row=row)
    level["cells"].append(listed)
    return listed


def main(source, target):
    levels = json.load(open(source))
    first, second, third = levels["levels"][:3]
    starts = [listed for listed in first["cells"] if listed["babyMark"]]
    assert len(starts) == 1, "level 1 should have one start mark"
    starts[0]["babyMark"] = False
    cell(second, 60, 80)["babyMark"] = True
    doorways = [(row, line.index("E")) for row, line in enumerate(third["tiles"]) if "E" in line]
    assert len(doorways) == 1 and third["tiles"][doorways[0][0]].count("E") == 1
    row, column = doorways[0]
    third["tiles"][row] = third["tiles"][row][:column] + "S" + third["tiles"][row][column + 1:]
    json.dump(levels, open(target, "w"))


if __name__ == "__main__":
    main(*sys.argv[1:])
