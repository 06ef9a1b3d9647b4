#include "files/AtomicFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "files/FileKind.h"
#include "files/FolderSync.h"
#include "files/MessageText.h"

namespace LevelEditor {

namespace {

Result Fail(const QString& path, const char* what, const QString& reason) {
    return Result::Failure(
        QStringLiteral("%1: %2: %3").arg(Quoted(path, -1), QLatin1String(what), reason));
}

Result Refuse(const QString& path, const QString& reason) {
    return Fail(path, "not written", reason);
}

QString OnlyRegularFiles(mode_t mode) {
    return QStringLiteral("not a regular file but %1; only regular files are written")
        .arg(FileKindName(mode));
}

// The file that a write to path replaces: path itself when it holds a regular file or nothing;
// with followLink, the regular file that a symbolic link there leads to. Anything else is
// refused. What cannot be looked at is left to the write, which then says why.
Result FileReplaced(const QString& path, bool followLink, QString& replaced) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        replaced = path;
        return {};
    }
    if (!S_ISLNK(status.st_mode)) {
        return Refuse(path, OnlyRegularFiles(status.st_mode));
    }
    if (!followLink) {
        return Refuse(path,
                      QStringLiteral("a symbolic link, and a file that this program names itself "
                                     "is never written through one"));
    }
    const QString linkTarget = Quoted(QFile::symLinkTarget(path), -1);
    if (::stat(name.constData(), &status) != 0) {
        return Refuse(path, QStringLiteral("a symbolic link to %1, which cannot be reached: %2")
                                .arg(linkTarget, qt_error_string(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        return Refuse(path, QStringLiteral("a symbolic link to %1, which is %2")
                                .arg(linkTarget, OnlyRegularFiles(status.st_mode)));
    }
    // Without links, so that the file is replaced where it is and the link keeps leading to it.
    replaced = QFileInfo(path).canonicalFilePath();
    return {};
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

// Replaces the regular file at replaced (or puts one there); messages name path.
Result Replace(const QString& path, const QString& replaced, QByteArrayView bytes) {
    QSaveFile file(replaced);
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
    // Commit flushes to disk, and only then renames over the file; on failure it removes the
    // temporary file.
    if (!file.commit()) {
        return Fail(path, "cannot write", file.errorString());
    }
    return SyncFolder(QFileInfo(replaced).absolutePath()).About(Quoted(path, -1));
}

Result Write(const QString& path, QByteArrayView bytes, bool followLink) {
    QString replaced;
    if (const Result target = FileReplaced(path, followLink, replaced); !target) {
        return target;
    }
    return Replace(path, replaced, bytes);
}

}  // namespace

Result WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    return Write(path, bytes, false);
}

Result WriteFileAtomicallyThroughLink(const QString& path, QByteArrayView bytes) {
    return Write(path, bytes, true);
}

Result FileReplacedThroughLink(const QString& path, QString& replaced) {
    return FileReplaced(path, true, replaced);
}

}  // namespace LevelEditor
