/*
 * Gathers open merge conflicts and design problems into one walk, reports their counts and lets a
 * conflict be decided at the cursor. ReadConflicts fills the conflict list and ReadRules sets the
 * rules, while the design problems are refreshed from the store and the history's revisions before
 * they are counted or listed. Step picks a stop from that joint list, moves the cursor and leaves
 * a text tied to the cursor's place, which Counts hands out while the cursor is there. KeepOurs
 * and TakeTheirs both find their conflict through ConflictHere, and KeepConflictsFile then brings
 * the file in line with what is still open.
 */
#include "session/DocumentProblems.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "files/AtomicFileWriter.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/TileNames.h"
#include "regions/RegionEdits.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

const QString kNoProblems = QStringLiteral("Ни конфликтов слияния, ни проблем нет");
const QString kNoConflictHere =
    QStringLiteral("Здесь нет открытого конфликта слияния (F8 ведёт к следующему)");
// A problem of the level as a whole has no cell to put the cursor on, and nothing says where
// the missing thing belongs: the cursor stays, and the status line says that it did on purpose.
const QString kCursorStays = QStringLiteral(" (курсор на месте)");

QString ConflictsCounted(qint64 count) {
    return RussianCounted(count, QStringLiteral("конфликт слияния"),
                          QStringLiteral("конфликта слияния"),
                          QStringLiteral("конфликтов слияния"));
}

// A cell as the designer reads it: its code and picture, and what it holds besides.
QString CellWords(const LevelCell& cell) {
    // Code and name come first and the rest only where set: a platform cell with bonus 2 ends in
    // ", платформа, бонус 2".
    QStringList words{QStringLiteral("%1 %2").arg(CodeName(cell.tile), TileName(cell.tile))};
    if (cell.platformMark) {
        words << QStringLiteral("платформа");
    }
    if (cell.bonusKind != 0) {
        words << QStringLiteral("бонус %1").arg(cell.bonusKind);
    }
    if (cell.enemyKind != 0) {
        words << QStringLiteral("враг %1").arg(cell.enemyKind);
    }
    if (cell.babyMark) {
        words << QStringLiteral("старт");
    }
    return words.join(QStringLiteral(", "));
}

QString ConflictText(const MergeConflict& conflict) {
    return QStringLiteral("наша клетка %1, их %2 (Ctrl+1 / Ctrl+2)")
        .arg(CellWords(conflict.ours), CellWords(conflict.theirs));
}

// Levels are stored from 0 and read from 1, so level 0 becomes "уровень 1"; column and row are
// shown as stored. A stop without a cell gives the level alone.
QString PlaceText(const ProblemStop& stop) {
    const QString level = QStringLiteral("уровень %1").arg(stop.level + 1);
    return stop.OfCell() ? QStringLiteral("%1, столбец %2, строка %3")
                               .arg(level)
                               .arg(stop.column)
                               .arg(stop.row)
                         : level;
}

}  // namespace

// The store, state, history and prompts are held by reference and must outlive this object; the
// file description is copied, so a temporary will do for it.
DocumentProblems::DocumentProblems(LevelStore& store, EditorState& state, EditHistory& history,
                                   DesignerPrompts& prompts, const DocumentFile& file)
    : store_(store), state_(state), history_(history), prompts_(prompts), file_(file) {}

// The conflicts file beside the level file, named after it.
QString DocumentProblems::ConflictsPath() const {
    return file_.PathOf(file_.Names().conflicts);
}

QString DocumentProblems::ConflictsName() const {
    return file_.Names().conflicts;
}

bool DocumentProblems::ConflictsFileThere() const {
    return conflictsFormat_ != nullptr && QFileInfo::exists(ConflictsPath());
}

void DocumentProblems::ReadRules() {
    DesignRules rules;
    // A refusal keeps its message instead of setting rules; Counts passes the message on, and Step
    // shows it when the walk is empty.
    if (const Result read = ReadDesignRules(file_.PathOf(file_.Names().rules), rules); !read) {
        problems_.RefuseRules(read.Message());
        return;
    }
    problems_.SetRules(rules);
}

