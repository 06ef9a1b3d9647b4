#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "files/AtomicFileWriter.h"
#include "files/DatedFiles.h"
#include "level/LevelCodec.h"
#include "level/LevelFileBackups.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// Sets when the file at path was last written: seconds from the start of the test run
// (negative: before it), so that files given the same seconds have the same time.
void SetWrittenAt(const QString& path, int secondsFromNow) {
    static const QDateTime now = QDateTime::currentDateTime();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(now.addSecs(secondsFromNow), QFileDevice::FileModificationTime));
}

// ---- dated names, whatever the clock said when they were given ----

struct DatedFile {
    QString name;
    int writtenAt;  // seconds from now
};

struct SeriesCase {
    const char* name;
    std::vector<DatedFile> files;  // in the folder before
    QString justMade;              // one of them, or empty
    QStringList kept;              // newest first
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

// "Levels.2099-01-01_00-00-00.dat" and so on: names the clock gave in the future, or the past.
QString At(const char* time) {
    return QStringLiteral("Levels.%1.dat").arg(QLatin1String(time));
}

// Ten names an hour ahead of the one just made, written before it (a clock set back since).
std::vector<DatedFile> TenAhead() {
    std::vector<DatedFile> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(
            {At(qPrintable(QStringLiteral("2026-12-17_11-00-%1").arg(i, 2, 10, QChar('0')))),
             -100 + i});
    }
    files.push_back({At("2026-12-17_10-00-00"), -1});
    return files;
}

QStringList TenAheadKept() {
    QStringList kept{At("2026-12-17_10-00-00")};
    for (int i = 9; i >= 1; --i) {
        kept << At(qPrintable(QStringLiteral("2026-12-17_11-00-%1").arg(i, 2, 10, QChar('0'))));
    }
    return kept;
}

const SeriesCase kSeriesCases[] = {
    {"TenNamesAheadOfTheClock", TenAhead(), At("2026-12-17_10-00-00"), TenAheadKept()},
    // A backup is a link to the file a Save replaced: it was written long before it was made.
    {"TheFileJustMadeIsKeptHoweverOldItsTime",
     {{At("2026-12-17_10-00-00"), -50},
      {At("2026-12-17_10-00-01"), -40},
      {At("2026-12-17_10-00-02"), -30},
      {At("2026-12-17_10-00-03"), -3000}},
     At("2026-12-17_10-00-03"),
     {At("2026-12-17_10-00-02"), At("2026-12-17_10-00-01"), At("2026-12-17_10-00-03")}},
    {"TheOldestGoByTheTimeTheyWereWrittenNotByName",
     {{At("2027-01-01_00-00-00"), -300},
      {At("2026-01-01_00-00-00"), -10},
      {At("2025-01-01_00-00-00"), -20},
      {At("2024-01-01_00-00-00"), -200}},
     {},
     {At("2026-01-01_00-00-00"), At("2025-01-01_00-00-00"), At("2024-01-01_00-00-00")}},
    {"WrittenAtOneTimeTheyGoByName",
     {{At("2026-12-17_10-06-40"), -5},
      {At("2026-12-17_10-06-40_2"), -5},
      {At("2026-12-17_10-06-40_10"), -5},
      {At("2026-12-16_23-59-59"), -5}},
     {},
     {At("2026-12-17_10-06-40_10"), At("2026-12-17_10-06-40_2"), At("2026-12-17_10-06-40")}},
    // Written a day ahead by a clock set back since: below every file written at a time past,
    // the one just made and the one before it, whatever their names.
    {"TimesStillInTheFutureGoBelowEveryPastOne",
     {{At("2026-12-19_10-00-00"), 86400},
      {At("2026-12-19_10-00-01"), 86401},
      {At("2026-12-19_10-00-02"), 86402},
      {At("2026-12-18_09-00-00"), -20},
      {At("2026-12-18_09-00-01"), -10}},
     At("2026-12-18_09-00-01"),
     {At("2026-12-18_09-00-01"), At("2026-12-18_09-00-00"), At("2026-12-19_10-00-02")}},
    {"NumberedNamesGoByTheirNumberWhateverTheirTimes",
     {{At("2026-12-19_10-00-00.1"), 86400},
      {At("2026-12-19_10-00-01.2"), 86401},
      {At("2026-12-19_10-00-02.3"), 86402},
      {At("2026-12-18_09-00-00.4"), -5},
      {At("2026-12-18_09-00-01.5"), -3000}},
     At("2026-12-18_09-00-01.5"),
     {At("2026-12-18_09-00-01.5"), At("2026-12-18_09-00-00.4"), At("2026-12-19_10-00-02.3")}},
    {"NamesWithoutANumberWereMadeBeforeNumberedOnes",
     {{At("2026-12-18_10-00-00"), -1},
      {At("2026-12-18_10-00-00_2"), -1},
      {At("2020-01-01_00-00-00.1"), -5000},
      {At("2020-01-01_00-00-00.2"), -6000}},
     {},
     {At("2020-01-01_00-00-00.2"), At("2020-01-01_00-00-00.1"), At("2026-12-18_10-00-00_2")}},
    {"TheTenthGoesAfterTheNinth",
     {{At("2026-12-18_10-00-00.8"), -5},
      {At("2026-12-18_10-00-00.9"), -5},
      {At("2026-12-18_10-00-00.10"), -5},
      {At("2026-12-18_10-00-00.11"), -5}},
     {},
     {At("2026-12-18_10-00-00.11"), At("2026-12-18_10-00-00.10"), At("2026-12-18_10-00-00.9")}},
};

