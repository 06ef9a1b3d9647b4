/*
 * Writes merge conflicts as indented JSON and reads such text back with the checks inherited from
 * JsonCellReader. Reading passes from a size limit to the parser, then to the list, each conflict
 * and its three cells. Levels count from 0 in memory and from 1 in the text, so both directions
 * shift them by one.
 */
#include "exchange/ConflictsJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "exchange/CellJson.h"
#include "level/GameRules.h"

namespace LevelEditor {

namespace {

class ConflictsReader : public JsonCellReader {
public:
    bool Read(const QJsonObject& top, MergeConflicts& conflicts) {
        QJsonArray list;
        if (!HasExactly(top, "", {"conflicts"}) || !Array(top, "", "conflicts", list)) {
            return false;
        }
        QSet<int> places;
        for (qsizetype index = 0; index < list.size(); ++index) {
            const QString place = Element("conflicts", index);
            MergeConflict conflict;
            if (!ReadConflict(list.at(index), place, conflict)) {
                return false;
            }
            // Folds the three numbers into one key, unique because row and column have been
            // checked to lie below kGridSize. If that were 90, level 1, row 2 and column 5 would
            // give (1 * 90 + 2) * 90 + 5 = 8285.
            const int at =
                (conflict.level * kGridSize + conflict.row) * kGridSize + conflict.column;
            if (places.contains(at)) {
                return Fail(place, QString("level %1, column %2, row %3 is listed twice")
                                       .arg(conflict.level + 1)
                                       .arg(conflict.column)
                                       .arg(conflict.row));
            }
            places.insert(at);
            conflicts.push_back(conflict);
        }
        return true;
    }

private:
    bool ReadConflict(const QJsonValue& value, const QString& place, MergeConflict& conflict) {
        QJsonObject object;
        int level = 0;
        if (!Object(value, place, object) ||
            !HasExactly(object, place, {"level", "column", "row", "base", "ours", "theirs"}) ||
            !IntegerWithin(object, place, "level", 1, kLevelCount, level) ||
            !IntegerWithin(object, place, "column", 0, kGridSize - 1, conflict.column) ||
            !IntegerWithin(object, place, "row", 0, kGridSize - 1, conflict.row)) {
            return false;
        }
        // Level 1 of the text is index 0. The shift follows the range check, so the index lies
        // within 0..kLevelCount - 1.
        conflict.level = level - 1;
        return ReadCellObject(object.value("base"), Member(place, "base"), conflict.base) &&
               ReadCellObject(object.value("ours"), Member(place, "ours"), conflict.ours) &&
               ReadCellObject(object.value("theirs"), Member(place, "theirs"), conflict.theirs);
    }
};

}  // namespace

QByteArray ConflictsText(const MergeConflicts& conflicts) {
    QJsonArray list;
    for (const MergeConflict& conflict : conflicts) {
        list.append(QJsonObject{
            {"level", conflict.level + 1},
            {"column", conflict.column},
            {"row", conflict.row},
            {"base", CellJsonObject(conflict.base)},
            {"ours", CellJsonObject(conflict.ours)},
            {"theirs", CellJsonObject(conflict.theirs)},
        });
    }
    return QJsonDocument(QJsonObject{{"conflicts", list}}).toJson(QJsonDocument::Indented);
}

Result ReadConflictsText(const QByteArray& text, MergeConflicts& conflicts) {
    // Tested before parsing, so that oversized text costs no document. The limit itself is still
    // accepted.
    if (text.size() > kMostConflictsTextBytes) {
        return Result::Failure(
            QString("more than %1 MiB: more conflicts than the editor walks one by one")
                .arg(kMostConflictsTextBytes >> 20));
    }
    QJsonObject top;
    if (Result parsed = ParseJsonObject(text, top); !parsed) {
        return parsed;
    }
    ConflictsReader reader;
    // Gathers the conflicts apart from the caller's list, since Read adds them one by one and may
    // fail after several. The move below replaces the old content and does not append to it.
    MergeConflicts read;
    if (!reader.Read(top, read)) {
        return Result::Failure(reader.Error());
    }
    conflicts = std::move(read);
    return {};
}

}  // namespace LevelEditor
