#include "level/DatedFiles.h"

#include <fcntl.h>
#include <stdio.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "level/MessageText.h"

namespace LevelEditor {

namespace {

constexpr char kTimeFormat[] = "yyyy-MM-dd_HH-mm-ss";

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
    if (QFile::exists(to)) {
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
    for (int second = 2; dir.exists(name); ++second) {
        name = prefix + stamp + '_' + QString::number(second) + suffix;
    }
    return name;
}

QStringList DatedFiles::Newest() const {
    const QRegularExpression pattern('^' + QRegularExpression::escape(prefix) +
                                     R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?)" +
                                     QRegularExpression::escape(suffix) + '$');
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeIf([&pattern](const QString& name) { return !pattern.match(name).hasMatch(); });
    // By time, and within one second by the number after it ("_2" after none, "_10" after "_9").
    std::sort(names.begin(), names.end(), [this](const QString& a, const QString& b) {
        const auto key = [this](const QString& name) {
            const QString middle =
                name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
            return std::pair(middle.left(19), middle.mid(20).toInt());
        };
        return key(a) > key(b);
    });
    return names;
}

Result DatedFiles::Prune() const {
    const QStringList names = Newest();
    const QDir dir(folder);
    for (qsizetype i = kept; i < names.size(); ++i) {
        if (!QFile::remove(dir.filePath(names[i]))) {
            return Result::Failure(
                QStringLiteral("%1: cannot remove").arg(Quoted(dir.filePath(names[i]), -1)));
        }
    }
    return {};
}

Result DatedFiles::MoveIn(const QString& path, QString& name) const {
    const QDir dir(folder);
    // Another file may take the name between the look and the move; then the next one is tried.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString candidate = FreeName();
        if (RenameWithoutReplacing(path, dir.filePath(candidate))) {
            name = candidate;
            return Prune();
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
