#include "files/LevelFileStamp.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <optional>

#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// A level file of all 100 levels is 20 MB; one far larger is no file the editor read or wrote.
constexpr qint64 kMostStampedBytes = 64 * 1024 * 1024;

struct FileTimes {
    qint64 size = 0;
    qint64 seconds = 0;
    qint32 nanoseconds = 0;

    friend bool operator==(const FileTimes&, const FileTimes&) = default;
};

std::optional<FileTimes> TimesOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileTimes{status.st_size, status.st_mtim.tv_sec,
                     static_cast<qint32>(status.st_mtim.tv_nsec)};
}

}  // namespace

LevelFileStamp StampLevelFile(const QString& path, QByteArray* bytes) {
    const std::optional<FileTimes> before = TimesOf(path);
    QByteArray read;
    if (!before || !ReadWholeFile(path, read, kMostStampedBytes)) {
        return {};
    }
    // A file written to while it was read has no one stamp.
    if (TimesOf(path) != before || read.size() != before->size) {
        return {};
    }
    LevelFileStamp stamp{before->size, before->seconds, before->nanoseconds,
                         QCryptographicHash::hash(read, QCryptographicHash::Blake2b_160)};
    if (bytes != nullptr) {
        *bytes = std::move(read);
    }
    return stamp;
}

}  // namespace LevelEditor
