#include "exchange/LevelJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "exchange/TextPosition.h"
#include "level/Counted.h"
#include "level/MessageText.h"

namespace LevelEditor {

namespace {

// ---- export ----

QJsonObject CellObject(const LevelCell& cell, int row, int column) {
    return QJsonObject{
        {"row", row},
        {"column", column},
        {"enemyKind", cell.enemyKind},
        {"enemyDirection", cell.enemyDirection ? "right" : "left"},
        {"enemySpeed", cell.enemySpeed},
        {"bonusKind", cell.bonusKind},
        {"platformMark", cell.platformMark},
        {"babyMark", cell.babyMark},
    };
}

// Latin-1 maps the bytes 0x00..0xFF to the code points U+0000..U+00FF one to one.
QString TileRow(const LevelCell (&row)[kGridSize]) {
    char bytes[kGridSize];
    for (int column = 0; column < kGridSize; ++column) {
        bytes[column] = static_cast<char>(row[column].tile);
    }
    return QString::fromLatin1(bytes, kGridSize);
}

QJsonObject LevelObject(const LevelStore& store, int level) {
    QJsonArray tiles;
    QJsonArray cells;
    for (int row = 0; row < kGridSize; ++row) {
        tiles.append(TileRow(store.cells[level][row]));
        for (int column = 0; column < kGridSize; ++column) {
            const LevelCell& cell = store.cells[level][row][column];
            if (HasMoreThanTile(cell)) {
                cells.append(CellObject(cell, row, column));
            }
        }
    }
    return QJsonObject{
        {"platformCount", store.platformCount[level]},
        {"bonusCount", store.bonusCount[level]},
        {"enemyCount", store.enemyCount[level]},
        {"tiles", tiles},
        {"cells", cells},
    };
}

// ---- import ----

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
        case QJsonValue::Undefined:
            break;
    }
    return "nothing";
}

QString NumberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Member(const QString& place, const QString& key) {
    return place.isEmpty() ? key : place + '.' + key;
}

QString Element(const QString& place, qsizetype index) {
    return place + '[' + QString::number(index) + ']';
}

// Reads one level file's text into a store, stopping at the first thing that is wrong and
// keeping a message that says where it is.
class LevelJsonReader {
public:
    explicit LevelJsonReader(LevelStore& store) : store_(store) {}

    bool ReadFile(const QJsonObject& file, LevelFileHeader& header);
    const QString& Error() const { return error_; }

private:
    bool Fail(const QString& place, const QString& what) {
        // Keys and strings of the text reach the message whole, on one line.
        error_ = Quoted(place + ": " + what, -1);
        return false;
    }

    bool HasExactly(const QJsonObject& object, const QString& place,
                    std::initializer_list<QString> keys);
    bool Integer(const QJsonObject& object, const QString& place, const QString& key,
                 std::int32_t& out);
    bool Boolean(const QJsonObject& object, const QString& place, const QString& key, bool& out);
    bool Direction(const QJsonObject& object, const QString& place, bool& right);
    bool Array(const QJsonObject& object, const QString& place, const QString& key,
               QJsonArray& out);
    bool ArrayOfLength(const QJsonObject& object, const QString& place, const QString& key,
                       qsizetype length, const QString& expected, QJsonArray& out);
    bool Object(const QJsonValue& value, const QString& place, QJsonObject& out);

    bool ReadLevel(const QJsonValue& value, const QString& place, int level);
    bool ReadTileRow(const QJsonValue& value, const QString& place, LevelCell (&row)[kGridSize]);
    bool ReadCell(const QJsonValue& value, const QString& place, int level,
                  std::vector<bool>& listed);
    bool GridIndex(const QJsonObject& object, const QString& place, const QString& key, int& out);

    LevelStore& store_;
    QString error_;
};

// Every key must be there, and no other: a misspelt key is a mistake, not a comment.
bool LevelJsonReader::HasExactly(const QJsonObject& object, const QString& place,
                                 std::initializer_list<QString> keys) {
    for (const QString& key : keys) {
        if (!object.contains(key)) {
            return Fail(Member(place, key), "missing");
        }
    }
    if (object.size() != static_cast<qsizetype>(keys.size())) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                return Fail(Member(place, it.key()), "unknown key");
            }
        }
    }
    return true;
}

