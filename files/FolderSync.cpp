/*
 * Opens the folder read-only, calls fsync on it and turns a failure of either step into a one-line
 * Result.
 */
#include "files/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "files/MessageText.h"

namespace LevelEditor {

Result SyncFolder(const QString& folder) {
    // An empty name stands for the current folder; open would refuse an empty path.
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    int descriptor = -1;
    do {
        descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return Result::Failure(QStringLiteral("%1: cannot sync the folder: %2")
                                   .arg(Quoted(folder, -1), qt_error_string(errno)));
    }
    const int synced = ::fsync(descriptor);
    // Saved before close, which may set errno itself.
    const int error = errno;
    ::close(descriptor);
    // EINVAL is how fsync says that the descriptor cannot be synced.
    if (synced != 0 && error != EINVAL) {
        return Result::Failure(QStringLiteral("%1: cannot sync the folder: %2")
                                   .arg(Quoted(folder, -1), qt_error_string(error)));
    }
    return {};
}

}  // namespace LevelEditor
