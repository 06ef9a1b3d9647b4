#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <climits>
#include <memory>
#include <ostream>

#include "level/ByteView.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// The layout of a copy, written out here so that the tests hold the format fast: the level
// file of 100 levels, then the tag, the version, the save count and the BLAKE2b-160 checksum of
// all before it.
constexpr qsizetype kFirstRecordAt = 8 + 12;
constexpr qsizetype kTrailerAt = 8 + 100 * 202512;  // 20,251,208
constexpr qsizetype kVersionAt = kTrailerAt + 8;
constexpr qsizetype kSaveCountAt = kTrailerAt + 12;
constexpr qsizetype kChecksumAt = kTrailerAt + 16;
constexpr qsizetype kCopyBytes = kChecksumAt + 20;

std::int32_t Int32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

QByteArray WithInt32At(QByteArray bytes, qsizetype at, std::int32_t value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray Flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

// The copy with a checksum that fits its other bytes again, as though it had been written so.
QByteArray Resealed(QByteArray bytes) {
    const QByteArray checksum = QCryptographicHash::hash(QByteArrayView(bytes).first(kChecksumAt),
                                                         QCryptographicHash::Blake2b_160);
    return bytes.replace(kChecksumAt, checksum.size(), checksum);
}

QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A copy of OddStore() with save count 37, made once for the tests that spoil it.
const QByteArray& OddCopy() {
    static const QByteArray bytes = EncodeRecoveryFile(*OddStore(), 37);
    return bytes;
}

// Different from every store the tests write, so that a decode that touched it shows.
std::unique_ptr<LevelStore> ScribbledStore() {
    auto store = std::make_unique<LevelStore>();
    for (auto& level : store->cells) {
        for (auto& row : level) {
            for (LevelCell& cell : row) {
                cell = LevelCell{'#', 3, true, 2, 1, true, true};
            }
        }
    }
    for (int level = 0; level < kLevelCount; ++level) {
        store->platformCount[level] = store->bonusCount[level] = store->enemyCount[level] = 12345;
    }
    return store;
}

class RecoveryFileTest : public testing::Test {
protected:
    QString CopyPath() const { return folder.filePath(kRecoveryFileName); }
    QString AsidePath() const { return folder.filePath(kSetAsideRecoveryFileName); }

    QStringList FolderEntries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir folder;
};

TEST_F(RecoveryFileTest, ACopyIsTheLevelFileOfAllLevelsThenTagVersionSaveCountAndChecksum) {
    const auto store = OddStore();
    const QByteArray bytes = EncodeRecoveryFile(*store, -5);
    ASSERT_EQ(bytes.size(), kCopyBytes);
    EXPECT_EQ(bytes.first(kTrailerAt), ToByteArray(EncodeLevelFile(*store, 100)));
    EXPECT_EQ(bytes.mid(kTrailerAt, 8), "LVLRECOV");
    EXPECT_EQ(Int32At(bytes, kVersionAt), 1);
    EXPECT_EQ(Int32At(bytes, kSaveCountAt), -5);
    EXPECT_EQ(bytes.sliced(kChecksumAt),
              QCryptographicHash::hash(bytes.first(kChecksumAt), QCryptographicHash::Blake2b_160));
}

// The trailer sits after the last level block, where Load ignores what it finds.
TEST_F(RecoveryFileTest, LoadReadsACopyAsALevelFileOfAllLevels) {
    const auto store = OddStore();
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *store, 12));
    auto loaded = ScribbledStore();
    const LoadResult result = LoadLevelFile(CopyPath(), *loaded);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.levelsToSave, 100);
    EXPECT_EQ(FirstDifference(*loaded, *store), "");
}

struct RoundTripCase {
    const char* name;
    std::unique_ptr<LevelStore> (*store)();
    std::int32_t levelsToSave;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RecoveryRoundTrip : public RecoveryFileTest,
                          public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RecoveryRoundTrip, DecodeGivesBackEveryCellCounterAndTheSaveCount) {
    const auto saved = GetParam().store();
    const QByteArray bytes = EncodeRecoveryFile(*saved, GetParam().levelsToSave);
    auto decoded = ScribbledStore();
    std::int32_t levelsToSave = 7;
    EXPECT_EQ(DecodeRecoveryFile(BytesOf(bytes), *decoded, levelsToSave),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*decoded, *saved), "");
    EXPECT_EQ(levelsToSave, GetParam().levelsToSave);
}

