/*
 * Turns grids and single cells into JSON and reads them back, refusing whatever departs from the
 * exact form. Writing splits a grid into a string of tiles per row and objects for the cells that
 * hold more than a tile. Reading runs chains of checks in which the first failure stores its
 * message and returns false up to the caller, while the place in the text is built up on the way
 * down. A grid is filled in place, so a refusal can leave it partly changed; a single cell changes
 * only on success.
 */
#include "exchange/CellJson.h"

#include <QJsonDocument>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "exchange/JsonText.h"
#include "files/Counted.h"
#include "files/MessageText.h"

namespace LevelEditor {

namespace {

// ---- writing ----

// What a cell holds beside its tile. A QJsonObject keeps its keys sorted, so the members added
// to it afterwards land where they always did in the text.
QJsonObject MarksObject(const LevelCell& cell) {
    return QJsonObject{
        {"enemyKind", cell.enemyKind},
        {"enemyDirection", cell.enemyDirection ? "right" : "left"},
        {"enemySpeed", cell.enemySpeed},
        {"bonusKind", cell.bonusKind},
        {"platformMark", cell.platformMark},
        {"babyMark", cell.babyMark},
    };
}

// Row and column count from 0, as ReadCell takes them back.
QJsonObject CellObject(const LevelCell& cell, int row, int column) {
    QJsonObject object = MarksObject(cell);
    object.insert("row", row);
    object.insert("column", column);
    return object;
}

// Latin-1 maps the bytes 0x00..0xFF to the code points U+0000..U+00FF one to one.
QString TileRow(std::span<const LevelCell> row) {
    // The bytes can start uninitialized because the transform writes one for each cell of the row.
    QByteArray bytes(static_cast<qsizetype>(row.size()), Qt::Uninitialized);
    std::transform(row.begin(), row.end(), bytes.begin(),
                   [](const LevelCell& cell) { return static_cast<char>(cell.tile); });
    // Where char is signed, a tile of 0xE9 is a negative char here, but it is still read as the
    // byte and becomes U+00E9.
    return QString::fromLatin1(bytes);
}

// ---- reading ----

QString KindOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return "null";
        case QJsonValue::Bool:
            return "a boolean";
        case QJsonValue::Double:
            return "a number";
        case QJsonValue::String:
            return "a string";
        case QJsonValue::Array:
            return "an array";
        case QJsonValue::Object:
            return "an object";
        // The value of a key that is not in the object. ReadGrid does not check its keys first, so
        // a missing "tiles" is reported as "expected an array, found nothing".
        case QJsonValue::Undefined:
            break;
    }
    return "nothing";
}

// Gives the fewest digits that read back as the same double, so that a refused number appears in
// the message as itself and not rounded to six digits.
QString NumberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

void PutGridJson(const ConstCellRows& rows, QJsonObject& object) {
    QJsonArray tiles;
    QJsonArray cells;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        tiles.append(TileRow(rows[row]));
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
            const LevelCell& cell = rows[row][column];
            // A cell left out here is known to the text by its tile alone. Reading leaves its
            // other fields as they are, so getting the same grid back needs rows that were reset
            // beforehand.
            if (HasMoreThanTile(cell)) {
                cells.append(CellObject(cell, row, column));
            }
        }
    }
    object.insert("tiles", tiles);
    object.insert("cells", cells);
}

QJsonObject CellJsonObject(const LevelCell& cell) {
    QJsonObject object = MarksObject(cell);
    // A span over the one cell lets TileRow make the one-character string, so single tiles and
    // whole rows are encoded the same way.
    object.insert("tile", TileRow(std::span<const LevelCell>(&cell, 1)));
    return object;
}

Result ParseJsonObject(const QByteArray& text, QJsonObject& object) {
    QJsonDocument document;
    if (Result parsed = ParseJsonText(text, document); !parsed) {
        return parsed;
    }
    if (!document.isObject()) {
        return Result::Failure("expected an object at the top, found " +
                               QString(document.isArray() ? "an array" : "something else"));
    }
    // Reached only when the text has passed, so a refusal leaves the caller's object as it was.
    object = document.object();
    return {};
}

// Keeps one message: a second call would replace the first, so callers return as soon as a check
// is false.
bool JsonCellReader::Fail(const QString& place, const QString& what) {
    // Keys and strings of the text reach the message whole, on one line.
    error_ = Quoted(place + ": " + what, -1);
    return false;
}

QString JsonCellReader::Member(const QString& place, const QString& key) {
    // An empty place stands for the top object: "tiles" there stays "tiles", without a leading
    // dot.
    return place.isEmpty() ? key : place + '.' + key;
}

