#include "level/RecoveryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "level/AtomicFileWriter.h"
#include "level/ByteView.h"
#include "level/Counted.h"
#include "level/LevelCodec.h"

namespace LevelEditor {

namespace {

constexpr std::size_t kVersionOffset = kRecoveryTrailerOffset + kRecoveryTagBytes;
constexpr std::size_t kSaveCountOffset = kVersionOffset + 4;
constexpr std::size_t kChecksumOffset = kSaveCountOffset + 4;

// The checksum guards against a copy damaged on disk or cut short, not against forgery; of
// the algorithms Qt has, BLAKE2b is the quickest over the 20 MB of a copy (BM_RecoveryChecksum:
// 1.4 to 1.6 times as fast as MD5, 1.5 to 2 times SHA-1), which matters most when the window
// closes and writes the copy while the user waits.
constexpr QCryptographicHash::Algorithm kChecksumAlgorithm = QCryptographicHash::Blake2b_160;

QByteArray Checksum(std::span<const std::uint8_t> bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), bytes.size()), kChecksumAlgorithm);
}

bool HasTag(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kVersionOffset &&
           std::memcmp(bytes.data() + kRecoveryTrailerOffset, kRecoveryTag, kRecoveryTagBytes) == 0;
}

RecoveryFileCheck Damaged(const QString& what) {
    return {RecoveryFileProblem::Damaged, 0, what};
}

