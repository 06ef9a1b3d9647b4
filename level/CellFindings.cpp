/*
 * Groups equal findings of one level by their text. indexOf_ leads from the text to a position in
 * findings_, where AddTo counts the cell and keeps its place while there is room. AppendLines then
 * turns the collected lines into text.
 */
#include "level/CellFindings.h"

#include <QStringBuilder>
#include <algorithm>

#include "files/Counted.h"

namespace LevelEditor {

CellFindings::Finding CellFindings::FindingFor(const QString& what) {
    auto at = indexOf_.constFind(what);
    if (at == indexOf_.cend()) {
        // The size before push_back is the index the new line gets; lines are never removed, so it
        // stays right.
        at = indexOf_.insert(what, findings_.size());
        findings_.push_back(Line{what, {}, 0});
    }
    return at.value();
}

void CellFindings::AddTo(Finding finding, const CellPlace& place) {
    Line& line = findings_[finding];
    if (line.cells < kShownPlaces) {
        line.shownPlaces[line.cells] = place;
    }
    ++line.cells;
}

QString CellFindings::Text(const Line& line) const {
    // Made once per line, by appending to one string: QString::arg and chains of + cost enough
    // to count in a diff of thousands of lines.
    QString text;
    text.reserve(120 + line.what.size());
    text += u"level " % QString::number(level_ + 1) % u", ";
    const qint64 shown = std::min(line.cells, qint64{kShownPlaces});
    if (line.cells > 1) {
        text += Counted(line.cells, "cell", "cells") % u" (";
    }
    for (qint64 i = 0; i < shown; ++i) {
        const CellPlace& place = line.shownPlaces[i];
        text += (i > 0 ? u"; column " : u"column ") % QString::number(place.column) % u", row " %
                QString::number(place.row);
    }
    // With 90 cells, shown is 3 and more is 87; with three or fewer this part is left out.
    if (const qint64 more = line.cells - shown; more > 0) {
        text += u"; and " % QString::number(more) % u" more";
    }
    text += (line.cells > 1 ? u"): " : u": ") % line.what;
    return text;
}

void CellFindings::AppendLines(QStringList& lines) const {
    for (const Line& line : findings_) {
        // FindingFor alone can make a line that no cell was added to; it gives no text.
        if (line.cells > 0) {
            lines << Text(line);
        }
    }
}

}  // namespace LevelEditor