class DatedNames : public testing::TestWithParam<SeriesCase> {
protected:
    DatedFiles Series() const {
        return {folder.path(), QStringLiteral("Levels."), QStringLiteral(".dat"), 3};
    }

    QTemporaryDir folder;
};

TEST_P(DatedNames, PruneKeepsTheFileJustMadeAndTheNewestByTime) {
    const SeriesCase& c = GetParam();
    for (const DatedFile& file : c.files) {
        ASSERT_TRUE(PutFileContents(folder.filePath(file.name), file.name.toUtf8()));
        SetWrittenAt(folder.filePath(file.name), file.writtenAt);
    }
    // Files of other names are no part of the series.
    for (const char* other : {"Levels.dat", "Levels.old.dat", "Other.2026-12-17_10-06-40.dat"}) {
        ASSERT_TRUE(PutFileContents(folder.filePath(other), "other"));
        SetWrittenAt(folder.filePath(other), -100000);
    }
    DatedFiles series = Series();
    series.kept = static_cast<int>(c.kept.size());
    ASSERT_TRUE(series.Prune(c.justMade));
    EXPECT_EQ(series.Newest(), c.kept);
    for (const char* other : {"Levels.dat", "Levels.old.dat", "Other.2026-12-17_10-06-40.dat"}) {
        EXPECT_TRUE(QFile::exists(folder.filePath(other))) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Series, DatedNames, testing::ValuesIn(kSeriesCases),
                         [](const auto& info) { return info.param.name; });

// Moved in under ten names ahead of the clock, a file is kept, and the oldest of the ten goes.
TEST_F(DatedNames, AFileMovedInIsKeptWhenTheNamesBeforeItAreAheadOfTheClock) {
    DatedFiles series = Series();
    series.kept = 10;
    const QString ahead = QDateTime::currentDateTime().addSecs(3600).toString("yyyy-MM-dd_HH-mm-");
    for (int i = 0; i < 10; ++i) {
        const QString name = "Levels." + ahead + QString("%1.dat").arg(i, 2, 10, QChar('0'));
        ASSERT_TRUE(PutFileContents(folder.filePath(name), "ahead"));
        SetWrittenAt(folder.filePath(name), -100 + i);
    }
    ASSERT_TRUE(PutFileContents(folder.filePath("copy"), "the copy"));
    QString name;
    ASSERT_TRUE(series.MoveIn(folder.filePath("copy"), name));
    EXPECT_EQ(FileContents(folder.filePath(name)), "the copy");
    EXPECT_EQ(series.Newest().size(), 10);
    EXPECT_FALSE(QFile::exists(folder.filePath("Levels." + ahead + "00.dat")));
}

// The next name has the number after the highest in the series, whatever the times say; names
// of earlier editors, without one, count as none.
TEST_F(DatedNames, TheNextNameHasTheNumberAfterTheHighest) {
    const QString first = Series().FreeName();
    EXPECT_TRUE(first.startsWith("Levels.20") && first.endsWith(".1.dat")) << first.toStdString();
    EXPECT_EQ(first.size(), QString("Levels.2026-12-18_10-00-00.1.dat").size());
    for (const char* name : {"Levels.2099-01-01_00-00-00.dat", "Levels.2099-01-01_00-00-00_9.dat",
                             "Levels.2020-01-01_00-00-00.7.dat", "Levels.2099-01-01_00-00-00.3.dat",
                             "Other.2020-01-01_00-00-00.50.dat"}) {
        ASSERT_TRUE(PutFileContents(folder.filePath(name), name));
    }
    const QString next = Series().FreeName();
    EXPECT_TRUE(next.startsWith("Levels.20") && next.endsWith(".8.dat")) << next.toStdString();
}

// Whatever is at a name (a file, a link that leads nowhere, a folder) makes it taken.
TEST_F(DatedNames, ANameWithAnythingThereIsTaken) {
    const std::vector<std::function<bool(const QString&)>> makers = {
        [](const QString& path) { return PutFileContents(path, "file"); },
        [this](const QString& path) { return QFile::link(folder.filePath("missing"), path); },
        [](const QString& path) { return QDir().mkdir(path); },
    };
    QStringList names;
    for (const auto& make : makers) {
        const QString name = Series().FreeName();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        ASSERT_TRUE(make(folder.filePath(name)));
        names << name;
    }
    EXPECT_FALSE(names.contains(Series().FreeName()));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing")));
}

TEST_F(DatedNames, MovingInNeverReplacesAFile) {
    ASSERT_TRUE(PutFileContents(folder.filePath("a"), "a"));
    ASSERT_TRUE(PutFileContents(folder.filePath("b"), "b"));
    QString firstName;
    QString secondName;
    ASSERT_TRUE(Series().MoveIn(folder.filePath("a"), firstName));
    ASSERT_TRUE(Series().MoveIn(folder.filePath("b"), secondName));
    EXPECT_NE(firstName, secondName);
    EXPECT_EQ(FileContents(folder.filePath(firstName)), "a");
    EXPECT_EQ(FileContents(folder.filePath(secondName)), "b");
}

// ---- the backups of the level file, after Saves that failed or changed nothing ----

// A Save of one of a few kinds of levels, which fails when it must.
struct SaveStep {
    int levels;  // of a reset store, each a file of its own
    bool fails;  // runs under a file size limit far below the file
};

struct BackupCase {
    const char* name;
    // Makes the level file's place; gives the path of the file that holds its bytes.
    std::function<QString(const QTemporaryDir& folder, const QString& levelsPath)> make;
    std::vector<SaveStep> saves;
    std::vector<QByteArray> backups;  // newest first, when every Save was allowed
    const char* refusal;              // when Save refuses the place: nothing changes
};

void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray LevelsBytes(int levels) {
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(*ResetStore(), levels);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QString PutLevels(const QString& path, const QByteArray& bytes) {
    EXPECT_TRUE(PutFileContents(path, bytes));
    return path;
}

const QByteArray kBefore = "the file before the first Save";

QString FileBefore(const QTemporaryDir&, const QString& levels) {
    return PutLevels(levels, kBefore);
}

// A device node of the test's own (the null device), which only root can make.
bool MakeNullDevice(const QString& path) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

const BackupCase kBackupCases[] = {
    {"EverySaveKeepsWhatItReplaced",
     FileBefore,
     {{1, false}, {2, false}, {3, false}},
     {LevelsBytes(2), LevelsBytes(1), kBefore},
     nullptr},
    {"SavesOfTheSameLevelsKeepOneBackup",
     FileBefore,
     std::vector<SaveStep>(12, SaveStep{1, false}),
     {LevelsBytes(1), kBefore},
     nullptr},
    {"FailedSavesKeepNoBackup",
     FileBefore,
     {{1, true}, {2, true}, {1, false}, {2, true}},
     {kBefore},
     nullptr},
    {"ALinkToARegularFileIsSavedThroughAndItsBytesKept",
     [](const QTemporaryDir& folder, const QString& levels) {
         EXPECT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
         const QString real = PutLevels(folder.filePath("elsewhere/real.dat"), kBefore);
         EXPECT_TRUE(QFile::link("elsewhere/real.dat", levels));
         return real;
     },
     {{1, false}, {2, false}},
     {LevelsBytes(1), kBefore},
     nullptr},
    {"ALinkToAFifoIsRefused",
     [](const QTemporaryDir& folder, const QString& levels) {
         EXPECT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0600), 0);
         EXPECT_TRUE(QFile::link(folder.filePath("fifo"), levels));
         return QString();
     },
     {{1, false}},
     {},
     "Levels.dat: not written: a symbolic link to"},
    {"ALinkToNothingIsRefused",
     [](const QTemporaryDir& folder, const QString& levels) {
         EXPECT_TRUE(QFile::link(folder.filePath("missing.dat"), levels));
         return QString();
     },
     {{1, false}},
     {},
     "which cannot be reached: No such file or directory"},
    {"ALinkToADeviceIsRefused",
     [](const QTemporaryDir& folder, const QString& levels) {
         if (!MakeNullDevice(folder.filePath("null"))) {
             return QString("skip");
         }
         EXPECT_TRUE(QFile::link(folder.filePath("null"), levels));
         return QString();
     },
     {{1, false}},
     {},
     "which is not a regular file but a character device; only regular files are written"},
};

