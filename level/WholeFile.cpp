#include "level/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "level/Counted.h"
#include "level/MessageText.h"

namespace LevelEditor {

namespace {

Result Failure(const QString& path, const QString& what) {
    return Result::Failure(QStringLiteral("%1: %2").arg(Quoted(path, -1), what));
}

Result SystemFailure(const QString& path, const char* what, int error) {
    return Failure(path, QStringLiteral("%1: %2").arg(QLatin1String(what), qt_error_string(error)));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    return S_ISSOCK(mode) ? "a socket" : "of an unknown kind";
}

// Whether what stat found may be read: a regular file within the limit.
Result Readable(const QString& path, const struct stat& status, qint64 mostBytes) {
    if (!S_ISREG(status.st_mode)) {
        return Failure(path,
                       QStringLiteral("not a regular file but %1; only regular files are read")
                           .arg(QLatin1String(KindOf(status.st_mode))));
    }
    if (status.st_size > mostBytes) {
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

// Reads from descriptor to its end, but never more than mostBytes + 1 bytes: one more than
// allowed tells a file that grew past the limit since it was looked at.
Result ReadToEnd(const QString& path, int descriptor, qint64 expected, qint64 mostBytes,
                 QByteArray& bytes) {
    QByteArray read(static_cast<qsizetype>(expected + 1), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == read.size()) {
            if (total > mostBytes) {
                return Failure(
                    path,
                    QStringLiteral("more than the %1 bytes read from such a file").arg(mostBytes));
            }
            read.resize(static_cast<qsizetype>(std::min(total * 2, mostBytes + 1)));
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

}  // namespace

Result ReadWholeFile(const QString& path, QByteArray& bytes, qint64 mostBytes) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may have effects of its own.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        return SystemFailure(path, "cannot open", errno);
    }
    if (const Result readable = Readable(path, status, mostBytes); !readable) {
        return readable;
    }
    // Without blocking, in case a FIFO took the file's place since: it is then refused below.
    int descriptor = -1;
    do {
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return SystemFailure(path, "cannot open", errno);
    }
    const OpenFile file(descriptor);
    // What was opened is what counts, whatever the path named a moment before.
    if (::fstat(file.Descriptor(), &status) != 0) {
        return SystemFailure(path, "cannot read", errno);
    }
    if (const Result readable = Readable(path, status, mostBytes); !readable) {
        return readable;
    }
    return ReadToEnd(path, file.Descriptor(), status.st_size, mostBytes, bytes);
}

}  // namespace LevelEditor
