/*
 * Forwards to the text functions of exchange/ConflictsJson.h, so that code holding a
 * ConflictsFormat reads and writes conflicts without depending on that header.
 */
#include "app/ConflictsFileFormat.h"

#include "exchange/ConflictsJson.h"

namespace LevelEditor {

QByteArray ConflictsFileFormat::Text(const MergeConflicts& conflicts) const {
    return ConflictsText(conflicts);
}

Result ConflictsFileFormat::Read(const QByteArray& text, MergeConflicts& conflicts) const {
    return ReadConflictsText(text, conflicts);
}

qint64 ConflictsFileFormat::MostBytes() const {
    return kMostConflictsTextBytes;
}

}  // namespace LevelEditor
