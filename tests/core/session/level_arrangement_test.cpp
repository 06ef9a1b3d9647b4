// The board's operations on whole levels, as the editor runs them: planned by the pack, carried
// out by the document as one undo step. The levels come out as leveltool's operation on the same
// levels written to a file makes them, byte for byte, and an undo brings back every byte.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "pack/BoardOperations.h"
#include "pack/LevelBlocks.h"
#include "session/EditorState.h"
#include "session/LevelDocument.h"
#include "support/DocumentInFolder.h"

namespace LevelEditor {
namespace {

// Levels 61 to 100 stay empty: an insert has an empty level 100 to push out, and copies and moves
// can reach past everything designed.
constexpr int kDesignedLevels = 60;

// Encodes all the levels, not just those up to the save count, so a change beyond it shows up in
// the comparisons as well. The QByteArray copies the bytes, because the vector ends with the
// function.
QByteArray AllLevels(const LevelStore& store) {
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(store, kLevelCount);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Levels 1 to 60 each hold something of their own, cells and counters; the rest are reset.
void DesignLevels(LevelStore& store, int designed) {
    ResetLevelStore(store);
    for (int level = 0; level < designed; ++level) {
        // Letter and position together are unique among 100 levels: indexes 0 and 26 share 'A' but
        // stand at 10 and 36, while indexes 0 and 60 share position 10 but hold 'A' and 'I'.
        store.cells[level][10][10 + level % 60].tile = static_cast<std::uint8_t>('A' + level % 26);
        store.cells[level][20 + level % 50][30] = {'0', level % 6, true, 2, level % 4, false, true};
        // The counters don't agree with the cells: the level at index 59 claims 59 platforms and
        // -59 enemies. They have to travel with their level as they are; a recount would change
        // the bytes.
        store.platformCount[level] = level;
        store.bonusCount[level] = level % 6 == 0 ? 0 : 1;
        store.enemyCount[level] = -level;
    }
}

struct ArrangementCase {
    const char* name;
    BoardOperation operation;
    int first;  // levels as the board counts them, from 0
    int second;
    int saveCount;
    int saveCountAfter;
    const char* note;
};

void PrintTo(const ArrangementCase& c, std::ostream* out) {
    *out << c.name;
}

// leveltool's own operation on the levels written to a file of 100 levels.
QByteArray AsLeveltoolDoes(const QByteArray& file, const ArrangementCase& c) {
    // Reset is not mapped below and must leave here, or it would run as an insert. The test builds
    // the expected levels for it itself.
    if (c.operation == BoardOperation::Reset) {
        return {};
    }
    const LevelOperation operation = c.operation == BoardOperation::CopyOnto ? LevelOperation::Copy
                                     : c.operation == BoardOperation::Move   ? LevelOperation::Move
                                                                           : LevelOperation::Insert;
    const LevelBlocks blocks(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                       static_cast<std::size_t>(file.size())));
    LevelSources sources;
    // The board counts levels from 0, leveltool from 1. EXPECT is used because ASSERT can't stand
    // in a function that returns a value.
    EXPECT_TRUE(PlanLevelOperation(blocks, operation, c.first + 1, c.second + 1, sources));
    return RearrangedLevelFile(blocks, sources);
}

class Arrangement : public ::testing::TestWithParam<ArrangementCase>, protected DocumentInFolder {
protected:
    // Fills the store directly and not through the document, so the history starts without a step;
    // ResettingAResetLevelIsNoStep relies on that.
    Arrangement() { DesignLevels(levelStore, kDesignedLevels); }
};

TEST_P(Arrangement, MakesWhatLeveltoolMakesAndIsUndoneToTheByte) {
    const ArrangementCase& c = GetParam();
    editorState.levelsToSave = c.saveCount;
    // No case has 41 as its source or target. Moving index 1 to 79 does put another level's
    // contents there, yet the index shown must stay.
    editorState.currentLevel = 41;
    const QByteArray before = AllLevels(levelStore);

    const BoardPlan plan = PlanBoardOperation(levelStore, c.operation, c.first, c.second);
    // A refused plan has no sources to carry out, so the test stops here.
    ASSERT_TRUE(plan.result) << plan.result.Message().toStdString();
    const QString note = document_->ArrangeLevels(plan.sources, plan.note);

    const QByteArray after = AllLevels(levelStore);
    if (c.operation == BoardOperation::Reset) {
        auto expected = std::make_unique<LevelStore>();
        DesignLevels(*expected, kDesignedLevels);
        ResetLevels(*expected, c.first, c.first + 1);
        EXPECT_EQ(after, AllLevels(*expected));
    } else {
        EXPECT_EQ(after, AsLeveltoolDoes(before, c));
    }
    EXPECT_EQ(editorState.levelsToSave, c.saveCountAfter);
    EXPECT_EQ(editorState.currentLevel, 41);  // the level shown stays
    EXPECT_EQ(note.toStdString(), c.note);
    EXPECT_EQ(prompts_.noted.last(), note);

    // A single Undo has to bring back both the levels and the save count: after the copy onto
    // level 70, the count drops from 70 to 10 again.
    document_->Undo();
    EXPECT_EQ(AllLevels(levelStore), before);
    EXPECT_EQ(editorState.levelsToSave, c.saveCount);
    document_->Redo();
    EXPECT_EQ(AllLevels(levelStore), after);
    EXPECT_EQ(editorState.levelsToSave, c.saveCountAfter);
}

// Indexes count from 0 and the notes from 1: 2 onto 69 is level 3 onto level 70. A copy or move
// past the save count raises it just far enough to include the target, so index 69 gives 70. An
// insert raises it by one if it lands among the saved levels: at index 4 the count goes from 10 to
// 11, at index 19 it stays 10. The case names become test names and must be unique, without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Board, Arrangement,
    testing::Values(
        ArrangementCase{"CopyOntoALevelAfter", BoardOperation::CopyOnto, 2, 6, 10, 10,
                        "Уровень 3 скопирован на уровень 7 (Ctrl+Z отменяет)"},
        ArrangementCase{"CopyOntoALevelBefore", BoardOperation::CopyOnto, 30, 0, 10, 10,
                        "Уровень 31 скопирован на уровень 1 (Ctrl+Z отменяет)"},
        ArrangementCase{"CopyPastTheSaveCountGrowsIt", BoardOperation::CopyOnto, 2, 69, 10, 70,
                        "Уровень 3 скопирован на уровень 70; теперь сохраняется 70 уровней "
                        "(Ctrl+Z отменяет)"},
        ArrangementCase{"MoveOneOn", BoardOperation::Move, 4, 5, 10, 10,
                        "Уровень 5 перенесён на место 6 (Ctrl+Z отменяет)"},
        ArrangementCase{"MoveARowDown", BoardOperation::Move, 4, 14, 20, 20,
                        "Уровень 5 перенесён на место 15 (Ctrl+Z отменяет)"},
        ArrangementCase{"MoveARowUp", BoardOperation::Move, 14, 4, 20, 20,
                        "Уровень 15 перенесён на место 5 (Ctrl+Z отменяет)"},
        ArrangementCase{"MovePastTheSaveCountGrowsIt", BoardOperation::Move, 1, 79, 10, 80,
                        "Уровень 2 перенесён на место 80; теперь сохраняется 80 уровней "
                        "(Ctrl+Z отменяет)"},
        ArrangementCase{"MoveTheLastSavedLevelOn", BoardOperation::Move, 9, 10, 10, 11,
                        "Уровень 10 перенесён на место 11; теперь сохраняется 11 уровней "
                        "(Ctrl+Z отменяет)"},
        ArrangementCase{"InsertAmongTheSavedGrowsTheCount", BoardOperation::InsertBefore, 4, 0, 10,
                        11,
                        "На место 5 вставлен пустой уровень, следующие сдвинуты на один; теперь "
                        "сохраняется 11 уровней (Ctrl+Z отменяет)"},
        ArrangementCase{"InsertAfterTheSaved", BoardOperation::InsertBefore, 19, 0, 10, 10,
                        "На место 20 вставлен пустой уровень, следующие сдвинуты на один "
                        "(Ctrl+Z отменяет)"},
        ArrangementCase{"Reset", BoardOperation::Reset, 6, 0, 10, 10,
                        "Уровень 7 очищен (Ctrl+Z отменяет)"}),
    [](const testing::TestParamInfo<ArrangementCase>& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    BoardOperation operation;
    int first;
    int second;
    // Fills all 100 levels instead of 60, so that an insert would push a designed level off the
    // end.
    bool lastLevelDesigned;
    const char* note;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal says why and changes nothing; an operation that would change nothing is no step.
TEST_P(Refusal, SaysWhyAndPlansNothing) {
    const RefusalCase& c = GetParam();
    auto store = std::make_unique<LevelStore>();
    DesignLevels(*store, c.lastLevelDesigned ? kLevelCount : kDesignedLevels);
    const BoardPlan plan = PlanBoardOperation(*store, c.operation, c.first, c.second);
    EXPECT_FALSE(plan.result);
    EXPECT_TRUE(plan.sources.empty());
    EXPECT_EQ(plan.note.toStdString(), c.note);
}

// Index 100 is one past the last level and -1 one before the first; both get the same note. The
// insert is the one case here with level 100 filled; the insert cases of Arrangement succeed
// because it is empty there.
INSTANTIATE_TEST_SUITE_P(
    Board, Refusal,
    testing::Values(RefusalCase{"CopyOntoItself", BoardOperation::CopyOnto, 4, 4, false,
                                "Уровень 5 на своём же месте: ничего не изменилось"},
                    RefusalCase{"MovePastTheLast", BoardOperation::Move, 99, 100, false,
                                "Дальше уровней нет: они идут с 1 по 100"},
                    RefusalCase{"MoveBeforeTheFirst", BoardOperation::Move, 0, -1, false,
                                "Дальше уровней нет: они идут с 1 по 100"},
                    RefusalCase{
                        "InsertWhenTheLastLevelHoldsSomething", BoardOperation::InsertBefore, 4, 0,
                        true,
                        "Уровень не вставлен: уровень 100 не пуст и выпал бы за конец; сначала "
                        "очистите или перенесите его"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// TEST_F runs this once without a case, so GetParam can't be used here.
TEST_F(Arrangement, ResettingAResetLevelIsNoStep) {
    // Index 90 lies past the 60 designed levels and is already reset. Unlike a copy onto itself,
    // this plan succeeds; it is ArrangeLevels that finds nothing changed and records no step.
    const BoardPlan plan = PlanBoardOperation(levelStore, BoardOperation::Reset, 90);
    ASSERT_TRUE(plan.result);
    EXPECT_EQ(document_->ArrangeLevels(plan.sources, plan.note).toStdString(),
              "Уровень 91 очищен: он уже был таким, ничего не изменилось");
    EXPECT_FALSE(document_->History().CanUndo());
}

TEST_F(Arrangement, AMovedLevelIsFollowed) {
    // Plans are made here but not carried out. ArrangeLevels leaves currentLevel alone, so it is
    // the plan's level that tells where the contents end up: at the target 14, or at 4 for the
    // inserted level.
    EXPECT_EQ(PlanBoardOperation(levelStore, BoardOperation::Move, 4, 14).level, 14);
    EXPECT_EQ(PlanBoardOperation(levelStore, BoardOperation::CopyOnto, 4, 14).level, 14);
    EXPECT_EQ(PlanBoardOperation(levelStore, BoardOperation::InsertBefore, 4).level, 4);
}

}  // namespace
}  // namespace LevelEditor
