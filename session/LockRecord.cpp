/*
 * Parses a lock file into a LockRecord and judges whether its holder still runs. HolderHasEnded
 * looks at this system's boot id and processes, so its answer has meaning only for a record that
 * OnThisComputer accepts.
 */
#include "session/LockRecord.h"

#include <signal.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>

#include "files/MessageText.h"
#include "files/WholeFile.h"

namespace LevelEditor {

namespace {

// A lock file holds five short lines; anything far longer is no lock file.
constexpr qint64 kMostLockBytes = 4096;

}  // namespace

LockRecord ReadLockRecord(const QString& path) {
    LockRecord record;
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, kMostLockBytes)) {
        return record;
    }
    if (bytes.trimmed().isEmpty()) {
        record.kind = LockRecord::Kind::Empty;
        return record;
    }
    QList<QByteArray> lines = bytes.split('\n');
    // Pads a shorter file with empty lines, so that indexes up to 4 exist; the ids may then be
    // empty.
    lines.resize(std::max<qsizetype>(lines.size(), 5));
    bool isNumber = false;
    record.processId = lines[0].trimmed().toLongLong(&isNumber);
    // Zero and negative ids are turned away because kill would take them as process groups, not as
    // one process.
    if (!isNumber || record.processId <= 0) {
        record.kind = LockRecord::Kind::Unrecorded;
        record.processId = 0;
        return record;
    }
    record.kind = LockRecord::Kind::Recorded;
    record.program = QString::fromUtf8(lines[1]);
    record.host = QString::fromUtf8(lines[2]);
    record.machineId = lines[3];
    record.bootId = lines[4];
    return record;
}

QString WhyNoLockCanBeTried(const QString& path) {
    struct stat status {};
    // lstat looks at a link itself, so even a link to a regular file is refused.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return QStringLiteral("%1 is not a regular file").arg(Quoted(QFileInfo(path).fileName(), -1));
}

bool LockRecord::OnThisComputer() const {
    if (!machineId.isEmpty()) {
        return machineId == QSysInfo::machineUniqueId();
    }
    return host == QSysInfo::machineHostName();
}

bool LockRecord::HolderHasEnded() const {
    if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId()) {
        return true;
    }
    // Signal 0 only tests for existence. A failure with EPERM means the process exists under
    // another user, so ESRCH alone counts as ended.
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH) {
        return true;
    }
    // The process id may have been given to another program since.
    const QFileInfo running(QStringLiteral("/proc/%1/exe").arg(processId));
    // When either name is empty, as when the link cannot be read, nothing is proved and the holder
    // counts as running.
    const QString runningProgram = QFileInfo(running.symLinkTarget()).fileName();
    return !runningProgram.isEmpty() && !program.isEmpty() && runningProgram != program;
}

}  // namespace LevelEditor