QString JsonCellReader::Element(const QString& place, qsizetype index) {
    return place + '[' + QString::number(index) + ']';
}

bool JsonCellReader::HasExactly(const QJsonObject& object, const QString& place,
                                std::initializer_list<QString> keys) {
    for (const QString& key : keys) {
        if (!object.contains(key)) {
            return Fail(Member(place, key), "missing");
        }
    }
    // The wanted keys are all present by now, so with distinct keys an equal count proves that
    // there is no other. The search for the unknown key runs only when the counts differ.
    if (object.size() != static_cast<qsizetype>(keys.size())) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                return Fail(Member(place, it.key()), "unknown key");
            }
        }
    }
    return true;
}

bool JsonCellReader::Integer(const QJsonObject& object, const QString& place, const QString& key,
                             std::int32_t& out) {
    const QJsonValue value = object.value(key);
    const QString at = Member(place, key);
    if (!value.isDouble()) {
        return Fail(at, "expected an integer, found " + KindOf(value));
    }
    const double number = value.toDouble();
    // Compares the value and not its spelling: 3.0 passes as 3, while 2.5 is cut to 2, differs and
    // is refused.
    if (number != std::trunc(number)) {
        return Fail(at, "expected an integer, found " + NumberText(number));
    }
    // Must come before the cast, since converting a double beyond the range of the integer type is
    // undefined behaviour. Doubles hold both limits exactly: 2147483647 passes and 2147483648 is
    // refused.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return Fail(at, NumberText(number) + " is outside 32-bit integers");
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

bool JsonCellReader::IntegerWithin(const QJsonObject& object, const QString& place,
                                   const QString& key, int low, int high, int& out) {
    std::int32_t value = 0;
    if (!Integer(object, place, key, value)) {
        return false;
    }
    // Both ends belong to the range: with 0..89, the values 0 and 89 pass, -1 and 90 do not. The
    // caller's variable is set only after this test.
    if (value < low || value > high) {
        return Fail(Member(place, key),
                    QString("%1 is outside %2..%3").arg(value).arg(low).arg(high));
    }
    out = value;
    return true;
}

bool JsonCellReader::Boolean(const QJsonObject& object, const QString& place, const QString& key,
                             bool& out) {
    const QJsonValue value = object.value(key);
    // Nothing is converted: the number 1 and the string "true" are refused.
    if (!value.isBool()) {
        return Fail(Member(place, key), "expected true or false, found " + KindOf(value));
    }
    out = value.toBool();
    return true;
}

bool JsonCellReader::Direction(const QJsonObject& object, const QString& place, bool& right) {
    const QJsonValue value = object.value("enemyDirection");
    const QString at = Member(place, "enemyDirection");
    if (!value.isString()) {
        return Fail(at, "expected \"left\" or \"right\", found " + KindOf(value));
    }
    const QString text = value.toString();
    // The comparison is case-sensitive, so "Right" is refused. Past this test the text is one of
    // two words, and not being "right" means left.
    if (text != "left" && text != "right") {
        return Fail(at, "expected \"left\" or \"right\", found \"" + text + '"');
    }
    right = text == "right";
    return true;
}

bool JsonCellReader::Array(const QJsonObject& object, const QString& place, const QString& key,
                           QJsonArray& out) {
    const QJsonValue value = object.value(key);
    if (!value.isArray()) {
        return Fail(Member(place, key), "expected an array, found " + KindOf(value));
    }
    out = value.toArray();
    return true;
}

bool JsonCellReader::ArrayOfLength(const QJsonObject& object, const QString& place,
                                   const QString& key, qsizetype length, const QString& expected,
                                   QJsonArray& out) {
    if (!Array(object, place, key, out)) {
        return false;
    }
    // The array is already in out when its length is refused, so callers must not use it after a
    // false result.
    if (out.size() != length) {
        return Fail(Member(place, key),
                    QString("expected %1, found %2").arg(expected).arg(out.size()));
    }
    return true;
}

bool JsonCellReader::Object(const QJsonValue& value, const QString& place, QJsonObject& out) {
    if (!value.isObject()) {
        return Fail(place, "expected an object, found " + KindOf(value));
    }
    out = value.toObject();
    return true;
}

bool JsonCellReader::ReadGrid(const QJsonObject& object, const QString& place,
                              const CellRows& rows) {
    const int height = static_cast<int>(rows.size());
    QJsonArray tiles;
    QJsonArray cells;
    // The rows passed in decide the size that the text must have. Both arrays are fetched before a
    // cell is touched, so a missing or wrong one leaves the grid unchanged.
    if (!ArrayOfLength(object, place, "tiles", height, Counted(height, "row", "rows"), tiles) ||
        !Array(object, place, "cells", cells)) {
        return false;
    }
    for (int row = 0; row < height; ++row) {
        if (!ReadTileRow(tiles.at(row), Element(Member(place, "tiles"), row), rows[row])) {
            return false;
        }
    }
    // One flag per cell, row after row, finds a repeated cell without searching the earlier ones.
    // The width comes from the first row, which is why rows must not be empty.
    std::vector<bool> listed(static_cast<std::size_t>(height) * rows.front().size(), false);
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (!ReadCell(cells.at(index), Element(Member(place, "cells"), index), rows, listed)) {
            return false;
        }
    }
    return true;
}