class LevelBackups : public testing::TestWithParam<BackupCase> {
protected:
    QString LevelsPath() const { return folder.filePath(QStringLiteral("Levels.dat")); }
    QString BackupFolder() const { return folder.filePath(kLevelBackupFolder); }
    // The backups, newest first.
    std::vector<QByteArray> Backups() const {
        std::vector<QByteArray> backups;
        const DatedFiles series{BackupFolder(), "Levels.", ".dat", kLevelBackupsKept};
        for (const QString& name : series.Newest()) {
            const QString path = QDir(BackupFolder()).filePath(name);
            EXPECT_FALSE(QFileInfo(path).isSymLink()) << name.toStdString();
            backups.push_back(FileContents(path));
        }
        return backups;
    }

    QTemporaryDir folder;
};

TEST_P(LevelBackups, AreKeptOnlyForSavesThatReplacedOtherBytes) {
    const BackupCase& c = GetParam();
    const QString real = c.make(folder, LevelsPath());
    if (real == "skip") {
        GTEST_SKIP() << "no device node can be made here (only root can)";
    }
    const bool wasLink = QFileInfo(LevelsPath()).isSymLink();
    QByteArray expected = real.isEmpty() ? QByteArray() : FileContents(real);
    for (const SaveStep& save : c.saves) {
        const auto store = ResetStore();
        const auto doSave = [&] {
            QString backup;
            const Result saved =
                SaveLevelFileKeepingBackup(LevelsPath(), *store, save.levels, backup);
            if (c.refusal != nullptr) {
                EXPECT_TRUE(saved.Message().contains(c.refusal)) << saved.Message().toStdString();
            }
            return saved.Ok();
        };
        if (save.fails) {
            ASSERT_EQ(WriteUnderFileSizeLimit(1000, doSave), 1) << "the Save did not fail";
        } else {
            ASSERT_EQ(doSave(), c.refusal == nullptr);
            if (c.refusal == nullptr) {
                expected = LevelsBytes(save.levels);
            }
        }
        if (!real.isEmpty()) {
            EXPECT_EQ(FileContents(real), expected);
        }
    }
    EXPECT_EQ(Backups(), c.backups);
    EXPECT_EQ(QFileInfo(LevelsPath()).isSymLink(), wasLink);
    // Nothing else in the folder, no temporary file left.
    EXPECT_EQ(QDir(BackupFolder())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .size(),
              static_cast<qsizetype>(c.backups.size()));
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelBackups, testing::ValuesIn(kBackupCases),
                         [](const auto& info) { return info.param.name; });

