/*
 * Checks a series of files named by date and time, and the level file's backups that are kept
 * under such names. The first fixture drives DatedFiles directly: listing newest first, pruning,
 * finding a free name and moving a file in. The second calls KeepLevelBackup, which copes with an
 * absent level file, preserves the old contents before a new file is written, and drops the oldest
 * backup past the number kept.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "level/AtomicFileWriter.h"
#include "level/DatedFiles.h"
#include "level/LevelFileBackups.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

class DatedFilesTest : public testing::Test {
protected:
    DatedFiles Series(int kept = 3) const {
        return {folder.path(), QStringLiteral("Levels."), QStringLiteral(".dat"), kept};
    }
    // Each file holds its own name, so the contents still tell which file it was after a move.
    void Put(const QString& name) {
        ASSERT_TRUE(PutFileContents(folder.filePath(name), name.toUtf8()));
    }

    QTemporaryDir folder;
};

TEST_F(DatedFilesTest, NewestComeFirstWithinASecondByTheirNumber) {
    // The number after the seconds is compared as a number: _10 is newer than _2, though as text
    // it would sort before it, and the name without one is the oldest of its second. The last four
    // names lack the date, the prefix or the suffix and are left out.
    for (const char* name : {"Levels.2026-12-17_10-06-40.dat", "Levels.2026-12-17_10-06-40_2.dat",
                             "Levels.2026-12-17_10-06-40_10.dat", "Levels.2026-12-16_23-59-59.dat",
                             "Levels.2027-01-01_00-00-00.dat", "Levels.dat", "Levels.old.dat",
                             "Other.2026-12-17_10-06-40.dat", "Levels.2026-12-17_10-06-40.tmp"}) {
        Put(name);
    }
    EXPECT_EQ(Series().Newest(),
              (QStringList{"Levels.2027-01-01_00-00-00.dat", "Levels.2026-12-17_10-06-40_10.dat",
                           "Levels.2026-12-17_10-06-40_2.dat", "Levels.2026-12-17_10-06-40.dat",
                           "Levels.2026-12-16_23-59-59.dat"}));
}

TEST_F(DatedFilesTest, PruneRemovesAllButTheNewestAndNothingElse) {
    for (const char* name :
         {"Levels.2026-01-01_00-00-00.dat", "Levels.2026-01-02_00-00-00.dat",
          "Levels.2026-01-03_00-00-00.dat", "Levels.2026-01-04_00-00-00.dat", "Levels.dat"}) {
        Put(name);
    }
    ASSERT_TRUE(Series(2).Prune());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Levels.2026-01-03_00-00-00.dat", "Levels.2026-01-04_00-00-00.dat",
                           "Levels.dat"}));
}

// Calls this close together usually fall within one second, so the time alone can't keep the names
// apart. Each name is put on disk before the next is asked for.
TEST_F(DatedFilesTest, AFreeNameIsNeverOneThatIsTaken) {
    const QString first = Series().FreeName();
    Put(first);
    const QString second = Series().FreeName();
    EXPECT_NE(second, first);
    Put(second);
    EXPECT_NE(Series().FreeName(), second);
}

TEST_F(DatedFilesTest, MovingInNeverReplacesAFile) {
    Put("a");
    Put("b");
    QString firstName;
    QString secondName;
    // The name comes back without its folder, which is why the checks below join it to the folder
    // again.
    ASSERT_TRUE(Series().MoveIn(folder.filePath("a"), firstName));
    ASSERT_TRUE(Series().MoveIn(folder.filePath("b"), secondName));
    EXPECT_NE(firstName, secondName);
    EXPECT_EQ(FileContents(folder.filePath(firstName)), "a");
    EXPECT_EQ(FileContents(folder.filePath(secondName)), "b");
}

// ---- the backups of the level file ----

class LevelBackupsTest : public testing::Test {
protected:
    QString FilePath() const { return folder.filePath(QStringLiteral("Levels.dat")); }
    QStringList Backups() const {
        return QDir(folder.filePath(kLevelBackupFolder)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir folder;
};

TEST_F(LevelBackupsTest, NothingToKeepWithoutAFile) {
    // Starts with other text to show that success with nothing to back up clears the name, and
    // doesn't merely leave it alone.
    QString backup = "unchanged";
    ASSERT_TRUE(KeepLevelBackup(FilePath(), backup));
    EXPECT_EQ(backup, "");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(kLevelBackupFolder)));
}

TEST_F(LevelBackupsTest, TheReplacedFileStaysAsItWasWhenTheNewOneIsWritten) {
    ASSERT_TRUE(PutFileContents(FilePath(), "three levels of work"));
    QString backup;
    // The backup has to come before the write, which replaces the contents it is meant to
    // preserve.
    ASSERT_TRUE(KeepLevelBackup(FilePath(), backup));
    ASSERT_TRUE(WriteFileAtomically(FilePath(), "reset levels"));
    EXPECT_EQ(QFileInfo(backup).dir().dirName(), kLevelBackupFolder);
    EXPECT_TRUE(QFileInfo(backup).fileName().startsWith("Levels.20"));
    EXPECT_EQ(FileContents(backup), "three levels of work");
    EXPECT_EQ(FileContents(FilePath()), "reset levels");
}

TEST_F(LevelBackupsTest, TheLastTenAreKept) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(kLevelBackupFolder));
    // Fills the folder with ten backups, days 01 to 10, all older than one made now. The next
    // backup is the eleventh, so day 01 goes and day 02 becomes the oldest. A change of
    // kLevelBackupsKept needs this loop and the expected first name changed too.
    for (int day = 1; day <= 10; ++day) {
        ASSERT_TRUE(PutFileContents(folder.filePath(QString("%1/Levels.2020-01-%2_10-00-00.dat")
                                                        .arg(kLevelBackupFolder)
                                                        .arg(day, 2, 10, QChar('0'))),
                                    "old"));
    }
    ASSERT_TRUE(PutFileContents(FilePath(), "newest"));
    QString backup;
    ASSERT_TRUE(KeepLevelBackup(FilePath(), backup));
    const QStringList kept = Backups();
    ASSERT_EQ(kept.size(), kLevelBackupsKept);
    // Sorting by name puts the oldest date first, so the front shows which backup was dropped.
    EXPECT_EQ(kept.front(), "Levels.2020-01-02_10-00-00.dat");
    EXPECT_EQ(FileContents(backup), "newest");
}

}  // namespace
