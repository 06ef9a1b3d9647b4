#include "level/RecoveryFile.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "files/AtomicFileWriter.h"
#include "files/Counted.h"
#include "files/DatedFiles.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "files/Zlib.h"
#include "level/ByteView.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

namespace {

// The header of the copy the editor writes.
constexpr std::size_t kVersionOffset = kRecoveryTagBytes;
constexpr std::size_t kSaveCountOffset = kVersionOffset + 4;
constexpr std::size_t kLevelOffset = kSaveCountOffset + 4;
constexpr std::size_t kCursorColumnOffset = kLevelOffset + 4;
constexpr std::size_t kCursorRowOffset = kCursorColumnOffset + 4;
constexpr std::size_t kLevelFileSizeOffset = kCursorRowOffset + 4;
static_assert(kLevelFileSizeOffset + 4 == kRecoveryHeaderBytes);

// The trailer of a first-version copy, after its level file.
constexpr std::size_t kFirstVersionOffset = kRecoveryTrailerOffset + kRecoveryTagBytes;
constexpr std::size_t kFirstSaveCountOffset = kFirstVersionOffset + 4;
constexpr std::size_t kFirstChecksumOffset = kFirstSaveCountOffset + 4;
constexpr std::size_t kFirstVersionBytes = kFirstChecksumOffset + kRecoveryChecksumBytes;

// The set-aside copies of a level file in a folder.
DatedFiles SetAsideSeries(const QString& folder, const LevelFileNames& names) {
    return {folder, names.setAsidePrefix, QStringLiteral(".dat"), kSetAsideCopiesKept};
}

// The level file a copy holds: all 100 levels.
constexpr std::size_t kHeldLevelFileBytes = LevelFileSize(kLevelCount);

// zlib's quickest level: a copy of twelve designed levels and 88 reset ones goes from 20 MB to
// about 0.45 MB in about 0.1 s; higher levels cost several times the time for a few per cent.
constexpr int kCompressionLevel = 1;

// The checksum guards against a copy damaged on disk or cut short, not against forgery; of
// the algorithms Qt has, BLAKE2b is the quickest (BM_RecoveryChecksum).
constexpr QCryptographicHash::Algorithm kChecksumAlgorithm = QCryptographicHash::Blake2b_160;

QByteArray Checksum(std::span<const std::uint8_t> bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), bytes.size()), kChecksumAlgorithm);
}

bool ChecksumMatches(std::span<const std::uint8_t> bytes, std::size_t checksumOffset) {
    const QByteArray stored(reinterpret_cast<const char*>(bytes.data() + checksumOffset),
                            kRecoveryChecksumBytes);
    return Checksum(bytes.first(checksumOffset)) == stored;
}

bool HasTagAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes.size() >= offset + kRecoveryTagBytes &&
           std::memcmp(bytes.data() + offset, kRecoveryTag, kRecoveryTagBytes) == 0;
}

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return qFromLittleEndian<std::int32_t>(bytes.data() + offset);
}

RecoveryFileCheck Damaged(std::int32_t version, const QString& what) {
    return {RecoveryFileProblem::Damaged, version, {}, what};
}

// The first flag stored as neither 0 nor 1, or 0 when there is none. The writer stores every
// flag as 0 or 1, and decoding folds any other value to one of them: a copy with another value
// would not be written back as it was read.
std::int32_t FirstStrayFlag(std::span<const std::uint8_t> levelFile) {
    for (int level = 0; level < kLevelCount; ++level) {
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                const std::uint8_t* record =
                    levelFile.data() + CellRecordOffset(level, column, row);
                for (std::size_t field :
                     {kRecordEnemyDirection, kRecordPlatformMark, kRecordBabyMark}) {
                    const std::int32_t value = TakeInt32(record + field);
                    if (value != 0 && value != 1) {
                        return value;
                    }
                }
            }
        }
    }
    return 0;
}

// Whether the level file a copy holds is what the writer writes; its damage otherwise.
QString HeldLevelFileDamage(std::span<const std::uint8_t> levelFile) {
    LevelFileHeader header;
    if (CheckLevelFile(levelFile, header) != LevelFileProblem::Usable ||
        levelFile.size() != kHeldLevelFileBytes || header.magic != kSavedMagic ||
        header.levelCount != kLevelCount) {
        return QString("magic number %1 and level count %2, where a copy has %3 and %4")
            .arg(header.magic)
            .arg(header.levelCount)
            .arg(kSavedMagic)
            .arg(kLevelCount);
    }
    if (const std::int32_t stray = FirstStrayFlag(levelFile); stray != 0) {
        return QString("a flag stored as %1, where a copy holds only 0 and 1").arg(stray);
    }
    return {};
}