INSTANTIATE_TEST_SUITE_P(Stores, RecoveryRoundTrip,
                         testing::Values(RoundTripCase{"FreshSaveOne", ResetStore, 1},
                                         RoundTripCase{"OddSaveFifty", OddStore, 50},
                                         RoundTripCase{"OddSaveEighty", OddStore, 80},
                                         RoundTripCase{"OddSaveHundred", OddStore, 100},
                                         RoundTripCase{"FreshSaveZero", ResetStore, 0},
                                         RoundTripCase{"OddSaveMinusFive", OddStore, -5},
                                         RoundTripCase{"OddSaveIntMin", OddStore, INT_MIN}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                             return info.param.name;
                         });

TEST_F(RecoveryFileTest, ReadGivesBackWhatWriteWroteAndWhenTheFileWasWritten) {
    const auto saved = OddStore();
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *saved, 80));
    const QDateTime written(QDate(2024, 3, 1), QTime(12, 34, 56), Qt::UTC);
    {
        QFile file(CopyPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    auto read = ScribbledStore();
    std::int32_t levelsToSave = 0;
    QDateTime writtenAt;
    EXPECT_EQ(ReadRecoveryFile(CopyPath(), *read, levelsToSave, &writtenAt),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *saved), "");
    EXPECT_EQ(levelsToSave, 80);
    EXPECT_EQ(writtenAt, written);
}

struct RefusedCase {
    const char* name;
    QByteArray (*contents)();  // null: no file at all
    RecoveryFileProblem expected;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedCopy : public RecoveryFileTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCopy, SaysWhyAndLeavesStoreAndSaveCountAsTheyWere) {
    if (GetParam().contents != nullptr) {
        ASSERT_TRUE(PutFileContents(CopyPath(), GetParam().contents()));
    }
    auto store = ScribbledStore();
    std::int32_t levelsToSave = 7;
    EXPECT_EQ(ReadRecoveryFile(CopyPath(), *store, levelsToSave), GetParam().expected);
    EXPECT_EQ(FirstDifference(*store, *ScribbledStore()), "");
    EXPECT_EQ(levelsToSave, 7);
}