QString DocumentProblems::ReadConflicts() {
    // Everything tied to the former list goes first, so a missing or unreadable file leaves no
    // conflict, walk position or status text from before.
    lastStop_.reset();
    stopShown_.clear();
    shownStop_.reset();
    conflicts_.Replace({});
    const QString path = ConflictsPath();
    // A symbolic link whose target is missing fails exists() but passes isSymLink(), so it goes on
    // to the read instead of counting as no file.
    if (conflictsFormat_ == nullptr || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())) {
        return {};
    }
    QByteArray text;
    MergeConflicts read;
    // The format parses only what was read in full within its size limit, and one result carries
    // the failure of either step. The parsed list goes to a local first, so conflicts_ stays empty
    // unless both succeed.
    Result result = ReadWholeFile(path, text, conflictsFormat_->MostBytes());
    if (result) {
        result = conflictsFormat_->Read(text, read);
    }
    if (!result) {
        return QStringLiteral("%1 не прочитан: %2").arg(ConflictsName(), result.Message());
    }
    conflicts_.Replace(std::move(read));
    // Open looks at the store as well as the list, so the levels have to be in the store before
    // this is called for the count to fit them.
    const std::size_t open = conflicts_.Open(store_).size();
    return open == 0
               ? QStringLiteral("в %1 открытых конфликтов нет").arg(ConflictsName())
               : QStringLiteral("в %1 %2: F8 ведёт %3")
                     .arg(ConflictsName(), ConflictsCounted(static_cast<qint64>(open)),
                          RussianListForm(open, QStringLiteral("к нему"), QStringLiteral("к ним")));
}

QString DocumentProblems::KeepConflictsFile() {
    if (!conflicts_.Listed() || conflictsFormat_ == nullptr) {
        return {};
    }
    const MergeConflicts open = conflicts_.StillOpen(store_);
    const QString path = ConflictsPath();
    if (open.empty()) {
        // A file already gone is not a failure. When the removal fails, the list is kept, so a
        // later Save comes back to it.
        if (QFileInfo(path).isFile() && !QFile::remove(path)) {
            return QStringLiteral("%1 не удалён").arg(ConflictsName());
        }
        conflicts_.Replace({});
        return QStringLiteral("конфликтов слияния не осталось, %1 удалён").arg(ConflictsName());
    }
    // As many open as listed means that nothing was decided since the list was last set, so the
    // file needs no rewriting.
    if (open.size() == conflicts_.Size()) {
        return {};
    }
    // The list is cut down only after the write succeeds. With 5 listed and 2 decided, 3 are
    // written and then kept; on failure the 5 stay and a later call tries again.
    if (const Result written = WriteFileAtomically(path, conflictsFormat_->Text(open)); !written) {
        return QStringLiteral("%1 не записан: %2").arg(ConflictsName(), written.Message());
    }
    conflicts_.Replace(open);
    const auto left = static_cast<qint64>(open.size());
    // The verb agrees with the number: "остался" for 1, "осталось" for 3 or 5.
    return QStringLiteral("%1 %2").arg(
        RussianForm(left, QStringLiteral("остался"), QStringLiteral("осталось"),
                    QStringLiteral("осталось")),
        ConflictsCounted(left));
}

ProblemCounts DocumentProblems::Counts() {
    // Must come first: the counts below and StillThere read the results of this check and do not
    // refresh them. The number of levels to save sets how many levels are checked.
    problems_.Update(store_, StoredLevels(state_.levelsToSave), history_.LevelRevisions());
    ProblemCounts counts;
    counts.onLevel = static_cast<int>(problems_.CountOn(state_.currentLevel));
    counts.total = static_cast<int>(problems_.Total());
    counts.openConflicts = static_cast<int>(conflicts_.Open(store_).size());
    counts.rulesRefused = problems_.RulesRefusal();
    // A problem mended is said no more, though the cursor stays where F8 put it.
    if (shownStop_ && !StillThere(*shownStop_)) {
        // Only a text tied to a stop can expire this way. The ones about a decided conflict or an
        // empty walk have no shownStop_ and depend on the cursor alone.
        stopShown_.clear();
        shownStop_.reset();
    }
    // Moving away does not erase the text, so it shows again if the cursor returns to the same
    // cell of the same level.
    if (CursorWhereStopPutIt()) {
        counts.shown = stopShown_;
    }
    return counts;
}