QString SizeDamage(std::size_t size, std::size_t expected) {
    return QString("%1, where a copy has %2")
        .arg(Counted(static_cast<qint64>(size), "byte", "bytes"))
        .arg(expected);
}

// The baseline of a copy (see RecoveryFile.h): whether there is one, then its stamp.
constexpr std::size_t kBaselineSizeOffset = 4;
constexpr std::size_t kBaselineSecondsOffset = kBaselineSizeOffset + 8;
constexpr std::size_t kBaselineNanosecondsOffset = kBaselineSecondsOffset + 8;
constexpr std::size_t kBaselineChecksumOffset = kBaselineNanosecondsOffset + 4;
static_assert(kBaselineChecksumOffset + kLevelFileStampChecksumBytes == kRecoveryBaselineBytes);

QByteArray EncodeBaseline(const LevelFileStamp& baseline) {
    QByteArray bytes(static_cast<qsizetype>(kRecoveryBaselineBytes), '\0');
    if (baseline.checksum.size() != kLevelFileStampChecksumBytes) {
        return bytes;
    }
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    qToLittleEndian<std::int32_t>(1, at);
    qToLittleEndian<std::int64_t>(baseline.size, at + kBaselineSizeOffset);
    qToLittleEndian<std::int64_t>(baseline.modifiedSeconds, at + kBaselineSecondsOffset);
    qToLittleEndian<std::int32_t>(baseline.modifiedNanoseconds, at + kBaselineNanosecondsOffset);
    std::memcpy(at + kBaselineChecksumOffset, baseline.checksum.constData(),
                kLevelFileStampChecksumBytes);
    return bytes;
}

// The baseline, or why it is not one the writer writes.
QString DecodeBaseline(std::span<const std::uint8_t> bytes, LevelFileStamp& baseline) {
    const std::int32_t kind = Int32At(bytes, 0);
    if (kind == 0) {
        const bool allZero =
            std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; });
        return allZero ? QString() : QString("a baseline where it says there is none");
    }
    if (kind != 1) {
        return QString("a baseline of kind %1, where a copy has 0 or 1").arg(kind);
    }
    baseline = LevelFileStamp{
        qFromLittleEndian<std::int64_t>(bytes.data() + kBaselineSizeOffset),
        qFromLittleEndian<std::int64_t>(bytes.data() + kBaselineSecondsOffset),
        Int32At(bytes, kBaselineNanosecondsOffset),
        QByteArray(reinterpret_cast<const char*>(bytes.data() + kBaselineChecksumOffset),
                   kLevelFileStampChecksumBytes)};
    return {};
}

// The zoom a copy records, or why it is no zoom the editor has.
QString DecodeZoom(std::span<const std::uint8_t> bytes, PictureZoom& zoom) {
    const std::int32_t pixels = Int32At(bytes, 0);
    const std::optional<PictureZoom> known = ZoomOfCellPixels(pixels);
    if (!known) {
        return QString("a zoom of %1 pixels a cell, where a copy has 60, 30, 15 or 6").arg(pixels);
    }
    zoom = *known;
    return {};
}