using enum RecoveryFileProblem;

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCopy,
    testing::Values(
        RefusedCase{"Missing", nullptr, Missing},
        RefusedCase{"Empty", [] { return QByteArray(); }, Damaged},
        RefusedCase{"SevenBytes", [] { return OddCopy().first(7); }, Damaged},
        RefusedCase{"HeaderOnly", [] { return OddCopy().first(8); }, Damaged},
        RefusedCase{"CutInTheMiddle", [] { return OddCopy().first(kTrailerAt / 2); }, Damaged},
        RefusedCase{"LevelFileOfAllLevels", [] { return OddCopy().first(kTrailerAt); }, NotACopy},
        RefusedCase{"LevelFileOfTwoLevels",
                    [] { return ToByteArray(EncodeLevelFile(*OddStore(), 2)); }, NotACopy},
        RefusedCase{"OtherBytesAfterTheLevels",
                    [] { return OddCopy().first(kTrailerAt) + QByteArray(36, '\xAB'); }, NotACopy},
        RefusedCase{"WrongTag",
                    [] { return QByteArray(OddCopy()).replace(kTrailerAt, 8, "LVLRECOX"); },
                    NotACopy},
        RefusedCase{"TagCutShort", [] { return OddCopy().first(kTrailerAt + 4); }, NotACopy},
        RefusedCase{"TrailerCutShort", [] { return OddCopy().first(kTrailerAt + 10); }, Damaged},
        RefusedCase{"LastByteMissing", [] { return OddCopy().chopped(1); }, Damaged},
        RefusedCase{"OneByteExtra", [] { return OddCopy() + '\0'; }, Damaged},
        RefusedCase{"UnknownVersion",
                    [] { return Resealed(WithInt32At(OddCopy(), kVersionAt, 2)); }, Damaged},
        RefusedCase{"VersionZero", [] { return WithInt32At(OddCopy(), kVersionAt, 0); }, Damaged},
        RefusedCase{"FirstByteFlipped", [] { return Flipped(OddCopy(), 0); }, Damaged},
        RefusedCase{"LevelCountFlipped", [] { return Flipped(OddCopy(), 4); }, Damaged},
        RefusedCase{"MiddleByteFlipped", [] { return Flipped(OddCopy(), kTrailerAt / 2); },
                    Damaged},
        RefusedCase{"LastLevelByteFlipped", [] { return Flipped(OddCopy(), kTrailerAt - 1); },
                    Damaged},
        RefusedCase{"TagByteFlipped", [] { return Flipped(OddCopy(), kTrailerAt); }, NotACopy},
        RefusedCase{"VersionByteFlipped", [] { return Flipped(OddCopy(), kVersionAt); }, Damaged},
        RefusedCase{"SaveCountByteFlipped", [] { return Flipped(OddCopy(), kSaveCountAt + 3); },
                    Damaged},
        RefusedCase{"ChecksumByteFlipped", [] { return Flipped(OddCopy(), kCopyBytes - 1); },
                    Damaged},
        RefusedCase{"ResealedWithTwoLevels", [] { return Resealed(WithInt32At(OddCopy(), 4, 2)); },
                    Damaged},
        RefusedCase{"ResealedWithAStrayDirection",
                    [] { return Resealed(WithInt32At(OddCopy(), kFirstRecordAt + 5, 7)); },
                    Damaged},
        RefusedCase{"ResealedWithAStrayBabyMark",
                    [] { return Resealed(WithInt32At(OddCopy(), kTrailerAt - 4, -1)); }, Damaged},
        RefusedCase{"ResealedWithClosingMagic",
                    [] { return Resealed(WithInt32At(OddCopy(), 0, 111)); }, Damaged}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(RecoveryFileTest, AFolderInPlaceOfTheCopyIsUnreadable) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(kRecoveryFileName));
    auto store = ScribbledStore();
    std::int32_t levelsToSave = 7;
    EXPECT_EQ(ReadRecoveryFile(CopyPath(), *store, levelsToSave), Unreadable);
    EXPECT_EQ(FirstDifference(*store, *ScribbledStore()), "");
    EXPECT_EQ(levelsToSave, 7);
}

TEST_F(RecoveryFileTest, WriteReplacesThePreviousCopyAndLeavesNothingElse) {
    ASSERT_TRUE(PutFileContents(CopyPath(), "an older copy"));
    const auto store = OddStore();
    const Result written = WriteRecoveryFile(CopyPath(), *store, 3);
    ASSERT_TRUE(written) << written.Message().toStdString();
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*store, 3));
    EXPECT_EQ(FolderEntries(), QStringList{kRecoveryFileName});
}

TEST_F(RecoveryFileTest, WriteIntoAMissingFolderFailsSayingWhichFile) {
    const QString path = folder.filePath("missing/" + QString(kRecoveryFileName));
    const Result written = WriteRecoveryFile(path, *ResetStore(), 1);
    const QString& error = written.Message();
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_EQ(FolderEntries(), QStringList{});
}

// A real write failure part-way through: a child process may only write files up to a limit
// far below the 20 MB of a copy, with the signal that would kill it ignored, so the write
// fails with an error. It reports the write's result through its exit code.
TEST_F(RecoveryFileTest, WriteFailingPartWayKeepsThePreviousCopyAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *ResetStore(), 1));
    const QByteArray previous = FileContents(CopyPath());
    const auto newStore = OddStore();
    constexpr std::uint64_t kWriteLimit = 1'000'000;

    EXPECT_EQ(WriteUnderFileSizeLimit(
                  kWriteLimit, [&] { return WriteRecoveryFile(CopyPath(), *newStore, 50).Ok(); }),
              1)
        << "0: the write reported success, 2: no limit was set";
    EXPECT_EQ(FileContents(CopyPath()), previous);
    EXPECT_EQ(FolderEntries(), QStringList{kRecoveryFileName});
}

