#include "level/CellFindings.h"

#include "level/Counted.h"

namespace LevelEditor {

CellFindings::Finding CellFindings::FindingFor(const QString& what) {
    auto at = indexOf_.constFind(what);
    if (at == indexOf_.cend()) {
        at = indexOf_.insert(what, findings_.size());
        findings_.push_back(Line{what, {}, 0});
    }
    return at.value();
}

void CellFindings::AddTo(Finding finding, const CellPlace& place) {
    Line& line = findings_[finding];
    if (line.shownPlaces.size() < kShownPlaces) {
        line.shownPlaces << QString("row %1, column %2").arg(place.row).arg(place.column);
    }
    ++line.cells;
}

QString CellFindings::Text(const Line& line) const {
    const QString level = QString("level %1").arg(level_ + 1);
    if (line.cells == 1) {
        return QString("%1, %2: %3").arg(level, line.shownPlaces.constFirst(), line.what);
    }
    QString places = line.shownPlaces.join("; ");
    if (const qint64 more = line.cells - line.shownPlaces.size(); more > 0) {
        places += QString("; and %1 more").arg(more);
    }
    return QString("%1, %2 (%3): %4")
        .arg(level, Counted(line.cells, "cell", "cells"), places, line.what);
}

void CellFindings::AppendLines(QStringList& lines) const {
    for (const Line& line : findings_) {
        if (line.cells > 0) {
            lines << Text(line);
        }
    }
}

}  // namespace LevelEditor
