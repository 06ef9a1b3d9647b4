// The document's design problems and merge conflicts: counted as the levels change, walked by F8
// and Shift+F8 (the conflicts first), decided with Ctrl+1 and Ctrl+2, and the conflicts file read
// at the start (which loads "Levels.dat") and kept by Save until none is open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "exchange/ConflictsJson.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "session/EditorState.h"
#include "session/LevelDocument.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingPrompts.h"
#include "support/file_nodes.h"

namespace LevelEditor {
namespace {

// The conflicts file as leveltool writes it.
class JsonConflicts : public ConflictsFormat {
public:
    QByteArray Text(const MergeConflicts& conflicts) const override {
        return ConflictsText(conflicts);
    }
    Result Read(const QByteArray& text, MergeConflicts& conflicts) const override {
        return ReadConflictsText(text, conflicts);
    }
    qint64 MostBytes() const override { return kMostConflictsTextBytes; }
};

const QString kConflictsFile = QStringLiteral("Levels.conflicts");
const LevelCell kTheirs{'E', 2, true, 3, 0, false, false};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

MergeConflicts ReadConflictsFile() {
    QFile file(kConflictsFile);
    MergeConflicts conflicts;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ReadConflictsText(file.readAll(), conflicts));
    return conflicts;
}

// A document in a temporary working folder over a "Levels.dat" of three levels: level 1 is
// fine (a start mark and a doorway), levels 2 and 3 are reset (no start, no doorway: four
// problems). Beside it, conflicts on level 2 at column 30, row 60, and in the margin of level 3
// at column 2, row 3; both hold ours ("S" and "a"), theirs is an enemy on "E".
class DocumentProblems : public ::testing::Test {
protected:
    DocumentProblems() {
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        ResetLevelStore();
        editorState = EditorState{};
        auto file = std::make_unique<LevelStore>();
        ResetLevelStore(*file);
        file->cells[0][45][45].babyMark = true;
        file->cells[0][50][40].tile = 'E';
        file->cells[2][3][2].tile = 'a';
        EXPECT_TRUE(SaveLevelFile(kLevelFileName, *file, 3));
        conflicts_ = {{1, 30, 60, kResetCell, kResetCell, kTheirs},
                      {2, 2, 3, kResetCell, file->cells[2][3][2], kTheirs}};
        WriteFile(kConflictsFile, ConflictsText(conflicts_));
        document_ = std::make_unique<LevelDocument>(levelStore, editorState, prompts_, clipboard_);
        document_->SetConflictsFormat(&format_);
    }
    ~DocumentProblems() override {
        document_.reset();
        QDir::setCurrent(previousFolder_);
    }

    QString Shown() { return document_->Problems().shown; }