// The copy the editor writes: header, compressed level file, baseline (from version 3), zoom
// (from version 4), checksum.
RecoveryFileCheck UnpackCurrent(std::span<const std::uint8_t> bytes, QByteArray& levelFile) {
    if (bytes.size() < kRecoveryHeaderBytes + kRecoveryChecksumBytes) {
        return Damaged(0, QString("it is cut short"));
    }
    const std::int32_t version = Int32At(bytes, kVersionOffset);
    if (version != kRecoveryVersion && version != kThirdRecoveryVersion &&
        version != kSecondRecoveryVersion) {
        return Damaged(0, QString("unknown version %1").arg(version));
    }
    const std::size_t baselineBytes = version >= kThirdRecoveryVersion ? kRecoveryBaselineBytes : 0;
    const std::size_t zoomBytes = version >= kRecoveryVersion ? kRecoveryZoomBytes : 0;
    if (bytes.size() < kRecoveryHeaderBytes + baselineBytes + zoomBytes + kRecoveryChecksumBytes) {
        return Damaged(version, QString("it is cut short"));
    }
    const std::size_t checksumOffset = bytes.size() - kRecoveryChecksumBytes;
    if (!ChecksumMatches(bytes, checksumOffset)) {
        return Damaged(version, QString("its checksum does not match"));
    }
    const std::size_t zoomOffset = checksumOffset - zoomBytes;
    const std::size_t baselineOffset = zoomOffset - baselineBytes;
    // Earlier editors drew the picture at its nearest zoom only.
    PictureZoom zoom = PictureZoom::Full;
    if (zoomBytes != 0) {
        if (const QString damage = DecodeZoom(bytes.subspan(zoomOffset, zoomBytes), zoom);
            !damage.isEmpty()) {
            return Damaged(version, damage);
        }
    }
    LevelFileStamp baseline;
    if (baselineBytes != 0) {
        if (const QString damage =
                DecodeBaseline(bytes.subspan(baselineOffset, baselineBytes), baseline);
            !damage.isEmpty()) {
            return Damaged(version, damage);
        }
    }
    const std::int32_t held = Int32At(bytes, kLevelFileSizeOffset);
    if (held != static_cast<std::int32_t>(kHeldLevelFileBytes)) {
        return Damaged(version, QString("it holds a level file of %1, where a copy holds %2")
                                    .arg(Counted(held, "byte", "bytes"))
                                    .arg(kHeldLevelFileBytes));
    }
    QByteArray inflated;
    const auto stream =
        QByteArrayView(bytes.data() + kRecoveryHeaderBytes, baselineOffset - kRecoveryHeaderBytes);
    if (const Result unpacked = Inflate(stream, ZlibWrapper::Zlib, held, inflated, "its levels");
        !unpacked) {
        return Damaged(version, unpacked.Message());
    }
    if (const QString damage = HeldLevelFileDamage(BytesOf(std::as_const(inflated)));
        !damage.isEmpty()) {
        return Damaged(version, damage);
    }
    levelFile = std::move(inflated);
    const RecoveryState state{Int32At(bytes, kSaveCountOffset),
                              Int32At(bytes, kLevelOffset),
                              Int32At(bytes, kCursorColumnOffset),
                              Int32At(bytes, kCursorRowOffset),
                              baseline,
                              zoom};
    return {RecoveryFileProblem::Usable, version, state, {}};
}

// Without a tag at the start or after the last level, the bytes are no copy; whether they are a
// level file says which refusal fits.
RecoveryFileCheck CheckUntagged(std::span<const std::uint8_t> bytes) {
    LevelFileHeader header;
    if (CheckLevelFile(bytes, header) == LevelFileProblem::Usable) {
        return {RecoveryFileProblem::NotACopy, 0, {}, {}};
    }
    return Damaged(0, Counted(static_cast<qint64>(bytes.size()), "byte", "bytes") +
                          ", not a level file the editor loads");
}

}  // namespace

RecoveryState UsableState(RecoveryState state) {
    state.levelsToSave = std::clamp(state.levelsToSave, kFewestLevelsToSave, kLevelCount);
    state.level = std::clamp(state.level, 0, kLevelCount - 1);
    state.cursorColumn = std::clamp(state.cursorColumn, kCursorMinX, kCursorMaxX);
    state.cursorRow = std::clamp(state.cursorRow, kCursorMinY, kCursorMaxY);
    state.zoom = ZoomOfCellPixels(CellPixels(state.zoom)).value_or(PictureZoom::Full);
    return state;
}

RecoveryFileCheck CheckFirstVersionTrailer(std::span<const std::uint8_t> bytes) {
    if (!HasTagAt(bytes, kRecoveryTrailerOffset)) {
        return CheckUntagged(bytes);
    }
    // The version comes first: a later version may have a trailer of another size.
    if (bytes.size() < kFirstChecksumOffset) {
        return Damaged(0, QString("its trailer is cut short"));
    }
    const std::int32_t version = Int32At(bytes, kFirstVersionOffset);
    if (version != kFirstRecoveryVersion) {
        return Damaged(0, QString("unknown version %1").arg(version));
    }
    if (bytes.size() != kFirstVersionBytes) {
        return Damaged(version, SizeDamage(bytes.size(), kFirstVersionBytes));
    }
    if (!ChecksumMatches(bytes, kFirstChecksumOffset)) {
        return Damaged(version, QString("its checksum does not match"));
    }
    // The writer always put these; a file that passed the checksum with others was not made
    // by it.
    if (const QString damage = HeldLevelFileDamage(bytes.first(kHeldLevelFileBytes));
        !damage.isEmpty()) {
        return Damaged(version, damage);
    }
    RecoveryState state;
    state.levelsToSave = Int32At(bytes, kFirstSaveCountOffset);
    return {RecoveryFileProblem::Usable, version, state, {}};
}

bool StartsAsRecoveryFile(std::span<const std::uint8_t> bytes) {
    return HasTagAt(bytes, 0);
}