// JSON numbers are doubles; only whole numbers within 32 bits are values the file can hold.
bool LevelJsonReader::Integer(const QJsonObject& object, const QString& place, const QString& key,
                              std::int32_t& out) {
    const QJsonValue value = object.value(key);
    const QString at = Member(place, key);
    if (!value.isDouble()) {
        return Fail(at, "expected an integer, found " + KindOf(value));
    }
    const double number = value.toDouble();
    if (number != std::trunc(number)) {
        return Fail(at, "expected an integer, found " + NumberText(number));
    }
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return Fail(at, NumberText(number) + " is outside 32-bit integers");
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

bool LevelJsonReader::Boolean(const QJsonObject& object, const QString& place, const QString& key,
                              bool& out) {
    const QJsonValue value = object.value(key);
    if (!value.isBool()) {
        return Fail(Member(place, key), "expected true or false, found " + KindOf(value));
    }
    out = value.toBool();
    return true;
}

bool LevelJsonReader::Direction(const QJsonObject& object, const QString& place, bool& right) {
    const QJsonValue value = object.value("enemyDirection");
    const QString at = Member(place, "enemyDirection");
    if (!value.isString()) {
        return Fail(at, "expected \"left\" or \"right\", found " + KindOf(value));
    }
    const QString text = value.toString();
    if (text != "left" && text != "right") {
        return Fail(at, "expected \"left\" or \"right\", found \"" + text + '"');
    }
    right = text == "right";
    return true;
}

bool LevelJsonReader::Array(const QJsonObject& object, const QString& place, const QString& key,
                            QJsonArray& out) {
    const QJsonValue value = object.value(key);
    if (!value.isArray()) {
        return Fail(Member(place, key), "expected an array, found " + KindOf(value));
    }
    out = value.toArray();
    return true;
}

bool LevelJsonReader::ArrayOfLength(const QJsonObject& object, const QString& place,
                                    const QString& key, qsizetype length, const QString& expected,
                                    QJsonArray& out) {
    if (!Array(object, place, key, out)) {
        return false;
    }
    if (out.size() != length) {
        return Fail(Member(place, key),
                    QString("expected %1, found %2").arg(expected).arg(out.size()));
    }
    return true;
}

bool LevelJsonReader::Object(const QJsonValue& value, const QString& place, QJsonObject& out) {
    if (!value.isObject()) {
        return Fail(place, "expected an object, found " + KindOf(value));
    }
    out = value.toObject();
    return true;
}

bool LevelJsonReader::ReadFile(const QJsonObject& file, LevelFileHeader& header) {
    if (!HasExactly(file, "", {"magic", "levelCount", "levels"}) ||
        !Integer(file, "", "magic", header.magic) ||
        !Integer(file, "", "levelCount", header.levelCount)) {
        return false;
    }
    if (header.levelCount > kLevelCount) {
        return Fail("levelCount", QString("%1 is above the %2 levels the editor holds")
                                      .arg(header.levelCount)
                                      .arg(kLevelCount));
    }
    const int levels = StoredLevels(header.levelCount);
    QJsonArray levelArray;
    const QString expected = QString("%1 (levelCount is %2)")
                                 .arg(Counted(levels, "level", "levels"))
                                 .arg(header.levelCount);
    if (!ArrayOfLength(file, "", "levels", levels, expected, levelArray)) {
        return false;
    }
    // Each level is reset just before it is read, and the levels the text does not hold
    // after it: a text refused early is spared the cost of resetting 19 MB.
    for (int level = 0; level < levels; ++level) {
        ResetLevels(store_, level, level + 1);
        if (!ReadLevel(levelArray.at(level), Element("levels", level), level)) {
            return false;
        }
    }
    ResetLevels(store_, levels, kLevelCount);
    return true;
}

bool LevelJsonReader::ReadLevel(const QJsonValue& value, const QString& place, int level) {
    QJsonObject object;
    QJsonArray tiles;
    QJsonArray cells;
    if (!Object(value, place, object) ||
        !HasExactly(object, place,
                    {"platformCount", "bonusCount", "enemyCount", "tiles", "cells"}) ||
        !Integer(object, place, "platformCount", store_.platformCount[level]) ||
        !Integer(object, place, "bonusCount", store_.bonusCount[level]) ||
        !Integer(object, place, "enemyCount", store_.enemyCount[level]) ||
        !ArrayOfLength(object, place, "tiles", kGridSize, Counted(kGridSize, "row", "rows"),
                       tiles) ||
        !Array(object, place, "cells", cells)) {
        return false;
    }
    for (int row = 0; row < kGridSize; ++row) {
        if (!ReadTileRow(tiles.at(row), Element(Member(place, "tiles"), row),
                         store_.cells[level][row])) {
            return false;
        }
    }
    std::vector<bool> listed(kGridSize * kGridSize, false);
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (!ReadCell(cells.at(index), Element(Member(place, "cells"), index), level, listed)) {
            return false;
        }
    }
    return true;
}