    QTemporaryDir folder_;
    QString previousFolder_;
    RecordingPrompts prompts_;
    MemoryClipboard clipboard_;
    JsonConflicts format_;
    MergeConflicts conflicts_;
    std::unique_ptr<LevelDocument> document_;
};

TEST_F(DocumentProblems, TheStartLoadsTheFileTheConflictsAreIn) {
    EXPECT_FALSE(document_->Start().closeRequested);

    EXPECT_EQ(CellAt(0, 50, 40).tile, 'E');
    EXPECT_EQ(editorState.levelsToSave, 3);
    ASSERT_FALSE(prompts_.noted.isEmpty());
    EXPECT_TRUE(prompts_.noted.last().endsWith(
        QStringLiteral(" · в Levels.conflicts 2 конфликта слияния: F8 ведёт к ним")))
        << prompts_.noted.last().toStdString();
    const ProblemCounts counts = document_->Problems();
    EXPECT_EQ(counts.openConflicts, 2);
    EXPECT_EQ(counts.onLevel, 0);
    EXPECT_EQ(counts.total, 4);
}

TEST_F(DocumentProblems, TheStartSaysOneConflictInTheSingular) {
    WriteFile(kConflictsFile, ConflictsText({conflicts_[0]}));
    document_->Start();

    ASSERT_FALSE(prompts_.noted.isEmpty());
    EXPECT_TRUE(prompts_.noted.last().endsWith(
        QStringLiteral(" · в Levels.conflicts 1 конфликт слияния: F8 ведёт к нему")))
        << prompts_.noted.last().toStdString();
}

TEST_F(DocumentProblems, F8WalksTheConflictsFirstThenTheProblemsAndShiftF8Back) {
    document_->Start();
    const QStringList expected{
        "Конфликт 1 из 2 · уровень 2, столбец 30, строка 60: наша клетка 0x53 \"S\" терракотовый "
        "кирпич, их 0x45 \"E\" выход, враг 2 (Ctrl+1 / Ctrl+2)",
        "Конфликт 2 из 2 · уровень 3, столбец 2, строка 3: наша клетка 0x61 \"a\" ",
        "Проблема 1 из 4 · уровень 2: на уровне нет стартовой метки (G)",
        "Проблема 2 из 4 · уровень 2: на уровне нет двери «E»",
        "Проблема 3 из 4 · уровень 3: на уровне нет стартовой метки (G)",
    };
    const int expectedLevels[] = {1, 2, 1, 1, 2};
    for (int step = 0; step < expected.size(); ++step) {
        document_->NextProblem();
        EXPECT_TRUE(Shown().startsWith(expected[step])) << Shown().toStdString();
        EXPECT_EQ(editorState.currentLevel, expectedLevels[step]);
    }
    document_->PreviousProblem();
    EXPECT_TRUE(Shown().startsWith(expected[3])) << Shown().toStdString();
    // The cursor on the cell; in the margin, as near it as it goes.
    document_->PreviousProblem();
    document_->PreviousProblem();
    EXPECT_EQ(editorState.cursorX, 8);
    EXPECT_EQ(editorState.cursorY, 7);
    document_->PreviousProblem();
    EXPECT_EQ(editorState.cursorX, 30);
    EXPECT_EQ(editorState.cursorY, 60);
    // The problem is said while the cursor stays where F8 put it.
    editorState.cursorX = 31;
    EXPECT_TRUE(Shown().isEmpty());
}

// A level's own problem has no cell: the cursor stays where it was and the status line says so.
// Mended where the cursor stayed, the problem leaves the status line at the next check; the one
// F8 shows next stays said while it is there.
TEST_F(DocumentProblems, F8OnALevelsOwnProblemKeepsTheCursorAndAProblemMendedIsSaidNoMore) {
    QFile::remove(kConflictsFile);
    document_->Start();  // not loaded: level 1 lacks a start mark and a doorway
    editorState.cursorX = 20;
    editorState.cursorY = 31;

    document_->NextProblem();
    EXPECT_EQ(Shown(), QStringLiteral("Проблема 1 из 2 · уровень 1: на уровне нет стартовой метки "
                                      "(G) (курсор на месте)"));
    EXPECT_EQ(editorState.cursorX, 20);
    EXPECT_EQ(editorState.cursorY, 31);

    document_->ChangeCursorCell([] { CursorCell().babyMark = true; });
    EXPECT_EQ(document_->Problems().total, 1);
    EXPECT_EQ(Shown(), QString());

    document_->NextProblem();
    const QString doorway =
        QStringLiteral("Проблема 1 из 1 · уровень 1: на уровне нет двери «E» (курсор на месте)");
    EXPECT_EQ(Shown(), doorway);
    document_->ChangeCursorCell([] { CursorCell().tile = '1'; });  // a change, not the mend
    EXPECT_EQ(Shown(), doorway);
    // Taken back, the mended start mark is missing again, but F8 has not shown it since.
    document_->Undo();
    document_->Undo();
    EXPECT_EQ(document_->Problems().total, 2);
    EXPECT_EQ(Shown(), doorway);
}

// A problem of a cell goes from the status line once gone as well: here a conflict decided by
// painting its cell.
TEST_F(DocumentProblems, AConflictDecidedByPaintingIsSaidNoMore) {
    document_->Start();
    document_->NextProblem();
    ASSERT_TRUE(Shown().startsWith(QStringLiteral("Конфликт 1 из 2 · уровень 2, столбец 30")))
        << Shown().toStdString();

    document_->ChangeCursorCell([] { CursorCell().tile = '0'; });

    EXPECT_EQ(document_->Problems().openConflicts, 1);
    EXPECT_EQ(Shown(), QString());
}

TEST_F(DocumentProblems, TheirsIsTakenWholeInOneStepAndAnUndoOpensTheConflictAgain) {
    document_->Start();
    document_->NextProblem();
    const std::int32_t enemies = levelStore.enemyCount[1];

    document_->TakeTheirs();

    EXPECT_EQ(CellAt(1, 60, 30), kTheirs);
    EXPECT_EQ(levelStore.enemyCount[1], enemies + 1);
    EXPECT_EQ(document_->Problems().openConflicts, 1);
    document_->Undo();
    EXPECT_EQ(CellAt(1, 60, 30), kResetCell);
    EXPECT_EQ(levelStore.enemyCount[1], enemies);
    EXPECT_EQ(document_->Problems().openConflicts, 2);
}

TEST_F(DocumentProblems, OursIsKeptWithoutAStepAndAConflictInTheMarginIsReachedByF8) {
    document_->Start();
    document_->NextProblem();
    document_->NextProblem();  // the conflict in the margin
    document_->KeepOurs();
    EXPECT_EQ(document_->Problems().openConflicts, 1);
    EXPECT_EQ(CellAt(2, 3, 2).tile, 'a');
    document_->Undo();  // takes back the Load: keeping ours was no step
    EXPECT_EQ(CellAt(0, 50, 40).tile, kResetCell.tile);
}

TEST_F(DocumentProblems, AwayFromAConflictCtrl1AndCtrl2SaySoAndChangeNothing) {
    document_->Start();
    document_->NextProblem();
    editorState.cursorX += 1;
    prompts_.noted.clear();

    document_->TakeTheirs();
    document_->KeepOurs();

    const QString nothing =
        QStringLiteral("Здесь нет открытого конфликта слияния (F8 ведёт к следующему)");
    EXPECT_EQ(prompts_.noted, QStringList({nothing, nothing}));
    EXPECT_EQ(document_->Problems().openConflicts, 2);
}

TEST_F(DocumentProblems, SaveKeepsTheOpenConflictsAndRemovesTheFileOnceNoneIs) {
    document_->Start();
    document_->NextProblem();
    document_->TakeTheirs();

    document_->Save();
    EXPECT_EQ(ReadConflictsFile(), MergeConflicts{conflicts_[1]});
    EXPECT_TRUE(prompts_.noted.last().endsWith(" · остался 1 конфликт слияния"))
        << prompts_.noted.last().toStdString();

    document_->NextProblem();
    document_->KeepOurs();
    document_->Save();
    EXPECT_FALSE(QFile::exists(kConflictsFile));
    EXPECT_TRUE(prompts_.noted.last().endsWith(
        " · конфликтов слияния не осталось, Levels.conflicts удалён"))
        << prompts_.noted.last().toStdString();
    EXPECT_EQ(document_->Problems().openConflicts, 0);
}

// A FIFO or a device put where the conflicts file is since the start is left alone: the Save
// says that the file was not written, and why.
class ConflictsFilePlaces : public DocumentProblems,
                            public testing::WithParamInterface<FileNode> {};

TEST_P(ConflictsFilePlaces, HoldingAFifoOrADeviceAreNotWrittenAndTheSaveSaysWhy) {
    document_->Start();
    ASSERT_TRUE(QFile::remove(kConflictsFile));
    if (!MakeFileNode(GetParam(), kConflictsFile)) {
        GTEST_SKIP() << "cannot be made here: a device node needs root";
    }
    const QStringList before = FolderInventory(folder_.path());
    document_->NextProblem();
    document_->TakeTheirs();
    document_->Save();
    const QString why = IsLink(GetParam()) ? QStringLiteral(
                                                 "a symbolic link, and a file that this program "
                                                 "names itself is never written through one")
                                           : RefusedKind(GetParam());
    EXPECT_TRUE(prompts_.noted.last().contains("Levels.conflicts не записан: "))
        << prompts_.noted.last().toStdString();
    EXPECT_TRUE(prompts_.noted.last().contains("Levels.conflicts: not written: " + why))
        << prompts_.noted.last().toStdString();
    const QStringList after = FolderInventory(folder_.path());
    for (const QString& entry : before) {
        if (!entry.startsWith(kLevelFileName)) {  // the Save replaced the level file
            EXPECT_TRUE(after.contains(entry)) << entry.toStdString() << " was touched";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Nodes, ConflictsFilePlaces,
                         testing::Values(FileNode::Fifo, FileNode::LinkToAFifo, FileNode::Device,
                                         FileNode::LinkToADevice),
                         [](const testing::TestParamInfo<FileNode>& info) {
                             return FileNodeName(info.param);
                         });

TEST_F(DocumentProblems, RulesThatCannotBeReadCheckNothingAndSayWhy) {
    WriteFile("levels.rules", "count E at least 1\nno boss on S\n");
    document_->Start();

    const ProblemCounts counts = document_->Problems();
    EXPECT_EQ(counts.total, 0);
    EXPECT_EQ(counts.rulesRefused,
              "levels.rules: line 2: boss is no mark (start, platform, bonus, enemy)");
    EXPECT_EQ(counts.openConflicts, 2);
}

// A rules file of one rule written again and again, to the most bytes a rules file may have, is
// that one rule; one of more different rules than a file may hold is refused as a file with a
// line that is no rule is.
TEST_F(DocumentProblems, ARulesFileIsMergedOrRefusedAtTheLimits) {
    QByteArray repeated;
    while (repeated.size() + 19 <= (1 << 20)) {
        repeated += "count E at least 2\n";
    }
    WriteFile("levels.rules", repeated);
    document_->Start();
    EXPECT_TRUE(document_->Problems().rulesRefused.isEmpty());
    EXPECT_EQ(document_->Problems().total, 7);  // as "count E at least 2" written once

    QByteArray different;
    for (int count = 0; count <= 200; ++count) {
        different += "count E at most " + QByteArray::number(count) + '\n';
    }
    WriteFile("levels.rules", different);
    document_->Load();
    EXPECT_EQ(document_->Problems().total, 0);
    EXPECT_EQ(document_->Problems().rulesRefused,
              "levels.rules: line 201: more than 200 different rules (a rules file holds at most "
              "200)");
}

TEST_F(DocumentProblems, TheDesignersRulesAreReadAtEveryLoad) {
    document_->Start();
    WriteFile("levels.rules", "off doorway\nE above S  # a door stands on a brick\n");
    ASSERT_TRUE(document_->Load().loaded);

    EXPECT_EQ(document_->Problems().total, 2);  // the start marks of levels 2 and 3
    WriteFile("levels.rules", "count E at least 2");
    document_->Load();
    EXPECT_EQ(document_->Problems().total, 7);  // and too few doorways on every level
}

TEST_F(DocumentProblems, AConflictsFileThatCannotBeReadIsSaidAndTheFileStillLoads) {
    WriteFile(kConflictsFile, "{\"conflicts\": 3}");
    document_->Start();

    EXPECT_EQ(CellAt(0, 50, 40).tile, 'E');
    EXPECT_TRUE(prompts_.noted.last().endsWith(
        " · Levels.conflicts не прочитан: conflicts: expected an array, found a number"))
        << prompts_.noted.last().toStdString();
    EXPECT_EQ(document_->Problems().openConflicts, 0);
}

TEST_F(DocumentProblems, AChangeOfALevelIsCountedAtOnce) {
    QFile::remove(kConflictsFile);
    document_->Start();  // the levels are not loaded: every level lacks a start and a door
    EXPECT_EQ(document_->Problems().onLevel, 2);
    EXPECT_EQ(document_->Problems().total, 2);

    document_->ChangeCursorCell([] { CursorCell().babyMark = true; });

    EXPECT_EQ(document_->Problems().onLevel, 1);
    EXPECT_EQ(document_->Problems().total, 1);
}

}  // namespace
}  // namespace LevelEditor