// Failed Saves leave the ten real backups as they were.
TEST_F(LevelBackups, FailedSavesPushNoBackupOut) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(kLevelBackupFolder));
    for (int day = 1; day <= kLevelBackupsKept; ++day) {
        const QString name = QString("Levels.2020-01-%1_10-00-00.dat").arg(day, 2, 10, QChar('0'));
        ASSERT_TRUE(PutFileContents(QDir(BackupFolder()).filePath(name), name.toUtf8()));
        SetWrittenAt(QDir(BackupFolder()).filePath(name), -1000 + day);
    }
    const std::vector<QByteArray> before = Backups();
    ASSERT_TRUE(PutFileContents(LevelsPath(), "the file"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(
            WriteUnderFileSizeLimit(
                1000,
                [&] {
                    QString backup;
                    return SaveLevelFileKeepingBackup(LevelsPath(), *ResetStore(), 1, backup).Ok();
                }),
            1);
    }
    EXPECT_EQ(Backups(), before);
    EXPECT_EQ(FileContents(LevelsPath()), "the file");
    // A Save that goes through keeps the file, and the oldest backup goes.
    QString backup;
    ASSERT_TRUE(SaveLevelFileKeepingBackup(LevelsPath(), *ResetStore(), 1, backup));
    EXPECT_EQ(FileContents(backup), "the file");
    std::vector<QByteArray> after = before;
    after.pop_back();
    after.insert(after.begin(), "the file");
    EXPECT_EQ(Backups(), after);
}

}  // namespace
