#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "files/Result.h"
#include "level/LevelCell.h"

namespace LevelEditor {

// The JSON of a grid of cells, shared by every text form that holds cells (leveltool's level
// file, a region on the clipboard), so that they write and read cells alike and word their
// refusals alike:
//   "tiles": one string per row, top row first, of one character per cell (a character's code
//            point is the tile byte, U+0000..U+00FF: Latin-1 maps the bytes one to one),
//   "cells": the cells whose fields other than the tile differ from a reset cell, by row then
//            column: {"row", "column", "enemyKind": int, "enemyDirection": "left"/"right",
//            "enemySpeed", "bonusKind": int, "platformMark", "babyMark": bool}.
// Every value a cell can hold has exactly one text.

// The rows of a grid, top row first, all of one width: a level of the store or a region.
using CellRows = std::vector<std::span<LevelCell>>;
using ConstCellRows = std::vector<std::span<const LevelCell>>;

// Puts the grid's "tiles" and "cells" into object.
void PutGridJson(const ConstCellRows& rows, QJsonObject& object);

// One cell whole, on its own: {"tile": one character as in "tiles", and every field as in
// "cells" but the row and the column}.
QJsonObject CellJsonObject(const LevelCell& cell);

// Parses text that must be one JSON object (see ParseJsonText: a key given twice is refused too).
// Refuses text that is no JSON with "not valid JSON at line 3, column 17: missing name
// separator", and JSON of another kind.
Result ParseJsonObject(const QByteArray& text, QJsonObject& object);

// The reading of JSON values whose form is known, for the readers of the text forms: each check
// stops at the first thing that is wrong and keeps one line that says where ("levels[3].tiles[17]:
// expected 90 characters, found 89"), with the text's keys and strings quoted harmlessly.
class JsonCellReader {
public:
    const QString& Error() const { return error_; }

protected:
    // Always false, so that a check can end with it.
    bool Fail(const QString& place, const QString& what);

    // Every key must be there, and no other: a misspelt key is a mistake, not a comment.
    bool HasExactly(const QJsonObject& object, const QString& place,
                    std::initializer_list<QString> keys);
    // A whole number within 32 bits: JSON numbers are doubles.
    bool Integer(const QJsonObject& object, const QString& place, const QString& key,
                 std::int32_t& out);
    // An integer within low..high.
    bool IntegerWithin(const QJsonObject& object, const QString& place, const QString& key, int low,
                       int high, int& out);
    bool Array(const QJsonObject& object, const QString& place, const QString& key,
               QJsonArray& out);
    // An array of length elements; expected says what they are ("90 rows").
    bool ArrayOfLength(const QJsonObject& object, const QString& place, const QString& key,
                       qsizetype length, const QString& expected, QJsonArray& out);
    bool Object(const QJsonValue& value, const QString& place, QJsonObject& out);

    // Places in messages: "levels[3]", "levels[3].tiles".
    static QString Member(const QString& place, const QString& key);
    static QString Element(const QString& place, qsizetype index);

    // The object's "tiles" and "cells" into rows (of at least one row). The cells that the text
    // does not list keep what they hold besides their tiles.
    bool ReadGrid(const QJsonObject& object, const QString& place, const CellRows& rows);
    // One cell whole, as CellJsonObject writes it.
    bool ReadCellObject(const QJsonValue& value, const QString& place, LevelCell& cell);

private:
    // The fields of a cell besides its tile, its row and its column.
    bool ReadCellFields(const QJsonObject& object, const QString& place, LevelCell& cell);
    bool Boolean(const QJsonObject& object, const QString& place, const QString& key, bool& out);
    bool Direction(const QJsonObject& object, const QString& place, bool& right);
    bool ReadTileRow(const QJsonValue& value, const QString& place, std::span<LevelCell> row);
    bool ReadCell(const QJsonValue& value, const QString& place, const CellRows& rows,
                  std::vector<bool>& listed);

    QString error_;
};

}  // namespace LevelEditor