std::array<int, kLevelCount> DocumentProblems::CountsPerLevel() {
    problems_.Update(store_, StoredLevels(state_.levelsToSave), history_.LevelRevisions());
    std::array<int, kLevelCount> counts{};
    // Levels beyond those checked keep zero design problems, yet a conflict there is still added
    // below. A level with 2 design problems and 1 open conflict gives 3.
    for (int level = 0; level < problems_.Levels(); ++level) {
        counts[static_cast<std::size_t>(level)] = static_cast<int>(problems_.CountOn(level));
    }
    for (const std::size_t index : conflicts_.Open(store_)) {
        ++counts[static_cast<std::size_t>(conflicts_[index].level)];
    }
    return counts;
}

std::vector<ProblemStop> DocumentProblems::Stops() {
    std::vector<ProblemStop> stops;
    // Conflicts go in before design problems, and Step's numbering relies on that order.
    for (const std::size_t index : conflicts_.Open(store_)) {
        const MergeConflict& conflict = conflicts_[index];
        stops.push_back({ProblemStop::Kind::Conflict,
                         conflict.level,
                         conflict.column,
                         conflict.row,
                         {},
                         ConflictText(conflict)});
    }
    problems_.Update(store_, StoredLevels(state_.levelsToSave), history_.LevelRevisions());
    for (int level = 0; level < problems_.Levels(); ++level) {
        for (const DesignProblem& problem : problems_.OfLevel(level)) {
            stops.push_back({ProblemStop::Kind::Design, problem.level, problem.column, problem.row,
                             problem.check, problem.russian});
        }
    }
    return stops;
}

void DocumentProblems::Step(bool forward) {
    const std::vector<ProblemStop> stops = Stops();
    // The walk goes on from the last stop shown, not from the cursor, so moving the cursor in
    // between does not change where it continues.
    const std::optional<std::size_t> at = StepThrough(stops, lastStop_, forward);
    if (!at) {
        lastStop_.reset();
        // With refused rules an empty walk does not mean that the levels have no problems, so the
        // reason is shown instead.
        const QString& refused = problems_.RulesRefusal();
        ShowAtCursor(refused.isEmpty() ? kNoProblems
                                       : QStringLiteral("Проверок нет: %1").arg(refused));
        return;
    }
    const ProblemStop& stop = stops[*at];
    // The selection ends before the level is switched; a stop on the same level leaves it alone.
    if (state_.currentLevel != stop.level) {
        EndSelection();
    }
    state_.currentLevel = stop.level;
    if (stop.OfCell()) {
        // A stop outside the cursor's range puts the cursor on the nearest cell it can reach.
        // lastStop_ keeps the true place, which ConflictHere needs.
        state_.cursorX = std::clamp(stop.column, kCursorMinX, kCursorMaxX);
        state_.cursorY = std::clamp(stop.row, kCursorMinY, kCursorMaxY);
    }
    lastStop_ = stop;
    // Conflicts and design problems are counted apart: "Конфликт 1 из 2", "Проблема 3 из 7".
    const auto conflicts = static_cast<std::size_t>(std::count_if(
        stops.begin(), stops.end(),
        [](const ProblemStop& each) { return each.kind == ProblemStop::Kind::Conflict; }));
    // Because conflicts come first, their number is taken off for a design problem: with 2
    // conflicts among 9 stops, index 4 reads "Проблема 3 из 7".
    const QString number = stop.kind == ProblemStop::Kind::Conflict
                               ? QStringLiteral("Конфликт %1 из %2").arg(*at + 1).arg(conflicts)
                               : QStringLiteral("Проблема %1 из %2")
                                     .arg(*at + 1 - conflicts)
                                     .arg(stops.size() - conflicts);
    // The four texts go into one arg call, which fills them in a single pass, so a percent mark
    // inside a problem's text is not taken for a placeholder.
    ShowAtCursor(
        QStringLiteral("%1 · %2: %3%4")
            .arg(number, PlaceText(stop), stop.text, stop.OfCell() ? QString() : kCursorStays));
    // Has to follow ShowAtCursor, which clears shownStop_.
    shownStop_ = stop;
}

