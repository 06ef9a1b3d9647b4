#include "level/AtomicFileWriter.h"

#include <unistd.h>

#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "level/MessageText.h"

namespace LevelEditor {

namespace {

Result Fail(const QString& path, const char* what, const QString& reason) {
    return Result::Failure(
        QStringLiteral("%1: %2: %3").arg(Quoted(path, -1), QLatin1String(what), reason));
}

// Writes every byte through the file's descriptor, going on after a short write, so that what
// stops it (a full disk, a file size limit) comes back with its own error number: the first
// short write of a full disk sets none, and Qt's buffered write then reports "Unknown error".
// Gives 0 when every byte was written, else the error number.
int WriteAll(int descriptor, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        next += written;
        left -= written;
    }
    return 0;
}

}  // namespace

Result WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Writing straight into the old file would lose it when the write fails part-way.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Fail(path, "cannot create", file.errorString());
    }
    // The bytes go past Qt's buffer, straight to the temporary file, so that a failure is known
    // here with its cause; QSaveFile would otherwise commit a short file.
    if (const int error = WriteAll(file.handle(), bytes); error != 0) {
        file.cancelWriting();
        return Fail(path, "cannot write", QString::fromLocal8Bit(std::strerror(error)));
    }
    // Commit flushes to disk, and only then renames over path; on failure it removes the
    // temporary file.
    if (!file.commit()) {
        return Fail(path, "cannot write", file.errorString());
    }
    return {};
}

}  // namespace LevelEditor
