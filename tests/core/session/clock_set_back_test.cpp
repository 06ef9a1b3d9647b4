// A clock set back (by NTP, a dual boot, a restored snapshot) after the editor made copies a day
// ahead: what the designer sets aside and backs up today is kept, and the copies dated in the
// future go first.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/RecoveryFile.h"
#include "session/KeptCopies.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

const QDateTime kADayAhead = QDateTime::currentDateTime().addDays(1);

// The name an editor gave a file i minutes after a day ahead of now: with its number in the
// series (i + 1) as this editor names them, or without one as earlier editors did.
QString NameADayAhead(const QString& prefix, const QString& suffix, int i, bool numbered) {
    const QString stamp = kADayAhead.addSecs(60 * i).toString("yyyy-MM-dd_HH-mm-ss");
    return prefix + stamp + (numbered ? '.' + QString::number(i + 1) : QString()) + suffix;
}

// Puts bytes at path, written at the time its name says: i minutes after a day ahead.
void PutADayAhead(const QString& path, const QByteArray& bytes, int i) {
    ASSERT_TRUE(PutFileContents(path, bytes));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(kADayAhead.addSecs(60 * i), QFileDevice::FileModificationTime));
}

// Ten set-aside copies made a day ahead; returns their names, newest first.
QStringList TenSetAsideADayAhead(const QString& folder, bool numbered) {
    QStringList names;
    const QByteArray copy = EncodeRecoveryFile(*ResetStore(), {100, 0, 45, 45});
    for (int i = 0; i < kSetAsideCopiesKept; ++i) {
        const QString name = NameADayAhead("Levels.recovery.", ".dat", i, numbered);
        PutADayAhead(QDir(folder).filePath(name), copy, i);
        names.prepend(name);
    }
    return names;
}

struct AheadCase {
    const char* name;
    bool numbered;  // the copies ahead have numbers in their names
    int newCopies;  // set aside today, one after the other
};

void PrintTo(const AheadCase& c, std::ostream* os) {
    *os << c.name;
}

class CopiesADayAhead : public testing::TestWithParam<AheadCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(CopiesADayAhead, TodaysNewestAreKeptAndTheOneJustWrittenAlways) {
    const AheadCase& c = GetParam();
    const QStringList ahead = TenSetAsideADayAhead(folder.path(), c.numbered);
    QStringList today;  // newest first
    for (int copy = 1; copy <= c.newCopies; ++copy) {
        QString name;
        ASSERT_TRUE(WriteSetAsideCopy(folder.path(), *ResetStore(), {copy, 0, 45, 45}, name));
        EXPECT_TRUE(QFile::exists(folder.filePath(name))) << name.toStdString();
        EXPECT_EQ(SetAsideCopies(folder.path()).value(0), name);
        today.prepend(name);
    }
    QStringList expected = today.mid(0, kSetAsideCopiesKept);
    expected += ahead.mid(0, kSetAsideCopiesKept - expected.size());
    EXPECT_EQ(SetAsideCopies(folder.path()), expected);
    // The newest holds what was set aside last.
    auto store = ResetStore();
    RecoveryState state;
    ASSERT_EQ(ReadRecoveryFile(folder.filePath(expected.front()), *store, state),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(state.levelsToSave, c.newCopies);
}

const AheadCase kAheadCases[] = {
    {"UnnumberedThenOne", false, 1},     {"UnnumberedThenFour", false, 4},
    {"UnnumberedThenTwelve", false, 12}, {"NumberedThenOne", true, 1},
    {"NumberedThenFour", true, 4},       {"NumberedThenTwelve", true, 12},
};

INSTANTIATE_TEST_SUITE_P(ClockSetBack, CopiesADayAhead, testing::ValuesIn(kAheadCases),
                         [](const auto& info) { return info.param.name; });

// The whole day after the clock was set back: ten set-aside copies and ten backups a day ahead,
// then the designer's work set aside three times and saved three times. Today's six stay, are
// the newest of their kinds, and the list of kept copies shows them first.
TEST(ClockSetBack, TodaysSetAsideWorkAndBackupsAreKept) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QStringList asideAhead = TenSetAsideADayAhead(folder.path(), true);
    ASSERT_TRUE(dir.mkdir(kLevelBackupFolder));
    for (int i = 0; i < kLevelBackupsKept; ++i) {
        PutADayAhead(dir.filePath("Levels.backup/" + NameADayAhead("Levels.", ".dat", i, false)),
                     "a backup made a day ahead " + QByteArray::number(i), i);
    }
    const QString levels = dir.filePath(kLevelFileName);
    ASSERT_TRUE(SaveLevelFile(levels, *ResetStore(), 1));

    QStringList asideToday;
    QStringList backupsToday;
    for (int step = 2; step <= 4; ++step) {
        ASSERT_TRUE(
            WriteRecoveryFile(dir.filePath(kRecoveryFileName), *ResetStore(), {step, 0, 45, 45}));
        QString aside;
        ASSERT_TRUE(SetRecoveryFileAside(folder.path(), aside));
        asideToday.prepend(aside);
        QString backup;
        ASSERT_TRUE(SaveLevelFileKeepingBackup(levels, *ResetStore(), step, backup));
        backupsToday.prepend(QFileInfo(backup).fileName());
    }

    const QStringList aside = SetAsideCopies(folder.path());
    EXPECT_EQ(aside.size(), kSetAsideCopiesKept);
    EXPECT_EQ(aside.mid(0, 3), asideToday);
    EXPECT_EQ(aside.mid(3), asideAhead.mid(0, kSetAsideCopiesKept - 3));
    const QStringList backups = LevelBackups(folder.path(), LevelFileNames()).Newest();
    EXPECT_EQ(backups.size(), kLevelBackupsKept);
    EXPECT_EQ(backups.mid(0, 3), backupsToday);

    const std::vector<KeptCopy> copies =
        ListKeptCopies(folder.path(), LevelFileNames(), *ResetStore());
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(kSetAsideCopiesKept + kLevelBackupsKept));
    QStringList listedFirst;
    for (std::size_t i = 0; i < 6; ++i) {
        listedFirst << QFileInfo(copies[i].path).fileName();
    }
    for (const QString& name : asideToday + backupsToday) {
        EXPECT_TRUE(listedFirst.contains(name)) << name.toStdString();
    }
}

}  // namespace