bool LevelJsonReader::ReadTileRow(const QJsonValue& value, const QString& place,
                                  LevelCell (&row)[kGridSize]) {
    if (!value.isString()) {
        return Fail(place, "expected a string, found " + KindOf(value));
    }
    // Counted in code points, so that a character outside the basic plane is one character
    // (and then refused below) rather than two.
    const QList<uint> codes = value.toString().toUcs4();
    if (codes.size() != kGridSize) {
        return Fail(place, QString("expected %1, found %2")
                               .arg(Counted(kGridSize, "character", "characters"))
                               .arg(codes.size()));
    }
    for (int column = 0; column < kGridSize; ++column) {
        if (codes[column] > 0xFF) {
            return Fail(
                Element(place, column),
                QString("code point U+%1 is above U+00FF")
                    .arg(QString::number(codes[column], 16).toUpper().rightJustified(4, '0')));
        }
        row[column].tile = static_cast<std::uint8_t>(codes[column]);
    }
    return true;
}

bool LevelJsonReader::GridIndex(const QJsonObject& object, const QString& place, const QString& key,
                                int& out) {
    std::int32_t value = 0;
    if (!Integer(object, place, key, value)) {
        return false;
    }
    if (value < 0 || value >= kGridSize) {
        return Fail(Member(place, key),
                    QString("%1 is outside 0..%2").arg(value).arg(kGridSize - 1));
    }
    out = value;
    return true;
}

bool LevelJsonReader::ReadCell(const QJsonValue& value, const QString& place, int level,
                               std::vector<bool>& listed) {
    QJsonObject object;
    int row = 0;
    int column = 0;
    if (!Object(value, place, object) ||
        !HasExactly(object, place,
                    {"row", "column", "enemyKind", "enemyDirection", "enemySpeed", "bonusKind",
                     "platformMark", "babyMark"}) ||
        !GridIndex(object, place, "row", row) || !GridIndex(object, place, "column", column)) {
        return false;
    }
    const std::size_t slot = static_cast<std::size_t>(row) * kGridSize + column;
    if (listed[slot]) {
        return Fail(place, QString("row %1, column %2 is listed twice").arg(row).arg(column));
    }
    listed[slot] = true;
    LevelCell& cell = store_.cells[level][row][column];
    return Integer(object, place, "enemyKind", cell.enemyKind) &&
           Direction(object, place, cell.enemyDirection) &&
           Integer(object, place, "enemySpeed", cell.enemySpeed) &&
           Integer(object, place, "bonusKind", cell.bonusKind) &&
           Boolean(object, place, "platformMark", cell.platformMark) &&
           Boolean(object, place, "babyMark", cell.babyMark);
}

}  // namespace

QByteArray ExportLevelJson(const LevelStore& store, const LevelFileHeader& header) {
    const int levels = StoredLevels(header.levelCount);
    QJsonArray levelArray;
    for (int level = 0; level < levels; ++level) {
        levelArray.append(LevelObject(store, level));
    }
    const QJsonObject file{
        {"magic", header.magic},
        {"levelCount", header.levelCount},
        {"levels", levelArray},
    };
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

Result ImportLevelJson(const QByteArray& text, LevelStore& store, LevelFileHeader& header) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return Result::Failure(JsonSyntaxError(text, parseError));
    }
    if (!document.isObject()) {
        return Result::Failure("expected an object at the top, found " +
                               QString(document.isArray() ? "an array" : "something else"));
    }
    LevelJsonReader reader(store);
    if (!reader.ReadFile(document.object(), header)) {
        return Result::Failure(reader.Error());
    }
    return {};
}

}  // namespace LevelEditor
