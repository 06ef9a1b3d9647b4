/*
 * Drives SaveLevelFile and LoadLevelFile against real files in a temporary folder that lives as
 * long as one test. Saves are judged by the raw bytes on disk, at offsets written out as numbers;
 * loads are judged by comparing the store with a second one through FirstDifference. Files to load
 * are mostly put together from codec output and then spoiled, which allows contents that a Save
 * does not write. A refused load must leave the store as it was, and a failed save the old file
 * and the folder's entries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A little-endian 32-bit integer, as the file holds it.
QByteArray Int32Bytes(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                           static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    return QByteArray(bytes, 4);
}

QByteArray Header(std::int32_t magic, std::int32_t levelCount) {
    return Int32Bytes(magic) + Int32Bytes(levelCount);
}

// The 25 bytes of a cell right after a reset.
const QByteArray kResetRecord =
    QByteArray::fromHex("53000000000000000001000000000000000100000001000000");

// GoogleTest makes a new fixture for each test, so every test starts with an empty folder, and the
// QTemporaryDir deletes it with its contents in the destructor.
class LevelFileTest : public testing::Test {
protected:
    QString FilePath() const { return folder.filePath(kLevelFileName); }

    // EXPECT and not ASSERT, since ASSERT returns without a value and needs a void function. A
    // file that cannot be opened gives an empty array.
    QByteArray ReadBack(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // A failed ASSERT leaves only this helper; the calling test goes on. The file is flushed and
    // closed by the destructor on return, before the test loads it.
    void WriteFile(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Hidden entries are listed as well, so that a temporary file with a leading dot would be
    // noticed.
    QStringList FolderEntries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir folder;
};

// The 202,520 bytes are 8 of header, 12 of counters and 8,100 records of 25. In the reset record
// 0x53 is 'S', the speed is 1, and both marks are stored as 1 because a clear mark is written as a
// nonzero value.
TEST_F(LevelFileTest, FreshSaveOfOneLevelIsHeaderZeroCountersAndResetRecords) {
    ASSERT_TRUE(SaveLevelFile(FilePath(), *ResetStore(), 1));
    const QByteArray bytes = ReadBack(FilePath());
    ASSERT_EQ(bytes.size(), 202520);
    // 0xDE is 222, the magic of a saved file.
    EXPECT_EQ(bytes.left(8).toHex(' '), "de 00 00 00 01 00 00 00");
    EXPECT_EQ(bytes.mid(8, 12), QByteArray(12, '\0'));
    for (int record = 0; record < 8100; ++record) {
        // ASSERT stops at the first bad record; EXPECT could print 8,100 failures for one shifted
        // byte.
        ASSERT_EQ(bytes.mid(20 + record * 25, 25), kResetRecord) << "record " << record;
    }
}

TEST_F(LevelFileTest, SavedRecordHoldsEveryFieldInFileOrderWithMarksInverted) {
    auto store = ResetStore();
    store->cells[0][45][45] = LevelCell{'x', -2, true, 9, 3, true, false};
    ASSERT_TRUE(SaveLevelFile(FilePath(), *store, 1));
    const QByteArray bytes = ReadBack(FilePath());
    // 102,395 is 20 + (45 * 90 + 45) * 25. The tile takes one byte and the other six fields four
    // each: -2 is FE FF FF FF, and the set platform mark is 0 while the clear baby mark is 1.
    EXPECT_EQ(bytes.mid(102395, 25).toHex(' '),
              "78 fe ff ff ff 01 00 00 00 09 00 00 00 03 00 00 00 00 00 00 00 01 00 00 00");
    EXPECT_EQ(bytes.mid(102395 - 25, 25), kResetRecord);
    EXPECT_EQ(bytes.mid(102395 + 25, 25), kResetRecord);
}

struct PlacedCell {
    int level;
    int row;
    int column;
    int expectedOffset;
};

class RecordPlacement : public LevelFileTest, public testing::WithParamInterface<PlacedCell> {};

// Levels follow each other; within a level the file runs down each column before the next.
TEST_P(RecordPlacement, OnlyTheChangedCellsRecordDiffersAndItSitsAtItsOffset) {
    const PlacedCell& c = GetParam();
    auto store = ResetStore();
    store->cells[c.level][c.row][c.column].tile = '#';
    // Saves just enough levels to reach the changed one: level 2 needs three.
    ASSERT_TRUE(SaveLevelFile(FilePath(), *store, c.level + 1));
    const QByteArray bytes = ReadBack(FilePath());
    const QByteArray tileAt = bytes.mid(c.expectedOffset, 1);
    EXPECT_EQ(tileAt, "#");
    // No other byte of a reset file is '#', so a count of one means that exactly one record holds
    // it.
    EXPECT_EQ(bytes.count('#'), 1);
}

// The offset is 20 + level * 202,512 + (column * 90 + row) * 25. For level 2, row 7, column 3 that
// is 20 + 405,024 + 277 * 25 = 411,969. The next row lies 25 bytes on, the next column 2,250.
INSTANTIATE_TEST_SUITE_P(ColumnByColumn, RecordPlacement,
                         testing::Values(PlacedCell{0, 0, 0, 20}, PlacedCell{0, 1, 0, 45},
                                         PlacedCell{0, 0, 1, 2270}, PlacedCell{0, 45, 45, 102395},
                                         PlacedCell{0, 89, 89, 202495}, PlacedCell{1, 0, 0, 202532},
                                         PlacedCell{2, 7, 3, 411969}));

class RoundTrip : public LevelFileTest, public testing::WithParamInterface<int> {};

TEST_P(RoundTrip, SavedLevelsComeBackAsTheyWereAndTheRestReset) {
    const int levels = GetParam();
    const auto saved = OddStore();
    ASSERT_TRUE(SaveLevelFile(FilePath(), *saved, levels));
    EXPECT_EQ(ReadBack(FilePath()).size(), static_cast<qsizetype>(LevelFileSize(levels)));

    // Loading over a filled store, not a reset one, shows whether the levels beyond the file are
    // reset and not merely left alone.
    auto loaded = OddStore();
    const LoadResult result = LoadLevelFile(FilePath(), *loaded);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_FALSE(result.closeRequested);
    EXPECT_EQ(result.levelsToSave, levels);
    EXPECT_EQ(FirstDifference(*loaded, *saved, 0, levels), "");
    EXPECT_EQ(FirstDifference(*loaded, *ResetStore(), levels, kLevelCount), "");
}

INSTANTIATE_TEST_SUITE_P(LevelCounts, RoundTrip, testing::Values(1, 2, 10, 50, 99, 100));

struct MagicCase {
    std::int32_t magic;
    bool closeRequested;
};

class Magic : public LevelFileTest, public testing::WithParamInterface<MagicCase> {};

TEST_P(Magic, EveryMagicLoadsAndOnly111AsksToClose) {
    auto saved = ResetStore();
    saved->cells[0][10][20].tile = 'Q';
    saved->enemyCount[0] = 4;
    WriteFile(FilePath(), ToByteArray(EncodeLevelFile(*saved, 1, GetParam().magic)));

    auto loaded = ResetStore();
    const LoadResult result = LoadLevelFile(FilePath(), *loaded);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.closeRequested, GetParam().closeRequested);
    EXPECT_EQ(FirstDifference(*loaded, *saved), "");
}

// 111 + (1 << 8) is 367, whose lowest byte equals 111, so the comparison has to use the whole
// integer.
INSTANTIATE_TEST_SUITE_P(Values, Magic,
                         testing::Values(MagicCase{111, true}, MagicCase{222, false},
                                         MagicCase{0, false}, MagicCase{-1, false},
                                         MagicCase{110, false}, MagicCase{112, false},
                                         MagicCase{111 + (1 << 8), false}));

struct RefusedCase {
    const char* name;
    // A function and not the bytes, so that files of up to 20 MB are built only while their case
    // runs.
    QByteArray (*contents)();  // null: no file at all
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public LevelFileTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, LeavesCellsAndCountersAsTheyWere) {
    if (GetParam().contents != nullptr) {
        WriteFile(FilePath(), GetParam().contents());
    }
    auto store = OddStore();
    const LoadResult result = LoadLevelFile(FilePath(), *store);
    EXPECT_EQ(result.outcome, LoadOutcome::Refused);
    EXPECT_EQ(FirstDifference(*store, *OddStore()), "");
}

QByteArray FullFile(int levels) {
    return ToByteArray(EncodeLevelFile(*OddStore(), levels));
}

// Count101 carries 100 real blocks plus one of filler, so it is long enough and only its count is
// too high. CountTwoOneLevel has 202,520 bytes where two levels need 405,032. INT_MAX blocks come
// to far more bytes than 32 bits can count, so a wrapped size must not let that file pass.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    testing::Values(
        RefusedCase{"Missing", nullptr}, RefusedCase{"Empty", [] { return QByteArray(); }},
        RefusedCase{"SevenBytes", [] { return Header(222, 0).left(7); }},
        RefusedCase{"CountOneHeaderOnly", [] { return Header(222, 1); }},
        RefusedCase{"LastByteMissing", [] { return FullFile(3).chopped(1); }},
        RefusedCase{"CountTwoOneLevel", [] { return Header(222, 2) + FullFile(1).mid(8); }},
        RefusedCase{"Count101WithAllItsBlocks",
                    [] {
                        return Header(222, 101) + FullFile(100).mid(8) +
                               QByteArray(kLevelBlockBytes, '\1');
                    }},
        RefusedCase{"CountIntMax", [] { return Header(222, INT_MAX) + FullFile(100).mid(8); }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(LevelFileTest, AFolderInPlaceOfTheFileIsRefused) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(kLevelFileName));
    auto store = OddStore();
    EXPECT_EQ(LoadLevelFile(FilePath(), *store).outcome, LoadOutcome::Refused);
    EXPECT_EQ(FirstDifference(*store, *OddStore()), "");
}

// A FIFO named "Levels.dat", or a link to one, is refused at once: waiting for a writer would
// freeze the editor.
TEST_F(LevelFileTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    const QString fifo = folder.filePath("levels.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The FIFO is tried first by its own path, then through a link at the level file's path, which
    // is made only in the second round.
    for (const QString& path : {fifo, FilePath()}) {
        if (path == FilePath()) {
            ASSERT_TRUE(QFile::link(fifo, FilePath()));
        }
        auto store = OddStore();
        // Starts as Loaded, so that a load which never ended could not pass as a refusal.
        LoadResult result{LoadOutcome::Loaded, false, kFewestLevelsToSave, {}};
        EXPECT_TRUE(EndsWithoutAWriter(fifo, [&] { result = LoadLevelFile(path, *store); }))
            << path.toStdString() << ": the Load waited for a writer";
        EXPECT_EQ(result.outcome, LoadOutcome::Refused);
        EXPECT_EQ(FirstDifference(*store, *OddStore()), "");
    }
}

class CountOfNoLevels : public LevelFileTest, public testing::WithParamInterface<std::int32_t> {};

// Save goes on writing at least the first level, as the save-count control shows.
TEST_P(CountOfNoLevels, LoadsNoLevelResetsAllAndTheSaveCountBecomesOne) {
    // The 100 bytes of filler would show in the store if they were read as a level.
    WriteFile(FilePath(), Header(222, GetParam()) + QByteArray(100, '\7'));
    auto store = OddStore();
    const LoadResult result = LoadLevelFile(FilePath(), *store);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(FirstDifference(*store, *ResetStore()), "");
    EXPECT_EQ(result.levelsToSave, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountOfNoLevels, testing::Values(0, -5, INT_MIN));

TEST_F(LevelFileTest, BytesAfterTheLastLevelAreIgnored) {
    const auto saved = OddStore();
    WriteFile(FilePath(), ToByteArray(EncodeLevelFile(*saved, 2)) + QByteArray(5000, '\xAB'));
    auto loaded = ResetStore();
    const LoadResult result = LoadLevelFile(FilePath(), *loaded);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.levelsToSave, 2);
    EXPECT_EQ(FirstDifference(*loaded, *saved, 0, 2), "");
    EXPECT_EQ(FirstDifference(*loaded, *ResetStore(), 2, kLevelCount), "");
}

TEST_F(LevelFileTest, SaveReplacesTheOldFileAndLeavesNothingElse) {
    // Longer than the new 202,520 bytes, so an old tail left behind would show in the size.
    WriteFile(FilePath(), QByteArray(300000, '\x5A'));
    ASSERT_TRUE(SaveLevelFile(FilePath(), *ResetStore(), 1));
    EXPECT_EQ(ReadBack(FilePath()).size(), 202520);
    EXPECT_EQ(FolderEntries(), QStringList{kLevelFileName});
}

struct UnwritableCase {
    const char* name;
    const char* relativePath;  // below the test's folder, which holds one regular file "file"
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveWhereNoFileCanBeCreated : public LevelFileTest,
                                    public testing::WithParamInterface<UnwritableCase> {};

// Root may write into any folder whatever its mode, so the folders here are ones that cannot
// hold a file at all.
TEST_P(SaveWhereNoFileCanBeCreated, FailsAndChangesNothingOnDisk) {
    const QByteArray oldBytes = "old contents";
    WriteFile(folder.filePath("file"), oldBytes);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    // Taken after the file and the folder are made, so that only what the Save adds or removes
    // counts.
    const QStringList before = FolderEntries();

    EXPECT_FALSE(SaveLevelFile(folder.filePath(GetParam().relativePath), *OddStore(), 2));
    EXPECT_EQ(ReadBack(folder.filePath("file")), oldBytes);
    EXPECT_EQ(FolderEntries(), before);
    // For the case that names the folder itself, a stray file could also land inside it.
    EXPECT_EQ(QDir(folder.filePath("folder"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveWhereNoFileCanBeCreated,
                         testing::Values(UnwritableCase{"ParentIsARegularFile", "file/Levels.dat"},
                                         UnwritableCase{"ParentDoesNotExist", "missing/Levels.dat"},
                                         UnwritableCase{"PathIsAFolder", "folder"}),
                         [](const testing::TestParamInfo<UnwritableCase>& info) {
                             return info.param.name;
                         });

// A real write failure part-way through: a child process may only write files up to a limit
// smaller than the new file, with the signal that would kill it ignored, so the write fails
// with an error. It reports Save's result through its exit code.
TEST_F(LevelFileTest, WriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const auto oldStore = OddStore();
    ASSERT_TRUE(SaveLevelFile(FilePath(), *oldStore, 1));
    const QByteArray oldBytes = ReadBack(FilePath());
    const auto newStore = ResetStore();
    constexpr std::uint64_t kWriteLimit = 300000;  // below the 3-level file of 607,544 bytes
    // Without this the limit might never be reached, and the test would prove nothing.
    ASSERT_LT(kWriteLimit, LevelFileSize(3));

    EXPECT_EQ(WriteUnderFileSizeLimit(kWriteLimit,
                                      [&] { return SaveLevelFile(FilePath(), *newStore, 3).Ok(); }),
              1)
        << "0: Save reported success, 2: no limit could be set";
    EXPECT_EQ(ReadBack(FilePath()), oldBytes);
    EXPECT_EQ(FolderEntries(), QStringList{kLevelFileName});
}

}  // namespace
