#include "level/AtomicFileWriter.h"

#include <QSaveFile>

namespace LevelEditor {

namespace {

Result Fail(const QString& path, const char* what, const QString& reason) {
    return Result::Failure(QStringLiteral("%1: %2: %3").arg(path, QLatin1String(what), reason));
}

}  // namespace

Result WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Writing straight into the old file would lose it when the write fails part-way.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return Fail(path, "cannot create", file.errorString());
    }
    // A write that stops short (a full disk, a file size limit) is no error to QSaveFile: it
    // would commit the short file. Only the count tells.
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Fail(path, "cannot write", reason);
    }
    // Commit flushes, fails on any write error it saw and only then renames over path; on
    // failure it removes the temporary file.
    if (!file.commit()) {
        return Fail(path, "cannot write", file.errorString());
    }
    return {};
}

}  // namespace LevelEditor
