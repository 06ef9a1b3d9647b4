/*
 * Remember stores what stat reports of a file, and MayReplace asks stat again and compares the
 * two.
 */
#include "session/KnownLevelFile.h"

#include <sys/stat.h>

#include <QFile>

namespace LevelEditor {

std::optional<KnownLevelFile::Identity> KnownLevelFile::IdentityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return Identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                    status.st_mtim.tv_nsec};
}

void KnownLevelFile::Remember(const QString& path) {
    known_ = IdentityOf(path);
}

bool KnownLevelFile::MayReplace(const QString& path) const {
    const std::optional<Identity> now = IdentityOf(path);
    // While nothing is remembered known_ is empty, so a file that exists differs from it and the
    // answer is no.
    return !now || now == known_;
}

}  // namespace LevelEditor