RecoveryFileCheck UnpackRecoveryFile(std::span<const std::uint8_t> bytes, QByteArray& levelFile) {
    if (HasTagAt(bytes, 0)) {
        return UnpackCurrent(bytes, levelFile);
    }
    RecoveryFileCheck check = CheckFirstVersionTrailer(bytes);
    if (check.problem == RecoveryFileProblem::Usable) {
        levelFile = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(kHeldLevelFileBytes));
    }
    return check;
}

QByteArray EncodeRecoveryFile(const LevelStore& store, const RecoveryState& state) {
    QByteArray levelFile(static_cast<qsizetype>(kHeldLevelFileBytes), Qt::Uninitialized);
    EncodeLevelFileInto(store, kLevelCount, BytesOf(levelFile));
    const QByteArray stream = Deflate(levelFile, kCompressionLevel);
    levelFile = QByteArray();  // 20 MB less while the rest is put together

    QByteArray bytes(static_cast<qsizetype>(kRecoveryHeaderBytes), Qt::Uninitialized);
    auto* header = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::memcpy(header, kRecoveryTag, kRecoveryTagBytes);
    qToLittleEndian<std::int32_t>(kRecoveryVersion, header + kVersionOffset);
    qToLittleEndian<std::int32_t>(state.levelsToSave, header + kSaveCountOffset);
    qToLittleEndian<std::int32_t>(state.level, header + kLevelOffset);
    qToLittleEndian<std::int32_t>(state.cursorColumn, header + kCursorColumnOffset);
    qToLittleEndian<std::int32_t>(state.cursorRow, header + kCursorRowOffset);
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(kHeldLevelFileBytes),
                                  header + kLevelFileSizeOffset);
    bytes += stream;
    bytes += EncodeBaseline(state.baseline);
    QByteArray zoom(static_cast<qsizetype>(kRecoveryZoomBytes), Qt::Uninitialized);
    qToLittleEndian<std::int32_t>(CellPixels(state.zoom), zoom.data());
    bytes += zoom;
    bytes += Checksum(BytesOf(std::as_const(bytes)));
    return bytes;
}

RecoveryFileProblem DecodeRecoveryFile(std::span<const std::uint8_t> bytes, LevelStore& store,
                                       RecoveryState& state) {
    QByteArray levelFile;
    const RecoveryFileCheck check = UnpackRecoveryFile(bytes, levelFile);
    if (check.problem != RecoveryFileProblem::Usable) {
        return check.problem;
    }
    DecodeLevelFile(BytesOf(std::as_const(levelFile)), store);
    state = UsableState(check.state);
    return RecoveryFileProblem::Usable;
}

Result WriteRecoveryFile(const QString& path, const LevelStore& store, const RecoveryState& state) {
    return WriteFileAtomically(path, EncodeRecoveryFile(store, state));
}

RecoveryFileProblem ReadRecoveryFile(const QString& path, LevelStore& store, RecoveryState& state,
                                     QDateTime* writtenAt) {
    // One byte more than the larger form has is enough to tell a file that is too long. Only a
    // regular file is read, and never waited for: a FIFO in the copy's place must not stop the
    // start.
    const qint64 enough = static_cast<qint64>(kFirstVersionBytes) + 1;
    QByteArray bytes;
    if (!ReadFileStart(path, bytes, enough, writtenAt)) {
        // A link that leads nowhere is something at the path too: it is set aside like any
        // copy that cannot be read, and the next copy is then written in its place.
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT
                   ? RecoveryFileProblem::Missing
                   : RecoveryFileProblem::Unreadable;
    }
    return DecodeRecoveryFile(BytesOf(std::as_const(bytes)), store, state);
}

Result SetRecoveryFileAside(const QString& folder, QString& setAsideName,
                            const LevelFileNames& names) {
    return SetAsideSeries(folder, names)
        .MoveIn(QDir(folder).filePath(names.recovery), setAsideName);
}

Result WriteSetAsideCopy(const QString& folder, const LevelStore& store, const RecoveryState& state,
                         QString& setAsideName, const LevelFileNames& names,
                         const RecoveryFileWriter& writeFile) {
    const DatedFiles series = SetAsideSeries(folder, names);
    const QString name = series.FreeName();
    if (const Result written =
            writeFile(QDir(folder).filePath(name), EncodeRecoveryFile(store, state));
        !written) {
        return written;
    }
    setAsideName = name;
    return series.Prune(name);
}

QStringList SetAsideCopies(const QString& folder, const LevelFileNames& names) {
    return SetAsideSeries(folder, names).Newest();
}

bool RemoveRecoveryFile(const QString& folder, const LevelFileNames& names) {
    const QString path = QDir(folder).filePath(names.recovery);
    return QFile::remove(path) || !QFile::exists(path);
}

}  // namespace LevelEditor
