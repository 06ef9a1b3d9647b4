// Feeds arbitrary bytes to the reader of a merge's conflicts file ("Levels.conflicts"). A
// refusal must be one clean line and leave the conflicts as they were; what is read must lie in
// the levels' grid and read back equal from the text written of it.
#include <QByteArray>
#include <QSet>
#include <cstddef>
#include <cstdint>

#include "FuzzRequire.h"
#include "exchange/ConflictsJson.h"
#include "level/GameRules.h"

using namespace LevelEditor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const MergeConflicts before{{2, 10, 20, kResetCell, kResetCell, kResetCell}};
    MergeConflicts conflicts = before;
    const Result read = ReadConflictsText(text, conflicts);
    if (!read) {
        Require(!read.Message().isEmpty() && IsOneCleanLine(read.Message()));
        Require(conflicts == before);
        return 0;
    }
    QSet<int> places;
    for (const MergeConflict& conflict : conflicts) {
        Require(conflict.level >= 0 && conflict.level < kLevelCount && conflict.column >= 0 &&
                conflict.column < kGridSize && conflict.row >= 0 && conflict.row < kGridSize);
        const int place = (conflict.level * kGridSize + conflict.row) * kGridSize + conflict.column;
        Require(!places.contains(place));
        places.insert(place);
    }
    MergeConflicts again;
    Require(ReadConflictsText(ConflictsText(conflicts), again).Ok() && again == conflicts);
    return 0;
}
