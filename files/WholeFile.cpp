#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "files/Counted.h"
#include "files/FileKind.h"
#include "files/MessageText.h"

namespace LevelEditor {

namespace {

Result Failure(const QString& path, const QString& what) {
    return Result::Failure(QStringLiteral("%1: %2").arg(Quoted(path, -1), what));
}

Result SystemFailure(const QString& path, const char* what, int error) {
    return Failure(path, QStringLiteral("%1: %2").arg(QLatin1String(what), qt_error_string(error)));
}

// Whether what stat found may be read: a regular file (within mostBytes, unless a longer one is
// read in part).
Result Readable(const QString& path, const struct stat& status, qint64 mostBytes, bool inPart) {
    if (!S_ISREG(status.st_mode)) {
        return Failure(path,
                       QStringLiteral("not a regular file but %1; only regular files are read")
                           .arg(FileKindName(status.st_mode)));
    }
    if (!inPart && status.st_size > mostBytes) {
        return Failure(path, QStringLiteral("%1, more than the %2 read from such a file")
                                 .arg(Counted(status.st_size, "byte", "bytes"))
                                 .arg(mostBytes));
    }
    return {};
}

// Closes the file when the reading ends, whichever way.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads from descriptor until its end or until limit bytes are read, starting with room for
// expected bytes and doubling the room, never past limit.
Result ReadUpTo(const QString& path, int descriptor, qint64 expected, qint64 limit,
                QByteArray& bytes) {
    QByteArray read(static_cast<qsizetype>(std::clamp<qint64>(expected, 1, limit)),
                    Qt::Uninitialized);
    qint64 total = 0;
    while (total < limit) {
        if (total == read.size()) {
            // Exactly as much room as asked for: a resize would round a large one up, towards
            // twice the limit.
            const auto room = static_cast<qsizetype>(std::min(total * 2, limit));
            read.reserve(room);
            read.resize(room);
        }
        const ssize_t got =
            ::read(descriptor, read.data() + total, static_cast<std::size_t>(read.size() - total));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SystemFailure(path, "cannot read", errno);
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    read.truncate(static_cast<qsizetype>(total));
    bytes = std::move(read);
    return {};
}

// Reads from descriptor to its end, but never more than mostBytes + 1 bytes: one more than
// allowed tells a stream, or a file that grew since it was looked at, that is too long.
Result ReadToEnd(const QString& path, int descriptor, qint64 expected, qint64 mostBytes,
                 const QString& tooLong, QByteArray& bytes) {
    QByteArray read;
    if (const Result done = ReadUpTo(path, descriptor, expected + 1, mostBytes + 1, read); !done) {
        return done;
    }
    if (read.size() > mostBytes) {
        return Failure(path, tooLong.arg(mostBytes));
    }
    bytes = std::move(read);
    return {};
}

// Opens the regular file at path for reading, without waiting, and gives what fstat says of it.
Result OpenRegularFile(const QString& path, qint64 mostBytes, bool inPart, int& descriptor,
                       struct stat& status) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may have effects of its own.
    if (::stat(name.constData(), &status) != 0) {
        return SystemFailure(path, "cannot open", errno);
    }
    if (const Result readable = Readable(path, status, mostBytes, inPart); !readable) {
        return readable;
    }
    // Without blocking, in case a FIFO took the file's place since: it is then refused below.
    do {
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return SystemFailure(path, "cannot open", errno);
    }
    // What was opened is what counts, whatever the path named a moment before.
    if (::fstat(descriptor, &status) != 0) {
        return SystemFailure(path, "cannot read", errno);
    }
    return Readable(path, status, mostBytes, inPart);
}

}  // namespace

Result ReadWholeFile(const QString& path, QByteArray& bytes, qint64 mostBytes) {
    int descriptor = -1;
    struct stat status {};
    const Result opened = OpenRegularFile(path, mostBytes, false, descriptor, status);
    const OpenFile file(descriptor);
    if (!opened) {
        return opened;
    }
    return ReadToEnd(path, file.Descriptor(), status.st_size, mostBytes,
                     QStringLiteral("more than the %1 bytes read from such a file"), bytes);
}

Result ReadFileStart(const QString& path, QByteArray& bytes, qint64 mostBytes,
                     QDateTime* modified) {
    int descriptor = -1;
    struct stat status {};
    const Result opened = OpenRegularFile(path, mostBytes, true, descriptor, status);
    const OpenFile file(descriptor);
    if (!opened) {
        return opened;
    }
    if (const Result read = ReadUpTo(path, file.Descriptor(),
                                     std::min<qint64>(status.st_size, mostBytes), mostBytes, bytes);
        !read) {
        return read;
    }
    if (modified != nullptr) {
        *modified = QDateTime::fromMSecsSinceEpoch(qint64{status.st_mtim.tv_sec} * 1000 +
                                                   status.st_mtim.tv_nsec / 1'000'000);
    }
    return {};
}

Result ReadStreamToEnd(int descriptor, const QString& name, QByteArray& bytes, qint64 mostBytes) {
    // A pipe gives at most 64 KiB at a time.
    return ReadToEnd(name, descriptor, qint64{1} << 16, mostBytes,
                     QStringLiteral("more than the %1 bytes read"), bytes);
}

bool IdentifyFile(const QString& path, FileIdentity& identity) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    identity = {status.st_dev, status.st_ino};
    return true;
}

}  // namespace LevelEditor
