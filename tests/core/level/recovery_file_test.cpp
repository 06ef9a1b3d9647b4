/*
 * Holds the recovery copy's byte format and its handling on disk to fixed expectations. Good
 * copies come from EncodeRecoveryFile or are put together here for older versions and contents the
 * writer does not produce. Helpers then change single fields and, where a later check is to be
 * reached, recompute the checksum. Most decoding goes into a scribbled store, so that a refused
 * copy must leave it alone and an accepted one must overwrite it all. The rest works in a
 * temporary folder: write, read, set aside and remove, with failed writes and odd things in the
 * copy's place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <climits>
#include <functional>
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

// The layout of the copy the editor writes, written out here so that the tests hold the format
// fast: the tag, the version, the save count, the level shown, the cursor's column and row, the
// size of the level file it holds, that level file as a zlib stream, the baseline (whether there
// is one, the size, seconds, nanoseconds and checksum of the level file it was), the picture's
// zoom, and the BLAKE2b-160 checksum of all before it.
constexpr qsizetype kVersionAt = 8;
constexpr qsizetype kSaveCountAt = 12;
constexpr qsizetype kLevelAt = 16;
constexpr qsizetype kColumnAt = 20;
constexpr qsizetype kRowAt = 24;
// The size before compression: in a usable copy it is that of a level file of 100 levels.
constexpr qsizetype kHeldSizeAt = 28;
constexpr qsizetype kStreamAt = 32;
// 4 for the flag, 8 for the size, 8 for the seconds, 4 for the nanoseconds and 20 for the
// checksum.
constexpr qsizetype kBaselineBytes = 44;                 // before the zoom
constexpr qsizetype kZoomBytes = 4;                      // before the checksum
constexpr qsizetype kLevelFileBytes = 8 + 100 * 202512;  // 20,251,208
// A copy of the first form: the level file, then the trailer.
constexpr qsizetype kTrailerAt = kLevelFileBytes;
// The trailer starts like the newer header: 8 bytes of tag, then the version, then the save count.
// With the 20 bytes of its checksum it is 36 bytes long.
constexpr qsizetype kFirstVersionAt = kTrailerAt + 8;
constexpr qsizetype kFirstSaveCountAt = kTrailerAt + 12;
// Past the level file's header and the first level's three counters, at the tile of the first
// cell.
constexpr qsizetype kFirstRecordAt = 8 + 12;

// Reads at offsets of any alignment; the caller sees to it that four bytes are there.
std::int32_t Int32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

// Takes the array by value: writing through data() detaches it, so the shared copies behind
// OddCopy() and OddFirstCopy() stay as they are. The checksum is not adapted; that is left to
// Resealed.
QByteArray WithInt32At(QByteArray bytes, qsizetype at, std::int32_t value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Where the baseline and the zoom of a copy of the current version start.
qsizetype BaselineAt(const QByteArray& copy) {
    // Counted from the end, because the length of the stream before it varies: the baseline starts
    // 68 bytes before the end, the zoom 24.
    return copy.size() - 20 - kZoomBytes - kBaselineBytes;
}
qsizetype ZoomAt(const QByteArray& copy) {
    return copy.size() - 20 - kZoomBytes;
}

QByteArray Flipped(QByteArray bytes, qsizetype at) {
    // Inverting all eight bits changes the byte whatever its value was.
    bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

QByteArray Blake(QByteArrayView bytes) {
    // 160 bits are the 20 bytes that the helpers chop off and append.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_160);
}

// The copy with its last 20 bytes the checksum of the others again, as though it had been
// written so.
QByteArray Resealed(QByteArray bytes) {
    // The old checksum has to go first, since the new one covers only what stands before it.
    // Resealing lets a changed field get past the checksum, so that the check of the field itself
    // is what refuses the copy.
    bytes.chop(20);
    return bytes + Blake(bytes);
}

// The same for a copy of the first form, whose checksum ends it too.
QByteArray ResealedFirst(QByteArray bytes) {
    return Resealed(bytes);
}

QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray Inflated(QByteArrayView stream, qsizetype size) {
    // One byte more than expected, so that a stream holding too much gives a longer result, or
    // fails for lack of room, and never looks like an exact fit.
    QByteArray out(size + 1, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK) {
        // An empty result equals no level file, so a broken stream fails the comparison in the
        // caller.
        return {};
    }
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

// A copy in the editor's form around any level file bytes and stream, sealed with a fitting
// checksum: what a copy made by something else than the writer would look like.
// Of version 2, which has no baseline.
QByteArray SealedCopy(const QByteArray& stream, std::int32_t heldSize = kLevelFileBytes,
                      const RecoveryState& state = {}) {
    QByteArray bytes("LVLRECOV");
    // The 24 new bytes are all filled by the six integers that follow.
    bytes.resize(kStreamAt);
    bytes = WithInt32At(bytes, kVersionAt, 2);
    bytes = WithInt32At(bytes, kSaveCountAt, state.levelsToSave);
    bytes = WithInt32At(bytes, kLevelAt, state.level);
    bytes = WithInt32At(bytes, kColumnAt, state.cursorColumn);
    bytes = WithInt32At(bytes, kRowAt, state.cursorRow);
    bytes = WithInt32At(bytes, kHeldSizeAt, heldSize);
    bytes += stream;
    // In version 2 the checksum follows the stream directly.
    return bytes + Blake(bytes);
}

QByteArray Compressed(const QByteArray& bytes) {
    // compressBound gives room for the worst case; compress2 then puts the real length into size,
    // and the array is cut to it. Level 1 favours speed, which counts when the input is 20 MB.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uLong>(bytes.size()),
              1);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// The fields are the save count, the level counted from 0, the cursor's column and its row; the
// baseline and the zoom keep their defaults.
const RecoveryState kOddState{37, 6, 20, 71};

// A copy of OddStore() with save count 37, level 7 shown and the cursor at column 20, row 71,
// made once for the tests that spoil it; and the same in the first form.
const QByteArray& OddCopy() {
    // A function-local static is built at the first call, so a run that filters these tests out
    // does not pay for it. All callers share it and must change only copies.
    static const QByteArray bytes = EncodeRecoveryFile(*OddStore(), kOddState);
    return bytes;
}
const QByteArray& OddFirstCopy() {
    static const QByteArray bytes = FirstVersionRecoveryFile(*OddStore(), 37);
    return bytes;
}
const QByteArray& OddLevelFile() {
    static const QByteArray bytes = ToByteArray(EncodeLevelFile(*OddStore(), 100));
    return bytes;
}

// Different from every store the tests write, so that a decode that touched it shows.
std::unique_ptr<LevelStore> ScribbledStore() {
    auto store = std::make_unique<LevelStore>();
    for (auto& level : store->cells) {
        for (auto& row : level) {
            for (LevelCell& cell : row) {
                // Every field differs from its reset value, so a reset done by the decoder would
                // show as well.
                cell = LevelCell{'#', 3, true, 2, 1, true, true};
            }
        }
    }
    for (int level = 0; level < kLevelCount; ++level) {
        store->platformCount[level] = store->bonusCount[level] = store->enemyCount[level] = 12345;
    }
    return store;
}

// Differs from kOddState in each of its four numbers, so that a decoder which wrote the state
// before refusing the copy is noticed.
const RecoveryState kUntouchedState{7, 55, 33, 22};

class RecoveryFileTest : public testing::Test {
protected:
    QString CopyPath() const { return folder.filePath(kRecoveryFileName); }

    QStringList FolderEntries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir folder;
};

// ---- the copy the editor writes ----

// A stamp of a level file, as a Save or a Load leaves it.
LevelFileStamp SomeStamp() {
    // 202,520 is the size of a one-level file. The nanoseconds are nonzero, so dropping them would
    // show.
    return {202'520, 1'700'000'000, 123'456'789, Blake("the level file")};
}

TEST_F(RecoveryFileTest, ACopyIsHeaderCompressedLevelFileBaselineZoomAndChecksum) {
    const auto store = OddStore();
    // The save count of -5 must be stored as given; it is brought into range only when decoding.
    const QByteArray bytes =
        EncodeRecoveryFile(*store, {-5, 99, 8, 82, SomeStamp(), PictureZoom::Quarter});
    EXPECT_EQ(bytes.first(8), "LVLRECOV");
    EXPECT_EQ(Int32At(bytes, kVersionAt), 4);
    EXPECT_EQ(Int32At(bytes, kSaveCountAt), -5);
    EXPECT_EQ(Int32At(bytes, kLevelAt), 99);
    EXPECT_EQ(Int32At(bytes, kColumnAt), 8);
    EXPECT_EQ(Int32At(bytes, kRowAt), 82);
    EXPECT_EQ(Int32At(bytes, kHeldSizeAt), kLevelFileBytes);
    // The stream runs from byte 32 up to the baseline, whose start is known only by counting from
    // the end.
    const qsizetype baselineAt = BaselineAt(bytes);
    EXPECT_EQ(
        Inflated(QByteArrayView(bytes).sliced(kStreamAt, baselineAt - kStreamAt), kLevelFileBytes),
        ToByteArray(EncodeLevelFile(*store, 100)));
    // 1 says that there is a baseline. Size and seconds are 64-bit, so the fields after the flag
    // sit at 4, 12, 20 and 24 from its start.
    EXPECT_EQ(Int32At(bytes, baselineAt), 1);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + baselineAt + 4), 202'520);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + baselineAt + 12), 1'700'000'000);
    EXPECT_EQ(Int32At(bytes, baselineAt + 20), 123'456'789);
    EXPECT_EQ(bytes.sliced(baselineAt + 24, 20), Blake("the level file"));
    // The zoom is stored as pixels a cell: a quarter of 60 is 15.
    EXPECT_EQ(Int32At(bytes, ZoomAt(bytes)), 15);
    // The checksum covers everything before it, the zoom included.
    EXPECT_EQ(bytes.last(20), Blake(QByteArrayView(bytes).chopped(20)));
}

TEST_F(RecoveryFileTest, ACopyWithoutABaselineHasItAllZero) {
    const QByteArray bytes = EncodeRecoveryFile(*OddStore(), kOddState);
    // The flag is 0 and so are the fields after it, which the reader insists on: a copy that says
    // "none" but holds a value is Damaged.
    EXPECT_EQ(bytes.sliced(BaselineAt(bytes), kBaselineBytes), QByteArray(kBaselineBytes, '\0'));
}

TEST_F(RecoveryFileTest, EveryZoomComesBackAsItWasWritten) {
    // Decodes into a fresh state each round, so no value can carry over from the last zoom.
    for (const PictureZoom zoom : kZoomSteps) {
        RecoveryState state = kOddState;
        state.zoom = zoom;
        auto read = ScribbledStore();
        RecoveryState readState;
        ASSERT_EQ(
            DecodeRecoveryFile(BytesOf(EncodeRecoveryFile(*OddStore(), state)), *read, readState),
            RecoveryFileProblem::Usable);
        EXPECT_EQ(readState, state);
    }
}

// The copy as the editors before the zoom wrote it: version 3, without the zoom.
QByteArray VersionThreeCopy(const RecoveryState& state) {
    QByteArray bytes = EncodeRecoveryFile(*OddStore(), state);
    // The zoom's place is worked out while the bytes are still whole; after the removal ZoomAt
    // would point four bytes too early. The version is set before resealing because the checksum
    // covers it.
    bytes.remove(ZoomAt(bytes), kZoomBytes);
    return Resealed(WithInt32At(bytes, kVersionAt, 3));
}

TEST_F(RecoveryFileTest, TheBaselineComesBackAsItWasWritten) {
    // The empty stamp checks the side of no baseline, the filled one the stored fields.
    for (const LevelFileStamp& baseline : {LevelFileStamp{}, SomeStamp()}) {
        RecoveryState state = kOddState;
        state.baseline = baseline;
        auto read = ScribbledStore();
        RecoveryState readState;
        ASSERT_EQ(
            DecodeRecoveryFile(BytesOf(EncodeRecoveryFile(*OddStore(), state)), *read, readState),
            RecoveryFileProblem::Usable);
        EXPECT_EQ(readState.baseline, baseline);
        EXPECT_EQ(readState.baseline.Known(), baseline.Known());
    }
}

// Earlier editors wrote version 2, without the baseline: still read, as a copy made over no
// known level file.
TEST_F(RecoveryFileTest, ACopyOfVersionTwoIsStillReadWithoutABaseline) {
    auto read = ScribbledStore();
    RecoveryState state;
    EXPECT_EQ(DecodeRecoveryFile(
                  BytesOf(SealedCopy(Compressed(OddLevelFile()), kLevelFileBytes, kOddState)),
                  *read, state),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *OddStore()), "");
    // Equality with kOddState also covers the zoom, which version 2 does not hold either.
    EXPECT_EQ(state, kOddState);
    EXPECT_FALSE(state.baseline.Known());
}

// Those editors drew the picture at 60 pixels a cell only: their copies bring that zoom back.
TEST_F(RecoveryFileTest, ACopyOfVersionThreeIsStillReadAtTheNearestZoom) {
    RecoveryState written = kOddState;
    written.baseline = SomeStamp();
    auto read = ScribbledStore();
    RecoveryState state;
    // Set to another step beforehand, so that the reader must put the zoom to Full itself and
    // cannot just leave it alone.
    state.zoom = PictureZoom::Tenth;
    EXPECT_EQ(DecodeRecoveryFile(BytesOf(VersionThreeCopy(written)), *read, state),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *OddStore()), "");
    EXPECT_EQ(state, written);
    EXPECT_EQ(state.zoom, PictureZoom::Full);
}

// Twelve designed levels and 88 reset ones: well under a megabyte, where the level file takes
// 20 MB.
TEST_F(RecoveryFileTest, ACopyOfAFewDesignedLevelsIsSmall) {
    auto store = ResetStore();
    for (int level = 0; level < 12; ++level) {
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                // The string has 12 characters, so the remainder is always a valid index: row 5,
                // column 7 in level 3 gives 38 % 12 = 2, the 'G'. The tiles vary within the grid,
                // so zlib does not get one repeated record.
                store->cells[level][row][column].tile = "S0G6adE12345"[(row * column + level) % 12];
            }
        }
    }
    EXPECT_LT(EncodeRecoveryFile(*store, {}).size(), 1'000'000);
}

struct RoundTripCase {
    const char* name;
    // A pointer to the builder, so that each test makes its own stores instead of several large
    // ones being held from registration on.
    std::unique_ptr<LevelStore> (*store)();
    RecoveryState state;
    RecoveryState usable;  // what decoding gives back
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RecoveryRoundTrip : public RecoveryFileTest,
                          public testing::WithParamInterface<RoundTripCase> {};

// A copy that passed its checksum but holds what the editor cannot take (a save count that
// would make Save write an 8-byte file, a level or cursor it cannot show) is taken within
// reach, as a Load takes a file's count.
TEST_P(RecoveryRoundTrip, DecodeGivesBackEveryCellCounterAndAUsableState) {
    const auto saved = GetParam().store();
    const QByteArray bytes = EncodeRecoveryFile(*saved, GetParam().state);
    auto decoded = ScribbledStore();
    RecoveryState state = kUntouchedState;
    EXPECT_EQ(DecodeRecoveryFile(BytesOf(bytes), *decoded, state), RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*decoded, *saved), "");
    EXPECT_EQ(state, GetParam().usable);
}

// The save count is brought into 1 to 100, the level into 0 to 99 and the cursor into its own
// narrower reach: column 0 becomes 8 and row 89 becomes 82, while column 81 with row 82 and column
// 8 with row 7 pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Stores, RecoveryRoundTrip,
    testing::Values(
        RoundTripCase{"FreshSaveOne", ResetStore, {1, 0, 45, 45}, {1, 0, 45, 45}},
        RoundTripCase{"OddAtTheLastLevel", OddStore, {50, 99, 81, 82}, {50, 99, 81, 82}},
        RoundTripCase{"OddSaveHundred", OddStore, {100, 3, 8, 7}, {100, 3, 8, 7}},
        RoundTripCase{"SaveCountZero", ResetStore, {0, 2, 45, 45}, {1, 2, 45, 45}},
        RoundTripCase{"SaveCountMinusSeven", OddStore, {-7, 0, 45, 45}, {1, 0, 45, 45}},
        RoundTripCase{"SaveCountIntMin", OddStore, {INT_MIN, 0, 45, 45}, {1, 0, 45, 45}},
        RoundTripCase{"SaveCountAboveTheStore", OddStore, {101, 0, 45, 45}, {100, 0, 45, 45}},
        RoundTripCase{"LevelOutside", ResetStore, {1, 100, 45, 45}, {1, 99, 45, 45}},
        RoundTripCase{"LevelNegative", ResetStore, {1, -1, 45, 45}, {1, 0, 45, 45}},
        RoundTripCase{"CursorOutsideItsReach", ResetStore, {1, 0, 0, 89}, {1, 0, 8, 82}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST_F(RecoveryFileTest, ACopyOfTheFirstFormIsStillReadWithItsSaveCount) {
    const auto saved = OddStore();
    auto decoded = ScribbledStore();
    RecoveryState state = kUntouchedState;
    EXPECT_EQ(DecodeRecoveryFile(BytesOf(FirstVersionRecoveryFile(*saved, 12)), *decoded, state),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*decoded, *saved), "");
    // The first form holds no level or cursor, so those fields must be set to the start values and
    // not kept from kUntouchedState.
    EXPECT_EQ(state, (RecoveryState{12, 0, kCursorStartX, kCursorStartY}));
}

TEST_F(RecoveryFileTest, UnpackGivesTheLevelFileEitherFormHolds) {
    // Whether the level file was compressed or stored plainly, the caller gets the same 20,251,208
    // bytes.
    for (const QByteArray* copy : {&OddCopy(), &OddFirstCopy()}) {
        QByteArray levelFile;
        const RecoveryFileCheck check = UnpackRecoveryFile(BytesOf(*copy), levelFile);
        EXPECT_EQ(check.problem, RecoveryFileProblem::Usable);
        EXPECT_EQ(check.state.levelsToSave, 37);
        EXPECT_EQ(levelFile, OddLevelFile());
    }
}

TEST_F(RecoveryFileTest, ReadGivesBackWhatWriteWroteAndWhenTheFileWasWritten) {
    const auto saved = OddStore();
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *saved, kOddState));
    // A fixed time in the past tells the file's own time from the moment of the read; whole
    // seconds survive on file systems that keep nothing finer.
    const QDateTime written(QDate(2024, 3, 1), QTime(12, 34, 56), Qt::UTC);
    {
        QFile file(CopyPath());
        // ReadWrite keeps the contents, where WriteOnly alone would empty the file. The inner
        // scope closes it before the copy is read.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    auto read = ScribbledStore();
    RecoveryState state;
    QDateTime writtenAt;
    EXPECT_EQ(ReadRecoveryFile(CopyPath(), *read, state, &writtenAt), RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *saved), "");
    EXPECT_EQ(state, kOddState);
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

TEST_P(RefusedCopy, SaysWhyAndLeavesStoreAndStateAsTheyWere) {
    if (GetParam().contents != nullptr) {
        ASSERT_TRUE(PutFileContents(CopyPath(), GetParam().contents()));
    }
    auto store = ScribbledStore();
    RecoveryState state = kUntouchedState;
    EXPECT_EQ(ReadRecoveryFile(CopyPath(), *store, state), GetParam().expected);
    EXPECT_EQ(FirstDifference(*store, *ScribbledStore()), "");
    EXPECT_EQ(state, kUntouchedState);
}

using enum RecoveryFileProblem;

QByteArray StrayFlagLevelFile() {
    // Offset 5 in a record is the enemy direction, after one byte of tile and four of enemy kind.
    // In a plain level file 7 reads as right, but a recovery copy with it counts as Damaged, even
    // under a fitting checksum.
    return WithInt32At(OddLevelFile(), kFirstRecordAt + 5, 7);
}

// Cases built with a sealing helper carry a fitting checksum, so the checks of the fields and of
// the held level file have to refuse them. Swapping the version between 3 and 4 shifts the
// trailing fields by the 4 bytes of the zoom. NotACopy is for a whole level file without the first
// form's tag behind it: with 4 bytes of the tag it is still that, while with 10 bytes of the
// trailer the tag is whole and the copy is Damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCopy,
    testing::Values(
        RefusedCase{"Missing", nullptr, Missing},
        RefusedCase{"Empty", [] { return QByteArray(); }, Damaged},
        RefusedCase{"TagOnly", [] { return OddCopy().first(8); }, Damaged},
        RefusedCase{"HeaderOnly", [] { return OddCopy().first(kStreamAt); }, Damaged},
        RefusedCase{"CutInTheStream", [] { return OddCopy().first(OddCopy().size() / 2); },
                    Damaged},
        RefusedCase{"LastByteMissing", [] { return OddCopy().chopped(1); }, Damaged},
        RefusedCase{"OneByteExtra", [] { return OddCopy() + '\0'; }, Damaged},
        RefusedCase{"UnknownVersion",
                    [] { return Resealed(WithInt32At(OddCopy(), kVersionAt, 5)); }, Damaged},
        RefusedCase{"BaselineOfAnUnknownKind",
                    [] { return Resealed(WithInt32At(OddCopy(), BaselineAt(OddCopy()), 2)); },
                    Damaged},
        RefusedCase{"BaselineSaidNoneYetHeld",
                    [] { return Resealed(WithInt32At(OddCopy(), BaselineAt(OddCopy()) + 20, 5)); },
                    Damaged},
        RefusedCase{"ZoomOfNoStep",
                    [] { return Resealed(WithInt32At(OddCopy(), ZoomAt(OddCopy()), 20)); },
                    Damaged},
        RefusedCase{"ZoomOfNothing",
                    [] { return Resealed(WithInt32At(OddCopy(), ZoomAt(OddCopy()), 0)); }, Damaged},
        RefusedCase{"VersionThreeWithAZoom",
                    [] { return Resealed(WithInt32At(OddCopy(), kVersionAt, 3)); }, Damaged},
        RefusedCase{
            "VersionFourWithoutAZoom",
            [] { return Resealed(WithInt32At(VersionThreeCopy(kOddState), kVersionAt, 4)); },
            Damaged},
        RefusedCase{"FirstVersionNumberInTheNewForm",
                    [] { return Resealed(WithInt32At(OddCopy(), kVersionAt, 1)); }, Damaged},
        RefusedCase{"SaveCountByteFlipped", [] { return Flipped(OddCopy(), kSaveCountAt + 3); },
                    Damaged},
        RefusedCase{"StreamByteFlipped", [] { return Flipped(OddCopy(), kStreamAt + 40); },
                    Damaged},
        RefusedCase{"ChecksumByteFlipped", [] { return Flipped(OddCopy(), OddCopy().size() - 1); },
                    Damaged},
        RefusedCase{"ResealedWithAnotherHeldSize",
                    [] { return Resealed(WithInt32At(OddCopy(), kHeldSizeAt, 1000)); }, Damaged},
        RefusedCase{"ResealedWithAStreamCutShort",
                    [] { return SealedCopy(Compressed(OddLevelFile()).chopped(50)); }, Damaged},
        RefusedCase{"ResealedHoldingMore",
                    [] { return SealedCopy(Compressed(OddLevelFile() + QByteArray(10, 'x'))); },
                    Damaged},
        RefusedCase{"ResealedHoldingLess",
                    [] { return SealedCopy(Compressed(OddLevelFile().chopped(25))); }, Damaged},
        RefusedCase{"ResealedNoStream", [] { return SealedCopy("not zlib at all"); }, Damaged},
        RefusedCase{"ResealedWithAStrayDirection",
                    [] { return SealedCopy(Compressed(StrayFlagLevelFile())); }, Damaged},
        RefusedCase{"ResealedWithTwoLevels",
                    [] { return SealedCopy(Compressed(WithInt32At(OddLevelFile(), 4, 2))); },
                    Damaged},
        RefusedCase{"ResealedWithClosingMagic",
                    [] { return SealedCopy(Compressed(WithInt32At(OddLevelFile(), 0, 111))); },
                    Damaged},
        // The first form: a level file with a trailer.
        RefusedCase{"FirstFormCutInTheMiddle", [] { return OddFirstCopy().first(kTrailerAt / 2); },
                    Damaged},
        RefusedCase{"LevelFileOfAllLevels", [] { return OddFirstCopy().first(kTrailerAt); },
                    NotACopy},
        RefusedCase{"LevelFileOfTwoLevels",
                    [] { return ToByteArray(EncodeLevelFile(*OddStore(), 2)); }, NotACopy},
        RefusedCase{"OtherBytesAfterTheLevels",
                    [] { return OddFirstCopy().first(kTrailerAt) + QByteArray(36, '\xAB'); },
                    NotACopy},
        RefusedCase{"FirstFormTagCutShort", [] { return OddFirstCopy().first(kTrailerAt + 4); },
                    NotACopy},
        RefusedCase{"FirstFormTrailerCutShort",
                    [] { return OddFirstCopy().first(kTrailerAt + 10); }, Damaged},
        RefusedCase{"FirstFormOneByteExtra", [] { return OddFirstCopy() + '\0'; }, Damaged},
        RefusedCase{"FirstFormUnknownVersion",
                    [] { return ResealedFirst(WithInt32At(OddFirstCopy(), kFirstVersionAt, 2)); },
                    Damaged},
        RefusedCase{"FirstFormMiddleByteFlipped",
                    [] { return Flipped(OddFirstCopy(), kTrailerAt / 2); }, Damaged},
        RefusedCase{"FirstFormSaveCountByteFlipped",
                    [] { return Flipped(OddFirstCopy(), kFirstSaveCountAt + 3); }, Damaged},
        RefusedCase{"FirstFormResealedWithAStrayBabyMark",
                    [] { return ResealedFirst(WithInt32At(OddFirstCopy(), kTrailerAt - 4, -1)); },
                    Damaged}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// What stands in the copy's place when it is not a regular file: read at the start, it must
// neither stop the start (a FIFO would wait for a writer for ever) nor touch the store.
struct NoCopyCase {
    const char* name;
    // Gets both the copy's path and the folder, since a link needs a second name beside it.
    std::function<void(const QString& copyPath, const QTemporaryDir& folder)> make;
    RecoveryFileProblem expected;
};

void PrintTo(const NoCopyCase& c, std::ostream* os) {
    *os << c.name;
}

void MakeFifo(const QString& path) {
    // Mode 0600 lets the owner open it, so a refusal is due to the kind of file and not to its
    // permissions.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

class NoCopy : public RecoveryFileTest, public testing::WithParamInterface<NoCopyCase> {};

TEST_P(NoCopy, IsReadWithoutWaitingAndLeavesTheStoreAsItWas) {
    GetParam().make(CopyPath(), folder);
    auto store = ScribbledStore();
    RecoveryState state = kUntouchedState;
    // No case expects Usable, so a read that never returned cannot pass by accident.
    RecoveryFileProblem problem = RecoveryFileProblem::Usable;
    EXPECT_TRUE(EndsWithoutAWriter(folder.filePath("fifo"), [&] {
        problem = ReadRecoveryFile(CopyPath(), *store, state);
    })) << "the read waited for a writer";
    EXPECT_EQ(problem, GetParam().expected);
    EXPECT_EQ(FirstDifference(*store, *ScribbledStore()), "");
    EXPECT_EQ(state, kUntouchedState);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NoCopy,
    testing::Values(NoCopyCase{"Nothing", [](const QString&, const QTemporaryDir&) {}, Missing},
                    NoCopyCase{"Folder",
                               [](const QString& copy, const QTemporaryDir&) {
                                   ASSERT_TRUE(QDir().mkdir(copy));
                               },
                               Unreadable},
                    NoCopyCase{"Fifo",
                               [](const QString& copy, const QTemporaryDir& folder) {
                                   // The FIFO itself is moved to the copy's place, and "fifo"
                                   // becomes a link back to it, so that the test body can use the
                                   // same path for this case and the next.
                                   MakeFifo(folder.filePath("fifo"));
                                   ASSERT_TRUE(QFile::rename(folder.filePath("fifo"), copy));
                                   ASSERT_TRUE(QFile::link(copy, folder.filePath("fifo")));
                               },
                               Unreadable},
                    NoCopyCase{"LinkToAFifo",
                               [](const QString& copy, const QTemporaryDir& folder) {
                                   MakeFifo(folder.filePath("fifo"));
                                   ASSERT_TRUE(QFile::link(folder.filePath("fifo"), copy));
                               },
                               Unreadable},
                    NoCopyCase{"LinkToNothing",
                               [](const QString& copy, const QTemporaryDir& folder) {
                                   // A dangling link is something in the copy's place, so the
                                   // answer is Unreadable and not Missing.
                                   ASSERT_TRUE(QFile::link(folder.filePath("missing"), copy));
                               },
                               Unreadable}),
    [](const testing::TestParamInfo<NoCopyCase>& info) { return info.param.name; });

TEST_F(RecoveryFileTest, WriteReplacesThePreviousCopyAndLeavesNothingElse) {
    ASSERT_TRUE(PutFileContents(CopyPath(), "an older copy"));
    const auto store = OddStore();
    const Result written = WriteRecoveryFile(CopyPath(), *store, kOddState);
    ASSERT_TRUE(written) << written.Message().toStdString();
    // Equal bytes also mean that encoding the same store and state twice gives the same copy.
    EXPECT_EQ(FileContents(CopyPath()), OddCopy());
    EXPECT_EQ(FolderEntries(), QStringList{kRecoveryFileName});
}

TEST_F(RecoveryFileTest, WriteIntoAMissingFolderFailsSayingWhichFile) {
    const QString path = folder.filePath("missing/" + QString(kRecoveryFileName));
    // Kept in a variable, as the reference to its message below must not outlive it.
    const Result written = WriteRecoveryFile(path, *ResetStore(), {});
    const QString& error = written.Message();
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_EQ(FolderEntries(), QStringList{});
}

// A real write failure part-way through: a child process may only write files up to a limit
// far below the size of the copy, with the signal that would kill it ignored, so the write
// fails with an error. It reports the write's result through its exit code.
TEST_F(RecoveryFileTest, WriteFailingPartWayKeepsThePreviousCopyAndLeavesNoTemporaryFile) {
    // This earlier copy is written before the limit applies and is the one that has to survive.
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *ResetStore(), {}));
    const QByteArray previous = FileContents(CopyPath());
    const auto newStore = OddStore();
    // The copy is compressed, so its size has to be checked: were it below the limit, no write
    // would fail.
    ASSERT_GT(OddCopy().size(), 10'000);
    constexpr std::uint64_t kWriteLimit = 10'000;

    EXPECT_EQ(WriteUnderFileSizeLimit(
                  kWriteLimit, [&] { return WriteRecoveryFile(CopyPath(), *newStore, {}).Ok(); }),
              1)
        << "0: the write reported success, 2: no limit was set";
    EXPECT_EQ(FileContents(CopyPath()), previous);
    EXPECT_EQ(FolderEntries(), QStringList{kRecoveryFileName});
}

// ---- set-aside copies ----

// A set-aside copy's name: the prefix, the time, its number in the series, ".dat".
bool IsSetAsideName(const QString& name) {
    // Static, so that the pattern is compiled once. Both ends are anchored, so a name with
    // anything before or after it does not match.
    static const QRegularExpression pattern(
        R"(^Levels\.recovery\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.\d+\.dat$)");
    return pattern.match(name).hasMatch();
}

TEST_F(RecoveryFileTest, SettingAsideKeepsEveryEarlierCopyUnderANameOfItsOwn) {
    // Starts with the prefix but has no time in its name: it is neither listed nor removed.
    ASSERT_TRUE(PutFileContents(folder.filePath("Levels.recovery.old.dat"), "from long ago"));
    QStringList names;
    // The three rounds can fall within the same second, where only the number in the series keeps
    // the names apart.
    for (const char* contents : {"first", "second", "third"}) {
        ASSERT_TRUE(PutFileContents(CopyPath(), contents));
        QString name;
        const Result aside = SetRecoveryFileAside(folder.path(), name);
        ASSERT_TRUE(aside) << aside.Message().toStdString();
        EXPECT_TRUE(IsSetAsideName(name)) << name.toStdString();
        EXPECT_EQ(FileContents(folder.filePath(name)), contents);
        // Prepended, as SetAsideCopies lists the newest first.
        names.prepend(name);
    }
    EXPECT_FALSE(QFile::exists(CopyPath()));
    EXPECT_EQ(SetAsideCopies(folder.path()), names);
    EXPECT_EQ(FileContents(folder.filePath("Levels.recovery.old.dat")), "from long ago");
}

TEST_F(RecoveryFileTest, SettingAsideKeepsTheNewestTen) {
    // Names without a series number count as set-aside copies too. With the new one there are 13,
    // and the newest ten are that one and the days 12 down to 4, so 3 and below go.
    for (int day = 1; day <= 12; ++day) {
        ASSERT_TRUE(PutFileContents(
            folder.filePath(
                QString("Levels.recovery.2020-01-%1_10-00-00.dat").arg(day, 2, 10, QChar('0'))),
            "old"));
    }
    ASSERT_TRUE(PutFileContents(CopyPath(), "the copy"));
    QString name;
    ASSERT_TRUE(SetRecoveryFileAside(folder.path(), name));
    const QStringList kept = SetAsideCopies(folder.path());
    ASSERT_EQ(kept.size(), 10);
    EXPECT_EQ(kept.front(), name);
    EXPECT_EQ(kept.back(), "Levels.recovery.2020-01-04_10-00-00.dat");
    EXPECT_FALSE(QFile::exists(folder.filePath("Levels.recovery.2020-01-03_10-00-00.dat")));
}

TEST_F(RecoveryFileTest, SettingAsideWithoutACopyChangesNothing) {
    ASSERT_TRUE(PutFileContents(folder.filePath(kLevelFileName), "levels"));
    QString name;
    const Result aside = SetRecoveryFileAside(folder.path(), name);
    EXPECT_FALSE(aside);
    EXPECT_TRUE(aside.Message().startsWith(CopyPath() + ": cannot move"))
        << aside.Message().toStdString();
    // The failed move leaves no half-made set-aside file either.
    EXPECT_EQ(FolderEntries(), QStringList{kLevelFileName});
}

TEST_F(RecoveryFileTest, WorkSetAsideIsACopyOfItsOwnBesideTheKeptOne) {
    ASSERT_TRUE(PutFileContents(CopyPath(), "the kept copy"));
    QString name;
    // The work goes straight to a name of its own; the kept copy is neither moved nor rewritten.
    ASSERT_TRUE(WriteSetAsideCopy(folder.path(), *OddStore(), kOddState, name));
    EXPECT_TRUE(IsSetAsideName(name)) << name.toStdString();
    EXPECT_EQ(FileContents(folder.filePath(name)), OddCopy());
    EXPECT_EQ(FileContents(CopyPath()), "the kept copy");
}

struct RemoveCase {
    const char* name;
    bool copyIsFolder;
    bool copyIsThere;
    // True also when there was no copy to begin with.
    bool removed;  // the expected result: no copy left
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Remove : public RecoveryFileTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(Remove, TakesAwayTheCopyAndNothingElse) {
    const QString aside = folder.filePath("Levels.recovery.2024-01-01_10-00-00.dat");
    ASSERT_TRUE(PutFileContents(folder.filePath(kLevelFileName), "levels"));
    ASSERT_TRUE(PutFileContents(aside, "an older copy"));
    if (GetParam().copyIsFolder) {
        ASSERT_TRUE(QDir().mkdir(CopyPath()));
        // The file inside keeps the folder from being removed as an empty one.
        ASSERT_TRUE(PutFileContents(CopyPath() + "/inside", "x"));
    } else if (GetParam().copyIsThere) {
        ASSERT_TRUE(PutFileContents(CopyPath(), "the copy"));
    }
    EXPECT_EQ(RemoveRecoveryFile(folder.path()), GetParam().removed);
    // Only the folder stays; in the other two cases nothing is left at that path.
    EXPECT_EQ(QFile::exists(CopyPath()), GetParam().copyIsFolder);
    EXPECT_EQ(FileContents(folder.filePath(kLevelFileName)), "levels");
    EXPECT_EQ(FileContents(aside), "an older copy");
}

INSTANTIATE_TEST_SUITE_P(Folders, Remove,
                         testing::Values(RemoveCase{"Copy", false, true, true},
                                         RemoveCase{"NoCopy", false, false, true},
                                         RemoveCase{"FolderInItsPlace", true, true, false}),
                         [](const testing::TestParamInfo<RemoveCase>& info) {
                             return info.param.name;
                         });

}  // namespace