// The first flag stored as neither 0 nor 1, or 0 when there is none. The writer stores every
// flag as 0 or 1, and decoding folds any other value to one of them: a copy with another value
// would not be written back as it was read.
std::int32_t FirstStrayFlag(std::span<const std::uint8_t> bytes) {
    for (int level = 0; level < kLevelCount; ++level) {
        for (int column = 0; column < kGridSize; ++column) {
            for (int row = 0; row < kGridSize; ++row) {
                const std::uint8_t* record = bytes.data() + CellRecordOffset(level, column, row);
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

// Without the tag the bytes are no copy; whether they are a level file says which refusal fits.
RecoveryFileCheck CheckUntagged(std::span<const std::uint8_t> bytes) {
    LevelFileHeader header;
    if (CheckLevelFile(bytes, header) == LevelFileProblem::Usable) {
        return {RecoveryFileProblem::NotACopy, 0, {}};
    }
    return Damaged(Counted(static_cast<qint64>(bytes.size()), "byte", "bytes") +
                   ", not a level file the editor loads");
}

// The version comes first: a later version may have a trailer of another size.
RecoveryFileCheck CheckTagged(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kChecksumOffset) {
        return Damaged(QString("its trailer is cut short"));
    }
    const auto version = qFromLittleEndian<std::int32_t>(bytes.data() + kVersionOffset);
    if (version != kRecoveryVersion) {
        return Damaged(QString("unknown version %1").arg(version));
    }
    if (bytes.size() != kRecoveryFileBytes) {
        return Damaged(QString("%1, where a copy has %2")
                           .arg(Counted(static_cast<qint64>(bytes.size()), "byte", "bytes"))
                           .arg(kRecoveryFileBytes));
    }
    const QByteArray stored(reinterpret_cast<const char*>(bytes.data() + kChecksumOffset),
                            kRecoveryChecksumBytes);
    if (Checksum(bytes.first(kChecksumOffset)) != stored) {
        return Damaged(QString("its checksum does not match"));
    }
    // The writer always puts these; a file that passed the checksum with others was not made
    // by it.
    LevelFileHeader header;
    CheckLevelFile(bytes, header);
    if (header.magic != kSavedMagic || header.levelCount != kLevelCount) {
        return Damaged(QString("magic number %1 and level count %2, where a copy has %3 and %4")
                           .arg(header.magic)
                           .arg(header.levelCount)
                           .arg(kSavedMagic)
                           .arg(kLevelCount));
    }
    if (const std::int32_t stray = FirstStrayFlag(bytes); stray != 0) {
        return Damaged(QString("a flag stored as %1, where a copy holds only 0 and 1").arg(stray));
    }
    const auto levelsToSave = qFromLittleEndian<std::int32_t>(bytes.data() + kSaveCountOffset);
    return {RecoveryFileProblem::Usable, levelsToSave, {}};
}

}  // namespace

RecoveryFileCheck CheckRecoveryFile(std::span<const std::uint8_t> bytes) {
    return HasTag(bytes) ? CheckTagged(bytes) : CheckUntagged(bytes);
}

QByteArray EncodeRecoveryFile(const LevelStore& store, std::int32_t levelsToSave) {
    QByteArray bytes(static_cast<qsizetype>(kRecoveryFileBytes), Qt::Uninitialized);
    const std::span<std::uint8_t> out = BytesOf(bytes);
    EncodeLevelFileInto(store, kLevelCount, out.first(kRecoveryTrailerOffset));
    std::memcpy(out.data() + kRecoveryTrailerOffset, kRecoveryTag, kRecoveryTagBytes);
    qToLittleEndian<std::int32_t>(kRecoveryVersion, out.data() + kVersionOffset);
    qToLittleEndian<std::int32_t>(levelsToSave, out.data() + kSaveCountOffset);
    const QByteArray checksum = Checksum(out.first(kChecksumOffset));
    std::memcpy(out.data() + kChecksumOffset, checksum.constData(), kRecoveryChecksumBytes);
    return bytes;
}

RecoveryFileProblem DecodeRecoveryFile(std::span<const std::uint8_t> bytes, LevelStore& store,
                                       std::int32_t& levelsToSave) {
    const RecoveryFileCheck check = CheckRecoveryFile(bytes);
    if (check.problem != RecoveryFileProblem::Usable) {
        return check.problem;
    }
    DecodeLevelFile(bytes.first(kRecoveryTrailerOffset), store);
    levelsToSave = check.levelsToSave;
    return RecoveryFileProblem::Usable;
}

Result WriteRecoveryFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave) {
    return WriteFileAtomically(path, EncodeRecoveryFile(store, levelsToSave));
}

RecoveryFileProblem ReadRecoveryFile(const QString& path, LevelStore& store,
                                     std::int32_t& levelsToSave, QDateTime* writtenAt) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return QFile::exists(path) ? RecoveryFileProblem::Unreadable : RecoveryFileProblem::Missing;
    }
    // One byte more than a copy has is enough to tell a file that is too long.
    const qint64 enough = static_cast<qint64>(kRecoveryFileBytes) + 1;
    QByteArray bytes(std::min(file.size(), enough), Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0) {
        return RecoveryFileProblem::Unreadable;
    }
    bytes.truncate(read);
    if (writtenAt != nullptr) {
        *writtenAt = file.fileTime(QFileDevice::FileModificationTime);
    }
    return DecodeRecoveryFile(BytesOf(std::as_const(bytes)), store, levelsToSave);
}

Result SetRecoveryFileAside(const QString& folder) {
    // QFile::rename does not replace an existing file; std::filesystem::rename does, in one
    // step (rename(2) here), and on failure leaves both names as they were.
    const std::filesystem::path dir = QDir(folder).filesystemPath();
    std::error_code failure;
    std::filesystem::rename(dir / kRecoveryFileName, dir / kSetAsideRecoveryFileName, failure);
    if (failure) {
        return Result::Failure(QString("%1: cannot set aside: %2")
                                   .arg(QDir(folder).filePath(kRecoveryFileName),
                                        QString::fromStdString(failure.message())));
    }
    return {};
}

bool RemoveRecoveryFile(const QString& folder) {
    const QString path = QDir(folder).filePath(kRecoveryFileName);
    return QFile::remove(path) || !QFile::exists(path);
}

}  // namespace LevelEditor
