#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace LevelEditor {

// Which level file on disk the levels were read from or written to: its size, its modification
// time to the nanosecond and the checksum of its bytes (BLAKE2b-160, as the recovery copy's).
// The same stamp later means the same file, unchanged: a rewrite in place within the same second
// differs in the nanoseconds or the bytes, and one that kept both still differs in the checksum.
struct LevelFileStamp {
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint32 modifiedNanoseconds = 0;
    QByteArray checksum;  // kLevelFileStampChecksumBytes; empty: no file (a stamp of none)

    // Whether it stamps a file.
    bool Known() const { return !checksum.isEmpty(); }

    friend bool operator==(const LevelFileStamp&, const LevelFileStamp&) = default;
};

inline constexpr qsizetype kLevelFileStampChecksumBytes = 20;

// The stamp of the regular file at path, with its bytes when wanted (to decode the very bytes
// that were stamped); one of none when there is no such file, it cannot be read, or it changed
// while it was read.
LevelFileStamp StampLevelFile(const QString& path, QByteArray* bytes = nullptr);

}  // namespace LevelEditor
