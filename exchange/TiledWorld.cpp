/*
 * Turns a level file's header into the JSON of a Tiled world and back. Writing places one map per
 * stored level on a grid and puts the magic number and level count in the world's properties.
 * Reading settles the header first, from the properties or else from the number of maps, because
 * the count decides which map names are allowed; it then sorts the maps into level order and
 * refuses gaps and duplicates. Map names carry the level number, counted from 1 in the name and
 * from 0 in the code.
 */
#include "exchange/TiledWorld.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "exchange/JsonText.h"
#include "exchange/TiledMapping.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/GameRules.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

QJsonObject IntProperty(const char* name, std::int32_t value) {
    return QJsonObject{{"name", name}, {"type", "int"}, {"value", value}};
}

// Takes the first property of that name; out is written only on success, error only on failure.
bool ReadIntProperty(const QJsonArray& properties, const char* name, std::int32_t& out,
                     QString& error) {
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const QJsonObject property = properties.at(i).toObject();
        if (property.value("name").toString() != name) {
            continue;
        }
        const QJsonValue value = property.value("value");
        // A value that is no number becomes NaN, which differs from its own trunc and so fails the
        // same test that refuses 3.5. The range is checked before the cast, since a double outside
        // int32 has no defined conversion.
        const double number = value.toDouble(std::nan(""));
        if (property.value("type").toString() != "int" || number != std::trunc(number) ||
            number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            error = QString("properties[%1] (%2): expected an int property").arg(i).arg(name);
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
    error =
        QString("properties: no int property \"%1\"; it says what the level file holds").arg(name);
    return false;
}

// Looks at the name alone, so a property of the wrong type counts as present and is refused by
// ReadIntProperty instead of being replaced by a derived value.
bool HasProperty(const QJsonArray& properties, const char* name) {
    for (const QJsonValue& property : properties) {
        if (property.toObject().value("name").toString() == name) {
            return true;
        }
    }
    return false;
}

// Only the last part of a path is matched: "maps/level-003.tmx" gives 2. The number 000 gives -1,
// the same answer as a name that does not match.
int LevelOfName(const QString& fileName, const QRegularExpression& pattern) {
    const QRegularExpressionMatch match = pattern.match(QFileInfo(fileName).fileName());
    return match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
}

// The level a map of a world stands for, or -1; a map in Tiled's JSON format (level-001.tmj)
// counts too, so that its reader can say how to make a TMX map of it.
int LevelOfWorldMap(const QString& fileName) {
    static const QRegularExpression pattern("^level-(\\d{3})\\.(tmx|tmj)$");
    return LevelOfName(fileName, pattern);
}

}  // namespace

int LevelOfMapFile(const QString& fileName) {
    static const QRegularExpression pattern("^level-(\\d{3})\\.tmx$");
    return LevelOfName(fileName, pattern);
}

QString LevelMapFileName(int level) {
    // Pads to three digits, as the patterns above require: level 0 gives level-001.tmx, level 99
    // gives level-100.tmx.
    return QString("level-%1.tmx").arg(level + 1, 3, 10, QChar('0'));
}

QByteArray WriteTiledWorld(const LevelFileHeader& header) {
    QJsonArray maps;
    for (int level = 0; level < StoredLevels(header.levelCount); ++level) {
        maps.append(QJsonObject{
            {"fileName", LevelMapFileName(level)},
            {"x", level % kWorldColumns * kTiledMapPixels},
            {"y", level / kWorldColumns * kTiledMapPixels},
            {"width", kTiledMapPixels},
            {"height", kTiledMapPixels},
        });
    }
    const QJsonObject world{
        {"maps", maps},
        {"onlyShowAdjacentMaps", false},
        {"properties", QJsonArray{IntProperty(kMagicProperty, header.magic),
                                  IntProperty(kLevelCountProperty, header.levelCount)}},
        {"type", "world"},
    };
    return QJsonDocument(world).toJson(QJsonDocument::Indented);
}

Result ReadTiledWorld(const QByteArray& text, TiledWorldLevels& read) {
    // These refer into the caller's struct, so a read that fails later may leave it partly filled.
    LevelFileHeader& header = read.header;
    QStringList& levelMaps = read.maps;
    QJsonDocument document;
    if (Result parsed = ParseJsonText(text, document); !parsed) {
        return parsed;
    }
    if (!document.isObject()) {
        return Result::Failure("expected a Tiled world, a JSON object");
    }
    const QJsonObject world = document.object();
    const QJsonArray properties = world.value("properties").toArray();
    const QJsonArray maps = world.value("maps").toArray();
    // The header is derived only when both properties are missing; with just one of them, the
    // branch below fails and names the other.
    if (!HasProperty(properties, kMagicProperty) && !HasProperty(properties, kLevelCountProperty)) {
        // Tiled 1.8's world tool drops a world's properties when it saves the world (after a
        // map was moved in the world view). Such a world gives the level file the editor would
        // save: the usual magic number, and as many levels as it has maps.
        if (maps.isEmpty() || maps.size() > kLevelCount) {
            return Result::Failure(
                QString("maps: %1, where a world without the properties \"%2\" and \"%3\" "
                        "needs 1 to %4 maps")
                    .arg(Counted(maps.size(), "map", "maps"), kMagicProperty, kLevelCountProperty)
                    .arg(kLevelCount));
        }
        header.magic = kSavedMagic;
        header.levelCount = static_cast<std::int32_t>(maps.size());
        // Set here but never cleared, so the caller passes a fresh TiledWorldLevels.
        read.headerTaken = true;
    } else {
        QString error;
        if (!ReadIntProperty(properties, kMagicProperty, header.magic, error) ||
            !ReadIntProperty(properties, kLevelCountProperty, header.levelCount, error)) {
            return Result::Failure(error);
        }
    }
    // Checked before the count sizes the list of maps below.
    if (header.levelCount > kLevelCount) {
        return Result::Failure(
            QString("properties: levelCount %1 is above the %2 levels the editor holds")
                .arg(header.levelCount)
                .arg(kLevelCount));
    }
    const int levels = StoredLevels(header.levelCount);
    // One empty string per level; empty means that no map has been seen for it, which works
    // because a name that matched the pattern is never empty.
    levelMaps = QStringList(levels);
    for (qsizetype i = 0; i < maps.size(); ++i) {
        const QString fileName = maps.at(i).toObject().value("fileName").toString();
        const int level = LevelOfWorldMap(fileName);
        const QString place = QString("maps[%1].fileName").arg(i);
        // The upper bound matters as much as -1: in a world of 12 levels, level-013.tmx matches
        // the pattern but gives 12, one past the last level.
        if (level < 0 || level >= levels) {
            return Result::Failure(
                QString("%1: \"%2\" is no level of a file of %3 (level-001.tmx ..)")
                    .arg(place, Quoted(fileName, 60),
                         Counted(header.levelCount, "level", "levels")));
        }
        // Also catches level-001.tmx beside level-001.tmj, as both stand for level 0.
        if (!levelMaps[level].isEmpty()) {
            return Result::Failure(
                QString("%1: a second map for level %2").arg(place).arg(level + 1));
        }
        levelMaps[level] = fileName;
    }
    // With strangers and duplicates refused above, an empty entry is the only way left for the
    // maps to differ from the levels.
    for (int level = 0; level < levels; ++level) {
        if (levelMaps[level].isEmpty()) {
            return Result::Failure(QString("maps: no map for level %1 (%2)")
                                       .arg(level + 1)
                                       .arg(LevelMapFileName(level)));
        }
    }
    return {};
}

}  // namespace LevelEditor
