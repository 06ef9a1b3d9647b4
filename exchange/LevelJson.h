#pragma once

#include <QByteArray>
#include <QString>

#include "files/Result.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

namespace LevelEditor {

// The readable text form of a level file, for keeping levels in version control:
//   {"magic": int, "levelCount": int, "levels": [max(levelCount, 0) level objects]}
//   level: {"platformCount", "bonusCount", "enemyCount": int,
//           "tiles": 90 strings of 90 characters (row 0 first; a character's code point is the
//                    tile byte of that column, U+0000..U+00FF),
//           "cells": the cells whose fields other than the tile differ from a reset cell,
//                    by row then column: {"row", "column", "enemyKind": int,
//                    "enemyDirection": "left"/"right", "enemySpeed", "bonusKind": int,
//                    "platformMark", "babyMark": bool}}
// Every value the store can hold has exactly one text, so bytes -> text -> bytes is exact for
// any file the editor writes. Keys come out in alphabetical order, as QJsonDocument writes
// them; import takes them, and the listed cells, in any order.

// The text of levels 0 .. max(header.levelCount, 0) - 1 of store (at most 100).
QByteArray ExportLevelJson(const LevelStore& store, const LevelFileHeader& header);

// Reads the text into store and header. Succeeds when the text is a complete level file; store
// then holds its levels and every other level reset, as after a Load. Otherwise the message is
// one line that names the place and what is wrong, such as
// "levels[3].tiles[17]: expected 90 characters, found 89" or, for text that is no JSON,
// "not valid JSON at line 3, column 17: missing name separator"; store is left half-filled.
Result ImportLevelJson(const QByteArray& text, LevelStore& store, LevelFileHeader& header);

}  // namespace LevelEditor
