#include "files/DatedFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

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

// The clock now, in nanoseconds like WrittenAt.
qint64 NowInNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

DatedFiles::DatedFile::Order DatedFiles::DatedFile::Rank() const {
    return {number, believable, written, stamp, sameSecond};
}

QString DatedFiles::FreeName() const {
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
    qint64 number = 1;
    for (const DatedFile& file : Listed()) {
        number = std::max(number, file.number + 1);
    }
    QString name = NameOf(stamp, number);
    while (Taken(dir.filePath(name))) {
        name = NameOf(stamp, ++number);
    }
    return name;
}

QString DatedFiles::NameOf(const QString& stamp, qint64 number) const {
    return prefix + stamp + '.' + QString::number(number) + suffix;
}

std::vector<DatedFiles::DatedFile> DatedFiles::Listed() const {
    // The time as the clock gave it, then "_2", "_3", ... of names taken in the same second
    // (names of earlier editors), then the number of the file in the series.
    const QRegularExpression pattern(
        '^' + QRegularExpression::escape(prefix) +
        R"((\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)(?:_(\d{1,9}))?(?:\.(\d{1,18}))?)" +
        QRegularExpression::escape(suffix) + '$');
    const QDir dir(folder);
    const qint64 now = NowInNanoseconds();
    std::vector<DatedFile> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        const qint64 written = WrittenAt(dir.filePath(name));
        files.push_back({name, match.captured(3).toLongLong(), written <= now, written,
                         match.captured(1), match.captured(2).toInt()});
    }
    return files;
}

QStringList DatedFiles::Newest() const {
    std::vector<DatedFile> files = Listed();
    std::sort(files.begin(), files.end(),
              [](const DatedFile& a, const DatedFile& b) { return a.Rank() > b.Rank(); });
    QStringList names;
    for (const DatedFile& file : files) {
        names << file.name;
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