// Ties the text to where the cursor is now, so the cursor must be moved before the call. The text
// belongs to no stop until the caller sets shownStop_.
void DocumentProblems::ShowAtCursor(const QString& text) {
    stopShown_ = text;
    shownStop_.reset();
    stopLevel_ = state_.currentLevel;
    stopColumn_ = state_.cursorX;
    stopRow_ = state_.cursorY;
}

bool DocumentProblems::StillThere(const ProblemStop& stop) {
    if (stop.kind == ProblemStop::Kind::Conflict) {
        return conflicts_.OpenAt(store_, stop.level, stop.row, stop.column).has_value();
    }
    // A design problem has no lasting index, since a new check may reorder the list; it is
    // recognised by cell, check and wording together.
    const std::vector<DesignProblem>& problems = problems_.OfLevel(stop.level);
    return std::any_of(problems.begin(), problems.end(), [&stop](const DesignProblem& problem) {
        return problem.column == stop.column && problem.row == stop.row &&
               problem.check == stop.check && problem.russian == stop.text;
    });
}

bool DocumentProblems::CursorWhereStopPutIt() const {
    return state_.currentLevel == stopLevel_ && state_.cursorX == stopColumn_ &&
           state_.cursorY == stopRow_;
}

// The result is a position in conflicts_, good only until the list is replaced. A conflict right
// under the cursor comes first.
std::optional<std::size_t> DocumentProblems::ConflictHere() {
    if (const auto here =
            conflicts_.OpenAt(store_, state_.currentLevel, state_.cursorY, state_.cursorX)) {
        return here;
    }
    // A conflict in the margin the cursor cannot reach is the one F8 brought it nearest to.
    if (lastStop_ && lastStop_->kind == ProblemStop::Kind::Conflict && CursorWhereStopPutIt()) {
        // Looks up the stop's own cell, not the cursor's, and asks again whether it is open, so
        // one already decided is not returned.
        return conflicts_.OpenAt(store_, lastStop_->level, lastStop_->row, lastStop_->column);
    }
    return std::nullopt;
}

void DocumentProblems::KeepOurs() {
    const std::optional<std::size_t> here = ConflictHere();
    if (!here) {
        prompts_.Note(kNoConflictHere);
        return;
    }
    // The store is not touched, so the history gets no step; the decision lives in the conflict
    // list.
    conflicts_.KeepOurs(*here);
    ShowAtCursor(QStringLiteral("Оставлена наша клетка; открытых конфликтов: %1")
                     .arg(conflicts_.Open(store_).size()));
}

void DocumentProblems::TakeTheirs() {
    const std::optional<std::size_t> here = ConflictHere();
    if (!here) {
        prompts_.Note(kNoConflictHere);
        return;
    }
    const MergeConflict conflict = conflicts_[*here];
    // Mind the orders: the region and the rectangle take column before row, while PasteRegion
    // takes row before column.
    const Region theirs{1, 1, {conflict.theirs}, conflict.column, conflict.row};
    RegionEdit edit;
    // The paste runs inside the history's recording so that it can be undone, and edit carries its
    // outcome out of the lambda.
    history_.RecordRegionChange(store_, conflict.level, {conflict.column, conflict.row, 1, 1}, [&] {
        edit = PasteRegion(store_, conflict.level, theirs, conflict.row, conflict.column);
    });
    if (edit.Refused()) {
        prompts_.Note(RegionEditNote(edit));
        return;
    }
    // conflicts_ is not told of the paste; the count comes from Open, which looks at the changed
    // store.
    ShowAtCursor(QStringLiteral("Взята их клетка; открытых конфликтов: %1")
                     .arg(conflicts_.Open(store_).size()));
}

}  // namespace LevelEditor
