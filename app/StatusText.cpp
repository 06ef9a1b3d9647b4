/*
 * Turns the editor's state into the Russian text of the status line in two steps. StatusFactsOf
 * copies what matters out of the store, the editor state and the session into a plain value that
 * can be compared, and ComposeStatus builds the text from that value alone. The helpers between
 * them each word one part, and an empty part is left out of its line so that no stray separator
 * appears. The problem counts are not gathered here: the caller sets them between the two steps.
 */
#include "app/StatusText.h"

#include <QStringList>
#include <algorithm>

#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/GameRules.h"
#include "level/TileNames.h"

namespace LevelEditor {

namespace {

const QString kSeparator = QStringLiteral("  ·  ");

// How many unsaved levels are named before the rest are counted.
constexpr std::size_t kNamedLevels = 12;

// True means right, the same sense in which the window's RIGHT button stores an enemy's direction.
QString Direction(bool right) {
    return right ? QStringLiteral("вправо") : QStringLiteral("влево");
}

// What the cell holds besides its tile: its marks, its bonus and its enemy.
QString Contents(const LevelCell& cell) {
    // Kind 0 stands for no bonus or no enemy, so an enemy's speed and direction are mentioned only
    // when there is an enemy.
    QStringList parts;
    if (cell.platformMark) {
        parts << QStringLiteral("платформа");
    }
    if (cell.bonusKind != 0) {
        parts << QStringLiteral("бонус %1").arg(cell.bonusKind);
    }
    if (cell.enemyKind != 0) {
        parts << QStringLiteral("враг %1 (скорость %2, %3)")
                     .arg(cell.enemyKind)
                     .arg(cell.enemySpeed)
                     .arg(Direction(cell.enemyDirection));
    }
    if (cell.babyMark) {
        parts << QStringLiteral("старт");
    }
    return parts.isEmpty() ? QStringLiteral("без отметок") : parts.join(QStringLiteral(", "));
}

// Level indexes count from 0 and are shown from 1. For the 14 indexes 0 to 13 the text names
// levels 1 to 12 and ends with "и ещё 2".
QString Unsaved(const std::vector<int>& levels) {
    if (levels.empty()) {
        return QStringLiteral("всё сохранено");
    }
    QStringList named;
    for (std::size_t i = 0; i < levels.size() && i < kNamedLevels; ++i) {
        named << QString::number(levels[i] + 1);
    }
    // The singular or plural is chosen by the number of all unsaved levels, not of those named.
    QString text = RussianListForm(levels.size(), QStringLiteral("не сохранён уровень "),
                                   QStringLiteral("не сохранены уровни ")) +
                   named.join(QStringLiteral(", "));
    // The sizes are unsigned, so the subtraction must stay behind this test or it would wrap round
    // to a huge number.
    if (levels.size() > kNamedLevels) {
        text += QStringLiteral(" и ещё %1").arg(levels.size() - kNamedLevels);
    }
    return text;
}

// An empty result means that the copy is kept, and ComposeStatus relies on that to decide whether
// it may say the copy is written. A new kind of trouble therefore needs its own text here, or it
// would fall through to the empty return and pass for a kept copy.
QString CopyTrouble(const CopyStanding& copy) {
    switch (copy.kind) {
        case CopyStanding::Kind::Kept:
            return {};
        case CopyStanding::Kind::CannotWrite:
            return QStringLiteral("Копия правок не записывается: %1").arg(copy.reason);
        case CopyStanding::Kind::OtherEditor:
            return QStringLiteral("Копию правок ведёт другой редактор (%1)").arg(copy.reason);
        case CopyStanding::Kind::NotHere:
            return QStringLiteral("Копию правок здесь вести нельзя: %1").arg(copy.reason);
    }
    return {};
}

// The selection's size: a rectangle by its sides, any other set by its cells too.
QString Selection(const StatusFacts& facts) {
    const QString sides =
        QStringLiteral("%1 × %2").arg(facts.selectionWidth).arg(facts.selectionHeight);
    // The bounds are full exactly when the cell count equals their area: 6 cells in 3 × 2 are
    // given by sides alone, while 5 cells in the same bounds get the longer form with their count.
    if (facts.selectedCells == facts.selectionWidth * facts.selectionHeight) {
        return QStringLiteral("выделено %1").arg(sides);
    }
    // "выделена 21 клетка", "выделено 22 клетки"
    const QString selected = QStringLiteral("выделено");
    return QStringLiteral("%1 %2 в %3")
        .arg(RussianForm(facts.selectedCells, QStringLiteral("выделена"), selected, selected),
             RussianCounted(facts.selectedCells, QStringLiteral("клетка"), QStringLiteral("клетки"),
                            QStringLiteral("клеток")),
             sides);
}

// "проблем: 2 на уровне, 7 всего", the open conflicts of a merge before them, the problem F8
// showed after them.
QString Problems(const ProblemCounts& problems) {
    QStringList parts;
    // A reason why the checks could not run replaces the counts, which would otherwise read as a
    // result. The problem last shown is still added after it.
    if (!problems.rulesRefused.isEmpty()) {
        parts << QStringLiteral("проверок нет: %1").arg(problems.rulesRefused);
    } else {
        if (problems.openConflicts > 0) {
            parts << QStringLiteral("конфликтов слияния: %1").arg(problems.openConflicts);
        }
        parts << QStringLiteral("проблем: %1 на уровне, %2 всего")
                     .arg(problems.onLevel)
                     .arg(problems.total);
    }
    if (!problems.shown.isEmpty()) {
        parts << problems.shown;
    }
    return parts.join(kSeparator);
}

}  // namespace

// The level is shown counting from 1, but the column and row go out as the editor counts them,
// from 0.
StatusText ComposeStatus(const StatusFacts& facts) {
    StatusText text;
    text.place =
        QStringList{QStringLiteral("Уровень %1").arg(facts.level + 1),
                    QStringLiteral("масштаб 1:%1").arg(facts.zoomRatio),
                    QStringLiteral("столбец %1, строка %2").arg(facts.column).arg(facts.row),
                    CodeName(facts.cell.tile) + ' ' + TileName(facts.cell.tile),
                    Contents(facts.cell)}
            .join(kSeparator);
    QStringList regions;
    // Both region parts are optional, so with no selection and no clipboard region the join of an
    // empty list leaves this line empty.
    if (facts.selectedCells > 0) {
        regions << Selection(facts);
    }
    if (facts.clipboardWidth > 0 && facts.clipboardHeight > 0) {
        regions << QStringLiteral("в буфере %1 × %2")
                       .arg(facts.clipboardWidth)
                       .arg(facts.clipboardHeight);
    }
    text.regions = regions.join(kSeparator);
    text.problems = Problems(facts.problems);
    QStringList session;
    // While the session is unknown nothing is said about saving or the copy, since the default
    // facts would read as "всё сохранено".
    if (facts.sessionKnown) {
        text.warning = CopyTrouble(facts.copy);
        session << Unsaved(facts.unsavedLevels);
        // The copy is reported as written only when there are unsaved levels for it to hold and no
        // trouble with it.
        if (text.warning.isEmpty() && !facts.unsavedLevels.empty()) {
            session << QStringLiteral("копия правок записана");
        }
    }
    if (!facts.lastEvent.isEmpty()) {
        session << facts.lastEvent;
    }
    text.session = session.join(kSeparator);
    return text;
}

// Runs at every tick through the window's status update, so it only copies values and leaves the
// wording to ComposeStatus.
StatusFacts StatusFactsOf(const LevelStore& store, const EditorState& state,
                          const SessionStatus& session, const QString& lastNote) {
    StatusFacts facts;
    // Clamped before use because the same number indexes the store below.
    facts.level = std::clamp(state.currentLevel, 0, kLevelCount - 1);
    facts.zoomRatio = ZoomRatio(state.zoom);
    facts.column = state.cursorX;
    facts.row = state.cursorY;
    // The store is indexed by level, then row, then column, so cursorY comes before cursorX. The
    // clamps keep the lookup inside the grid, while the column and row above are reported
    // unclamped.
    facts.cell = store.cells[facts.level][std::clamp(state.cursorY, 0, kGridSize - 1)]
                            [std::clamp(state.cursorX, 0, kGridSize - 1)];
    facts.selectedCells = state.selection.Count();
    facts.selectionWidth = state.selection.Bounds().width;
    facts.selectionHeight = state.selection.Bounds().height;
    facts.clipboardWidth = state.clipboardWidth;
    facts.clipboardHeight = state.clipboardHeight;
    facts.sessionKnown = session.known;
    facts.unsavedLevels = session.unsavedLevels;
    facts.copy = session.copy;
    facts.lastEvent = lastNote;
    return facts;
}

}  // namespace LevelEditor