// What the folder holds where the copy and the set-aside copy go.
enum class Entry { None, File, Folder };

struct SetAsideCase {
    const char* name;
    Entry copy;
    Entry aside;
    bool setAside;  // the expected result
};

void PrintTo(const SetAsideCase& c, std::ostream* os) {
    *os << c.name;
}

class SetAside : public RecoveryFileTest, public testing::WithParamInterface<SetAsideCase> {
protected:
    void Make(const QString& path, Entry entry, const QByteArray& contents) {
        if (entry == Entry::File) {
            ASSERT_TRUE(PutFileContents(path, contents));
        } else if (entry == Entry::Folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        }
    }
};

// The set-aside copy afterwards is the copy when that succeeded; otherwise both names hold
// what they held.
TEST_P(SetAside, MovesTheCopyOverAnOlderOneOrChangesNothing) {
    const SetAsideCase& c = GetParam();
    ASSERT_TRUE(PutFileContents(folder.filePath(kLevelFileName), "levels"));
    Make(CopyPath(), c.copy, "the copy");
    Make(AsidePath(), c.aside, "an older copy");
    const QStringList before = FolderEntries();
    const QByteArray asideBefore = FileContents(AsidePath());

    const Result setAside = SetRecoveryFileAside(folder.path());
    const QString& error = setAside.Message();
    EXPECT_EQ(setAside.Ok(), c.setAside);
    if (c.setAside) {
        EXPECT_EQ(FolderEntries(), (QStringList{kLevelFileName, kSetAsideRecoveryFileName}));
        EXPECT_EQ(FileContents(AsidePath()), "the copy");
    } else {
        EXPECT_EQ(FolderEntries(), before);
        EXPECT_EQ(FileContents(AsidePath()), asideBefore);
        EXPECT_TRUE(error.startsWith(CopyPath() + ": cannot set aside: ")) << error.toStdString();
    }
    EXPECT_EQ(FileContents(folder.filePath(kLevelFileName)), "levels");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SetAside,
    testing::Values(SetAsideCase{"NoOlderCopy", Entry::File, Entry::None, true},
                    SetAsideCase{"OlderCopyReplaced", Entry::File, Entry::File, true},
                    SetAsideCase{"NoCopy", Entry::None, Entry::File, false},
                    SetAsideCase{"FolderInTheWay", Entry::File, Entry::Folder, false}),
    [](const testing::TestParamInfo<SetAsideCase>& info) { return info.param.name; });

struct RemoveCase {
    const char* name;
    Entry copy;
    bool removed;  // the expected result: no copy left
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Remove : public RecoveryFileTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(Remove, TakesAwayTheCopyAndNothingElse) {
    ASSERT_TRUE(PutFileContents(folder.filePath(kLevelFileName), "levels"));
    ASSERT_TRUE(PutFileContents(AsidePath(), "an older copy"));
    if (GetParam().copy == Entry::File) {
        ASSERT_TRUE(PutFileContents(CopyPath(), "the copy"));
    } else if (GetParam().copy == Entry::Folder) {
        ASSERT_TRUE(QDir().mkdir(CopyPath()));
        ASSERT_TRUE(PutFileContents(CopyPath() + "/inside", "x"));
    }
    EXPECT_EQ(RemoveRecoveryFile(folder.path()), GetParam().removed);
    EXPECT_EQ(QFile::exists(CopyPath()), GetParam().copy == Entry::Folder);
    EXPECT_EQ(FileContents(folder.filePath(kLevelFileName)), "levels");
    EXPECT_EQ(FileContents(AsidePath()), "an older copy");
}

INSTANTIATE_TEST_SUITE_P(Folders, Remove,
                         testing::Values(RemoveCase{"Copy", Entry::File, true},
                                         RemoveCase{"NoCopy", Entry::None, true},
                                         RemoveCase{"FolderInItsPlace", Entry::Folder, false}),
                         [](const testing::TestParamInfo<RemoveCase>& info) {
                             return info.param.name;
                         });

}  // namespace
