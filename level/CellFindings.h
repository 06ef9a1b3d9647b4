#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

namespace LevelEditor {

// Where a cell is: its level, row and column (all from 0).
struct CellPlace {
    int level;
    int row;
    int column;
};

// What was found in the cells of one level, as lines. Findings that say the same thing are one
// line that names how many cells share it, the first three of them and how many more, so that a
// row of 90 tiles without a picture is one line rather than 90:
//   level 1, 90 cells (column 0, row 40; column 1, row 40; column 2, row 40; and 87 more): ...
// A finding of one cell names just that cell ("level 1, column 0, row 40: ..."), and every
// different finding keeps a line of its own. Lines keep the order of their first cell.
class CellFindings {
public:
    // A finding's line, to add further cells to it without looking its text up again.
    using Finding = std::size_t;

    explicit CellFindings(int level) : level_(level) {}

    void Add(const CellPlace& place, const QString& what) { AddTo(FindingFor(what), place); }

    // The finding that says what; a new one, with no cells yet, when none says it so far.
    Finding FindingFor(const QString& what);
    void AddTo(Finding finding, const CellPlace& place);

    void AppendLines(QStringList& lines) const;

private:
    // How many places a line names before it says how many more there are.
    static constexpr qsizetype kShownPlaces = 3;

    struct Line {
        QString what;
        CellPlace shownPlaces[kShownPlaces];  // the first cells, up to kShownPlaces
        qint64 cells = 0;
    };

    QString Text(const Line& line) const;

    int level_;
    std::vector<Line> findings_;           // in the order of their first cell
    QHash<QString, std::size_t> indexOf_;  // what -> its place in findings_
};

}  // namespace LevelEditor
