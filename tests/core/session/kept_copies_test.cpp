/*
 * Checks that the kept copies of a level file are listed by write time with the levels in which
 * they differ from the editor's, and that a copy that cannot be read leaves the given store and
 * state as they were. The fixture writes four copies into a temporary folder, derived from one
 * editor store, and sets each file's time by hand. The list test compares the whole list with that
 * setup; the read tests build their KeptCopy from a kind and a path. Level indexes count from 0,
 * so index 12 is level 13.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/RecoveryFile.h"
#include "session/KeptCopies.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// Sets the time a file was last written.
bool WrittenAt(const QString& path, const QDateTime& time) {
    QFile file(path);
    // ReadWrite keeps the bytes already in the file, where WriteOnly alone would empty it. The
    // time is set after the contents, since a later write would move it again.
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A folder with two set-aside copies (one damaged) and two backups of "Levels.dat", written at
// different times, and the levels the editor holds: a tile on levels 1 and 13.
class KeptCopiesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkdir(kLevelBackupFolder));
        editor_->cells[0][45][45].tile = 'E';
        editor_->cells[12][45][45].tile = 'E';

        // Set aside at 10:00: as the editor, but level 13 without its tile and level 40
        // with a bonus.
        auto aside = std::make_unique<LevelStore>(*editor_);
        aside->cells[12][45][45].tile = 'S';
        aside->cells[39][20][20].bonusKind = 2;
        aside->bonusCount[39] = 1;
        Put(setAside_, EncodeRecoveryFile(*aside, {40, 39, 20, 20}), At(10, 0));
        // Damaged, at 10:30.
        Put(damaged_, EncodeRecoveryFile(*aside, {40, 39, 20, 20}).left(100), At(10, 30));
        // A backup of 12 levels at 9:00: level 13 is reset in it; level 1 holds a "0".
        auto saved = std::make_unique<LevelStore>(*editor_);
        saved->cells[0][45][45].tile = '0';
        // Twelve levels are written, indexes 0 to 11, so the 'E' at index 12 does not reach the
        // file. Read back, level 13 is reset and differs from the editor's.
        ASSERT_TRUE(SaveLevelFile(oldBackup_, *saved, 12));
        ASSERT_TRUE(WrittenAt(oldBackup_, At(9, 0)));
        // A backup at 11:00 of what the editor holds, all 13 levels.
        ASSERT_TRUE(SaveLevelFile(newBackup_, *editor_, 13));
        ASSERT_TRUE(WrittenAt(newBackup_, At(11, 0)));
    }

    static QDateTime At(int hour, int minute) {
        return QDateTime(QDate(2026, 12, 17), QTime(hour, minute));
    }

    static void Put(const QString& path, const QByteArray& bytes, const QDateTime& time) {
        ASSERT_TRUE(PutFileContents(path, bytes));
        ASSERT_TRUE(WrittenAt(path, time));
    }

    // Declared before the paths, which are built from it: members are initialised in the order of
    // declaration.
    QTemporaryDir folder_;
    std::unique_ptr<LevelStore> editor_ = ResetStore();
    // The names carry other times than the files: the list goes by when each was written.
    const QString setAside_ = folder_.filePath("Levels.recovery.2026-12-17_12-00-00.dat");
    // By name, newest first would be newBackup_, oldBackup_, damaged_, setAside_; by write time it
    // is newBackup_, damaged_, setAside_, oldBackup_. An order taken from the names fails the list
    // test.
    const QString damaged_ = folder_.filePath("Levels.recovery.2026-12-17_12-00-01.dat");
    const QString oldBackup_ = folder_.filePath("Levels.backup/Levels.2026-12-17_12-00-02.dat");
    const QString newBackup_ = folder_.filePath("Levels.backup/Levels.2026-12-17_12-00-03.dat");
};

TEST_F(KeptCopiesTest, ListsEveryCopyNewestFirstWithTheLevelsThatDiffer) {
    // Files that belong to no series are no kept copies.
    ASSERT_TRUE(PutFileContents(folder_.filePath(kLevelFileName), QByteArray()));
    ASSERT_TRUE(PutFileContents(folder_.filePath(kRecoveryFileName), QByteArray()));
    ASSERT_TRUE(PutFileContents(folder_.filePath("Levels.backup/notes.txt"), "x"));

    const std::vector<KeptCopy> copies = ListKeptCopies(folder_.path(), LevelFileNames(), *editor_);

    // Fatal, because the loop below indexes expected by the size of copies: a fifth copy would
    // read past the array.
    ASSERT_EQ(copies.size(), 4u);
    struct Expected {
        KeptCopy::Kind kind;
        QString path;
        QDateTime written;
        std::vector<int> differingLevels;
        bool readable;
    };
    // Indexes 12 and 39 are the changed tile and the added bonus; 0 and 12 are the '0' and the
    // level beyond the twelve saved. The damaged copy has no levels listed because it cannot be
    // compared, while the newest backup has none because it equals the editor's levels; the
    // problem text tells the two apart.
    const Expected expected[] = {
        {KeptCopy::Kind::Backup, newBackup_, At(11, 0), {}, true},
        {KeptCopy::Kind::SetAside, damaged_, At(10, 30), {}, false},
        {KeptCopy::Kind::SetAside, setAside_, At(10, 0), {12, 39}, true},
        {KeptCopy::Kind::Backup, oldBackup_, At(9, 0), {0, 12}, true},
    };
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i].kind, expected[i].kind);
        EXPECT_EQ(copies[i].path, expected[i].path);
        EXPECT_EQ(copies[i].written, expected[i].written);
        EXPECT_EQ(copies[i].differingLevels, expected[i].differingLevels);
        EXPECT_EQ(copies[i].problem.isEmpty(), expected[i].readable)
            << copies[i].problem.toStdString();
    }
    EXPECT_EQ(copies[1].problem, QStringLiteral("копия повреждена"));
}

// Uses no fixture, whose SetUp would fill the folder. There is no backup folder here either, and
// its absence must give an empty list.
TEST(KeptCopies, AnEmptyFolderKeepsNone) {
    QTemporaryDir empty;
    EXPECT_TRUE(ListKeptCopies(empty.path(), LevelFileNames(), *ResetStore()).empty());
}

TEST_F(KeptCopiesTest, ASetAsideCopyBringsItsSaveCountLevelAndCursor) {
    auto store = ResetStore();
    // Differs from the copy's state in all four values, so each one has to come from the file for
    // the check to pass.
    RecoveryState state{5, 1, 30, 30};

    ASSERT_TRUE(ReadKeptCopy({KeptCopy::Kind::SetAside, setAside_, {}, {}, {}}, *store, state));

    EXPECT_EQ(state, (RecoveryState{40, 39, 20, 20}));
    EXPECT_EQ(store->cells[39][20][20].bonusKind, 2);
    EXPECT_EQ(store->cells[0][45][45].tile, 'E');
}

TEST_F(KeptCopiesTest, ABackupBringsItsLevelCountAsTheSaveCountAndResetsTheLevelsAfter) {
    // Starting from a reset store, the last check would pass even if the read left the levels past
    // the twelfth alone.
    auto store = OddStore();
    RecoveryState state{5, 1, 30, 31};

    ASSERT_TRUE(ReadKeptCopy({KeptCopy::Kind::Backup, oldBackup_, {}, {}, {}}, *store, state));

    // The count goes from 5 to the backup's 12; level and cursor stay, as a level file does not
    // hold them.
    EXPECT_EQ(state, (RecoveryState{12, 1, 30, 31}));
    EXPECT_EQ(store->cells[0][45][45].tile, '0');
    EXPECT_EQ(FirstDifference(*store, *ResetStore(), 12), "");
}

TEST_F(KeptCopiesTest, ACopyThatCannotBeReadChangesNothing) {
    struct Case {
        KeptCopy copy;
        QString problem;
    };
    ASSERT_TRUE(PutFileContents(folder_.filePath("short.dat"), "\xde\0\0\0"));
    const Case cases[] = {
        {{KeptCopy::Kind::SetAside, damaged_, {}, {}, {}}, QStringLiteral("копия повреждена")},
        {{KeptCopy::Kind::SetAside, folder_.filePath("gone.dat"), {}, {}, {}},
         QStringLiteral("файла больше нет")},
        {{KeptCopy::Kind::Backup, folder_.filePath("gone.dat"), {}, {}, {}},
         QStringLiteral("файла больше нет")},
        {{KeptCopy::Kind::Backup, folder_.filePath("short.dat"), {}, {}, {}},
         QStringLiteral("файл не удается открыть")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy.path.toStdString());
        auto store = OddStore();
        RecoveryState state{5, 1, 30, 31};
        const Result read = ReadKeptCopy(c.copy, *store, state);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.Message(), c.problem);
        EXPECT_EQ(FirstDifference(*store, *OddStore()), "");
        EXPECT_EQ(state, (RecoveryState{5, 1, 30, 31}));
    }
}

}  // namespace
