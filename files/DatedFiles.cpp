#include "files/DatedFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <vector>

#include "files/FolderSync.h"
#include "files/MessageText.h"

namespace LevelEditor {

namespace {

constexpr char kTimeFormat[] = "yyyy-MM-dd_HH-mm-ss";

// Whether anything is at path, a link that leads nowhere included.
bool Taken(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}

// When the file at path was last written, in nanoseconds; 0 when it cannot be looked at.
qint64 WrittenAt(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return 0;
    }
    return qint64{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// Renames from onto to unless to exists; false with errno set otherwise. RENAME_NOREPLACE does
// it in one step where the file system knows it; elsewhere a look first is the best there is.
bool RenameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray fromPath = QFile::encodeName(from);
    const QByteArray toPath = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, fromPath.constData(), AT_FDCWD, toPath.constData(),
                    RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (Taken(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(fromPath.constData(), toPath.constData()) == 0;
}

}  // namespace

QString DatedFiles::FreeName() const {
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
    QString name = prefix + stamp + suffix;
    for (int second = 2; Taken(dir.filePath(name)); ++second) {
        name = prefix + stamp + '_' + QString::number(second) + suffix;
    }
    return name;
}

QStringList DatedFiles::Newest() const {
    const QRegularExpression pattern('^' + QRegularExpression::escape(prefix) +
                                     R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?)" +
                                     QRegularExpression::escape(suffix) + '$');
    const QDir dir(folder);
    // By the time each was written; at the same time by the time in its name, and within one
    // second by the number after it ("_2" after none, "_10" after "_9").
    using Age = std::tuple<qint64, QString, int>;
    std::vector<std::pair<Age, QString>> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!pattern.match(name).hasMatch()) {
            continue;
        }
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        files.emplace_back(
            Age(WrittenAt(dir.filePath(name)), middle.left(19), middle.mid(20).toInt()), name);
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (const auto& file : files) {
        names << file.second;
    }
    return names;
}

Result DatedFiles::Prune(const QString& justMade) const {
    QStringList names = Newest();
    // The file just made stays whatever its time says; it counts as one of those kept.
    const int others = std::max(0, names.removeAll(justMade) > 0 ? kept - 1 : kept);
    const QDir dir(folder);
    Result removed;
    for (qsizetype i = others; i < names.size() && removed; ++i) {
        if (!QFile::remove(dir.filePath(names[i]))) {
            removed = Result::Failure(
                QStringLiteral("%1: cannot remove").arg(Quoted(dir.filePath(names[i]), -1)));
        }
    }
    const Result synced = SyncFolder(folder);
    return removed ? synced : removed;
}

Result DatedFiles::MoveIn(const QString& path, QString& name) const {
    const QDir dir(folder);
    // Another file may take the name between the look and the move; then the next one is tried.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString candidate = FreeName();
        if (RenameWithoutReplacing(path, dir.filePath(candidate))) {
            name = candidate;
            return Prune(candidate);
        }
        if (errno != EEXIST) {
            return Result::Failure(QStringLiteral("%1: cannot move to %2: %3")
                                       .arg(Quoted(path, -1), Quoted(candidate, -1),
                                            QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    return Result::Failure(
        QStringLiteral("%1: cannot move aside: no free name").arg(Quoted(path, -1)));
}

}  // namespace LevelEditor
