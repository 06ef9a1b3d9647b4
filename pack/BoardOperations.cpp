/*
 * Plans what the level board does to whole levels and words the outcome for the user, without
 * changing the store. PlanBoardOperation notes which levels hold anything, asks Refusal first,
 * then fills the sources itself for a reset or hands the other operations to PlanLevelOperation.
 * Levels count from 0 here, but from 1 in the texts and in the call to that planner.
 */
#include "pack/BoardOperations.h"

#include <numeric>

namespace LevelEditor {

namespace {

bool TakesTwoLevels(BoardOperation operation) {
    return operation == BoardOperation::CopyOnto || operation == BoardOperation::Move;
}

// A reset does not get here, as PlanBoardOperation handles it itself, so the default stands for
// InsertBefore.
LevelOperation PackOperation(BoardOperation operation) {
    switch (operation) {
        case BoardOperation::CopyOnto:
            return LevelOperation::Copy;
        case BoardOperation::Move:
            return LevelOperation::Move;
        default:
            return LevelOperation::Insert;
    }
}

// The refusals a designer can meet on the board, in the editor's words; anything else the pack
// refuses is said in its own.
Result Refusal(const LevelShelf& shelf, BoardOperation operation, int first, int second) {
    // The second level is tested only for a copy or a move, so its default does not matter
    // otherwise.
    if (first < 0 || first >= kLevelCount ||
        (TakesTwoLevels(operation) && (second < 0 || second >= kLevelCount))) {
        return Result::Failure(
            QStringLiteral("Дальше уровней нет: они идут с 1 по %1").arg(kLevelCount));
    }
    if (TakesTwoLevels(operation) && first == second) {
        return Result::Failure(
            QStringLiteral("Уровень %1 на своём же месте: ничего не изменилось").arg(first + 1));
    }
    // An insert pushes the last level off the end, so that level must be empty wherever the insert
    // is.
    if (operation == BoardOperation::InsertBefore && shelf.holding.test(kLevelCount - 1)) {
        return Result::Failure(QStringLiteral("Уровень не вставлен: уровень %1 не пуст и выпал бы "
                                              "за конец; сначала очистите или перенесите его")
                                   .arg(kLevelCount));
    }
    return {};
}

QString DoneNote(BoardOperation operation, int first, int second) {
    switch (operation) {
        case BoardOperation::CopyOnto:
            return QStringLiteral("Уровень %1 скопирован на уровень %2")
                .arg(first + 1)
                .arg(second + 1);
        case BoardOperation::Move:
            return QStringLiteral("Уровень %1 перенесён на место %2")
                .arg(first + 1)
                .arg(second + 1);
        case BoardOperation::InsertBefore:
            return QStringLiteral("На место %1 вставлен пустой уровень, следующие сдвинуты на один")
                .arg(first + 1);
        case BoardOperation::Reset:
            return QStringLiteral("Уровень %1 очищен").arg(first + 1);
    }
    return {};
}

}  // namespace

LevelShelf ShelfOf(const LevelStore& store) {
    LevelShelf shelf{kLevelCount, {}};
    for (int level = 0; level < kLevelCount; ++level) {
        shelf.holding.set(static_cast<std::size_t>(level), StoreLevelHoldsAnything(store, level));
    }
    return shelf;
}

BoardPlan PlanBoardOperation(const LevelStore& store, BoardOperation operation, int first,
                             int second) {
    BoardPlan plan;
    plan.level = TakesTwoLevels(operation) ? second : first;
    const LevelShelf shelf = ShelfOf(store);
    plan.result = Refusal(shelf, operation, first, second);
    if (plan.result && operation == BoardOperation::Reset) {
        // Each level starts as its own source, so a reset changes one entry: for first 2 the list
        // is 0, 1, kResetSource, 3 and so on.
        plan.sources.resize(kLevelCount);
        std::iota(plan.sources.begin(), plan.sources.end(), 0);
        plan.sources[static_cast<std::size_t>(first)] = kResetSource;
    } else if (plan.result) {
        plan.result = PlanLevelOperation(shelf, PackOperation(operation), first + 1, second + 1,
                                         plan.sources);
    }
    plan.note = plan.result ? DoneNote(operation, first, second) : plan.result.Message();
    // A refused plan moves nothing, so the level goes back to first, even for a copy or a move.
    if (!plan.result) {
        plan.level = first;
    }
    return plan;
}

}  // namespace LevelEditor