bool JsonCellReader::ReadTileRow(const QJsonValue& value, const QString& place,
                                 std::span<LevelCell> row) {
    if (!value.isString()) {
        return Fail(place, "expected a string, found " + KindOf(value));
    }
    // Counted in code points, so that a character outside the basic plane is one character
    // (and then refused below) rather than two.
    const QList<uint> codes = value.toString().toUcs4();
    const int width = static_cast<int>(row.size());
    // The loop below indexes codes by column, so this test also keeps it within the list.
    if (codes.size() != width) {
        return Fail(place, QString("expected %1, found %2")
                               .arg(Counted(width, "character", "characters"))
                               .arg(codes.size()));
    }
    for (int column = 0; column < width; ++column) {
        // The code is padded to four digits: 0x100 is shown as U+0100. Cells to the left of the
        // refused character have their new tiles by then.
        if (codes[column] > 0xFF) {
            return Fail(
                Element(place, column),
                QString("code point U+%1 is above U+00FF")
                    .arg(QString::number(codes[column], 16).toUpper().rightJustified(4, '0')));
        }
        // Loses nothing, because codes above 0xFF have been turned away.
        row[column].tile = static_cast<std::uint8_t>(codes[column]);
    }
    return true;
}

bool JsonCellReader::ReadCell(const QJsonValue& value, const QString& place, const CellRows& rows,
                              std::vector<bool>& listed) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    QJsonObject object;
    int row = 0;
    int column = 0;
    // The order matters: Object fills the object that the later checks read, and the ranges must
    // hold before row and column are used as indexes.
    if (!Object(value, place, object) ||
        !HasExactly(object, place,
                    {"row", "column", "enemyKind", "enemyDirection", "enemySpeed", "bonusKind",
                     "platformMark", "babyMark"}) ||
        !IntegerWithin(object, place, "row", 0, height - 1, row) ||
        !IntegerWithin(object, place, "column", 0, width - 1, column)) {
        return false;
    }
    // Counts cells along the rows: with a width of 90, row 2 and column 5 give 2 * 90 + 5 = 185.
    // The size_t cast makes the product unsigned and as wide as the index.
    const std::size_t slot = static_cast<std::size_t>(row) * width + column;
    if (listed[slot]) {
        return Fail(place, QString("column %1, row %2 is listed twice").arg(column).arg(row));
    }
    listed[slot] = true;
    return ReadCellFields(object, place, rows[row][column]);
}

bool JsonCellReader::ReadCellObject(const QJsonValue& value, const QString& place,
                                    LevelCell& cell) {
    QJsonObject object;
    // Works on a copy, so that a refusal halfway leaves the caller's cell whole. It is an array of
    // one because ReadTileRow takes a span, which also makes it demand exactly one character.
    std::array<LevelCell, 1> read{cell};
    if (!Object(value, place, object) ||
        !HasExactly(object, place,
                    {"tile", "enemyKind", "enemyDirection", "enemySpeed", "bonusKind",
                     "platformMark", "babyMark"}) ||
        !ReadTileRow(object.value("tile"), Member(place, "tile"), read) ||
        !ReadCellFields(object, place, read[0])) {
        return false;
    }
    cell = read[0];
    return true;
}

bool JsonCellReader::ReadCellFields(const QJsonObject& object, const QString& place,
                                    LevelCell& cell) {
    // Stops at the first bad field, with the fields before it already written to the cell. The
    // kinds and the speed are held only to 32 bits here: an enemyKind of 99 is read as it stands.
    return Integer(object, place, "enemyKind", cell.enemyKind) &&
           Direction(object, place, cell.enemyDirection) &&
           Integer(object, place, "enemySpeed", cell.enemySpeed) &&
           Integer(object, place, "bonusKind", cell.bonusKind) &&
           Boolean(object, place, "platformMark", cell.platformMark) &&
           Boolean(object, place, "babyMark", cell.babyMark);
}

}  // namespace LevelEditor
