/*
 * Converts the editor's levels to indented JSON text and back. Export builds one object per stored
 * level and wraps the array in the file object with the header's two numbers. Import parses the
 * text first, then a reader checks the file object, then each level in turn, writing straight into
 * the caller's store and header. The reader stops at the first failed check, and its message
 * becomes the returned failure.
 */
#include "exchange/LevelJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <iterator>

#include "exchange/CellJson.h"
#include "files/Counted.h"

namespace LevelEditor {

namespace {

// ---- export ----

QJsonObject LevelObject(const LevelStore& store, int level) {
    QJsonObject object{
        {"platformCount", store.platformCount[level]},
        {"bonusCount", store.bonusCount[level]},
        {"enemyCount", store.enemyCount[level]},
    };
    // The rows are views of the store's own arrays, so no cell is copied before PutGridJson adds
    // the grid to the object.
    ConstCellRows rows(std::begin(store.cells[level]), std::end(store.cells[level]));
    PutGridJson(rows, object);
    return object;
}

// ---- import ----

// Reads one level file's text into a store, stopping at the first thing that is wrong and
// keeping a message that says where it is.
class LevelJsonReader : public JsonCellReader {
public:
    explicit LevelJsonReader(LevelStore& store) : store_(store) {}

    bool ReadFile(const QJsonObject& file, LevelFileHeader& header);

private:
    bool ReadLevel(const QJsonValue& value, const QString& place, int level);

    LevelStore& store_;
};

bool LevelJsonReader::ReadFile(const QJsonObject& file, LevelFileHeader& header) {
    if (!HasExactly(file, "", {"magic", "levelCount", "levels"}) ||
        !Integer(file, "", "magic", header.magic) ||
        !Integer(file, "", "levelCount", header.levelCount)) {
        return false;
    }
    // This must come before any level is read, because the level number indexes the store's fixed
    // arrays. A negative count passes: it stands for no levels, so the array must then be empty
    // while the header keeps the number as given.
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
        // The text lists just the cells that differ from a reset one, so what a level held before
        // would show through without this. With three levels, the loop resets 0, 1 and 2, and the
        // call after it resets 3 up to the last.
        ResetLevels(store_, level, level + 1);
        if (!ReadLevel(levelArray.at(level), Element("levels", level), level)) {
            return false;
        }
    }
    ResetLevels(store_, levels, kLevelCount);
    return true;
}

// The checks are joined by &&, so the first failure skips the rest and its message is the one
// reported. Values go into the store as they are read, which is why a refused level stays partly
// filled.
bool LevelJsonReader::ReadLevel(const QJsonValue& value, const QString& place, int level) {
    QJsonObject object;
    return Object(value, place, object) &&
           HasExactly(object, place,
                      {"platformCount", "bonusCount", "enemyCount", "tiles", "cells"}) &&
           Integer(object, place, "platformCount", store_.platformCount[level]) &&
           Integer(object, place, "bonusCount", store_.bonusCount[level]) &&
           Integer(object, place, "enemyCount", store_.enemyCount[level]) &&
           ReadGrid(object, place,
                    CellRows(std::begin(store_.cells[level]), std::end(store_.cells[level])));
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
    QJsonObject file;
    // A text that fails to parse is refused before store or header is touched.
    if (Result parsed = ParseJsonObject(text, file); !parsed) {
        return parsed;
    }
    LevelJsonReader reader(store);
    if (!reader.ReadFile(file, header)) {
        return Result::Failure(reader.Error());
    }
    return {};
}

}  // namespace LevelEditor
