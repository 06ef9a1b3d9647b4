/*
 * Words the file type bits of a stat mode for a message. A mode has just one type, so the order of
 * the tests does not matter; the link case needs a mode from lstat, since stat follows links.
 */
#include "files/FileKind.h"

#include <sys/stat.h>

namespace LevelEditor {

QString FileKindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISCHR(mode)) {
        return QStringLiteral("a character device");
    }
    if (S_ISBLK(mode)) {
        return QStringLiteral("a block device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    if (S_ISLNK(mode)) {
        return QStringLiteral("a symbolic link");
    }
    return S_ISREG(mode) ? QStringLiteral("a regular file") : QStringLiteral("of an unknown kind");
}

}  // namespace LevelEditor
